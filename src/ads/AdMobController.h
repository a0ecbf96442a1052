#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/RunStatic.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
struct AdRequest;

// The game's one advertising front: the banner at the bottom of the screen, interstitials between
// screens and rewarded videos, on the ads SDK (AdsSdk::Current()). Everything is class-level, so it
// works whether or not a scene holds an AdMobController; an object that does only logs, survives
// scene loads and takes the SDK's rewarded-video object early.
//
// Screens never call the SDK: ScreenController asks for ads and applies the display pacing of
// interstitials; the consent dialog hands the player's choice in. Every SDK call is guarded: an
// exception is logged and the game goes on without the ad. Every request carries the stored consent
// ("npa" = "1" unless the player accepted personalised ads) and "max_ad_content_rating" = "T".
class AdMobController : public Component {
    WB_COMPONENT(AdMobController, Component)
public:
    // A banner requested less than this many seconds (game time) ago is waited for, not asked again.
    static constexpr float BANNER_REQUEST_WAIT = 60;
    // Interstitial loads are counted in a window that starts over after this long without one.
    static constexpr float LOAD_COUNT_RESET_SECONDS = 180;
    // Loads follow each other while the count is at most this (so five in a row).
    static constexpr int MAX_COUNT_FOR_RELOAD = 4;

    // --- Set-up and consent -------------------------------------------------------------------------
    static RunStatic<bool> isInitialized;
    static RunStatic<bool> TEST_MODE;                       // sample units and test devices
    static RunStatic<std::vector<std::string>> testDevices; // from the settings file
    static RunStatic<std::string> npa;                      // "1" non-personalised, "0" personalised allowed
    static RunStatic<bool> setChildDirected;                // stored, not sent

    // --- Banner -------------------------------------------------------------------------------------
    static RunStatic<std::shared_ptr<BannerView>> bannerView;
    static RunStatic<bool> isBannerLoaded;
    static RunStatic<bool> isBannerSetToVisibleByApp; // the game wants a banner on screen
    static RunStatic<float> lastBannerTimestamp;      // game time of the last banner request
    static RunStatic<int> bannerCovers;               // open screen dialogs the banner must not sit on

    // --- Interstitial -------------------------------------------------------------------------------
    static RunStatic<std::shared_ptr<InterstitialAd>> interstitial;
    static RunStatic<bool> hasShownTheCurrentlyLoadedInterstitial; // used up (true at start)
    static RunStatic<bool> isInterstitialOpen;
    static RunStatic<float> lastInterstitialTimestamp;  // game time of the last load request; 0 none
    static RunStatic<int> numOfTimesFullscreenIsLoaded; // load requests in the current window

    // --- Rewarded video -----------------------------------------------------------------------------
    static RunStatic<std::shared_ptr<RewardBasedVideoAd>> rewardBasedVideo; // the SDK's one object
    static RunStatic<bool> isRewardVideoLoaded, isRewardVideoShown, isRewardVideoCompleted;

    // The consent key written by the consent dialog, and the value that means non-personalised.
    static constexpr const char* CONSENT_KEY = "GDPR_npa";
    static constexpr const char* NON_PERSONALISED = "npa";

    // --- Set-up and consent (every request calls Initialize first) ----------------------------------
    // Initialises the SDK once (retried at the next call after an error), then applies the stored
    // consent.
    static void Initialize();
    static void SetConsent(const std::string& new_consent);
    static void SetChildDirected(bool shouldSetChildDirected);
    // Banner, rewarded video and interstitial go, so the next requests carry the new consent.
    static void DisposeAllAds();
    static float GetAdHeight();
    static AdRequest createAdRequest();

    // --- Banner -------------------------------------------------------------------------------------
    static void ShowBannerAd();
    static void ShowTopBannerAd();
    static void RequestBanner(bool isTopBanner);
    static void HideBannerAd();
    static void DisposeBannerAd();
    static void ShowBannerView();
    static void HideBannerView();
    // A dialog drawn in the world cannot draw over the banner's canvas, so while one is open the
    // banner is taken off the screen (and cannot be tapped); it comes back when the last one closes,
    // if the game still wants it. The game's wish (isBannerSetToVisibleByApp) is left as it is.
    static void CoverBanner();
    static void UncoverBanner();

    // --- Interstitial -------------------------------------------------------------------------------
    // Loads one, within the load pacing; never shows anything.
    static void CreateFullscreen();
    static bool IsFullscreenLoaded();
    static bool IsFullscreenReady();
    // Shows the loaded one once; a used one is replaced by a new load instead.
    static void ShowFullscreen();
    static void ShowInterstitial();
    static bool IsInterstitialOpen();
    static void DisposeInterstitial();
    static void RequestInterstitial();

    // --- Rewarded video -----------------------------------------------------------------------------
    static bool IsRewardReady();
    static void ShowRewardVideo();
    static void RequestRewardBasedVideo();
    static void CreateRewardBasedVideo();
    static void DisposeRewardBasedVideo();

    // --- The optional scene object ------------------------------------------------------------------
    void Start() override;

private:
    // The game wants a banner: shows the loaded one, waits for one requested within the minute, or
    // asks for a new one.
    static void ShowBanner(bool isTopBanner);
    static void AttachBannerHandlers(BannerView& banner);
    static void AttachInterstitialHandlers(InterstitialAd& ad);
    static void AttachRewardedHandlers(RewardBasedVideoAd& video);
    static void NotifyRewardListeners();
};

} // namespace wb
