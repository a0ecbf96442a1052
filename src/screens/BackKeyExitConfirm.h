#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"

#include <vector>

namespace wb {

class UIEvents;

// The back key of a scene's top level: Escape (or the pad's back button) asks the player to confirm
// leaving the game, through the hub's exit confirmation. While one of `openPanels` is showing, the
// back key belongs to that panel and asks nothing. The game clock stands still while the question is
// open, so a timed round does not run on behind it.
//
// For scenes whose screens do not handle the back key themselves yet.
class BackKeyExitConfirm : public Component {
    WB_COMPONENT(BackKeyExitConfirm, Component)
public:
    static void Describe(ClassInfo<BackKeyExitConfirm>& c);

    std::vector<Ref<GameObject>> openPanels; // while any is active the back key is theirs
    bool pauseGameClock = true;

    void Update() override;

private:
    bool ExitDialogOpen(const UIEvents& hub) const;

    bool paused_ = false;
    float timeScaleBefore_ = 1;
};

} // namespace wb
