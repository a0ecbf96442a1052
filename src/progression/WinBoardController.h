#pragma once

#include "screens/DroppingBoardController.h"

namespace wb {

class ParticleSystem;

// A winning board over a game screen, one of the dropping boards: it swings into the middle with a
// burst of particles and drops away, switched off and its particles stopped, when hidden. Its
// "HomeButton" asks the game screen for an interstitial (paced as usual).
class WinBoardController : public DroppingBoardController {
    WB_COMPONENT(WinBoardController, DroppingBoardController)
public:
    static void Describe(ClassInfo<WinBoardController>& c);

    WinBoardController() { dropOnHide = 120; }

    Ref<ParticleSystem> particle; // the child "Particle", stopped at start

    void Show() override;
    void Hide() override;

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
};

} // namespace wb
