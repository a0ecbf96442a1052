#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

namespace wb {

// The vibration setting, stored under "isVibrationEnabled" (1 on, 0 off; absent reads as on). The
// component reads the stored value once when it is created.
class LManager : public Component {
    WB_COMPONENT(LManager, Component)
public:
    static constexpr const char* VIBRATION_KEY = "isVibrationEnabled";

    static inline RunStatic<bool> isVibrationEnabled{true};

    // Reads the store, keeps the answer in isVibrationEnabled and returns it.
    static bool GetEnableVibration();
    static void SetEnableVibration(bool shouldEnable);

    void Awake() override;
};

} // namespace wb
