/*
 * Times the popup with one delayed call: Play schedules it, Stop cancels it, and when it fires the
 * popup hides and reports completion.
 */
#include "util/QvTimedPopup.h"

namespace wb {

void QvTimedPopup::Describe(ClassInfo<QvTimedPopup>& c) {
    WB_FIELD(c, durationIsSeconds);
    WB_OPERATION(c, OnDurationCompleted);
}

void QvTimedPopup::Awake() {
    Stop();
}

void QvTimedPopup::Play() {
    PlaySound();
    CancelInvoke("OnDurationCompleted");
    Invoke("OnDurationCompleted", durationIsSeconds);
}

void QvTimedPopup::Stop() {
    CancelInvoke("OnDurationCompleted");
}

void QvTimedPopup::OnDurationCompleted() {
    // Hidden before the report, because the callback may show this popup again.
    Hide();
    DispatchCompleteEvent();
}

} // namespace wb
