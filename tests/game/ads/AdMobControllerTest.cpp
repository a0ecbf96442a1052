/*
 * Drives the static ad controller through a recording SDK: a test asks for an ad, plays the
 * network's part by completing, failing or closing it, then checks what was requested, shown and
 * logged. The recorder keeps a request after its ad fails or is used up, so counting loads also
 * proves when a call asked for nothing. Load limits run on time, which the tests move on with
 * StepSeconds. An ad has to be completed before it can be shown, and shown before it is closed.
 */
#include "ads/QvAdSettings.h"
#include "support/AdsFixture.h"
#include "support/ErrorWatch.h"

using namespace wb;
using Ad = test::RecordingAdsSdk::Ad;

namespace {

class AdMobControllerTest : public test::AdsTest {
protected:
    // Failed and used-up requests count too, so within one test the expected numbers only grow.
    size_t Loads(AdFormat f) const { return sdk->Requests(f).size(); }
};

TEST_F(AdMobControllerTest, FiveInterstitialLoadsInARowThenAPauseOfThreeMinutesStartsOver) {
    for (int i = 0; i < 6; ++i) {
        // In the sixth round neither this call nor ShowFullscreen may reach the SDK. Showing
        // without a fresh ad can itself start a load, so the limit has to hold on both paths.
        AdMobController::CreateFullscreen();
        sdk->Complete(AdFormat::Interstitial);
        AdMobController::ShowFullscreen(); // uses it up
        sdk->Close(AdFormat::Interstitial);
        // Six rounds take 6 × 20 = 120 seconds, and the count of five after them shows that the
        // limit does not lift within that time.
        StepSeconds(20);
    }
    EXPECT_EQ(Loads(AdFormat::Interstitial), 5u);
    StepSeconds(AdMobController::LOAD_COUNT_RESET_SECONDS + 1);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 6u);
    EXPECT_TRUE(Debug::Contains("Resetting numOfTimesFullscreenIsLoaded to 0"));
}

TEST_F(AdMobControllerTest, ALoadedInterstitialStaysUntilShownAndIsShownOnce) {
    StepSeconds(1);
    AdMobController::CreateFullscreen();
    sdk->Complete(AdFormat::Interstitial);
    AdMobController::CreateFullscreen();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1u) << "an unshown interstitial is not reloaded";
    EXPECT_TRUE(AdMobController::IsFullscreenLoaded());

    AdMobController::ShowFullscreen();
    EXPECT_EQ(sdk->Latest(AdFormat::Interstitial)->shows, 1);
    EXPECT_TRUE(AdMobController::IsInterstitialOpen());
    sdk->Close(AdFormat::Interstitial);
    EXPECT_FALSE(AdMobController::IsInterstitialOpen());

    // Showing a used one loads a fresh one instead and shows nothing.
    AdMobController::ShowFullscreen();
    // The first load plus the one ShowFullscreen started makes 2. Latest now means the new ad,
    // which is why its shows are 0 although the used ad was shown once.
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2u);
    EXPECT_EQ(sdk->Latest(AdFormat::Interstitial)->shows, 0);

    // One that failed to load is forgotten, so the next request asks again.
    sdk->Complete(AdFormat::Interstitial, false);
    EXPECT_FALSE(AdMobController::IsFullscreenLoaded());
    AdMobController::CreateFullscreen();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 3u);
}

TEST_F(AdMobControllerTest, ABannerIsRequestedOnceAMinuteAndAHiddenOneStaysHiddenWhenItLoads) {
    StepSeconds(1);
    AdMobController::ShowBannerAd();
    AdMobController::ShowBannerAd();
    EXPECT_EQ(Loads(AdFormat::Banner), 1u) << "a second call while the first loads waits for it";
    AdMobController::HideBannerAd();
    // The hide came while there was no loaded banner to act on, so the controller has to remember
    // it and apply it on completion.
    sdk->Complete(AdFormat::Banner);
    std::shared_ptr<Ad> banner = sdk->Latest(AdFormat::Banner);
    EXPECT_TRUE(banner->hidden);
    EXPECT_FALSE(banner->showing) << "hidden while loading: hidden once loaded";

    AdMobController::ShowBannerAd();
    EXPECT_TRUE(banner->showing) << "a loaded banner is shown without a new request";
    EXPECT_EQ(Loads(AdFormat::Banner), 1u);

    // A banner that never loads is asked for again a minute after its request, replacing the old one.
    AdMobController::DisposeBannerAd();
    // The test's own shared_ptr keeps the recorded ad readable after the controller has let go of
    // it.
    EXPECT_TRUE(banner->destroyed);
    // No time has been stepped since the first request, yet this one goes out as the second load:
    // disposing of a banner also ends the wait.
    AdMobController::ShowBannerAd();
    sdk->Complete(AdFormat::Banner, false);
    // A failed load does not shorten the wait. The call 5 seconds before its end leaves the count
    // at 2; 6 more seconds put the next call 1 second past it, and the count becomes 3.
    StepSeconds(AdMobController::BANNER_REQUEST_WAIT - 5);
    AdMobController::ShowBannerAd();
    EXPECT_EQ(Loads(AdFormat::Banner), 2u);
    StepSeconds(6);
    AdMobController::ShowBannerAd();
    EXPECT_EQ(Loads(AdFormat::Banner), 3u);
}

TEST_F(AdMobControllerTest, EveryRequestCarriesTheStoredConsentAndTheContentRating) {
    struct Case {
        std::string stored; // empty: no choice stored
        bool npa;
    };
    // A missing choice is treated like "npa", while "pa" and "-1" both leave the extra out.
    for (const Case& c : {Case{"", true}, Case{"npa", true}, Case{"pa", false}, Case{"-1", false}}) {
        // Each case starts afresh because the checks below expect exactly one request per format.
        Restart();
        if (!c.stored.empty())
            StoreConsent(c.stored);
        StepSeconds(1);
        AdMobController::ShowBannerAd();
        AdMobController::CreateFullscreen();
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial}) {
            ASSERT_EQ(sdk->Requests(f).size(), 1u) << c.stored;
            const AdRequest r = sdk->Requests(f).front();
            EXPECT_EQ(r.HasExtra("npa"), c.npa) << "stored \"" << c.stored << "\"";
            if (c.npa) {
                EXPECT_EQ(r.Extra("npa"), "1");
            }
            EXPECT_EQ(r.Extra("max_ad_content_rating"), "T") << c.stored;
            EXPECT_TRUE(r.testDevices.empty());
        }
        EXPECT_EQ(sdk->Latest(AdFormat::Banner)->unit, QvAdSettings::AdMobAndroidBannerId());
    }
    // A consent handed in directly applies to the next request built.
    AdMobController::SetConsent("pa");
    // The request is built directly here, so the extras can be checked without loading an ad.
    EXPECT_FALSE(AdMobController::createAdRequest().HasExtra("npa"));
    AdMobController::SetConsent("npa");
    EXPECT_EQ(AdMobController::createAdRequest().Extra("npa"), "1");
}

TEST_F(AdMobControllerTest, TestModeUsesTheSampleUnitsAndRegistersTheTestDevices) {
    // Set before the request is built, since both its device list and its ad unit depend on this
    // flag.
    AdMobController::TEST_MODE = true;
    AdMobController::ShowBannerAd();
    const AdRequest r = sdk->Requests(AdFormat::Banner).front();
    ASSERT_EQ(r.testDevices.size(), 32u) << "the simulator and the settings' 31 devices";
    EXPECT_EQ(r.testDevices.front(), "SIMULATOR");
    // Index 1 is the first device from the settings, after the simulator. This 32 is the length of
    // its id, not the device count of 1 + 31 checked above.
    EXPECT_EQ(r.testDevices[1].size(), 32u);
    EXPECT_EQ(sdk->Latest(AdFormat::Banner)->unit, sdk->SampleAdUnit(AdFormat::Banner));
}

TEST_F(AdMobControllerTest, ARewardedCloseTellsEveryListenerWhetherTheRewardCame) {
    auto* listener = GameObject::Create("Offer")->AddComponent<test::RewardRecorder>();
    auto* second = GameObject::Create("Shop")->AddComponent<test::RewardRecorder>();
    AdMobController::RequestRewardBasedVideo();
    ASSERT_EQ(Loads(AdFormat::Rewarded), 1u);
    EXPECT_FALSE(AdMobController::IsRewardReady());
    AdMobController::ShowRewardVideo(); // nothing to show yet: safe
    sdk->Complete(AdFormat::Rewarded);
    ASSERT_TRUE(AdMobController::IsRewardReady());

    AdMobController::ShowRewardVideo();
    sdk->Close(AdFormat::Rewarded, /*rewarded=*/true);
    // The order is part of the check: the outcome is reported before the close.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_EQ(second->heard, listener->heard);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2u) << "the next video is asked for at once";

    listener->heard.clear();
    // Completes the video that the controller requested by itself at the last close, so
    // RequestRewardBasedVideo is not called again.
    sdk->Complete(AdFormat::Rewarded);
    AdMobController::ShowRewardVideo();
    sdk->Close(AdFormat::Rewarded, /*rewarded=*/false);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"incomplete", "closed"}));
}

TEST_F(AdMobControllerTest, SdkFailuresAreLoggedAndTheGameGoesOnWithoutTheAd) {
    wb::test::ExpectError("AdMobController ERROR in Initialize()");
    wb::test::ExpectError("AdMobController ERROR in RequestBanner()");
    wb::test::ExpectError("AdMobController ERROR in RequestInterstitial()");
    sdk->throwOnInitialize = true;
    AdMobController::ShowBannerAd();
    EXPECT_TRUE(Debug::Contains("AdMobController ERROR in Initialize() initialise refused"));
    EXPECT_FALSE(AdMobController::isInitialized.get());
    sdk->throwOnInitialize = false;
    sdk->throwOnCreate = true;
    // Moves past the banner wait, so the next ShowBannerAd makes a new attempt even if the failed
    // one started the wait.
    StepSeconds(AdMobController::BANNER_REQUEST_WAIT + 1);
    AdMobController::ShowBannerAd();
    AdMobController::CreateFullscreen();
    // One refused call and one that succeeded make 2. CreateFullscreen adds none, because the
    // controller is initialised by then.
    EXPECT_EQ(sdk->initializeCalls, 2) << "initialisation is tried again at the next request";
    EXPECT_TRUE(AdMobController::isInitialized.get());
    EXPECT_EQ(sdk->appId, QvAdSettings::AdMobAndroidAppId());
    EXPECT_TRUE(Debug::Contains("AdMobController ERROR in RequestBanner() create refused"));
    EXPECT_FALSE(AdMobController::IsFullscreenLoaded());
    AdMobController::ShowFullscreen();
    EXPECT_TRUE(Debug::Contains("Interstitial is not ready yet."));
}

} // namespace
