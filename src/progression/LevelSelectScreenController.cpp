/*
 * Sets up the level list once at start and then only reacts to input. Start finds the list, lays
 * out the screen, fills the level buttons from the progress store and registers the buttons for
 * key navigation, bars first. Update follows the highlighted button and leaves on the back key.
 * The locked state is copied into the buttons here, so a level unlocked afterwards shows as open
 * only when ShowLevelProgress runs again.
 */
#include "progression/LevelSelectScreenController.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/TextMesh.h"
#include "progression/ButtonGrid.h"
#include "progression/LevelButton.h"
#include "progression/LevelLabels.h"
#include "progression/LevelManager.h"
#include "progression/ListLayout.h"
#include "progression/ScrollingPlane.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "util/Util.h"

namespace wb {

void LevelSelectScreenController::Describe(ClassInfo<LevelSelectScreenController>& c) {
    WB_FIELD(c, cantPlayLevelDialog);
}

void LevelSelectScreenController::Start() {
    SectionController::Start();
    // Must come before AdjustPositions, which skips the list while this reference is empty.
    if (GameObject* list = GameObject::Find("LevelScrollingPlane"))
        list_ = list->GetComponent<ScrollingPlane>();
    AdjustPositions();
    ShowLevelProgress();
    HideBannerAd();
    ActivateButtonController();
    if (ButtonController* keys = buttonController.get()) {
        ListLayout::AddBarButtons(*keys, GameObject::Find("LevelScrollingPlaneTopBar"));
        if (list_)
            keys->AddButtons(list_->gameObject());
    }
}

void LevelSelectScreenController::AdjustPositions() {
    Util::FitAspectRatio(ASPECT_WIDTH, ASPECT_HEIGHT);
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    // The safe area is in pixels; its lower and upper edges are turned into world heights with the
    // camera just fitted above.
    const Rect safe = Screen::safeArea();
    const float bottom = camera->ScreenToWorldPoint(Vec3(0, safe.y, 0)).y;
    const float top = camera->ScreenToWorldPoint(Vec3(0, safe.y + safe.height, 0)).y;

    GameObject* bottomBar = GameObject::Find("LevelScrollingPlaneBottomBar");
    ListLayout::SetY(bottomBar, bottom + ListLayout::HalfHeight(bottomBar));
    ListLayout::ShowInputHints(bottomBar);
    ListLayout::SpreadAcrossScreen(bottomBar);
    GameObject* topBar = GameObject::Find("LevelScrollingPlaneTopBar");
    ListLayout::SetY(topBar, top);
    ListLayout::SpreadAcrossScreen(topBar);
    if (ScrollingPlane* list = list_.get()) {
        // The grid is arranged before the list's top edge is measured, so the measurement sees the
        // buttons in their final places.
        if (auto* grid = list->GetComponent<ButtonGrid>())
            grid->Arrange();
        // The list's top edge meets the top bar's lower edge.
        ListLayout::SetY(list->gameObject(), top - ListLayout::HalfHeight(topBar) -
                                                 ListLayout::TopAboveOrigin(list->gameObject()));
        // Runs after the list has been hung, so that it works from the new height.
        list->AdjustPositions();
    }
    // The middle of the safe area, not of the whole screen: edges at 7 and -6 put the dialog at
    // 0.5.
    ListLayout::SetY(cantPlayLevelDialog.get(), (top + bottom) / 2);
    SectionController::AdjustPositions();
}

// Goes by the tag and skips tagged objects that have no LevelButton. The score, lock and number
// children are each optional.
void LevelSelectScreenController::ShowLevelProgress() {
    for (GameObject* o : GameObject::FindGameObjectsWithTag("LevelButton")) {
        auto* button = o->GetComponent<LevelButton>();
        if (button == nullptr)
            continue;
        // The whole name must be the number: "12" gives 12, while "12a" gives 0.
        const int n = LevelNumberFromName(o->name());
        // Level 1 is open without asking the store.
        const bool locked = n != 1 && !LevelManager::IsUnlocked(n);
        if (Transform* score = o->transform().Find("ScoreText")) {
            if (auto* mesh = score->gameObject()->GetComponent<TextMesh>())
                mesh->text = BestScoreText(LevelManager::GetBestScore(n));
        }
        if (Transform* lock = o->transform().Find("LockIcon"))
            lock->gameObject()->SetActive(locked);
        // The lock covers the number.
        if (Transform* number = o->transform().Find("Text"))
            number->gameObject()->SetActive(!locked);
        // The button keeps its own copy, which has to agree with the lock icon set above.
        button->isLocked = locked;
    }
    // One static reference serves all level buttons.
    LevelButton::cantPlayLevelDialog = cantPlayLevelDialog;
}

void LevelSelectScreenController::Update() {
    SectionController::Update();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        SceneManager::LoadScene(TITLE_SCENE);
        // The scene is being left, so the list need not follow the highlight any more.
        return;
    }
    if (ButtonController* keys = buttonController.get(); keys != nullptr && list_ && !Util::IsTouchDetected())
        list_->FollowHighlight(keys->activeButton.get());
}

void LevelSelectScreenController::HandleButtonClick(GenericButton* button) {
    ScreenController::HandleButtonClick(button);
    if (button != nullptr && button->name() == "BackButton")
        SceneManager::LoadScene(TITLE_SCENE);
}

} // namespace wb
