#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

namespace wb {

// The ads host object that survives scene loads: the first one created stays, later copies delete
// their objects. isAdVisible tells the world buttons an ad covers them (nothing sets it in this
// configuration).
class AdsController : public Component {
    WB_COMPONENT(AdsController, Component)
public:
    static RunStatic<Ref<AdsController>> _instance;
    static RunStatic<bool> isAdVisible;
    static AdsController* Instance() { return _instance.get().get(); }

    void Awake() override;
};

} // namespace wb
