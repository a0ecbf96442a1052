#pragma once

#include <string>

namespace wb {

// The ad network's configuration: the app id and the ad units, read from the settings file
// (GameSettings). An empty rewarded unit switches rewarded video off.
class QvAdSettings {
public:
    static const std::string& AdMobAndroidAppId();
    static const std::string& AdMobAndroidBannerId();
    static const std::string& AdMobAndroidInterstitialId();
    static const std::string& AdMobAndroidRewardedId();
    static const std::string& AdMobIOSAppId();
    static const std::string& AdMobIOSBannerId();
    static const std::string& AdMobIOSInterstitialId();
    static const std::string& AdMobIOSRewardedId();
};

} // namespace wb
