#pragma once

#include "engine/Component.h"

#include <memory>

namespace wb {

class BlinkAnimation;
class TypeRegistry;
class BlinkXTimes;
class CrossFade;
class GuiProgressBar;
class ParticleSystemController;
class PunchToScale;
class SpriteTinter;
class Text;
struct Sprite;

// Drives the developers' effects scene ("EffectsDemo"): the effect components at work on a day and
// evening meadow, and buttons that sign in to the local game service, post scores, unlock the score
// achievements one after another and open the leaderboard and achievements board.
class EffectsDemoController : public Component {
    WB_COMPONENT(EffectsDemoController, Component)
public:
    static void Describe(ClassInfo<EffectsDemoController>& c);

    // The meadow in both shapes; the one that fits the screen is shown, scaled to cover it.
    Ref<GameObject> landscape, portrait;
    std::shared_ptr<Sprite> dayLandscape, eveningLandscape, dayPortrait, eveningPortrait;
    bool isEvening = false;

    Ref<BlinkAnimation> rabbit;
    Ref<SpriteTinter> tinter;
    Ref<PunchToScale> trophy;
    Ref<ParticleSystemController> sparkles;
    Ref<BlinkXTimes> badge;
    Ref<GuiProgressBar> loadingBar;
    Ref<Text> status;
    int nextAchievement = 0; // index into the score achievements' scores

    // --- Buttons ---------------------------------------------------------------------------------
    void OnSignIn();
    void OnSignOut();
    void OnAddScore();
    void OnUnlockNext();
    void OnLeaderboard();
    void OnAchievements();
    // Fades the meadow from day to evening, or back.
    void OnDayEvening();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BlinkRabbit();
    void Retint();
    void ShowStatus();
    float loading_ = 0;
    int tint_ = 0;
};

void RegisterEffectsDemoComponents(TypeRegistry& registry);

} // namespace wb
