/*
 * Fills one list container with the rows of the current page and rebuilds it from scratch on every
 * change. ShowLeaderboard and ShowAchievements set the page and go through Refresh, which clears
 * the rows, reads the settings and the local store, instantiates row prefabs and repaints the
 * tabs. Enabling and disabling the board bracket its hold on input: TakeInput raises the dialog
 * hub's count and later lowers it on that same hub. Close disables the board before destroying it,
 * so the hold ends at once.
 */
#include "services/GameServicesBoard.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIEvents.h"
#include "services/GameServicesSettings.h"
#include "services/LocalGameServiceStore.h"
#include "util/Util.h"

#include <cmath>

namespace wb {

namespace {

constexpr const char* LEADERBOARD_PAGE = "Leaderboard";
constexpr const char* ACHIEVEMENTS_PAGE = "Achievements";
// Rows still to reach are drawn faded.
constexpr float LOCKED_ALPHA = 0.55f;
constexpr Color CREAM{1.0f, 0.957f, 0.863f, 1};
constexpr Color INK{0.231f, 0.165f, 0.102f, 1};
constexpr float TAB_OUTLINE = 1.5f; // canvas units

Text* ChildText(GameObject* row, const std::string& name) {
    Transform* child = row->transform().Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<Text>() : nullptr;
}

// A child that is missing or has no Text is skipped, so a row prefab may leave out a label. Only
// the alpha of the label's colour is replaced; its tint stays the prefab's.
void SetChildText(GameObject* row, const std::string& name, const std::string& text, float alpha = 1) {
    if (Text* label = ChildText(row, name)) {
        label->text = text;
        label->color.a = alpha;
    }
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get())
        t->text = text;
}

void PlayClick() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->PlayClickSound();
}

} // namespace

void GameServicesBoard::Describe(ClassInfo<GameServicesBoard>& c) {
    WB_FIELD(c, titleText);
    WB_FIELD(c, subtitleText);
    WB_FIELD(c, emptyText);
    WB_FIELD(c, rows);
    WB_FIELD(c, scoreRowPrefab);
    WB_FIELD(c, achievementRowPrefab);
    WB_FIELD(c, unlockedIcon);
    WB_FIELD(c, lockedIcon);
    WB_FIELD(c, leaderboardTab);
    WB_FIELD(c, achievementsTab);
    WB_FIELD(c, closeButton);
    WB_STATE(c, page);
    WB_STATE(c, leaderboardId);
    WB_OPERATION(c, ShowLeaderboard);
    WB_OPERATION(c, ShowAchievements);
    WB_OPERATION(c, Refresh);
    WB_OPERATION(c, Close);
    WB_OPERATION(c, OnLeaderboardTab);
    WB_OPERATION(c, OnAchievementsTab);
    WB_OPERATION(c, OnCloseButton);
}

std::string GameServicesBoard::FormatDate(const std::string& date) {
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int year = 0, month = 0, day = 0;
    char rest = 0;
    // The trailing %c catches anything after the day: "2025-12-24" converts three values and
    // passes, while "2025-12-24 10:00" converts a fourth and is returned unchanged. The month
    // check also guards the index into MONTHS.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return date;
    return std::to_string(day) + " " + MONTHS[month - 1] + " " + std::to_string(year);
}

// --- Pages ----------------------------------------------------------------------------------------

void GameServicesBoard::ShowLeaderboard(const std::string& id) {
    page = LEADERBOARD_PAGE;
    leaderboardId = id;
    Refresh();
}

void GameServicesBoard::ShowAchievements() {
    page = ACHIEVEMENTS_PAGE;
    Refresh();
}

void GameServicesBoard::Refresh() {
    ClearRows();
    // Any page but the achievements, the initial empty one included, counts as the leaderboard.
    // MarkTabs makes the same test, so the marked tab and the rows agree.
    if (page == ACHIEVEMENTS_PAGE)
        FillAchievements();
    else
        FillLeaderboard();
    MarkTabs();
}

void GameServicesBoard::ClearRows() {
    GameObject* list = rows.get();
    if (list == nullptr)
        return;
    // Runs from the last child down, so the indices still to visit stay valid even if a row leaves
    // the list.
    for (int i = list->transform().childCount() - 1; i >= 0; --i) {
        GameObject* row = list->transform().GetChild(i)->gameObject();
        // Out of the layout now; gone at the end of the frame.
        row->SetActive(false);
        Destroy(row);
    }
}

void GameServicesBoard::FillLeaderboard() {
    const GameServicesSettings& settings = GameServicesSettings::Get();
    // Without an id the first configured leaderboard is taken and remembered, so coming back
    // through the tab opens the same one. With none configured the id stays empty.
    if (leaderboardId.empty() && !settings.leaderboards.empty())
        leaderboardId = settings.leaderboards.front().id;
    const GameServiceEntry* entry = settings.FindLeaderboard(leaderboardId);
    SetText(titleText, "Leaderboard");
    // An id the settings don't know is shown as it is in place of a title.
    SetText(subtitleText, (entry != nullptr ? entry->title : leaderboardId) + " - best " +
                              std::to_string(LocalGameServiceStore::BOARD_SIZE));
    const std::vector<LocalScore> scores = LocalGameServiceStore::ReadBoard(leaderboardId);
    // Set before the check for the container and prefab, so the message is right even when no rows
    // can be built.
    if (Text* empty = emptyText.get()) {
        empty->text = "No scores yet.\nFinish a game to get on the board!";
        empty->gameObject()->SetActive(scores.empty());
    }
    if (!rows || !scoreRowPrefab)
        return;
    for (size_t i = 0; i < scores.size(); ++i) {
        GameObject* row = SceneManager::Instantiate(*scoreRowPrefab, rows.get());
        if (row == nullptr)
            return;
        // The rank is the position in the list the store returned; nothing is sorted here. Index 0
        // becomes "Score1" with rank "1.".
        row->SetName("Score" + std::to_string(i + 1));
        SetChildText(row, "Rank", std::to_string(i + 1) + ".");
        // Rounded to a whole number, halves away from zero: 1234.5 is shown as 1235.
        SetChildText(row, "Score", Util::FormatNumber(std::llround(scores[i].score), false));
        SetChildText(row, "Date", FormatDate(scores[i].date));
    }
}

void GameServicesBoard::FillAchievements() {
    const std::vector<GameServiceEntry>& achievements = GameServicesSettings::Get().achievements;
    const std::map<std::string, std::string> unlocked = LocalGameServiceStore::ReadAchievements();
    size_t unlockedCount = 0;
    // A map's count is 0 or 1, and only configured achievements are looked up, so a stored id that
    // is no longer in the settings can't push the total past the number listed. Ten configured
    // with three of them stored gives "3 of 10 unlocked".
    for (const GameServiceEntry& a : achievements)
        unlockedCount += unlocked.count(a.id);
    SetText(titleText, "Achievements");
    SetText(subtitleText,
            std::to_string(unlockedCount) + " of " + std::to_string(achievements.size()) + " unlocked");
    // The page lists locked achievements too, so the leaderboard's empty message must go when the
    // page changes.
    if (Text* empty = emptyText.get())
        empty->gameObject()->SetActive(false);
    if (!rows || !achievementRowPrefab)
        return;
    for (const GameServiceEntry& a : achievements) {
        GameObject* row = SceneManager::Instantiate(*achievementRowPrefab, rows.get());
        if (row == nullptr)
            return;
        row->SetName(a.id);
        // The stored value is the day of the unlock; having an entry at all is what makes the
        // achievement unlocked.
        const auto day = unlocked.find(a.id);
        const bool isUnlocked = day != unlocked.end();
        const float alpha = isUnlocked ? 1 : LOCKED_ALPHA;
        SetChildText(row, "Title", a.title, alpha);
        SetChildText(row, "Description", a.description, alpha);
        SetChildText(row, "Date", isUnlocked ? FormatDate(day->second) : "Locked", alpha);
        if (Transform* icon = row->transform().Find("Icon")) {
            if (auto* image = icon->gameObject()->GetComponent<Image>()) {
                image->sprite = isUnlocked ? unlockedIcon : lockedIcon;
                image->color.a = alpha;
            }
        }
    }
}

// Sets both tabs on every refresh, so exactly one is marked open whichever was before. A missing
// tab, face or label is skipped.
void GameServicesBoard::MarkTabs() {
    // The open page's tab shows its child "Open" (the carrot face) under a cream label; the other one
    // is cream with an ink label.
    const bool leaderboard = page != ACHIEVEMENTS_PAGE;
    auto mark = [](const Ref<GameObject>& tab, bool open) {
        GameObject* o = tab.get();
        if (o == nullptr)
            return;
        if (Transform* face = o->transform().Find("Open"))
            face->gameObject()->SetActive(open);
        if (Text* label = ChildText(o, "Label")) {
            label->color = open ? CREAM : INK;
            label->outlineWidth = open ? TAB_OUTLINE : 0;
        }
    };
    mark(leaderboardTab, leaderboard);
    mark(achievementsTab, !leaderboard);
}

void GameServicesBoard::OnLeaderboardTab() {
    PlayClick();
    // The argument refers to the member that ShowLeaderboard assigns to; std::string allows that
    // self-assignment, so the id survives.
    ShowLeaderboard(leaderboardId);
}

void GameServicesBoard::OnAchievementsTab() {
    PlayClick();
    ShowAchievements();
}

void GameServicesBoard::OnCloseButton() {
    PlayClick();
    Close();
}

void GameServicesBoard::Close() {
    // The object lives on until its destruction is carried out, so a second Close in between, such
    // as a click and Escape together, ends here.
    if (gameObject()->isPendingDestroy())
        return;
    Debug::Log("GameServicesBoard::Close");
    // Disabling hides the board and runs OnDisable, which gives the input back without waiting for
    // the destruction.
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

// --- Input ----------------------------------------------------------------------------------------

void GameServicesBoard::OnEnable() {
    TakeInput(true);
}

void GameServicesBoard::OnDisable() {
    TakeInput(false);
}

void GameServicesBoard::Update() {
    // The game's own input is held back under the board's modal canvas: it reads the back keys itself.
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (input != nullptr && (input->GetKeyDown(KeyCode::Escape) || input->GetPadButtonDown(1)))
        OnCloseButton();
}

// countedBy_ is both the flag that the board is counted and the hub that counted it. Taking twice
// therefore counts once, and the release goes to that hub even if another has become current. A
// hub destroyed in the meantime, or a scene without one, leaves nothing to lower.
void GameServicesBoard::TakeInput(bool take) {
    // The board's canvas is modal for the UI; the world's buttons and the title listen to the scene's
    // dialog hub.
    if (take && !countedBy_) {
        countedBy_ = UIEvents::instance.get();
        if (UIEvents* hub = countedBy_.get())
            ++hub->visibleDialogCount;
    } else if (!take && countedBy_) {
        if (UIEvents* hub = countedBy_.get())
            hub->DecreaseVisibleDialogCount();
        countedBy_ = nullptr;
    }
    EventSystem* events = EventSystem::current();
    // Gives keys and pad a starting point on the board. Releasing leaves the selection alone.
    if (take && events != nullptr && closeButton)
        events->SetSelectedGameObject(closeButton.get());
}

} // namespace wb
