/*
 * Reads and writes the vibration setting in Preferences, with a static copy refreshed on both
 * paths.
 */
#include "progression/LManager.h"

#include "engine/ClassInfo.h"
#include "engine/Preferences.h"

namespace wb {

bool LManager::GetEnableVibration() {
    // A stored value other than 1 reads as off.
    isVibrationEnabled = Preferences::GetInt(VIBRATION_KEY, 1) == 1;
    return isVibrationEnabled;
}

void LManager::SetEnableVibration(bool shouldEnable) {
    Preferences::SetInt(VIBRATION_KEY, shouldEnable ? 1 : 0);
    isVibrationEnabled = shouldEnable;
}

void LManager::Awake() {
    GetEnableVibration();
}

} // namespace wb
