/*
 * Passes each AdMob id through from GameSettings, asking for the settings again on every call and
 * keeping no copy here. The accessors return references into the settings, and the caller picks
 * the Android or the iOS one: nothing here checks the platform or falls back to the other.
 */
#include "ads/QvAdSettings.h"

#include "platform/GameSettings.h"

namespace wb {

const std::string& QvAdSettings::AdMobAndroidAppId() {
    return GameSettings::Get().AdMobAndroidAppId;
}
const std::string& QvAdSettings::AdMobAndroidBannerId() {
    return GameSettings::Get().AdMobAndroidBannerId;
}
const std::string& QvAdSettings::AdMobAndroidInterstitialId() {
    return GameSettings::Get().AdMobAndroidInterstitialId;
}
const std::string& QvAdSettings::AdMobAndroidRewardedId() {
    return GameSettings::Get().AdMobAndroidRewardedId;
}
const std::string& QvAdSettings::AdMobIOSAppId() {
    return GameSettings::Get().AdMobIOSAppId;
}
const std::string& QvAdSettings::AdMobIOSBannerId() {
    return GameSettings::Get().AdMobIOSBannerId;
}
const std::string& QvAdSettings::AdMobIOSInterstitialId() {
    return GameSettings::Get().AdMobIOSInterstitialId;
}
const std::string& QvAdSettings::AdMobIOSRewardedId() {
    return GameSettings::Get().AdMobIOSRewardedId;
}

} // namespace wb
