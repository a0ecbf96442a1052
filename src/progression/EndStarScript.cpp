/*
 * Pops an object into view with two chained scale tweens. Awake records the resting scale, and
 * StartGlowing switches the renderers on, plays the object's sound, swells past that scale and
 * settles back to it.
 */
#include "progression/EndStarScript.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"

namespace wb {

void EndStarScript::Describe(ClassInfo<EndStarScript>& c) {
    WB_FIELD(c, scalingFactor);
    WB_STATE(c, originalScale);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, Show);
    WB_OPERATION(c, StartGlowing);
}

void EndStarScript::Awake() {
    originalScale = transform().localScale();
}

void EndStarScript::SetRenderersEnabled(bool enabled) {
    for (Renderer* r : gameObject()->GetComponents<Renderer>())
        r->SetEnabled(enabled);
}

void EndStarScript::Hide() {
    SetRenderersEnabled(false);
}

void EndStarScript::Show() {
    SetRenderersEnabled(true);
}

void EndStarScript::StartGlowing() {
    Show();
    Debug::Log("StartGlowing ", name());
    if (auto* source = GetComponent<AudioSource>()) {
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(source);
    }
    GameObject* self = gameObject();
    // Starting at zero makes the object grow from nothing, whatever scale an earlier pop left it
    // at.
    transform().SetLocalScale({0, 0, 0});
    const Vec3 settled = originalScale;
    // Only x and y swell. A scale of (1, 1, 1) with a factor of 4.5 grows to (4.5, 4.5, 1), then
    // returns to (1, 1, 1).
    Tween::ScaleTo(self, {.scale = Vec3(settled.x * scalingFactor, settled.y * scalingFactor, settled.z),
                          .time = GROW_SECONDS,
                          .ease = Ease::OutBounce,
                          .onCompleteFn = [self = Ref<GameObject>(self), settled] {
                              // The object may be destroyed during the first tween, so the
                              // reference is tested before the second begins.
                              if (self)
                                  Tween::ScaleTo(
                                      self.get(),
                                      {.scale = settled, .time = SETTLE_SECONDS, .ease = Ease::OutBounce});
                          }});
}

} // namespace wb
