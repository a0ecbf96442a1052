#pragma once

#include "util/FitToScreen.h"

namespace wb {

// Scales an object so that its width fits just inside the visible world width, whatever its height
// does; re-fits only when the screen width changes.
class FitWidthToScreen : public FitToScreen {
    WB_COMPONENT(FitWidthToScreen, FitToScreen)
public:
    static void Describe(ClassInfo<FitWidthToScreen>& c);

    // The first guess sits this much above the exact width ratio, so the loop ends just inside.
    static constexpr float INITIAL_MARGIN = 0.01f;

    void AdjustPositions() override;

    void Update() override;
};

} // namespace wb
