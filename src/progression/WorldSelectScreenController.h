#pragma once

#include "engine/RunStatic.h"
#include "screens/ScreenController.h"

#include <string>
#include <vector>

namespace wb {

class MessageDialogController;
class ScrollingPlane;
class SwipingPlane;
class TextMesh;
class YesNoDialogController;

// The screen of "WorldSelectScene", where the challenge worlds are chosen. The world list
// ("WorldScrollingPlane") sits between a top bar ("WorldScrollingPlaneTopBar": "HomeButton", the
// carrot balance and the "MoreCarrotsButton") and a bottom bar ("WorldScrollingPlaneBottomBar", with
// "TV" and "NonTV" hints), inside the safe area. The list holds pages ("Anchor1", "Anchor2" ...,
// tagged "Item") of world buttons: a carousel pages sideways, and the list scrolls up and down where
// a page is taller than the space between the bars. "NextButton" and "PrevButton" page too, shown
// while there is a page that way.
//
// Keys move between the worlds (and to the bars' buttons); the carousel and the list follow the
// highlight. Back, Home and Menu return to the title through the loading relay.
//
// Carrots for a video: "MoreCarrotsButton" asks on the yes/no dialog; yes shows a rewarded video,
// and a video watched to its end pays REWARD_CARROTS through OnV4VCResult (a CarrotOfferListener on
// the same object passes the video's end on). A video closed early pays nothing.
//
// Every third start of the screen in a run shows an interstitial one second in, regardless of the
// usual spacing.
class WorldSelectScreenController : public ScreenController {
    WB_COMPONENT(WorldSelectScreenController, ScreenController)
public:
    static void Describe(ClassInfo<WorldSelectScreenController>& c);

    static constexpr const char* TITLE_SCENE = "TitleScene";
    static constexpr const char* LIST_NAME = "WorldScrollingPlane";
    static constexpr int VISITS_PER_INTERSTITIAL = 3;
    static constexpr float ADS_DELAY = 1.0f;
    static constexpr int REWARD_CARROTS = 25;
    static constexpr const char* OFFER_TEXT = "Watch video and\nearn 25 carrots?";
    static constexpr const char* NO_VIDEO_TEXT = "No video is ready\nright now. Please\ntry again soon.";
    static constexpr int MAX_PAGES = 99;
    static constexpr int WORLDS_PER_PAGE = 10;

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<GameObject> cantPlayLevelDialog;        // handed to every world button
    Ref<TextMesh> carrotsText;                  // the balance, kept up to date
    Ref<MessageDialogController> messageDialog; // the object "MessageDialog" when not set

    // --- Shared over the run ------------------------------------------------------------------------
    static RunStatic<int> numberOfTimesThisScreenHasBeenVisited; // ad set-ups of this screen
    static RunStatic<bool> isVideoPlaying;                       // a rewarded video is on screen

    // --- State --------------------------------------------------------------------------------------
    int pageCount = 0; // "Anchor" + k objects tagged "Item"
    Ref<SwipingPlane> swipingPlane;
    Ref<YesNoDialogController> yesNoDialogController;
    Ref<GameObject> worldScrollingPanelTopBar;
    std::vector<Ref<GameObject>> levelButtons; // tagged "LevelButton"
    float originalScrollYPos = 0;              // the list's y after layout
    Ref<GameObject> headerText;
    Ref<ScrollingPlane> worldScrollingPanel;
    int activePageNumber = 1; // the page in view, from 1; where keys go from the back buttons

    // --- Buttons and keys ---------------------------------------------------------------------------
    void HandleButtonClick(GenericButton* button) override;
    // From the back buttons keys jump onto the page in view; other buttons follow their neighbours.
    bool HandleTabbingLeft(GenericButton* button) override;
    bool HandleTabbingRight(GenericButton* button) override;
    bool HandleTabbingUp(GenericButton* button) override;
    bool HandleTabbingDown(GenericButton* button) override;
    // Pages the carousel to the page (from 1).
    void GotoPage(int pageNumber);

    // --- Rewarded video -----------------------------------------------------------------------------
    void PromptToWatchVideo();
    // The yes/no dialog's answer: yes shows the video when one is ready.
    void YesNoDialogClosed();
    void OnVideoStarted();
    void OnVideoFinished(bool adWasShown);
    // The reward: carrots added and a word of thanks, or a logged warning when it failed.
    void OnV4VCResult(bool success, const std::string& name, int amount);

    // Close and completion notifications named in the scene's dialogs; nothing to do.
    void CoinsEarnedDialogClosed() {}
    void CantPlayLevelDialogClosed(float) {}
    void ShowMessageDialog() {}
    void OnCountingCompleted() {}

    // --- Ads ----------------------------------------------------------------------------------------
    void ShowLevelSelectSectionAds();
    void OnGDPRChanged();

    // Pins the bars to the safe area, lays the pages out and hangs the list under the top bar.
    void AdjustPositions() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void GoToTitle();
    // Moves the highlight from a back button to the page's world at firstPageWorld (as numbered on
    // the first page); false for any other button.
    bool JumpFromBackButton(GenericButton* button, int firstPageWorld);
    int PageOf(const GameObject& object) const;
    void FollowHighlight();
    void ShowPageArrows();
    void ShowMessage(const std::string& text);

    Ref<GameObject> followed_;
    Ref<GameObject> nextButton_, previousButton_;
    int shownCarrots_ = -1;
};

} // namespace wb
