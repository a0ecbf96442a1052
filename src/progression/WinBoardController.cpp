#include "progression/WinBoardController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/fx/ParticleSystem.h"
#include "screens/GenericButton.h"

namespace wb {

void WinBoardController::Describe(ClassInfo<WinBoardController>& c) {
    WB_FIELD(c, gameScreen);
    WB_STATE(c, particle);
    WB_OPERATION(c, ShowWithoutTween);
}

void WinBoardController::Awake() {
    SectionController::Awake();
    if (!gameScreen) {
        if (GameObject* screen = GameObject::Find("ScreenController"))
            gameScreen = screen->GetComponent<ScreenController>();
    }
}

void WinBoardController::Start() {
    if (Transform* t = transform().Find("Particle"))
        particle = t->gameObject()->GetComponent<ParticleSystem>();
    if (ParticleSystem* p = particle.get())
        p->Stop();
    SectionController::Start();
}

void WinBoardController::Show() {
    gameObject()->SetActive(true);
    if (ParticleSystem* p = particle.get())
        p->Play();
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->menuSlidingSound);
    const Vec3 at = transform().position();
    Tween::MoveTo(gameObject(), {.position = Vec3(0, 0, at.z),
                                 .time = SHOW_SECONDS,
                                 .ease = Ease::InOutBack,
                                 .ignoreTimeScale = true});
}

void WinBoardController::Hide() {
    gameObject()->SetActive(false);
    if (ParticleSystem* p = particle.get())
        p->Stop();
    const Vec3 at = transform().position();
    Tween::MoveTo(gameObject(), {.position = Vec3(0, at.y - DROP_ON_HIDE, at.z),
                                 .time = HIDE_SECONDS,
                                 .ease = Ease::OutElastic,
                                 .ignoreTimeScale = true});
}

void WinBoardController::ShowWithoutTween() {
    gameObject()->SetActive(true);
    transform().SetPosition({0, 0, transform().position().z});
}

void WinBoardController::HandleButtonClick(GenericButton* button) {
    Debug::Log("WinBoardController HandleButtonClick ", button != nullptr ? button->name() : "(none)");
    if (button == nullptr || button->name() != "HomeButton")
        return;
    if (ScreenController* screen = gameScreen.get())
        screen->ShowInterstitial();
}

} // namespace wb
