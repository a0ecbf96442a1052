/*
 * Delays a button's click until a two-step scale tween has run. A release or a key press starts
 * ZoomIn; each tween names the method to call at its end, which leads through ZoomOut to
 * DoneZoomOut, where the handler gets the click. Start has to record the resting scale before the
 * first bounce, because both tweens aim at values taken from it.
 */
#include "screens/RubberButton.h"

#include "engine/ClassInfo.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "screens/IButtonHandler.h"
#include "screens/PassThroughPlane.h"

namespace wb {

void RubberButton::Describe(ClassInfo<RubberButton>& c) {
    WB_STATE(c, mOriginalScale);
    WB_OPERATION(c, ZoomIn);
    WB_OPERATION(c, ZoomOut);
    WB_OPERATION(c, onCompleteZoomOut);
    WB_OPERATION(c, DoneZoomOut);
    WB_OPERATION(c, onCompleteZoomIn);
}

void RubberButton::Start() {
    GenericButton::Start();
    mOriginalScale = transform().localScale();
}

void RubberButton::OnMouseUp() {
    if (!TakeRelease())
        return;
    ReleaseAfterPress();
}

void RubberButton::ReleaseAfterPress() {
    if (!ReleaseIntoClick())
        return;
    ZoomIn();
    PlayClickSound();
}

void RubberButton::HandleKeyDownFromNonTouch() {
    // The key route has no validity check. A SelectableButton, whose IsValidClick is always false,
    // therefore still bounces and clicks when activated by key.
    TellPlaneOfRelease();
    if (IButtonHandler* h = handler())
        h->HandleButtonPreClick(this);
    ZoomIn();
    PlayClickSound();
}

void RubberButton::ZoomIn() {
    // The target comes from the recorded scale, not the current one, so activations during a
    // bounce don't add up: a button at scale 2 swells to 2.1 however often it is hit.
    Tween::ScaleTo(gameObject(), {.x = mOriginalScale.x * ZOOM_FACTOR,
                                  .y = mOriginalScale.y * ZOOM_FACTOR,
                                  .time = ZOOM_IN_TIME,
                                  .delay = 0,
                                  .ease = Ease::InSine,
                                  .ignoreTimeScale = true,
                                  .onComplete = "onCompleteZoomIn"});
}

// The tween finds this method by the string in onComplete, so a rename has to change that string
// and the entry in Describe as well.
void RubberButton::onCompleteZoomIn() {
    ZoomOut();
}

void RubberButton::ZoomOut() {
    Tween::ScaleTo(gameObject(), {.x = mOriginalScale.x,
                                  .y = mOriginalScale.y,
                                  .time = ZOOM_OUT_TIME,
                                  .delay = 0,
                                  .ease = Ease::InSine,
                                  .ignoreTimeScale = true,
                                  .onComplete = "onCompleteZoomOut"});
}

void RubberButton::onCompleteZoomOut() {
    DoneZoomOut();
}

void RubberButton::DoneZoomOut() {
    // SelectableButton calls this straight from its press, so it must not rely on a bounce having
    // run.
    HideDownState();
    if (IButtonHandler* h = handler())
        h->HandleButtonClick(this);
}

} // namespace wb
