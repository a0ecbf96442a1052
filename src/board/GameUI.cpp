/*
 * Lays out the tool bar's buttons from the camera's view of the screen corners and slides the
 * movable bar in and out. Awake finds the camera, bar and buttons that are not set yet, then
 * places the buttons; Update places them again when the screen size differs from the one
 * AdjustPosition last recorded. ShowBar and HideBar handle the bar separately, by tween or by a
 * direct move, and switch the two buttons that share one place.
 */
#include "board/GameUI.h"

#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "util/Util.h"

namespace wb {

void GameUI::Describe(ClassInfo<GameUI>& c) {
    WB_FIELD(c, topBar);
    WB_FIELD(c, cameraObject);
    WB_FIELD(c, backgroundObject);
    WB_FIELD(c, barVisiblePosition);
    WB_FIELD(c, barHiddenPosition);
    WB_FIELD(c, topUI);
    WB_FIELD(c, bottomUI);
    WB_STATE(c, optionsButton);
    WB_STATE(c, zoomInButton);
    WB_STATE(c, zoomOutButton);
    WB_STATE(c, showMovableButton);
    WB_STATE(c, hideMovableButton);
    WB_STATE(c, undoButton);
    WB_STATE(c, isVisible);
    WB_FIELD(c, isShowMovableButtonActive);
    WB_OPERATION(c, AdjustPosition);
    WB_OPERATION(c, ShowBar);
    WB_OPERATION(c, HideBar);
    WB_OPERATION(c, HideAfterWin);
    WB_OPERATION(c, PlayButtonClickSound);
}

void GameUI::Awake() {
    // References that are already set are kept; the searches only fill gaps. An object named
    // GUICamera without a Camera component also leads to the main camera.
    if (!cameraObject) {
        GameObject* gui = GameObject::Find("GUICamera");
        Camera* camera = gui != nullptr ? gui->GetComponent<Camera>() : nullptr;
        cameraObject = camera != nullptr ? camera : Camera::main();
    }
    if (!topBar) {
        if (Transform* bar = transform().Find("Bar"))
            topBar = bar->gameObject();
    }
    const std::pair<Ref<GameObject>*, const char*> buttons[] = {
        {&optionsButton, "OptionsButton"},         {&zoomInButton, "ZoomInButton"},
        {&zoomOutButton, "ZoomOutButton"},         {&showMovableButton, "ShowMovableButton"},
        {&hideMovableButton, "HideMovableButton"}, {&undoButton, "UndoButton"}};
    for (const auto& [field, name] : buttons) {
        if (!*field)
            *field = Util::FindInChildren(gameObject(), name);
    }
    // Has to follow the searches above, since AdjustPosition skips buttons that are still empty.
    AdjustPosition();
}

void GameUI::Start() {
    AdjustPosition();
}

void GameUI::Update() {
    if (lastScreenWidth_ != static_cast<float>(Screen::width()) ||
        lastScreenHeight_ != static_cast<float>(Screen::height()))
        AdjustPosition();
}

void GameUI::AdjustPosition() {
    // Recorded before the camera check, so that a missing camera doesn't make Update call this
    // every frame.
    lastScreenWidth_ = static_cast<float>(Screen::width());
    lastScreenHeight_ = static_cast<float>(Screen::height());
    Camera* camera = cameraObject.get();
    if (camera == nullptr)
        return;
    // The fit works on the camera the corners are measured with, so it comes before the
    // ScreenToWorldPoint calls.
    Util::FitAspectRatio(14, 10, camera);
    // The screen's edges, where the picture ends whatever the camera's viewport.
    const float w = lastScreenWidth_, h = lastScreenHeight_;
    const Vec3 topLeft = camera->ScreenToWorldPoint(Vec3(0, h, 0));
    const Vec3 topRight = camera->ScreenToWorldPoint(Vec3(w, h, 0));
    // The inset is 0.9, or 1.5 on a TV. With the view's right edge at x = 7, undo sits at 6.1 and
    // the show and hide buttons at 4.8; on a TV these become 5.5 and 4.2.
    const float inset = CORNER_INSET + (Util::isTV() ? TV_INSET : 0.0f);
    const float y = topLeft.y - inset;
    auto place = [y](const Ref<GameObject>& button, float x) {
        if (!button)
            return;
        // Only x and y are replaced; the button keeps its own depth.
        const Vec3 at = button->transform().position();
        button->transform().SetPosition(Vec3(x, y, at.z));
    };
    // Options at the top-left corner; undo at the top-right, with the bar's show and hide buttons
    // (only one of them is shown at a time) beside it.
    place(optionsButton, topLeft.x + inset);
    place(undoButton, topRight.x - inset);
    place(showMovableButton, topRight.x - inset - BUTTON_SPACING);
    place(hideMovableButton, topRight.x - inset - BUTTON_SPACING);
}

void GameUI::ShowBar() {
    // The flag decides which button appears: true activates hideMovableButton, false
    // showMovableButton. Both occupy the same spot, so they must not be active together.
    if (showMovableButton)
        showMovableButton->SetActive(!isShowMovableButtonActive);
    if (hideMovableButton)
        hideMovableButton->SetActive(isShowMovableButtonActive);
    if (topBar)
        Tween::MoveTo(topBar.get(), {.position = barVisiblePosition, .time = BAR_SECONDS});
    isVisible = true;
}

void GameUI::HideBar(bool shouldTween) {
    if (showMovableButton)
        showMovableButton->SetActive(false);
    if (hideMovableButton)
        hideMovableButton->SetActive(false);
    if (topBar) {
        // A slide started by ShowBar may still be running; left alone, it would carry the bar back
        // after the direct move below.
        Tween::Stop(topBar.get());
        if (shouldTween)
            Tween::MoveTo(topBar.get(), {.position = barHiddenPosition, .time = BAR_SECONDS});
        else
            topBar->transform().SetPosition(barHiddenPosition);
    }
    // Changes at once, while a tweened bar is still sliding for BAR_SECONDS.
    isVisible = false;
}

void GameUI::HideAfterWin() {
    HideBar(true);
    for (const char* name : {"Timer", "TileStat"}) {
        if (GameObject* o = GameObject::Find(name))
            o->SetActive(false);
    }
}

void GameUI::PlayButtonClickSound() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->PlayClickSound();
}

} // namespace wb
