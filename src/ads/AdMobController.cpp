/*
 * Runs banners, interstitials and rewarded videos through the ads SDK, with all state in
 * class-level RunStatic values. A request first goes through Initialize, then drops the old banner
 * or interstitial, stores the new one, attaches handlers and loads; the rewarded video reuses one
 * SDK object. Results come back later through those handlers, which set the flags that the show
 * methods read. Banner and interstitial handlers compare their ad with the stored one, so a late
 * load event from a replaced ad cannot change the state of its successor.
 */
#include "ads/AdMobController.h"

#include "ads/QvAdSettings.h"
#include "ads/RewardAdListener.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "engine/Time.h"
#include "platform/AdsSdk.h"
#include "platform/GameSettings.h"

#include <exception>

namespace wb {

RunStatic<bool> AdMobController::isInitialized(false);
RunStatic<bool> AdMobController::TEST_MODE(false);
RunStatic<std::vector<std::string>> AdMobController::testDevices;
// Starts at "1", so a request built before any consent has been read is non-personalised.
RunStatic<std::string> AdMobController::npa(std::string("1"));
RunStatic<bool> AdMobController::setChildDirected(false);
RunStatic<std::shared_ptr<BannerView>> AdMobController::bannerView;
RunStatic<bool> AdMobController::isBannerLoaded(false);
RunStatic<bool> AdMobController::isBannerSetToVisibleByApp(false);
RunStatic<float> AdMobController::lastBannerTimestamp(0);
RunStatic<int> AdMobController::bannerCovers(0);
RunStatic<std::shared_ptr<InterstitialAd>> AdMobController::interstitial;
// Starting as used up sends the first ShowFullscreen to CreateFullscreen, since there is nothing
// to show yet.
RunStatic<bool> AdMobController::hasShownTheCurrentlyLoadedInterstitial(true);
RunStatic<bool> AdMobController::isInterstitialOpen(false);
RunStatic<float> AdMobController::lastInterstitialTimestamp(0);
RunStatic<int> AdMobController::numOfTimesFullscreenIsLoaded(0);
RunStatic<std::shared_ptr<RewardBasedVideoAd>> AdMobController::rewardBasedVideo;
RunStatic<bool> AdMobController::isRewardVideoLoaded(false);
RunStatic<bool> AdMobController::isRewardVideoShown(false);
RunStatic<bool> AdMobController::isRewardVideoCompleted(false);

namespace {

// Runs one call into the SDK; an exception is logged and reported as false.
template <class F> bool Guarded(const char* where, F&& call) {
    // The second handler catches thrown values that do not derive from std::exception, so they do
    // not reach the game either.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("AdMobController ERROR in ", where, " ", e.what());
    } catch (...) {
        Debug::LogError("AdMobController ERROR in ", where, " (unknown error)");
    }
    return false;
}

const char* AdYesNo(bool b) {
    return b ? "true" : "false";
}

} // namespace

// --- Set-up and consent -------------------------------------------------------------------------------

void AdMobController::Initialize() {
    if (!isInitialized) {
        const GameSettings& settings = GameSettings::Get();
        if (settings.adsTestMode)
            TEST_MODE = true;
        // Filled only while empty, so a list put there earlier is kept.
        if (testDevices->empty())
            testDevices = settings.testDevices;
        Guarded("Initialize()", [] {
            AdsSdk& sdk = AdsSdk::Current();
            sdk.SetiOSAppPauseOnBackground(true);
            sdk.Initialize(QvAdSettings::AdMobAndroidAppId());
            rewardBasedVideo = sdk.RewardBasedVideo();
            // Set last: an exception in the steps above skips it, and the next call tries the
            // whole set-up again.
            isInitialized = true;
        });
    }
    // Runs on every call, not just the first. A value handed to SetConsent therefore lasts only
    // until the next request unless it is also stored under CONSENT_KEY. With nothing stored, the
    // default is non-personalised.
    SetConsent(Preferences::GetString(CONSENT_KEY, NON_PERSONALISED));
}

void AdMobController::SetConsent(const std::string& new_consent) {
    // Only the exact text "npa" gives "1"; any other value, an empty one included, allows
    // personalised ads.
    npa = new_consent == NON_PERSONALISED ? "1" : "0";
}

void AdMobController::SetChildDirected(bool shouldSetChildDirected) {
    setChildDirected = shouldSetChildDirected;
}

void AdMobController::DisposeAllAds() {
    DisposeBannerAd();
    DisposeRewardBasedVideo();
    DisposeInterstitial();
}

float AdMobController::GetAdHeight() {
    return 0;
}

AdRequest AdMobController::createAdRequest() {
    AdRequest::Builder builder;
    if (TEST_MODE) {
        builder.AddTestDevice("SIMULATOR");
        for (const std::string& device : testDevices.get())
            builder.AddTestDevice(device);
    }
    // When personalised ads are allowed the key is left out altogether; "0" is never sent.
    if (npa.get() == "1")
        builder.AddExtra("npa", "1");
    builder.AddExtra("max_ad_content_rating", "T");
    return builder.Build();
}

// --- Banner -------------------------------------------------------------------------------------------

void AdMobController::ShowBannerAd() {
    ShowBanner(false);
}

void AdMobController::ShowTopBannerAd() {
    ShowBanner(true);
}

void AdMobController::ShowBanner(bool isTopBanner) {
    // The wish is recorded before anything else, so a banner that finishes loading later, or is
    // uncovered later, knows it should be visible.
    isBannerSetToVisibleByApp = true;
    // A loaded banner is shown where it already is; isTopBanner counts only when a new one is
    // requested.
    if (isBannerLoaded) {
        ShowBannerView();
        return;
    }
    const float now = Time::time();
    // With a request at 100 s, a call at 130 s waits and a call at 160 s asks again, because 60 is
    // no longer below the limit. Without a stored banner there is nothing to wait for, so the
    // request goes out at once.
    if (bannerView.get() && now - lastBannerTimestamp < BANNER_REQUEST_WAIT) {
        Debug::Log("AdMobController::ShowBannerAd waiting for the banner requested at ",
                   lastBannerTimestamp.get());
        return;
    }
    lastBannerTimestamp = now;
    RequestBanner(isTopBanner);
}

void AdMobController::RequestBanner(bool isTopBanner) {
    Initialize();
    isBannerLoaded = false;
    if (std::shared_ptr<BannerView> old = bannerView.get()) {
        // Cleared before Destroy, so an event the old banner raises while being destroyed no
        // longer counts as current.
        bannerView = nullptr;
        Guarded("RequestBanner() destroying the old banner", [&] { old->Destroy(); });
    }
    const std::string unit =
        TEST_MODE ? AdsSdk::Current().SampleAdUnit(AdFormat::Banner) : QvAdSettings::AdMobAndroidBannerId();
    Guarded("RequestBanner()", [&] {
        std::shared_ptr<BannerView> banner = AdsSdk::Current().CreateBannerView(
            unit, AdSize::SmartBanner, isTopBanner ? AdPosition::Top : AdPosition::Bottom);
        // Stored before the handlers are attached and the load starts; otherwise a load event
        // raised inside LoadAd would be taken for one from a replaced banner and dropped.
        bannerView = banner;
        AttachBannerHandlers(*banner);
        banner->LoadAd(createAdRequest());
    });
}

void AdMobController::HideBannerAd() {
    if (!isBannerSetToVisibleByApp)
        return;
    isBannerSetToVisibleByApp = false;
    if (!isInitialized)
        Initialize();
    HideBannerView();
}

void AdMobController::DisposeBannerAd() {
    // This also withdraws the game's wish, so a banner appears again only after a new ShowBannerAd
    // or ShowTopBannerAd.
    HideBannerAd();
    isBannerLoaded = false;
    if (std::shared_ptr<BannerView> banner = bannerView.get()) {
        bannerView = nullptr;
        Guarded("DisposeBannerAd()", [&] { banner->Destroy(); });
    }
}

void AdMobController::ShowBannerView() {
    // Nothing is lost by returning here: UncoverBanner calls this again once the count is back to
    // zero.
    if (bannerCovers > 0)
        return;
    if (std::shared_ptr<BannerView> banner = bannerView.get())
        Guarded("ShowBannerView()", [&] { banner->Show(); });
}

void AdMobController::HideBannerView() {
    if (std::shared_ptr<BannerView> banner = bannerView.get())
        Guarded("HideBannerView()", [&] { banner->Hide(); });
}

// Covers nest: with two dialogs the count goes 0, 1, 2 and only the first step hides the banner.
void AdMobController::CoverBanner() {
    if (bannerCovers++ == 0)
        HideBannerView();
}

void AdMobController::UncoverBanner() {
    // An unmatched call is ignored to keep the count from going negative. At -1, the next
    // CoverBanner would not find 0 and would leave the banner on screen.
    if (bannerCovers == 0)
        return;
    // The decrement stands first so that it happens whatever the other two conditions say.
    if (--bannerCovers == 0 && isBannerSetToVisibleByApp && isBannerLoaded)
        ShowBannerView();
}

void AdMobController::AttachBannerHandlers(BannerView& banner) {
    // Events of a banner that has since been replaced are only logged.
    const BannerView* self = &banner;
    // The handlers hold a plain pointer because a shared_ptr to the banner, stored inside the
    // banner itself, would keep it alive forever. The stored banner is looked up when the event
    // arrives, not when the handler is attached.
    auto current = [self] { return bannerView.get().get() == self; };
    banner.OnAdLoaded = [self, current] {
        if (!current())
            return;
        isBannerLoaded = true;
        // The banner may arrive after HideBannerAd or while a dialog is open, so it is hidden
        // straight away.
        if (!isBannerSetToVisibleByApp || bannerCovers > 0)
            HideBannerView();
        Debug::Log("AdMobController banner loaded, height ", self->GetHeightInPixels(), " px");
    };
    // The failed banner stays stored, so ShowBanner keeps waiting until BANNER_REQUEST_WAIT has
    // passed since its last request.
    banner.OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("AdMobController banner failed to load: ", message);
    };
    banner.OnAdOpening = [] { Debug::Log("AdMobController banner opened"); };
    banner.OnAdClosed = [] { Debug::Log("AdMobController banner closed"); };
    banner.OnAdLeavingApplication = [] { Debug::Log("AdMobController banner left the application"); };
}

// --- Interstitial -------------------------------------------------------------------------------------

void AdMobController::CreateFullscreen() {
    Debug::Log(
        "AdMobController::CreateFullscreen numOfTimesFullscreenIsLoaded=", numOfTimesFullscreenIsLoaded.get(),
        " hasShownTheCurrentlyLoadedInterstitial=", AdYesNo(hasShownTheCurrentlyLoadedInterstitial));
    const float now = Time::time();
    // The window is measured from the latest load, not the first, so regular loads less than 180 s
    // apart keep the count growing.
    if (now - lastInterstitialTimestamp > LOAD_COUNT_RESET_SECONDS) {
        Debug::Log("Resetting numOfTimesFullscreenIsLoaded to 0");
        numOfTimesFullscreenIsLoaded = 0;
    }
    // Counts 0 to 4 allow a reload once the current ad is used. After the fifth load the count is
    // 5, and a used ad is not replaced until the window starts over.
    const bool reload =
        numOfTimesFullscreenIsLoaded <= MAX_COUNT_FOR_RELOAD && hasShownTheCurrentlyLoadedInterstitial;
    // The pacing holds back a load only while an ad object exists. After a failed load or a
    // dispose there is none, so a new request goes out whatever the count.
    if (!reload && lastInterstitialTimestamp != 0 && interstitial.get())
        return;
    // The result is not checked: a request that fails inside the SDK still counts as a load and
    // restarts the window.
    RequestInterstitial();
    isInterstitialOpen = false;
    hasShownTheCurrentlyLoadedInterstitial = false;
    lastInterstitialTimestamp = now;
    numOfTimesFullscreenIsLoaded = numOfTimesFullscreenIsLoaded + 1;
}

bool AdMobController::IsFullscreenLoaded() {
    std::shared_ptr<InterstitialAd> ad = interstitial.get();
    if (!ad)
        return false;
    // An exception leaves this false, so an ad that cannot be queried counts as not loaded.
    bool loaded = false;
    Guarded("IsFullscreenLoaded()", [&] { loaded = ad->IsLoaded(); });
    return loaded;
}

bool AdMobController::IsFullscreenReady() {
    return IsFullscreenLoaded();
}

void AdMobController::ShowFullscreen() {
    // Showing takes two calls: one that finds the ad used and starts a load, and a later one that
    // shows the result.
    if (hasShownTheCurrentlyLoadedInterstitial) {
        CreateFullscreen();
        return;
    }
    // Marked as used even if the ad turns out not to be ready. If it is still loading, its
    // OnAdLoaded clears the mark and a later call can show it.
    hasShownTheCurrentlyLoadedInterstitial = true;
    ShowInterstitial();
}

void AdMobController::ShowInterstitial() {
    if (!IsFullscreenLoaded()) {
        Debug::Log("Interstitial is not ready yet.");
        return;
    }
    // Set before Show, so that a close event raised during the call is not overwritten afterwards.
    isInterstitialOpen = true;
    std::shared_ptr<InterstitialAd> ad = interstitial.get();
    if (!Guarded("ShowInterstitial()", [&] { ad->Show(); }))
        isInterstitialOpen = false;
}

bool AdMobController::IsInterstitialOpen() {
    return isInterstitialOpen;
}

void AdMobController::DisposeInterstitial() {
    if (std::shared_ptr<InterstitialAd> ad = interstitial.get()) {
        interstitial = nullptr;
        Guarded("DisposeInterstitial()", [&] { ad->Destroy(); });
    }
    // Together these make the next ShowFullscreen load a new ad instead of trying to show the
    // disposed one.
    hasShownTheCurrentlyLoadedInterstitial = true;
    lastInterstitialTimestamp = 0;
}

void AdMobController::RequestInterstitial() {
    Initialize();
    if (std::shared_ptr<InterstitialAd> old = interstitial.get()) {
        interstitial = nullptr;
        Guarded("RequestInterstitial() destroying the old interstitial", [&] { old->Destroy(); });
    }
    const std::string unit = TEST_MODE ? AdsSdk::Current().SampleAdUnit(AdFormat::Interstitial)
                                       : QvAdSettings::AdMobAndroidInterstitialId();
    Guarded("RequestInterstitial()", [&] {
        std::shared_ptr<InterstitialAd> ad = AdsSdk::Current().CreateInterstitial(unit);
        // Stored before loading for the same reason as the banner: events raised inside LoadAd
        // must find this ad current.
        interstitial = ad;
        AttachInterstitialHandlers(*ad);
        ad->LoadAd(createAdRequest());
    });
}

void AdMobController::AttachInterstitialHandlers(InterstitialAd& ad) {
    const InterstitialAd* self = &ad;
    auto current = [self] { return interstitial.get().get() == self; };
    ad.OnAdLoaded = [current] {
        if (current())
            hasShownTheCurrentlyLoadedInterstitial = false;
    };
    ad.OnAdFailedToLoad = [current](const std::string& message) {
        Debug::Log("AdMobController interstitial failed to load: ", message);
        if (!current())
            return;
        // Forgotten, so the next CreateFullscreen asks again.
        std::shared_ptr<InterstitialAd> failed = interstitial.get();
        // Cleared first, so events raised by Destroy are no longer treated as current; the local
        // pointer keeps the ad alive for the call.
        interstitial = nullptr;
        Guarded("interstitial failed to load", [&] { failed->Destroy(); });
    };
    ad.OnAdOpening = [] { Debug::Log("AdMobController interstitial opened"); };
    ad.OnAdClosed = [] {
        Debug::Log("AdMobController interstitial closed");
        isInterstitialOpen = false;
    };
    ad.OnAdLeavingApplication = [] { Debug::Log("AdMobController interstitial left the application"); };
}

// --- Rewarded video -----------------------------------------------------------------------------------

bool AdMobController::IsRewardReady() {
    std::shared_ptr<RewardBasedVideoAd> video = rewardBasedVideo.get();
    if (!video)
        return false;
    bool loaded = false;
    Guarded("IsRewardReady()", [&] { loaded = video->IsLoaded(); });
    return loaded;
}

void AdMobController::ShowRewardVideo() {
    if (!IsRewardReady())
        return;
    isRewardVideoShown = true;
    std::shared_ptr<RewardBasedVideoAd> video = rewardBasedVideo.get();
    Guarded("ShowRewardVideo()", [&] { video->Show(); });
}

void AdMobController::RequestRewardBasedVideo() {
    Initialize();
    std::shared_ptr<RewardBasedVideoAd> video = rewardBasedVideo.get();
    // An empty rewarded id stops the request in test mode too, because this check comes before the
    // sample unit is chosen. The object is null if the SDK could not be set up.
    if (QvAdSettings::AdMobAndroidRewardedId().empty() || !video)
        return;
    // A video that is already loaded is kept and not requested again.
    if (IsRewardReady())
        return;
    AttachRewardedHandlers(*video);
    const std::string unit = TEST_MODE ? AdsSdk::Current().SampleAdUnit(AdFormat::Rewarded)
                                       : QvAdSettings::AdMobAndroidRewardedId();
    Guarded("RequestRewardBasedVideo()", [&] { video->LoadAd(createAdRequest(), unit); });
}

void AdMobController::CreateRewardBasedVideo() {
    RequestRewardBasedVideo();
}

void AdMobController::DisposeRewardBasedVideo() {
    // Only the flag changes; the SDK's object stays stored and later requests use it again.
    isRewardVideoShown = true;
}

void AdMobController::AttachRewardedHandlers(RewardBasedVideoAd& video) {
    // Each newly loaded video starts with clean flags, so a reward earned on the previous one
    // cannot count for it.
    video.OnAdLoaded = [] {
        isRewardVideoLoaded = true;
        isRewardVideoShown = false;
        isRewardVideoCompleted = false;
    };
    video.OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("AdMobController rewarded video failed to load: ", message);
    };
    video.OnAdOpening = [] { isRewardVideoShown = true; };
    video.OnAdStarted = [] { isRewardVideoShown = true; };
    video.OnAdRewarded = [](const Reward& reward) {
        isRewardVideoCompleted = true;
        Debug::Log("AdMobController rewarded video rewarded amount=", reward.amount, " type=", reward.type);
    };
    video.OnAdClosed = [] {
        Debug::Log("AdMobController rewarded video closed completed=", AdYesNo(isRewardVideoCompleted));
        // Listeners are told before the next request, because that video's OnAdLoaded resets
        // isRewardVideoCompleted, which they depend on.
        NotifyRewardListeners();
        RequestRewardBasedVideo();
    };
    video.OnAdLeavingApplication = [] { Debug::Log("AdMobController rewarded video left the application"); };
}

void AdMobController::NotifyRewardListeners() {
    // Listeners are gathered before any callback runs, and each Ref is read again before each
    // call, so one that has become null in the meantime is skipped.
    std::vector<Ref<RewardAdListener>> listeners;
    for (RewardAdListener* l : FindObjectsOfType<RewardAdListener>()) {
        if (l->enabled())
            listeners.emplace_back(l);
    }
    // Copied once so that all listeners hear the same outcome, even if a callback changes the
    // flag.
    const bool completed = isRewardVideoCompleted;
    if (completed)
        isRewardVideoLoaded = false;
    for (const Ref<RewardAdListener>& ref : listeners) {
        if (RewardAdListener* l = ref.get(); l != nullptr && completed)
            l->OnRewardVideoCompleted();
        else if (l != nullptr)
            l->OnRewardVideoIncomplete();
        // The closed callback follows both outcomes, after the completed or incomplete one.
        if (RewardAdListener* l = ref.get())
            l->OnRewardVideoClosed();
    }
}

// --- The optional scene object ------------------------------------------------------------------------

void AdMobController::Start() {
    Debug::Log("AdMobController Started");
    DontDestroyOnLoad(gameObject());
    // This leaves isInitialized alone, so the first Initialize still does the full set-up and
    // fetches the object again.
    Guarded("Start()", [] { rewardBasedVideo = AdsSdk::Current().RewardBasedVideo(); });
}

} // namespace wb
