#pragma once

#include "util/QvPopup.h"

namespace wb {

// A popup that completes by itself `durationIsSeconds` after it starts playing (game time): it plays
// its sound when it starts, and hides itself when the time is up.
class QvTimedPopup : public QvPopup {
    WB_COMPONENT(QvTimedPopup, QvPopup)
public:
    static void Describe(ClassInfo<QvTimedPopup>& c);

    float durationIsSeconds = 1;

    // Playing again starts the time afresh.
    void Play() override;
    // Cancels the pending completion.
    void Stop() override;
    void OnDurationCompleted();

    void Awake() override;
};

} // namespace wb
