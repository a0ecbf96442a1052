/*
 * Ties a particle effect to a dropping board's life: looked up and stopped at start, played on
 * show and stopped on hide, with the base class then doing the board's own work.
 */
#include "progression/WinBoardController.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "screens/GenericButton.h"

namespace wb {

void WinBoardController::Describe(ClassInfo<WinBoardController>& c) {
    WB_STATE(c, particle);
}

void WinBoardController::Start() {
    // Without the child, or without a particle system on it, the reference stays as it was and the
    // board works without the effect.
    if (Transform* t = transform().Find("Particle"))
        particle = t->gameObject()->GetComponent<ParticleSystem>();
    if (ParticleSystem* p = particle.get())
        p->Stop();
    DroppingBoardController::Start();
}

void WinBoardController::Show() {
    if (ParticleSystem* p = particle.get())
        p->Play();
    DroppingBoardController::Show();
}

void WinBoardController::Hide() {
    if (ParticleSystem* p = particle.get())
        p->Stop();
    DroppingBoardController::Hide();
}

void WinBoardController::HandleButtonClick(GenericButton* button) {
    Debug::Log("WinBoardController HandleButtonClick ", button != nullptr ? button->name() : "(none)");
    if (button == nullptr || button->name() != "HomeButton")
        return;
    if (ScreenController* screen = screenController.get())
        screen->ShowInterstitial();
}

} // namespace wb
