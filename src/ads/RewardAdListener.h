#pragma once

#include "engine/Component.h"

namespace wb {

// Base of any object that wants to hear how a rewarded video ended. When a video closes, every live
// listener in the loaded scenes gets OnRewardVideoCompleted then OnRewardVideoClosed if the reward
// was earned, else OnRewardVideoIncomplete then OnRewardVideoClosed. What the player earns is the
// listener's to decide.
class RewardAdListener : public Component {
    WB_COMPONENT(RewardAdListener, Component)
public:
    virtual void OnRewardVideoCompleted() {}
    virtual void OnRewardVideoClosed() {}
    virtual void OnRewardVideoIncomplete() {}
};

} // namespace wb
