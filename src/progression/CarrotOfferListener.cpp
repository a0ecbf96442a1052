/*
 * Passes the endings of a rewarded video on to the world-select screen, which is looked up at each
 * call; on an object without that screen the events are dropped.
 */
#include "progression/CarrotOfferListener.h"

#include "engine/GameObject.h"
#include "progression/WorldSelectScreenController.h"

namespace wb {

WorldSelectScreenController* CarrotOfferListener::Screen() const {
    return GetComponent<WorldSelectScreenController>();
}

void CarrotOfferListener::OnRewardVideoCompleted() {
    if (WorldSelectScreenController* screen = Screen())
        screen->OnV4VCResult(true, REWARD_NAME, WorldSelectScreenController::REWARD_CARROTS);
}

void CarrotOfferListener::OnRewardVideoIncomplete() {
    // The reward name stays the same and the amount is 0.
    if (WorldSelectScreenController* screen = Screen())
        screen->OnV4VCResult(false, REWARD_NAME, 0);
}

void CarrotOfferListener::OnRewardVideoClosed() {
    if (WorldSelectScreenController* screen = Screen())
        screen->OnVideoFinished(true);
}

} // namespace wb
