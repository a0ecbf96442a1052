#pragma once

#include "screens/ScreenController.h"

namespace wb {

class ParticleSystem;

// A winning board over a game screen: it swings into the middle with a burst of particles and drops
// away, switched off, when hidden. Its "HomeButton" asks the game screen for an interstitial (paced as
// usual). Its moves ignore the pause.
class WinBoardController : public ScreenController {
    WB_COMPONENT(WinBoardController, ScreenController)
public:
    static void Describe(ClassInfo<WinBoardController>& c);

    static constexpr float SHOW_SECONDS = 0.5f;
    static constexpr float HIDE_SECONDS = 3.5f;
    static constexpr float DROP_ON_HIDE = 120; // world units below its place that hiding parks it

    Ref<ScreenController> gameScreen; // the scene's screen, found when created if not set
    Ref<ParticleSystem> particle;     // the child "Particle", stopped at start

    void Show() override;
    void Hide() override;
    void ShowWithoutTween();

    void HandleButtonClick(GenericButton* button) override;

    // A board of a screen: no camera fit, music or ads of its own.
    void Awake() override;
    void Start() override;
};

} // namespace wb
