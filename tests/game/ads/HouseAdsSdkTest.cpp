/*
 * Runs the ad controller against the real house-ads SDK, which loads after a delay and draws its
 * banner and cards as game objects. The tests request ads through the controller, step frames
 * until the load or countdown is due, then look the objects up by path and use them with injected
 * keys and taps. Results are checked on both sides: what the SDK has on screen, and what the
 * controller and its listeners were told. The SDK has to be installed before the first request,
 * and again after a Restart.
 */
#include "platform/HouseAdsSdk.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AdsFixture.h"

#include <cstdlib>

using namespace wb;

namespace {

// The shipped house-ads SDK behind the coordinator, with its creatives from the game's prefabs.
class HouseAdsSdkTest : public test::AdsTest {
protected:
    HouseAdsSdkTest() { Use(); }
    // The fail switch is static and the variable belongs to the process, so either would outlive
    // this fixture and make loads fail in later tests.
    ~HouseAdsSdkTest() override {
        HouseAdsSdk::SetFailAll(false);
        ::unsetenv(HouseAdsSdk::FAIL_VARIABLE);
    }
    // Keeps a pointer to the installed SDK so that tests can query it directly. The stored "npa"
    // is what puts npa=1 into the logged request.
    void Use() {
        house = std::make_shared<HouseAdsSdk>();
        AdsSdk::Install(house);
        StoreConsent("npa");
    }
    // Searches all loaded scenes, because a banner stays over scene changes and need not be in the
    // scene a test loaded last. The first match wins; null means that no scene has the path.
    GameObject* Find(const std::string& path) {
        for (Scene* scene : engine->scenes().loadedScenes()) {
            if (GameObject* o = scene->FindPath(path))
                return o;
        }
        return nullptr;
    }
    // Press and release each get a frame of their own, so the game can see the key go down and
    // come up.
    void PressKey(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    // A missing object fails the test, but ASSERT only returns from this helper; the calling test
    // runs on.
    void TapObject(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        const Vec2 at = o->GetComponent<RectTransform>()->GetScreenRect().center();
        Input::State().InjectMousePosition(at);
        Input::State().InjectMouseButton(0, true);
        Step();
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    std::shared_ptr<HouseAdsSdk> house;
};

TEST_F(HouseAdsSdkTest, LoadsCompleteAfterAShortDelayEvenWhileTheGameIsPaused) {
    // With the time scale at 0 scaled time stands still, so the load can only finish if its delay
    // runs on unscaled time.
    Time::SetTimeScale(0);
    AdMobController::ShowBannerAd();
    EXPECT_TRUE(
        Debug::Contains("HouseAdsSdk request banner unit=ca-app-pub-2718281828459045/1000000001 extras=npa=1 "
                        "max_ad_content_rating=T testDevices=0"));
    // Counts the delay as 30 frames a second. The banner must be absent 2 frames before the delay
    // is up and present 1 frame after it, since -2 + 3 = 1.
    Step(static_cast<int>(HouseAdsSdk::LOAD_DELAY * 30) - 2);
    EXPECT_FALSE(house->IsBannerShowing());
    Step(3);
    EXPECT_TRUE(house->IsBannerShowing());
    EXPECT_TRUE(AdMobController::isBannerLoaded.get());
    EXPECT_NEAR(AdMobController::bannerView.get()->GetHeightInPixels(), 100, 1);
}

TEST_F(HouseAdsSdkTest, TheBannerSitsOnTheSafeAreasBottomAndOutlivesTheScene) {
    // Leaves 48 pixels free at the bottom: 48 + 752 = 800, the full height. The strip must
    // therefore start at y = 48 and still span all 1280 pixels.
    Screen::State().safeArea = Rect(0, 48, 1280, 752);
    AdMobController::ShowBannerAd();
    StepSeconds(1);
    GameObject* strip = Find("HouseAdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    const Rect onScreen = strip->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(onScreen.y, 48, 1);
    EXPECT_NEAR(onScreen.width, 1280, 1);

    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    Step();
    EXPECT_TRUE(house->IsBannerShowing()) << "a banner stays over scene changes, as a native one does";
    // Hiding is checked with no frame in between, while the disposed banner's object is looked up
    // only after a step.
    AdMobController::HideBannerAd();
    EXPECT_FALSE(house->IsBannerShowing());
    AdMobController::DisposeBannerAd();
    Step();
    EXPECT_EQ(Find("HouseAdBanner"), nullptr);
}

TEST_F(HouseAdsSdkTest, WithFailingSwitchedOnEveryLoadFails) {
    for (const bool byVariable : {false, true}) {
        // Both passes need a new start and a newly installed SDK, so that the second does not find
        // ads or log lines from the first.
        Restart();
        Use();
        if (byVariable)
            ::setenv(HouseAdsSdk::FAIL_VARIABLE, "1", 1);
        else
            HouseAdsSdk::SetFailAll(true);
        AdMobController::ShowBannerAd();
        AdMobController::CreateFullscreen();
        StepSeconds(1);
        EXPECT_FALSE(house->IsBannerShowing()) << byVariable;
        EXPECT_FALSE(AdMobController::IsFullscreenLoaded()) << byVariable;
        EXPECT_TRUE(Debug::Contains("AdMobController interstitial failed to load: No fill")) << byVariable;
        // Clears both switches, so that the second pass proves the variable works without
        // SetFailAll.
        HouseAdsSdk::SetFailAll(false);
        ::unsetenv(HouseAdsSdk::FAIL_VARIABLE);
    }
    ::setenv(HouseAdsSdk::FAIL_VARIABLE, "0", 1);
    // The value counts, not just the presence of the variable, and it is read anew: "1" made loads
    // fail a moment ago in the same process.
    EXPECT_FALSE(HouseAdsSdk::FailAll()) << "\"0\" leaves loads alone";
}

TEST_F(HouseAdsSdkTest, TheFullScreenCardTakesAllInputAndClosesOnlyOnceItsButtonShows) {
    AdMobController::CreateFullscreen();
    StepSeconds(1);
    ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
    AdMobController::ShowFullscreen();
    Step();
    ASSERT_TRUE(house->IsCardOpen());
    EXPECT_TRUE(AdMobController::IsInterstitialOpen());
    GameObject* close = Find("HouseAdInterstitial/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    // The key is held down in the injected state, yet GetKey reports false while the card is open.
    // It is released again before the same key is tried after the close.
    Input::State().InjectKey(KeyCode::Space, true);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "the scene under the card reads no input";
    Input::State().InjectKey(KeyCode::Space, false);
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(house->IsCardOpen()) << "no way out before the close button shows";

    // The frames stepped since the card opened come on top of this delay, so the button must be
    // showing by now.
    StepSeconds(HouseAdsSdk::CLOSE_DELAY);
    EXPECT_TRUE(close->activeSelf());
    TapObject("HouseAdInterstitial/CloseButton");
    Step();
    EXPECT_FALSE(house->IsCardOpen());
    EXPECT_FALSE(AdMobController::IsInterstitialOpen());
    Input::State().InjectKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "the input is the game's again";
    EXPECT_FALSE(AdMobController::IsFullscreenLoaded()) << "an interstitial is shown once";
}

TEST_F(HouseAdsSdkTest, ARewardedCardCountsDownToItsRewardAndClosingEarlyEarnsNothing) {
    auto* listener = GameObject::Create("Offer")->AddComponent<test::RewardRecorder>();
    DontDestroyOnLoad(listener->gameObject());
    for (const bool watched : {true, false}) {
        listener->heard.clear();
        AdMobController::RequestRewardBasedVideo();
        StepSeconds(1);
        ASSERT_TRUE(AdMobController::IsRewardReady());
        AdMobController::ShowRewardVideo();
        // Few enough frames that the countdown still shows its first whole second, 5.
        Step(2);
        ASSERT_TRUE(house->IsCardOpen());
        GameObject* countdown = Find("HouseAdRewarded/Card/Countdown/Text");
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->GetComponent<Text>()->text, "Reward in 5");
        if (watched) {
            StepSeconds(1);
            EXPECT_EQ(countdown->GetComponent<Text>()->text, "Reward in 4") << "the whole seconds count down";
            // With the second already stepped this completes REWARD_COUNTDOWN, and the text
            // changes from the count to the reward.
            StepSeconds(HouseAdsSdk::REWARD_COUNTDOWN - 1);
            EXPECT_EQ(countdown->GetComponent<Text>()->text, "You earned 25 carrots!");
            EXPECT_TRUE(listener->heard.empty()) << "listeners hear at the close";
        }
        // Unlike the interstitial card, this one closes on Escape at once. In the second pass only
        // two frames have gone by, so the reward is not earned and listeners hear "incomplete".
        PressKey(KeyCode::Escape);
        EXPECT_FALSE(house->IsCardOpen());
        EXPECT_EQ(listener->heard, watched ? (std::vector<std::string>{"completed", "closed"})
                                           : (std::vector<std::string>{"incomplete", "closed"}));
        // The controller asks for the next video at the close; this second gives that load time to
        // finish before the next pass.
        StepSeconds(1);
    }
    // Comes from the watched pass, and its amount matches the 25 carrots named on the card.
    EXPECT_TRUE(Debug::Contains("AdMobController rewarded video rewarded amount=25 type=carrots"));
}

} // namespace
