#pragma once

#include "ads/RewardAdListener.h"

namespace wb {

class WorldSelectScreenController;

// Hears how a rewarded video ended and tells the world-select screen on the same object: a video
// watched to its end is a successful reward of the offer's carrots, one closed early a failed one.
class CarrotOfferListener : public RewardAdListener {
    WB_COMPONENT(CarrotOfferListener, RewardAdListener)
public:
    static constexpr const char* REWARD_NAME = "carrots";

    void OnRewardVideoCompleted() override;
    void OnRewardVideoIncomplete() override;
    void OnRewardVideoClosed() override;

private:
    WorldSelectScreenController* Screen() const;
};

} // namespace wb
