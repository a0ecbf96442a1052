/*
 * Sets up a closing screen and turns its back keys and BackButton into a return to TitleScene.
 * Start fits the camera, places the bottom bar by that camera's view, then hands the bar's buttons
 * to the key navigation before the section's own Start runs.
 */
#include "progression/WinGameScreenController.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "util/Util.h"

namespace wb {

void WinGameScreenController::Describe(ClassInfo<WinGameScreenController>&) {}

void WinGameScreenController::Start() {
    GenericDialogController::isDialogVisible = false;
    GenericDialogController::currentlyVisibleDialog = Ref<GenericDialogController>();
    Camera* camera = Camera::main();
    // The fit comes before the bar is placed, because the bottom edge below is read through this
    // camera.
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    GameObject* bar = GameObject::Find(BOTTOM_BAR);
    if (bar != nullptr && camera != nullptr) {
        const float bottom = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
        const auto* box = bar->GetComponent<BoxCollider2D>();
        const float halfHeight = box != nullptr ? box->bounds().extents.y : 0;
        Vec3 at = bar->transform().position();
        // The bar's origin goes half its height above the edge: with bottom at -5 and a half
        // height of 0.75 it lands at -4.25. Without a box collider the half height is 0 and the
        // origin sits on the edge itself.
        at.y = bottom + halfHeight;
        bar->transform().SetPosition(at);
    }
    HideBannerAd();
    ActivateButtonController();
    if (ButtonController* navigation = buttonController.get()) {
        if (bar != nullptr)
            navigation->AddButtons(bar);
        if (activeButton)
            navigation->SetActiveButton(activeButton.get());
    }
    SectionController::Start();
}

void WinGameScreenController::Update() {
    SectionController::Update();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(1) ||
        Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::Menu))
        SceneManager::LoadScene("TitleScene");
}

void WinGameScreenController::HandleButtonClick(GenericButton* button) {
    Debug::Log("WinGameScreenController::HandleButtonClick ", button != nullptr ? button->name() : "(none)");
    if (button != nullptr && button->name() == "BackButton")
        SceneManager::LoadScene("TitleScene");
}

} // namespace wb
