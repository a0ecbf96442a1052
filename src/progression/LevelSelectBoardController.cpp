/*
 * Runs the title scene's world list from lookup to exit. Awake fills whatever references the scene
 * left unset and writes the total score; Show then counts the opening, activates the board, lays
 * it out and hands its buttons to keyboard navigation. Each frame Update turns the header on or
 * off by the list's height, answers the back keys and lets the list follow the highlighted button.
 * Leaving goes through GotoMainMenu, which asks the title screen by operation name, so this code
 * needs no knowledge of the title's class.
 */
#include "progression/LevelSelectBoardController.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/TextMesh.h"
#include "progression/ButtonGrid.h"
#include "progression/LevelManager.h"
#include "progression/ListLayout.h"
#include "progression/ScrollingPlane.h"
#include "progression/WorldButton.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "util/Util.h"

namespace wb {

void LevelSelectBoardController::Describe(ClassInfo<LevelSelectBoardController>& c) {
    WB_FIELD(c, screenController);
    WB_FIELD(c, headerText);
    WB_FIELD(c, worldScrollingPanel);
    WB_FIELD(c, cantPlayLevelDialog);
    WB_STATE(c, totalScore);
    WB_STATE(c, numberOfTimesShown);
    // Registered by name, so a caller that holds no reference of this type can still run them.
    WB_OPERATION(c, ShowWithoutTween);
    WB_OPERATION(c, onTweenCompleteCallBack);
}

// Null when the path matches nothing. The ListLayout helpers accept null, so a scene without one
// of the bars still lays out the rest.
GameObject* LevelSelectBoardController::Child(const char* name) const {
    Transform* t = transform().Find(name);
    return t != nullptr ? t->gameObject() : nullptr;
}

// --- Lifecycle --------------------------------------------------------------------------------------

void LevelSelectBoardController::Awake() {
    if (!headerText)
        headerText = Child("WorldScrollingPlaneTopBar/HeaderText");
    if (!worldScrollingPanel) {
        if (GameObject* list = Child("WorldScrollingPlane"))
            worldScrollingPanel = list->GetComponent<ScrollingPlane>();
    }
    if (!screenController) {
        if (GameObject* title = GameObject::Find("ScreenController"))
            screenController = title->GetComponent<ScreenController>();
    }
    if (!cantPlayLevelDialog)
        cantPlayLevelDialog = GameObject::Find("CantPlayLevelDialog/MessageDialog");
    // Read once here; scores saved later do not change the shown total while this board lives.
    totalScore = LevelManager::GetTotalScore();
    if (GameObject* score = Child("WorldScrollingPlane/Anchor1/TotalScore")) {
        if (auto* mesh = score->GetComponent<TextMesh>())
            mesh->text = std::to_string(totalScore);
    }
    ScreenController::Awake();
}

void LevelSelectBoardController::Start() {
    // Calls SectionController's start and so passes over ScreenController's.
    SectionController::Start();
    // The title may have opened the board before its first frame.
    if (numberOfTimesShown == 0)
        Hide();
}

void LevelSelectBoardController::Update() {
    // Unlike the title's other boards it follows a window resize, so the lists stay between the bars.
    SectionController::Update();
    if (ScrollingPlane* list = worldScrollingPanel.get(); list != nullptr && headerText) {
        // Scrolling down the list raises it. With its top position at y 2, the header shows up to
        // y 2.5 and disappears above that.
        headerText->SetActive(list->transform().position().y <= list->v3TopPos.y + HEADER_SLACK);
    }
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Home) ||
        Input::GetKeyDown(KeyCode::Menu)) {
        // An open message answers first; the next press leaves the board.
        if (GenericDialogController::isDialogVisible)
            GenericDialogController::DismissCurrentlyVisibleDialog();
        else
            GotoMainMenu();
        // The board may be on its way out now, so the list no longer follows the highlight in this
        // frame.
        return;
    }
    // Following the highlight is for key control; once touch is detected, the list is left to the
    // finger.
    if (ButtonController* keys = buttonController.get();
        keys != nullptr && worldScrollingPanel && !Util::IsTouchDetected()) {
        worldScrollingPanel->FollowHighlight(keys->activeButton.get());
    }
}

// --- Showing ----------------------------------------------------------------------------------------

void LevelSelectBoardController::Show() {
    ++numberOfTimesShown;
    // The counter restarts at 0 with the ad, so openings 4, 8 and 12 each ask for one.
    if (numberOfTimesShown >= OPENINGS_PER_INTERSTITIAL) {
        numberOfTimesShown = 0;
        ShowInterstitial(true);
    }
    gameObject()->SetActive(true);
    // The world buttons share this static reference, so it is set again on each opening.
    WorldButton::cantPlayLevelDialog = cantPlayLevelDialog;
    AdjustPositions();
    AddNavigationButtons();
    ActivateButtonController();
}

void LevelSelectBoardController::Hide() {
    gameObject()->SetActive(false);
}

// Places the board at x 0, y 0 and keeps its depth. Unlike Show, it neither counts the opening nor
// lays anything out.
void LevelSelectBoardController::ShowWithoutTween() {
    gameObject()->SetActive(true);
    transform().SetPosition(Vec3(0, 0, transform().position().z));
}

// Positions worked out while the board was still moving are worked out again where it came to
// rest.
void LevelSelectBoardController::onTweenCompleteCallBack() {
    AdjustPositions();
}

void LevelSelectBoardController::AddNavigationButtons() {
    auto* keys = GetComponent<ButtonController>();
    // The flag keeps a later opening from adding the same buttons twice. Without a
    // ButtonController it stays unset, so the next opening tries again.
    if (keys == nullptr || navigationButtonsAdded_)
        return;
    navigationButtonsAdded_ = true;
    ListLayout::AddBarButtons(*keys, Child("WorldScrollingPlaneTopBar"));
    if (worldScrollingPanel)
        keys->AddButtons(worldScrollingPanel->gameObject());
}

// The order matters: the camera is fitted first because the banner height is converted through it,
// and the safe area anchors are updated before the bars use them.
void LevelSelectBoardController::AdjustPositions() {
    if (GameObject* camera = GameObject::Find("Main Camera"))
        Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera->GetComponent<Camera>());
    UpdateSafeAreaAnchors();

    // The bottom bar sits on the title's banner.
    GameObject* bottomBar = Child("WorldScrollingPlaneBottomBar");
    // Half the bar's height is added because its origin is taken as its middle. With the bottom at
    // -5, a banner of 1 and a half height of 0.5, the bar goes to -3.5 and its lower edge to -4.
    ListLayout::SetY(bottomBar,
                     bottomPosition.y + ListLayout::BannerHeight() + ListLayout::HalfHeight(bottomBar));
    ListLayout::ShowInputHints(bottomBar);
    ListLayout::SpreadAcrossScreen(bottomBar);
    ListLayout::FillBelow(bottomBar);
    GameObject* topBar = Child("WorldScrollingPlaneTopBar");
    ListLayout::SetY(topBar, topPosition.y);
    ListLayout::SpreadAcrossScreen(topBar);
    if (ScrollingPlane* list = worldScrollingPanel.get()) {
        if (auto* grid = list->GetComponent<ButtonGrid>())
            grid->Arrange();
        // The full height is taken off because this bar hangs down from its origin. With the top
        // at 5, a bar 1 high and a list reaching 2 above its origin, the list goes to 2 and its
        // top edge meets the bar at 4.
        const float barHeight = ListLayout::HalfHeight(topBar) * 2;
        ListLayout::SetY(list->gameObject(),
                         topPosition.y - barHeight - ListLayout::TopAboveOrigin(list->gameObject()));
        list->AdjustPositions();
    }
    SectionController::AdjustPositions();
}

// --- Buttons ----------------------------------------------------------------------------------------

void LevelSelectBoardController::HandleButtonClick(GenericButton* button) {
    ScreenController::HandleButtonClick(button);
    if (button != nullptr && button->name() == "HomeButton") {
        GenericButton::PlayClickSound();
        GotoMainMenu();
    }
}

void LevelSelectBoardController::GotoMainMenu() {
    ScreenController* title = screenController.get();
    // A missing title screen and one that does not know the operation end the same way: an error
    // is logged and the board stays as it is.
    if (title == nullptr || !title->CallOperation("GotoMainMenu"))
        Debug::LogError("LevelSelectBoardController: no title screen answers GotoMainMenu");
}

} // namespace wb
