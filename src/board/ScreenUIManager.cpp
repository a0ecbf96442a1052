/*
 * Moves the word-board scene between panels that are looked up by id. Initialize rebuilds the list
 * entries and holds the loading panel up until HideLoadingScreen reveals the title; after that the
 * button handlers and the back key go through Transition. The `transitioning` flag ties these
 * together: it is set while panels slide, and a move asked for meanwhile is refused, not queued. A
 * finished board takes its own path, where BoardCompleted starts a coroutine that covers the board
 * and calls StartNextBoard behind the cover.
 */
#include "board/ScreenUIManager.h"

#include "audio/SoundFxManager.h"
#include "board/CategoryInfo.h"
#include "board/CategoryListItem.h"
#include "board/GameBoard.h"
#include "board/GameManager.h"
#include "board/LevelListItem.h"
#include "board/SceneDataCodec.h"
#include "board/WordTutorialController.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Slide.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/LoadingScreenController.h"
#include "screens/UIEvents.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace wb {

// --- Scene data ---------------------------------------------------------------------------------------

bool FieldCodec<ScreenUIManager::Screen>::Read(const Value& v, ScreenUIManager::Screen& out, LoadContext& ctx,
                                               std::string& error) {
    if (!v.isObject())
        return (error = "expected a screen object, got " + v.Describe()), false;
    // The accepted names are listed here, again in the reads below and again in Write, so a new
    // member has to be added in all three places.
    if (!v.OnlyMembers({"id", "screenRect", "worldObjects", "hiddenObjects", "firstSelected"}, error))
        return false;
    // ReadMember leaves a field alone when the record lacks it, so without this reset an omitted
    // member would keep whatever `out` held before.
    out = ScreenUIManager::Screen();
    // The chain stops at the first member that fails, with `error` naming it; the members before
    // it are already written to `out`.
    return detail::ReadMember(v, "id", out.id, ctx, error) &&
           detail::ReadMember(v, "screenRect", out.screenRect, ctx, error) &&
           detail::ReadMember(v, "worldObjects", out.worldObjects, ctx, error) &&
           detail::ReadMember(v, "hiddenObjects", out.hiddenObjects, ctx, error) &&
           detail::ReadMember(v, "firstSelected", out.firstSelected, ctx, error);
}

Value FieldCodec<ScreenUIManager::Screen>::Write(const ScreenUIManager::Screen& s) {
    Value v = Value::MakeObject();
    v.Set("id", s.id);
    v.Set("screenRect", FieldCodec<Ref<RectTransform>>::Write(s.screenRect));
    v.Set("worldObjects", FieldCodec<std::vector<Ref<GameObject>>>::Write(s.worldObjects));
    v.Set("hiddenObjects", FieldCodec<std::vector<Ref<GameObject>>>::Write(s.hiddenObjects));
    v.Set("firstSelected", FieldCodec<Ref<GameObject>>::Write(s.firstSelected));
    return v;
}

namespace {

// Labels are optional in the scene: an unset or destroyed one is skipped, so callers need no test
// of their own.
void SetLabelText(const Ref<Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values other than EOF, which a plain char can hold.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string LevelLabel(int levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

// Can be null, so callers test the result before using it.
UIEvents* DialogHub() {
    return UIEvents::instance.get().get();
}

// The orthographic size is half the visible height, so size 5 at aspect 1.6 gives 2 * 5 * 1.6 = 16
// units. Without a camera the result is 0, and Transition then shows world objects in place
// instead of sliding them in from the side.
float VisibleWorldWidth() {
    const Camera* camera = Camera::main();
    return camera != nullptr ? 2 * camera->orthographicSize * camera->aspect() : 0.0f;
}

// Drives a panel's anchored x, for as long as the panel lives.
Slide::Id SlidePanelX(RectTransform& rect, float to, float milliseconds, SlideEase ease, Slide::Done done) {
    // Both lambdas run on later frames, when the panel may be gone, so they hold a Ref and test it
    // rather than keep the reference.
    const Ref<RectTransform> panel(&rect);
    return Slide::Value(
        rect.gameObject(), [panel] { return panel ? panel->anchoredPosition.x : 0.0f; },
        [panel](float x) {
            if (panel)
                panel->anchoredPosition.x = x;
        },
        to, milliseconds, ease, std::move(done));
}

} // namespace

void ScreenUIManager::Describe(ClassInfo<ScreenUIManager>& c) {
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, tutorial);
    WB_FIELD(c, categoryListContent);
    WB_FIELD(c, levelListContent);
    WB_FIELD(c, categoryListItemPrefab);
    WB_FIELD(c, levelListItemPrefab);
    WB_FIELD(c, categoryTitleText);
    WB_FIELD(c, levelTitleText);
    WB_FIELD(c, gameWordText);
    WB_FIELD(c, gameHintButtonText);
    WB_FIELD(c, gameHintText);
    WB_FIELD(c, iconImage);
    WB_FIELD(c, gameWordPanel);
    WB_FIELD(c, levelSelectScreenCategoryTitleText);
    WB_FIELD(c, levelSelectScreenIconImage);
    WB_FIELD(c, nextLevelScreen);
    WB_FIELD(c, categoryText);
    WB_FIELD(c, levelText);
    WB_FIELD(c, plueOneHintText);
    WB_FIELD(c, categoryIcon);
    WB_FIELD(c, loadingBar);
    WB_FIELD(c, screenTransitionSpeed);
    WB_FIELD(c, screens);
    WB_FIELD(c, overlayCanvas);
    WB_STATE(c, transitioning);
    WB_STATE(c, sortedCategoryNames);
    WB_STATE(c, gameManager);
    WB_STATE(c, beforeOptionsScreenId);
    WB_STATE(c, numberOfTimesCategoryScreenHasBeenShown);
    WB_STATE(c, completedCategory);
    WB_OPERATION(c, OnPlayButtonClicked);
    WB_OPERATION(c, OnOptionsButtonClicked);
    WB_OPERATION(c, OnOptionsBackButtonClicked);
    WB_OPERATION(c, OnCategoryScreenBackButtonClicked);
    WB_OPERATION(c, OnLevelScreenBackButtonClicked);
    WB_OPERATION(c, OnGameScreenBackButtonClicked);
    WB_OPERATION(c, OnGameOverBackButtonClicked);
    WB_OPERATION(c, OnTutorialBackButtonClicked);
    WB_OPERATION(c, OnHelpButtonClicked);
    WB_OPERATION(c, OnHomeButtonClicked);
    // HideLoadingScreen and ShowCategoryScreen are also passed as strings to Invoke further down;
    // a rename has to reach those strings too.
    WB_OPERATION(c, HideLoadingScreen);
    WB_OPERATION(c, ShowCategoryScreen);
    WB_OPERATION(c, StartNextBoard);
}

// --- Creation and start -------------------------------------------------------------------------------

void ScreenUIManager::Awake() {
    if (overlayCanvas)
        overlayCanvas->SetActive(true);
    FollowSelectedWord();
    SetLabelText(gameHintText, "");
    SetLabelText(gameHintButtonText, "");
    // An empty selection clears the word text and hides its panel, so neither shows before the
    // first letter is picked.
    OnSelectedWordChanged("");
    // May still be empty at this point; Initialize asks again.
    gameManager = GameManager::Instance.get();
}

void ScreenUIManager::FollowSelectedWord() {
    // Awake and Initialize both come here. Remembering the followed board keeps a second call from
    // adding a second handler for the same one.
    if (!gameBoard || followedBoard_ == gameBoard)
        return;
    followedBoard_ = gameBoard;
    // The handler stays in the board's list and nothing here takes it out, so it goes through a
    // Ref and does nothing once this component is destroyed.
    gameBoard->OnSelectedWordChanged.push_back([self = Ref<ScreenUIManager>(this)](const std::string& text) {
        if (self)
            self->OnSelectedWordChanged(text);
    });
}

// Can be called again: entries from an earlier call are destroyed before new ones are made. The
// second parameter is ignored.
void ScreenUIManager::Initialize(const std::vector<CategoryInfo>& categoryInfos, bool) {
    if (!gameManager)
        gameManager = GameManager::Instance.get();
    FollowSelectedWord(); // a screen made in code gets its board after its creation
    const Ref<ScreenUIManager> self(this);

    // One level entry per level of the first category; a category with more levels shows no more.
    for (const Ref<LevelListItem>& item : levelListItems) {
        if (item)
            Destroy(item->gameObject());
    }
    levelListItems.clear();
    // The first category as passed in sets the number of entries, before any sorting.
    // RefreshLevelItems later reuses these same entries for whichever category is opened.
    const size_t levelEntries = categoryInfos.empty() ? 0 : categoryInfos.front().levelInfos.size();
    for (size_t i = 0; i < levelEntries && levelListItemPrefab && levelListContent; ++i) {
        GameObject* object = SceneManager::Instantiate(*levelListItemPrefab, levelListContent->gameObject());
        auto* item = object != nullptr ? object->GetComponent<LevelListItem>() : nullptr;
        if (item == nullptr) {
            Debug::LogError("ScreenUIManager: the level entry prefab has no LevelListItem");
            break;
        }
        object->SetName("Level" + std::to_string(i + 1));
        item->Initialize([self](const std::string& category, int number) {
            if (self)
                self->OnLevelItemClicked(category, number);
        });
        levelListItems.emplace_back(item);
    }

    // The categories in list order; the last one is made but not listed (it holds the challenge boards).
    const std::vector<const CategoryInfo*> sorted = CategoryInfo::SortByOrder(categoryInfos);
    sortedCategoryNames.clear();
    for (auto& [name, item] : categoryListItems) {
        if (item)
            Destroy(item->gameObject());
    }
    categoryListItems.clear();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const CategoryInfo& category = *sorted[i];
        // Recorded before the prefab test, because StartNextBoard needs the names even when no
        // list entries can be made.
        sortedCategoryNames.push_back(category.name);
        if (!categoryListItemPrefab || !categoryListContent)
            continue;
        // With five categories, indexes 0 to 3 go into the list and index 4 is made without a
        // parent and switched off.
        const bool listed = i + 1 < sorted.size();
        GameObject* object = SceneManager::Instantiate(*categoryListItemPrefab,
                                                       listed ? categoryListContent->gameObject() : nullptr);
        auto* item = object != nullptr ? object->GetComponent<CategoryListItem>() : nullptr;
        if (item == nullptr) {
            Debug::LogError("ScreenUIManager: the category entry prefab has no CategoryListItem");
            continue;
        }
        object->SetName(category.name);
        if (!listed)
            object->SetActive(false);
        item->Initialize(category.name, category.description, category.icon,
                         [self](const std::string& name, bool completed) {
                             if (self)
                                 self->OnCategoryItemClicked(name, completed);
                         });
        categoryListItems[category.name] = item;
    }

    // Hiding a panel also switches its put-away objects back on. The loading panel is therefore
    // shown after this loop, so that what it puts away stays away.
    for (Screen& screen : screens)
        SetScreenVisibility(screen, false);
    if (Screen* loading = GetScreen(LOADING_SCREEN))
        SetScreenVisibility(*loading, true);
    // Starts the loading bar: Update fills it from this time, so one second in it stands at 1 / 4
    // = 0.25.
    loadingShownAt = Time::time();
    // Nothing may slide while the loading panel stands.
    transitioning = true;
    Invoke("HideLoadingScreen", LOADING_SECONDS);
}

void ScreenUIManager::HideLoadingScreen() {
    if (Screen* loading = GetScreen(LOADING_SCREEN))
        SetScreenVisibility(*loading, false);
    // A negative time tells Update to stop filling the bar.
    loadingShownAt = -1;
    if (Screen* title = GetScreen(TITLE_SCREEN)) {
        SetScreenVisibility(*title, true);
        FocusOn(*title);
    }
    // Ends the block set in Initialize; until here Transition refuses every move.
    transitioning = false;
}

// --- What the manager shows ---------------------------------------------------------------------------

void ScreenUIManager::UpdateGameUI(const std::string& category, int levelNumber,
                                   const std::shared_ptr<Sprite>& icon) {
    SetLabelText(categoryTitleText, category);
    SetLabelText(levelTitleText, LevelLabel(levelNumber));
    // A null icon leaves the previous picture in place.
    if (iconImage && icon)
        iconImage->sprite = icon;
}

void ScreenUIManager::UpdateHintText(const std::string& hint) {
    SetLabelText(gameHintText, hint);
}

void ScreenUIManager::UpdateHintButtonText(int hints) {
    SetLabelText(gameHintButtonText, std::to_string(hints));
}

void ScreenUIManager::UpdateDescriptionText(const std::string& category, int numberOfLevels,
                                            int completedLevels) {
    // Looked up with find, since indexing the map would add an empty entry for an unknown
    // category.
    const auto it = categoryListItems.find(category);
    if (it != categoryListItems.end() && it->second)
        it->second->UpdateDescriptionText(numberOfLevels, completedLevels);
}

void ScreenUIManager::OnSelectedWordChanged(const std::string& text) {
    SetLabelText(gameWordText, Upper(text));
    if (gameWordPanel)
        gameWordPanel->SetActive(!text.empty());
}

// --- Panels -------------------------------------------------------------------------------------------

ScreenUIManager::Screen* ScreenUIManager::GetScreen(const std::string& screenId) {
    // The pointer returned leads into `screens` itself, so it must not be kept across a change to
    // that vector. If two panels share an id, the first one wins.
    for (Screen& screen : screens) {
        if (screen.id == screenId)
            return &screen;
    }
    return nullptr;
}

// While a slide runs this holds for both of its panels, because the leaving one is switched off
// only when the slide ends.
bool ScreenUIManager::IsShown(const std::string& screenId) {
    const Screen* screen = GetScreen(screenId);
    return screen != nullptr && screen->screenRect && screen->screenRect->gameObject()->activeSelf();
}

// Places the panel without a slide and leaves `transitioning` alone. A panel with no rectangle is
// skipped entirely, world objects included.
void ScreenUIManager::SetScreenVisibility(Screen& screen, bool visible) {
    if (!screen.screenRect)
        return;
    // An earlier slide may have left the panel a full width to one side, so x goes back to its
    // resting place. The world objects below get the same treatment, keeping their y and z.
    screen.screenRect->anchoredPosition.x = 0;
    screen.screenRect->gameObject()->SetActive(visible);
    for (const Ref<GameObject>& object : screen.worldObjects) {
        if (!object)
            continue;
        Vec3 at = object->transform().localPosition();
        at.x = 0;
        object->transform().SetLocalPosition(at);
        object->SetActive(visible);
    }
    // A panel that shows puts its objects away and one that hides brings them back, so `visible`
    // doubles as `away`.
    PutAway(screen, visible);
}

void ScreenUIManager::PutAway(const Screen& screen, bool away) {
    for (const Ref<GameObject>& object : screen.hiddenObjects) {
        if (object)
            object->SetActive(!away);
    }
}

void ScreenUIManager::FocusOn(const Screen& screen) {
    EventSystem* events = EventSystem::current();
    if (events == nullptr)
        return;
    GameObject* first = screen.firstSelected.get();
    if (screen.id == LEVEL_LIST_SCREEN || screen.id == CATEGORY_LIST_SCREEN) {
        // The lists start on their first entry still to do, else their first.
        const RectTransform* content =
            screen.id == LEVEL_LIST_SCREEN ? levelListContent.get() : categoryListContent.get();
        GameObject* firstShown = nullptr;
        for (GameObject* child :
             content != nullptr ? content->gameObject()->children() : std::vector<GameObject*>{}) {
            // Entries that are switched off cannot take the focus and do not count as the first
            // one shown either.
            if (!child->activeSelf())
                continue;
            if (firstShown == nullptr)
                firstShown = child;
            // An entry is expected to carry one of these two components; a child with neither can
            // still serve as `firstShown`.
            const auto* level = child->GetComponent<LevelListItem>();
            const auto* category = child->GetComponent<CategoryListItem>();
            if ((level != nullptr && !level->completed) || (category != nullptr && !category->completed)) {
                first = child;
                break;
            }
        }
        if (first == screen.firstSelected.get() && firstShown != nullptr)
            first = firstShown;
    }
    events->SetSelectedGameObject(first);
}

// Accepts or refuses the move at once and returns long before the slide is over. Callers use the
// result to decide whether their follow-up steps may run, so a refused click leaves their state as
// it was.
bool ScreenUIManager::Transition(const std::string& fromScreenId, const std::string& toScreenId,
                                 bool fromLeft) {
    if (transitioning)
        return false;
    Screen* from = GetScreen(fromScreenId);
    Screen* to = GetScreen(toScreenId);
    // Tested before `transitioning` is set: the flag is cleared by the slides started below, so an
    // early return after setting it would block all further moves.
    if (from == nullptr || to == nullptr || !from->screenRect || !to->screenRect) {
        Debug::LogError("One of the screen ids doesnt exist");
        return false;
    }
    transitioning = true;
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(sounds->menuSlidingSound);
    // The sign mirrors the whole movement. With panels 800 wide and `fromLeft` true, the arriving
    // one goes from -800 to 0 and the leaving one from 0 to 800; with false it is 800 to 0 and 0
    // to -800.
    const float s = fromLeft ? -1.0f : 1.0f;
    // A negative speed from the scene counts as 0 milliseconds.
    const float ms = static_cast<float>(std::max(0, screenTransitionSpeed));
    const Ref<ScreenUIManager> self(this);

    RectTransform& target = *to->screenRect;
    RectTransform& source = *from->screenRect;
    const float targetWidth = PanelWidth(target.gameObject());
    const float sourceWidth = PanelWidth(source.gameObject());
    // Moved outside before it is switched on, so it becomes active already at its starting point.
    target.anchoredPosition.x = s * targetWidth;
    target.gameObject()->SetActive(true);
    SlidePanelX(target, 0, ms, SlideEase::Out, {});
    // The leaving panel's slide carries the clean-up: it frees `transitioning` and switches the
    // panel off. The arriving panel's slide needs no callback. The Refs cover a scene change in
    // the middle of the slide.
    SlidePanelX(source, -s * sourceWidth, ms, SlideEase::Out,
                [self, panel = Ref<GameObject>(source.gameObject())] {
                    if (self)
                        self->transitioning = false;
                    if (panel)
                        panel->SetActive(false);
                });

    // What the panel leaving put away comes back before the arriving one puts its own away.
    PutAway(*from, false);
    PutAway(*to, true);
    const float world = VisibleWorldWidth();
    for (const Ref<GameObject>& object : to->worldObjects) {
        if (!object)
            continue;
        Vec3 at = object->transform().localPosition();
        // World objects use world units instead of canvas units: with 16 units visible and
        // `fromLeft` true they start at x = -16 and move to 0 in the same time as the panel.
        at.x = s * world;
        object->transform().SetLocalPosition(at);
        object->SetActive(true);
        Slide::MoveX(object.get(), 0, ms, SlideEase::Out);
    }
    for (const Ref<GameObject>& object : from->worldObjects) {
        if (!object)
            continue;
        Slide::MoveX(object.get(), -s * world, ms, SlideEase::Out, [self, object] {
            if (self)
                self->transitioning = false;
            if (object)
                object->SetActive(false);
        });
    }
    // Focus moves as the slide starts, not when it ends, so list entries must be in place before
    // Transition is called.
    FocusOn(*to);
    return true;
}

float ScreenUIManager::PanelWidth(const GameObject* panel) const {
    const auto* rect = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->rect().width : 0.0f;
}

// --- Navigation ---------------------------------------------------------------------------------------

void ScreenUIManager::OnPlayButtonClicked() {
    // From the title only, and once per slide: a second click must not queue a second showing.
    if (!IsShown(TITLE_SCREEN) || transitioning)
        return;
    if (numberOfTimesCategoryScreenHasBeenShown == 0) {
        // At the default speed the slide takes 400 ms. ShowCategoryScreen first runs after 0.25 s,
        // is refused and invokes itself again, and at about 0.5 s the loading panel can leave.
        if (Transition(TITLE_SCREEN, LOADING_SCREEN, true))
            Invoke("ShowCategoryScreen", CATEGORY_RETRY_SECONDS);
    } else {
        ShowCategoryScreen();
    }
}

void ScreenUIManager::ShowCategoryScreen() {
    if (numberOfTimesCategoryScreenHasBeenShown == 0) {
        // The first showing follows the loading panel in; it waits for that slide to end.
        if (!Transition(LOADING_SCREEN, CATEGORY_LIST_SCREEN, true)) {
            Invoke("ShowCategoryScreen", CATEGORY_RETRY_SECONDS);
            return;
        }
    } else if (!Transition(TITLE_SCREEN, CATEGORY_LIST_SCREEN, true)) {
        return;
    }
    // Counted only after an accepted move, so the retries above stay on the first-showing path.
    // From then on Play goes straight from the title to the list.
    ++numberOfTimesCategoryScreenHasBeenShown;
}

void ScreenUIManager::OnCategoryScreenBackButtonClicked() {
    Transition(CATEGORY_LIST_SCREEN, TITLE_SCREEN, false);
}

void ScreenUIManager::OnLevelScreenBackButtonClicked() {
    Transition(LEVEL_LIST_SCREEN, CATEGORY_LIST_SCREEN, false);
}

void ScreenUIManager::OnGameOverBackButtonClicked() {
    Transition(GAME_OVER_SCREEN, TITLE_SCREEN, false);
}

void ScreenUIManager::OnHelpButtonClicked() {
    Transition(TITLE_SCREEN, TUTORIAL_POPUP_SCREEN, true);
}

void ScreenUIManager::OnTutorialBackButtonClicked() {
    Transition(TUTORIAL_POPUP_SCREEN, TITLE_SCREEN, false);
}

void ScreenUIManager::OnGameScreenBackButtonClicked() {
    // Dialogs and the tutorial belong to the board and are closed first, so they do not stay up
    // over the list.
    if (UIEvents* hub = DialogHub()) {
        hub->HideDeadEndDialog();
        hub->HideDemoPromptDialog();
    }
    if (WordTutorialController* demo = tutorial.get())
        demo->Hide();
    // Goes to the category list, not to the level list the board was opened from.
    Transition(BOARD_SCREEN, CATEGORY_LIST_SCREEN, false);
}

void ScreenUIManager::OnOptionsButtonClicked() {
    // Options open only from the board or the title; on other panels `from` stays empty and the
    // click is ignored.
    const std::string from = IsShown(BOARD_SCREEN) ? BOARD_SCREEN : IsShown(TITLE_SCREEN) ? TITLE_SCREEN : "";
    if (from.empty() || !Transition(from, OPTIONS_SCREEN, true))
        return;
    // Stored only once the slide is accepted, so a refused click does not change where the
    // options' back button leads.
    beforeOptionsScreenId = from;
}

void ScreenUIManager::OnOptionsBackButtonClicked() {
    if (UIEvents* hub = DialogHub())
        hub->HideAcknowlegmentDialog();
    // With no stored panel the way back is the title. This slide comes from the left, unlike those
    // of the other back buttons.
    Transition(OPTIONS_SCREEN, beforeOptionsScreenId.empty() ? TITLE_SCREEN : beforeOptionsScreenId, true);
}

void ScreenUIManager::OnHomeButtonClicked() {
    Debug::Log("ScreenUIManager::OnHomeButtonClicked");
    // The destination is set before the relay scene is loaded.
    LoadingScreenController::nextSceneName = HOME_SCENE;
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

void ScreenUIManager::OnCategoryItemClicked(const std::string& categoryName, bool) {
    // Transition would refuse anyway, but only after the heading and the entries had been changed
    // for a category that is not going to open.
    if (transitioning)
        return;
    SetLabelText(levelSelectScreenCategoryTitleText, categoryName);
    if (gameManager) {
        // GetLevel counts levels from 1, so this is the category's first level, whose icon stands
        // for the whole category.
        if (const Level* first = gameManager->GetLevel(categoryName, 1);
            first != nullptr && first->categoryIcon && levelSelectScreenIconImage)
            levelSelectScreenIconImage->sprite = first->categoryIcon;
    }
    // Must come before Transition, whose FocusOn walks the children of `levelListContent` to find
    // the first level still to do.
    RefreshLevelItems(categoryName);
    Transition(CATEGORY_LIST_SCREEN, LEVEL_LIST_SCREEN, true);
}

void ScreenUIManager::RefreshLevelItems(const std::string& category) {
    // Taken out and put back in order, so the list holds exactly the category's entries.
    for (const Ref<LevelListItem>& item : levelListItems) {
        if (!item)
            continue;
        item->transform().SetParent(nullptr, false);
        item->gameObject()->SetActive(false);
    }
    const int levels = gameManager ? gameManager->GetNumberOfLevels(category) : 0;
    // Bounded by both counts: with 20 entries, a category of 12 levels shows 12 and one of 30
    // shows 20. Without a manager the count is 0 and the list stays empty.
    for (int i = 0; i < static_cast<int>(levelListItems.size()) && i < levels; ++i) {
        LevelListItem* item = levelListItems[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        // The two calls count differently: for i = 0 the level is number 1 in GetLevel but index 0
        // in IsLevelCompleted.
        const Level* level = gameManager->GetLevel(category, i + 1);
        item->UpdateText(i + 1, category, level != nullptr ? level->categoryIcon : nullptr,
                         gameManager->IsLevelCompleted(category, i));
        item->gameObject()->SetActive(true);
        if (levelListContent)
            item->transform().SetParent(&levelListContent->transform(), false);
    }
}

void ScreenUIManager::OnLevelItemClicked(const std::string& categoryName, int levelNumber) {
    // The level's own word board: a round of the arcade would be a different game.
    if (!gameManager || !Transition(LEVEL_LIST_SCREEN, BOARD_SCREEN, true))
        return;
    // Runs only after the slide is accepted, so a click during another slide cannot start a level
    // behind the wrong panel.
    gameManager->StartLevel(categoryName, levelNumber);
}

// --- Back key -----------------------------------------------------------------------------------------

void ScreenUIManager::Update() {
    // A key that answers a dialog closes it within its frame: it must not step back behind it too.
    const UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
    // Noted before HandleBackKey runs below, so a dialog that is up in this frame already counts
    // there.
    if (UIEvents::VisibleDialogCount() > 0 || (ui != nullptr && ui->ModalCanvas() != nullptr))
        lastDialogFrame_ = Time::frameCount();
    if (loadingShownAt >= 0 && loadingBar)
        loadingBar->fillAmount = Mathf::Clamp01((Time::time() - loadingShownAt) / LOADING_SECONDS);
    HandleBackKey();
}

void ScreenUIManager::HandleBackKey() {
    // The Input facade reads nothing while a dialog's canvas is up, so an open dialog keeps its keys.
    if (Input::GetKeyDown(KeyCode::Home)) {
        OnHomeButtonClicked();
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetPadButtonDown(1))
        return;
    // If a dialog was last seen in frame 100, back keys in frames 100 and 101 are ignored and
    // frame 102 is the first to count. The starting value of -2 keeps frame 0 from being blocked.
    // While the next-level panel shows there is no stepping back at all.
    if (Time::frameCount() - lastDialogFrame_ <= 1 || IsShown(NEXT_LEVEL_SCREEN))
        return;
    // During a slide two panels read as shown and the first match is taken; Transition then
    // refuses the move.
    if (IsShown(BOARD_SCREEN)) {
        OnGameScreenBackButtonClicked();
    } else if (IsShown(CATEGORY_LIST_SCREEN)) {
        OnCategoryScreenBackButtonClicked();
    } else if (IsShown(LEVEL_LIST_SCREEN)) {
        OnLevelScreenBackButtonClicked();
    } else if (IsShown(TITLE_SCREEN)) {
        if (UIEvents* hub = DialogHub())
            hub->ShowExitConfirmDialog();
    } else if (IsShown(OPTIONS_SCREEN)) {
        OnOptionsBackButtonClicked();
    } else if (IsShown(TUTORIAL_POPUP_SCREEN)) {
        OnTutorialBackButtonClicked();
    } else if (IsShown(GAME_OVER_SCREEN)) {
        OnGameOverBackButtonClicked();
    }
}

// --- After a completed board --------------------------------------------------------------------------

void ScreenUIManager::BoardCompleted(const std::string& category, int levelNumber,
                                     const std::shared_ptr<Sprite>& icon, int numberOfLevels,
                                     int completedLevels) {
    // Kept for StartNextBoard, which runs later from the coroutine and takes no arguments.
    completedCategory = category;
    UpdateDescriptionText(category, numberOfLevels, completedLevels);
    SetLabelText(categoryText, category);
    SetLabelText(levelText, LevelLabel(levelNumber));
    if (categoryIcon && icon)
        categoryIcon->sprite = icon;
    const bool categoryDone = completedLevels == numberOfLevels;
    if (categoryDone && gameManager)
        gameManager->AddHint();
    // Set both ways, so the line from an earlier finished category does not stay on the panel.
    if (plueOneHintText)
        plueOneHintText->gameObject()->SetActive(categoryDone);
    // Two routines running together would each call StartNextBoard, so the earlier one is stopped
    // first.
    StopCoroutine(nextLevelPanel_);
    nextLevelPanel_ = StartCoroutine(NextLevelPanel());
}

Routine ScreenUIManager::NextLevelPanel() {
    RectTransform* rect = nextLevelScreen ? nextLevelScreen->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        // Without a panel the pause is kept and the next board simply follows it.
        co_await WaitForSeconds(NEXT_LEVEL_WAIT_SECONDS);
        StartNextBoard();
        co_return;
    }
    // The routine is suspended several times below and the panel may be destroyed meanwhile, so
    // later steps test this Ref instead of using `rect`.
    const Ref<RectTransform> panel(rect);
    // Shown again over an earlier showing: that one's slides must not pull the panel away.
    Slide::Cancel(rect->gameObject());
    // Starts one panel width to the right. The slide in takes 0.5 s and the wait 1 s, so the board
    // changes about 1.5 s after the panel appears.
    rect->anchoredPosition.x = PanelWidth(rect->gameObject());
    nextLevelScreen->SetActive(true);
    // No control keeps the focus under the panel; StartNextBoard gives it to the board or to the
    // next panel.
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(nullptr);
    // Polled frame by frame: nothing of this routine is left for the slide to call back into.
    const Slide::Id in = SlidePanelX(*rect, 0, NEXT_LEVEL_SLIDE_MS, SlideEase::Out, {});
    while (panel && Slide::IsRunning(in))
        co_await NextFrame{};
    co_await WaitForSeconds(NEXT_LEVEL_WAIT_SECONDS);
    // Called while the panel still stands, so the change of board happens behind it. The panel's
    // own slides never set `transitioning`, so they do not make Transition refuse a move started
    // here.
    StartNextBoard();
    if (panel) {
        SlidePanelX(*panel, PanelWidth(panel->gameObject()), NEXT_LEVEL_SLIDE_MS, SlideEase::In,
                    [screen = nextLevelScreen] {
                        if (screen)
                            screen->SetActive(false);
                    });
    }
}

void ScreenUIManager::StartNextBoard() {
    if (!gameManager)
        return;
    // On success the board panel is already in place and needs only its focus back; no slide runs.
    if (gameManager->StartLevel(completedCategory)) {
        if (const Screen* board = GetScreen(BOARD_SCREEN))
            FocusOn(*board);
        return;
    }
    // Every level of the category is done. When every listed category is too, the puzzles are over.
    bool allDone = true;
    // Leaves out the last name, the unlisted category: of five names, 0 to 3 are checked. Writing
    // `i + 1 <` also avoids the wrap-around that `size() - 1` would give on an empty list.
    for (size_t i = 0; i + 1 < sortedCategoryNames.size(); ++i) {
        const std::string& name = sortedCategoryNames[i];
        const int levels = gameManager->GetNumberOfLevels(name);
        // Levels are indexed from 0 here. Once an open level is found the condition fails for the
        // remaining categories too, so `allDone` stays false.
        for (int n = 0; n < levels && allDone; ++n)
            allDone = gameManager->IsLevelCompleted(name, n);
    }
    // The game-over panel is optional: a scene without one returns to the category list even when
    // everything is done.
    Transition(BOARD_SCREEN,
               allDone && GetScreen(GAME_OVER_SCREEN) != nullptr ? GAME_OVER_SCREEN : CATEGORY_LIST_SCREEN,
               true);
}

} // namespace wb
