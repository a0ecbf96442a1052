#pragma once

#include "screens/GenericButton.h"

namespace wb {

// A button that bounces before it clicks: a valid release (or a key activation) sends the pre-click
// at once, plays the click sound and swells the button to 1.05 times its size and back; the click
// follows when the bounce ends, about 0.15 s later. The bounce runs on real time, so the click also
// arrives while the game is paused.
class RubberButton : public GenericButton {
    WB_COMPONENT(RubberButton, GenericButton)
public:
    static void Describe(ClassInfo<RubberButton>& c);

    static constexpr float ZOOM_FACTOR = 1.05f;
    static constexpr float ZOOM_IN_TIME = 0.05f;
    static constexpr float ZOOM_OUT_TIME = 0.1f;

    Vec3 mOriginalScale{1, 1, 1}; // the scale at start, the one every bounce returns to

    void Start() override;
    void OnMouseUp() override;
    void HandleKeyDownFromNonTouch() override;

    // The bounce, in order: ZoomIn, then (when it ends) ZoomOut, then DoneZoomOut, which clicks.
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void onCompleteZoomOut();
    virtual void DoneZoomOut();
    virtual void onCompleteZoomIn();

protected:
    // The release once it is known to belong to a taken press: plane, pre-click, validity, bounce.
    void ReleaseAfterPress();
};

} // namespace wb
