/*
 * Runs the world list: lays out the bars and pages, turns the pages, follows the keyboard
 * highlight and offers carrots for watching videos. Awake finds the bars and the list and places
 * them; Start then finds the dialogs, counts the pages and fills the key navigation. Page turns,
 * whether from the arrows or from the highlight, meet in GotoPage, which sets the carousel's
 * target. The video offer runs from PromptToWatchVideo through YesNoDialogClosed to OnV4VCResult,
 * which adds the carrots; LateUpdate shows the new balance.
 */
#include "progression/WorldSelectScreenController.h"

#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "consent/GDPRDialogController.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "progression/ButtonGrid.h"
#include "progression/LevelLabels.h"
#include "progression/LevelManager.h"
#include "progression/ListLayout.h"
#include "progression/ScrollingPlane.h"
#include "progression/SwipingPlane.h"
#include "progression/WorldButton.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"
#include "screens/YesNoDialogController.h"
#include "util/Util.h"

#include <algorithm>

namespace wb {

RunStatic<int> WorldSelectScreenController::numberOfTimesThisScreenHasBeenVisited{0};
RunStatic<bool> WorldSelectScreenController::isVideoPlaying{false};

namespace {
bool IsBackButton(const GenericButton* button) {
    return button != nullptr && (button->name() == "BackButton" || button->name() == "HomeButton");
}

// The pages of the list, "Anchor1" ... in order.
std::vector<GameObject*> Pages(const GameObject& list) {
    std::vector<GameObject*> pages;
    for (GameObject* child : list.children()) {
        if (child->CompareTag("Item"))
            pages.push_back(child);
    }
    return pages;
}
} // namespace

void WorldSelectScreenController::Describe(ClassInfo<WorldSelectScreenController>& c) {
    WB_FIELD(c, cantPlayLevelDialog);
    WB_FIELD(c, carrotsText);
    WB_STATE(c, pageCount);
    WB_STATE(c, swipingPlane);
    WB_FIELD(c, messageDialog);
    WB_STATE(c, yesNoDialogController);
    WB_STATE(c, worldScrollingPanelTopBar);
    WB_STATE(c, levelButtons);
    WB_STATE(c, originalScrollYPos);
    WB_STATE(c, headerText);
    WB_STATE(c, worldScrollingPanel);
    WB_STATE(c, activePageNumber);
    WB_OPERATION(c, GotoPage);
    WB_OPERATION(c, PromptToWatchVideo);
    WB_OPERATION(c, YesNoDialogClosed);
    WB_OPERATION(c, OnVideoStarted);
    WB_OPERATION(c, OnVideoFinished);
    WB_OPERATION(c, CoinsEarnedDialogClosed);
    WB_OPERATION(c, CantPlayLevelDialogClosed);
    WB_OPERATION(c, ShowMessageDialog);
    WB_OPERATION(c, OnCountingCompleted);
    WB_OPERATION(c, ShowLevelSelectSectionAds);
    // Replaces the base's answer to the consent broadcast with one that also asks for a video.
    WB_OPERATION(c, OnGDPRChanged);
}

// --- Lifecycle --------------------------------------------------------------------------------------

void WorldSelectScreenController::Awake() {
    ScreenController::Awake();
    headerText = GameObject::Find("HeaderText");
    if (GameObject* list = GameObject::Find(LIST_NAME))
        worldScrollingPanel = list->GetComponent<ScrollingPlane>();
    worldScrollingPanelTopBar = GameObject::Find("WorldScrollingPlaneTopBar");
    AdjustPositions();
}

void WorldSelectScreenController::Start() {
    ScreenController::Start();
    if (!MusicManager::mAudioHasBegin) {
        if (MusicManager* music = MusicManager::GetInstance())
            music->SwapToDefaultMusic();
    }
    // The dialogs hide themselves as they start.
    if (GameObject* dialog = GameObject::Find("YesNoDialog"))
        yesNoDialogController = dialog->GetComponent<YesNoDialogController>();
    // Were an old record left standing, the first Escape would go to dismissing a dialog instead
    // of leaving for the title.
    GenericDialogController::isDialogVisible = false;
    GenericDialogController::currentlyVisibleDialog = Ref<GenericDialogController>();

    pageCount = 0;
    // Every number up to MAX_PAGES is tried, so a gap does not end the count: Anchor1, Anchor2 and
    // Anchor4 give 3. The tag must match too.
    for (int k = 1; k <= MAX_PAGES; ++k) {
        GameObject* anchor = GameObject::Find("Anchor" + std::to_string(k));
        if (anchor != nullptr && anchor->CompareTag("Item"))
            ++pageCount;
    }
    if (GameObject* message = messageDialog ? nullptr : GameObject::Find("MessageDialog"))
        messageDialog = message->GetComponent<MessageDialogController>();

    levelButtons.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag("LevelButton"))
        levelButtons.emplace_back(o);
    GameObject* list = GameObject::Find(LIST_NAME);
    if (list != nullptr)
        swipingPlane = list->GetComponent<SwipingPlane>();
    nextButton_ = GameObject::Find("NextButton");
    previousButton_ = GameObject::Find("PrevButton");
    // Until this is set, an ordinary tap on a locked world does nothing, because
    // WorldButton::DoneZoomOut returns early without the dialog.
    WorldButton::cantPlayLevelDialog = cantPlayLevelDialog;

    ActivateButtonController();
    if (ButtonController* keys = buttonController.get(); keys != nullptr && list != nullptr) {
        ListLayout::AddBarButtons(*keys, worldScrollingPanelTopBar.get());
        ListLayout::AddBarButtons(*keys, GameObject::Find("PageArrows"));
        keys->AddButtons(list);
        for (GameObject* page : Pages(*list))
            keys->AddButtons(page);
        if (activeButton)
            keys->SetActiveButton(activeButton.get());
    }
    // No video is requested here before the player has answered the consent dialog; OnGDPRChanged
    // makes the request when the answer comes later.
    if (GDPRDialogController::playerHasMadeChoice)
        AdMobController::RequestRewardBasedVideo();
    Invoke("ShowLevelSelectSectionAds", ADS_DELAY);
}

void WorldSelectScreenController::AdjustPositions() {
    UpdateSafeAreaAnchors();
    // The bottom bar sits on the banner.
    GameObject* bottomBar = GameObject::Find("WorldScrollingPlaneBottomBar");
    // With the bottom at -5, a banner 0.75 high and a bar of half height 0.5, the bar's origin
    // goes to -3.75.
    ListLayout::SetY(bottomBar,
                     bottomPosition.y + ListLayout::BannerHeight() + ListLayout::HalfHeight(bottomBar));
    ListLayout::ShowInputHints(bottomBar);
    ListLayout::SpreadAcrossScreen(bottomBar);
    ListLayout::FillBelow(bottomBar);
    GameObject* topBar = worldScrollingPanelTopBar.get();
    ListLayout::SetY(topBar, topPosition.y);
    ListLayout::SpreadAcrossScreen(topBar);
    ListLayout::SpreadAcrossScreen(GameObject::Find("PageArrows"));
    if (ScrollingPlane* list = worldScrollingPanel.get()) {
        // Pages side by side; the list is as tall as the tallest (from its origin, its top edge).
        // Keys run on from one page's last world to the next page's first.
        float height = 0;
        ButtonGrid* previous = nullptr;
        for (GameObject* page : Pages(*list->gameObject())) {
            auto* grid = page->GetComponent<ButtonGrid>();
            if (grid == nullptr)
                continue;
            const Vec2 size = grid->Arrange();
            // Depth of the page's lower edge below the list's origin. A page at local y -1 whose
            // grid has top -0.5, height 8 and padding 0.25 gives 1 + 0.5 + 8 + 0.25 = 9.75; the
            // deepest page wins.
            height =
                std::max(height, -page->transform().localPosition().y - grid->top + size.y + grid->padding);
            // A page without a grid was skipped above and leaves previous alone, so the pages on
            // either side of it are linked to each other.
            if (previous != nullptr)
                previous->LinkTo(*grid);
            previous = grid;
        }
        // Centring the box at half its height below the origin keeps its top edge on the origin:
        // height 9.75 gives offset -4.875 and a box from 0 down to -9.75. With no grid found the
        // height is 0 and the collider keeps its size.
        if (auto* collider = list->GetComponent<BoxCollider2D>(); collider != nullptr && height > 0) {
            collider->size.y = height;
            collider->offset.y = -height / 2;
        }
        // The list's top edge goes just under the bar: with the top at 5, a bar half height of 0.5
        // and an edge 0.25 above the list's origin, the origin goes to 5 - 1 - 0.25 = 3.75.
        const float barHeight = ListLayout::HalfHeight(topBar) * 2;
        ListLayout::SetY(list->gameObject(),
                         topPosition.y - barHeight - ListLayout::TopAboveOrigin(list->gameObject()));
        originalScrollYPos = list->transform().position().y;
        list->AdjustPositions();
    }
    SectionController::AdjustPositions();
}

void WorldSelectScreenController::Update() {
    SectionController::Update();
    if (ScrollingPlane* list = worldScrollingPanel.get(); list != nullptr && headerText)
        headerText->SetActive(list->transform().position().y <= list->v3TopPos.y);
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Home) ||
        Input::GetKeyDown(KeyCode::Menu)) {
        // An open dialog goes first; the next press leaves.
        if (GenericDialogController::isDialogVisible.get()) {
            GenericDialogController::DismissCurrentlyVisibleDialog();
        } else {
            GoToTitle();
        }
        return;
    }
    FollowHighlight();
    ShowPageArrows();
}

void WorldSelectScreenController::LateUpdate() {
    // After the frame's taps and delayed steps, so a purchase or a reward shows in its own frame.
    if (const int carrots = LevelManager::GetAvailableCoins(); carrots != shownCarrots_ && carrotsText) {
        // Remembering the shown amount means the text is rebuilt only on a change. It is not
        // updated while carrotsText is missing, so a later text still gets its first value.
        shownCarrots_ = carrots;
        carrotsText->text = std::to_string(carrots);
    }
}

// --- Following the keys -----------------------------------------------------------------------------

int WorldSelectScreenController::PageOf(const GameObject& object) const {
    // Climbs from the object itself to the nearest Item whose name starts with Anchor and reads
    // the number after it: a button inside Anchor2 gives 2. Objects outside such a page give 0.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        if (t->gameObject()->CompareTag("Item") && name.rfind("Anchor", 0) == 0)
            return LevelNumberFromName(name.substr(6));
    }
    return 0;
}

void WorldSelectScreenController::FollowHighlight() {
    ButtonController* keys = buttonController.get();
    // Touch takes over from the keys: the page and list do not chase the highlight while a touch
    // is detected.
    if (keys == nullptr || Util::IsTouchDetected() || !keys->activeButton)
        return;
    GenericButton* active = keys->activeButton.get();
    // Each newly highlighted button is followed once, so the list is not pulled back every frame
    // while the highlight rests.
    if (followed_.get() == active->gameObject())
        return;
    followed_ = active->gameObject();
    // Page 0 means the button is on no page, so the list stays on the page it shows.
    if (const int page = PageOf(*active->gameObject()); page > 0 && page != activePageNumber)
        GotoPage(page);
    if (ScrollingPlane* list = worldScrollingPanel.get())
        list->FollowHighlight(active);
}

void WorldSelectScreenController::ShowPageArrows() {
    const SwipingPlane* carousel = swipingPlane.get();
    // A negative target counts as the first page. With 3 pages, page 0 offers only Next, page 1
    // both arrows and page 2 only Previous; without a carousel both are hidden.
    const int page = carousel != nullptr ? std::max(carousel->targetItemIndex, 0) : 0;
    if (nextButton_)
        nextButton_->SetActive(carousel != nullptr && page < carousel->itemCount() - 1);
    if (previousButton_)
        previousButton_->SetActive(carousel != nullptr && page > 0);
}

void WorldSelectScreenController::GotoPage(int pageNumber) {
    activePageNumber = pageNumber;
    Debug::Log("GotoPage ", pageNumber);
    SwipingPlane* carousel = swipingPlane.get();
    if (carousel == nullptr)
        return;
    // Pages count from 1 and carousel items from 0, so page 3 targets item 2. On an empty carousel
    // the inner max keeps the upper bound at 0 instead of -1, since std::clamp requires it not to
    // be below the lower bound.
    carousel->targetItemIndex = std::clamp(pageNumber - 1, 0, std::max(carousel->itemCount() - 1, 0));
    carousel->focusToGameObject(carousel->GetGameObjectAtIndex(carousel->targetItemIndex));
}

// --- Buttons ----------------------------------------------------------------------------------------

void WorldSelectScreenController::HandleButtonClick(GenericButton* button) {
    ScreenController::HandleButtonClick(button);
    if (button == nullptr)
        return;
    const std::string& name = button->name();
    SwipingPlane* carousel = swipingPlane.get();
    const int current = carousel != nullptr ? carousel->currentItemIndex : 0;
    if (name == "ClosePictureInfoDialogButton") {
        if (ScrollingPlane* list = worldScrollingPanel.get())
            list->gameObject()->SetActive(true);
        if (worldScrollingPanelTopBar)
            worldScrollingPanelTopBar->SetActive(true);
    } else if (IsBackButton(button)) {
        GenericButton::PlayClickSound();
        GoToTitle();
    } else if (name == "NextButton" || name == "PrevButton") {
        // The current index counts from 0 while GotoPage takes numbers from 1. At index 1, the
        // second page, Next asks for page 3, capped by pageCount, and Previous for page 1; at
        // index 2 Previous asks for page 2.
        const int page = name == "NextButton" ? std::min(current + 2, pageCount) : current < 2 ? 1 : current;
        GotoPage(page);
        button->Unhighlight();
    } else if (name == "MoreCarrotsButton") {
        PromptToWatchVideo();
    }
}

bool WorldSelectScreenController::JumpFromBackButton(GenericButton* button, int firstPageWorld) {
    ButtonController* keys = buttonController.get();
    if (!IsBackButton(button) || keys == nullptr)
        return false;
    // The first two pages have their own targets; every later page uses the third page's.
    const int pageStart = WORLDS_PER_PAGE * (std::min(activePageNumber, 3) - 1);
    // A short last page lacks the far worlds: its last world stands in for them.
    for (int n = pageStart + firstPageWorld; n > pageStart; --n) {
        // Tries the wanted world, then each lower one of the same page. The loop ends before
        // pageStart, which is the number of the previous page's last world.
        GameObject* world = GameObject::Find(std::to_string(n));
        if (auto* target = world != nullptr ? world->GetComponent<WorldButton>() : nullptr) {
            keys->SetActiveButton(target);
            return true;
        }
    }
    return false;
}

bool WorldSelectScreenController::HandleTabbingLeft(GenericButton* button) {
    // From the back button, left and up aim at the page's sixth world, right at its tenth and down
    // at its first.
    return JumpFromBackButton(button, 6);
}

bool WorldSelectScreenController::HandleTabbingUp(GenericButton* button) {
    return JumpFromBackButton(button, 6);
}

bool WorldSelectScreenController::HandleTabbingRight(GenericButton* button) {
    return JumpFromBackButton(button, 10);
}

bool WorldSelectScreenController::HandleTabbingDown(GenericButton* button) {
    return JumpFromBackButton(button, 1);
}

void WorldSelectScreenController::GoToTitle() {
    LoadingScreenController::nextSceneName = TITLE_SCENE;
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

// --- Rewarded video ---------------------------------------------------------------------------------

void WorldSelectScreenController::PromptToWatchVideo() {
    // A video begun now would end after the list has gone, with no one left to pay its carrots.
    if (WorldButton::IsAnyWorldLaunching()) {
        Debug::Log("WorldSelectScreenController: a world is starting; no carrot offer now");
        return;
    }
    YesNoDialogController* dialog = yesNoDialogController.get();
    if (dialog == nullptr) {
        Debug::LogError("WorldSelectScreenController: no yes/no dialog for the carrot offer");
        return;
    }
    dialog->SetText(OFFER_TEXT);
    dialog->Show(true, true, OFFER_TEXT);
}

void WorldSelectScreenController::YesNoDialogClosed() {
    YesNoDialogController* dialog = yesNoDialogController.get();
    // The launch check is repeated from PromptToWatchVideo, since the state may have changed while
    // the dialog was open; a No also ends here.
    if (dialog == nullptr || !dialog->isYes || WorldButton::IsAnyWorldLaunching())
        return;
    if (!IsRewardAdAvailable()) {
        // Asking for a video now gives a later offer a chance of finding one ready.
        AdMobController::RequestRewardBasedVideo();
        ShowMessage(NO_VIDEO_TEXT);
        return;
    }
    // The flag is set before the ad is shown, so anything the ad calls back into already finds
    // isVideoPlaying true.
    OnVideoStarted();
    ShowRewardAd();
}

void WorldSelectScreenController::OnVideoStarted() {
    Debug::Log("On Video Started");
    isVideoPlaying = true;
}

void WorldSelectScreenController::OnVideoFinished(bool adWasShown) {
    Debug::Log("On Video Finished, and Ad was shown: ", adWasShown ? "True" : "False");
    isVideoPlaying = false;
}

void WorldSelectScreenController::OnV4VCResult(bool success, const std::string& name, int amount) {
    if (!success) {
        Debug::LogWarning("V4VC FAILED!");
        return;
    }
    Debug::Log("V4VC SUCCESS: name = ", name, ", amount = ", amount);
    LevelManager::AddCoins(amount);
    ShowMessage("You received " + std::to_string(amount) + " carrots");
}

void WorldSelectScreenController::ShowMessage(const std::string& text) {
    if (MessageDialogController* dialog = messageDialog.get())
        dialog->Show(true, true, text);
}

// --- Ads --------------------------------------------------------------------------------------------

void WorldSelectScreenController::ShowLevelSelectSectionAds() {
    SetupAds();
    numberOfTimesThisScreenHasBeenVisited = numberOfTimesThisScreenHasBeenVisited + 1;
    // The count is raised first, so the first visit tests as 1 and the interstitial falls on each
    // multiple of VISITS_PER_INTERSTITIAL.
    if (numberOfTimesThisScreenHasBeenVisited % VISITS_PER_INTERSTITIAL == 0)
        ShowInterstitial(true);
    ShowBannerAd(false);
}

void WorldSelectScreenController::OnGDPRChanged() {
    ScreenController::OnGDPRChanged();
    AdMobController::RequestRewardBasedVideo();
}

} // namespace wb
