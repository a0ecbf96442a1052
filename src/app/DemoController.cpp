/*
 * Runs a showcase scene whose controls answer with sound, particles, animation, labels and log
 * lines. Start goes through OnNextPage, which keeps one page active at a time, and LateUpdate
 * refits the camera and background to the window's shape. The scene references are tested before
 * use, so a scene that leaves some unset loses only those effects.
 */
#include "app/DemoController.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace wb {

void DemoController::Describe(ClassInfo<DemoController>& c) {
    WB_FIELD(c, clickSound);
    WB_FIELD(c, burst);
    WB_FIELD(c, hopper);
    WB_FIELD(c, sliderLabel);
    WB_FIELD(c, toggleLabel);
    WB_FIELD(c, background);
    WB_FIELD(c, pages);
    WB_FIELD(c, pageControls);
    WB_FIELD(c, pageCaption);
    WB_STATE(c, page);
    WB_STATE(c, clicks);
    WB_OPERATION(c, OnPlayButton);
    WB_OPERATION(c, OnToggleChanged);
    WB_OPERATION(c, OnSliderChanged);
    WB_OPERATION(c, OnNextPage);
    WB_OPERATION(c, OnPlayArcade);
}

void DemoController::Start() {
    // The scene may leave the later pages active while it is edited; play starts on the first.
    page = -1;
    // Advancing from -1 lands on page 0, so the first page gets the same activation and caption as
    // later ones.
    OnNextPage();
}

void DemoController::OnNextPage() {
    // Without pages the modulo below would divide by zero.
    if (pages.empty())
        return;
    page = (page + 1) % static_cast<int>(pages.size());
    // Every page is set, not just the old and new one, because the scene may start with several
    // active. An empty slot still counts as a page.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i])
            pages[i]->SetActive(static_cast<int>(i) == page);
    }
    for (Ref<GameObject>& control : pageControls) {
        if (control)
            control->SetActive(page == 0);
    }
    // The page button keeps no keyboard focus: on the buttons page the arrows and Enter belong to the
    // world buttons' navigation.
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(nullptr);
    // The caption names where the next press leads: with two pages, page 0 shows "Buttons" and
    // page 1 shows "Showcase".
    if (pageCaption)
        pageCaption->text = page + 1 < static_cast<int>(pages.size()) ? "Buttons" : "Showcase";
    Debug::Log("DemoController::OnNextPage page=", page);
}

void DemoController::OnPlayArcade() {
    Debug::Log("DemoController::OnPlayArcade");
    SceneManager::LoadScene("ArcadeGameScene");
}

void DemoController::LateUpdate() {
    KeepStageInView(background.get());
}

void DemoController::KeepStageInView(GameObject* stageBackground) {
    constexpr float STAGE_HALF_WIDTH = 7, STAGE_HALF_HEIGHT = 5;
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    // orthographicSize is half the visible height, and half the width is that times the aspect. At
    // aspect 1.6 the height decides (5 against 4.375); at 0.5 the width does, giving 14.
    const float halfHeight = std::max(STAGE_HALF_HEIGHT, STAGE_HALF_WIDTH / camera->aspect());
    camera->orthographicSize = halfHeight;
    if (stageBackground != nullptr) {
        // How far the view exceeds the stage on its worse axis: 8 / 7, about 1.14, at aspect 1.6,
        // and 14 / 5 = 2.8 at 0.5. One factor for both axes keeps the picture's proportions.
        const float cover =
            std::max(halfHeight / STAGE_HALF_HEIGHT, halfHeight * camera->aspect() / STAGE_HALF_WIDTH);
        // The extra 2% reaches past the view's edges. This replaces any scale set in the scene.
        stageBackground->transform().SetLocalScale({cover * 1.02f, cover * 1.02f, 1});
    }
}

void DemoController::OnPlayButton() {
    ++clicks;
    Debug::Log("DemoController::OnPlayButton clicks=", clicks);
    if (clickSound)
        clickSound->Play();
    if (burst)
        burst->Emit(40);
    if (hopper)
        hopper->Play("DemoHop");
}

void DemoController::OnToggleChanged(bool on) {
    Debug::Log("DemoController::OnToggleChanged ", on ? "on" : "off");
    if (toggleLabel)
        toggleLabel->text = on ? "Sparkles on" : "Sparkles off";
    if (burst) {
        if (on)
            burst->Play();
        else
            burst->Stop();
    }
}

void DemoController::OnSliderChanged(float value) {
    // Rounds instead of truncating, so 0.996 reads as 100%, not 99%. The sound below gets the
    // unrounded value.
    const int percent = static_cast<int>(std::lround(value * 100));
    Debug::Log("DemoController::OnSliderChanged ", percent);
    if (sliderLabel)
        sliderLabel->text = "Volume " + std::to_string(percent) + "%";
    if (clickSound)
        clickSound->SetVolume(value);
}

void RegisterDemoComponents(TypeRegistry& registry) {
    registry.Register<DemoController>();
}

} // namespace wb
