#pragma once

#include <string>
#include <vector>

namespace wb {

// The game's one settings file, assets/GameSettings.json: the ad ids and test devices, the consent
// endpoint, the host of the policy and ads pages, the studio's social and apps pages, the User-Agent
// token, the app identifier and the store link. Read once per run. A missing or damaged file (one value of
// the wrong kind is enough) is logged and the built-in values stand: the app's own names, hosts that do not
// exist, and no ad ids, so without the file the consent dialog shows its own texts and no ad loads.
struct GameSettings {
    static constexpr const char* FILE = "GameSettings.json";

    std::string appIdentifier = "com.burrowworks.wordburrow"; // the package name
    std::string productName = "Word Burrow";
    std::string storeLink = "market://details?id=com.burrowworks.wordburrow";
    std::string userAgent = "WordBurrow/0.1"; // product token of the consent request
    std::string consentUrl = "https://config.burrowworks.invalid/gdpr/cst.xml";
    std::string linksHost = "https://www.burrowworks.invalid"; // the policy and ads pages
    // The studio's pages the title's social icons and the help screen's more-games button open.
    std::string twitterUrl = "https://www.burrowworks.invalid/social/twitter";
    std::string facebookUrl = "https://www.burrowworks.invalid/social/facebook";
    std::string appsPageUrl = "https://www.burrowworks.invalid/apps";

    // Ad units, in the ad network's forms.
    std::string AdMobAndroidAppId, AdMobAndroidBannerId, AdMobAndroidInterstitialId, AdMobAndroidRewardedId;
    std::string AdMobIOSAppId, AdMobIOSBannerId, AdMobIOSInterstitialId, AdMobIOSRewardedId;
    bool adsTestMode = false;
    std::vector<std::string> testDevices;

    // The current run's settings, read from the asset roots on first use, with the --consent-url
    // override applied.
    static const GameSettings& Get();
    // Reads a settings text over the values in `out`; false with the first problem in `error`.
    static bool Parse(const std::string& text, GameSettings& out, std::string& error);

    // The endpoint the consent dialog asks instead of the file's (the --consent-url option), for the
    // whole process; empty clears it.
    static void SetConsentUrlOverride(const std::string& url);
};

} // namespace wb
