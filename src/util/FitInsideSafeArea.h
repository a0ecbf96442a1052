#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

// Scales a UI rectangle down, never up, so that it lies whole inside the screen's safe area with a
// margin, again whenever the screen or its safe area changes: dialogs and panels made for the
// reference screen still fit a narrow phone, a wide TV or a small window. It scales about the
// rectangle's pivot, so it suits rectangles centred on the screen or pinned to an edge by their pivot.
class FitInsideSafeArea : public Component {
    WB_COMPONENT(FitInsideSafeArea, Component)
public:
    static void Describe(ClassInfo<FitInsideSafeArea>& c);

    float margin = 16;     // canvas units kept free on every side
    float overhangTop = 0; // how far the content reaches above the rectangle (a title ribbon)
    // Canvas units at the bottom of the safe area kept free (the banner's strip); the rectangle is
    // fitted into the room above them, where its parent or position has to centre it.
    float bottomReserved = 0;
    // Takes that rectangle's scale instead of its own, so the parts of one panel shrink together.
    Ref<FitInsideSafeArea> scaleOf;
    float fitScale = 1; // the scale last applied

    void Fit();

    void OnEnable() override;
    void LateUpdate() override;

private:
    Rect lastSafeArea_;
};

} // namespace wb
