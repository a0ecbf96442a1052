/*
 * Runs a ScreenController against a fake ad SDK and an engine stepped by hand, and checks consent,
 * interstitial pacing, volumes, pausing, music, safe area anchors and saving on quit. Creating the
 * component already pins the anchors, while consent, ads and music follow on the first frame. That
 * is why tests store consent, preferences and the time scale before that frame. Interstitial tests
 * then go through load, show and close in that order, with pacing measured on the game clock.
 */
#include "screens/ScreenController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "consent/GDPRDialogController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/AdsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace wb;

namespace {

class ScreenControllerTest : public test::AdsTest {
protected:
    // The scene's screen, started.
    ScreenController* MakeScreen() {
        auto* screen = GameObject::Create("ScreenController")->AddComponent<ScreenController>();
        Step();
        return screen;
    }
    // Counts requests made so far, whether or not the ad finished loading.
    size_t Loads(AdFormat f) const { return sdk->Requests(f).size(); }
    // Counts for the latest interstitial only, and gives 0 if none was requested. A newly loaded
    // ad starts again at 0, even if an earlier one was shown.
    int Shows() const {
        auto ad = sdk->Latest(AdFormat::Interstitial);
        return ad ? ad->shows : 0;
    }
    // A loaded interstitial, ready for the display pacing to decide.
    void LoadInterstitial(ScreenController& screen) {
        screen.SetupAds();
        sdk->Complete(AdFormat::Interstitial);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
    }
};

TEST_F(ScreenControllerTest, StartAsksForConsentFirstAndSetsAdsUpOnceAChoiceIsStored) {
    MakeScreen();
    EXPECT_TRUE(Debug::Contains("GDPRDialogController::CreateInstance alwaysShow=false"));
    EXPECT_EQ(Loads(AdFormat::Interstitial) + Loads(AdFormat::Banner), 0u) << "no ad before the choice";

    // Begins a second run with an empty log and no ad requests, so the checks below cannot be met
    // by the first half.
    Restart();
    StoreConsent("pa");
    MakeScreen();
    EXPECT_FALSE(Debug::Contains("GDPRDialogController::CreateInstance"));
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1u);
    EXPECT_EQ(Loads(AdFormat::Banner), 1u);

    // The consent broadcast reaches every screen, and the ads are set up again with the new consent.
    GameObject::Create("Board")->AddComponent<ScreenController>();
    Step();
    // Clears the log so that the count below covers this broadcast alone.
    Debug::ClearCapture();
    AdMobController::DisposeAllAds();
    SceneManager::BroadcastToAll("OnGDPRChanged", std::string("pa"));
    int heard = 0;
    for (const LogLine& line : Debug::Captured())
        heard += line.text == "ScreenController::OnGDPRChanged" ? 1 : 0;
    // Both screens hear the broadcast, yet each format goes only from 1 request to 2: the second
    // screen's setup does not ask again.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2u);
    EXPECT_EQ(Loads(AdFormat::Banner), 2u);
}

TEST_F(ScreenControllerTest, InterstitialsWaitFourMinutesAfterLaunchUnlessForced) {
    StoreConsent("pa");
    ScreenController* screen = MakeScreen();
    LoadInterstitial(*screen);
    StepSeconds(100);
    screen->ShowInterstitial();
    EXPECT_EQ(Shows(), 0) << "100 seconds after launch";
    screen->ShowInterstitial(true);
    EXPECT_EQ(Shows(), 1) << "a forced call skips the wait";
    // A forced showing also records its time, as any other showing does.
    EXPECT_FLOAT_EQ(ScreenController::lastInterstitialDisplayTimeInSeconds, Time::time());

    // Forced or not, there must be one loaded: none is loaded here, and none is asked for.
    sdk->Close(AdFormat::Interstitial);
    const size_t loads = Loads(AdFormat::Interstitial);
    screen->ShowInterstitial(true);
    EXPECT_EQ(Loads(AdFormat::Interstitial), loads);
}

TEST_F(ScreenControllerTest, InterstitialsAreSpacedByFourMinutesOfGameTimeAndPausesDoNotCount) {
    StoreConsent("pa");
    ScreenController* screen = MakeScreen();
    // Gets the wait after launch out of the way, so the rest measures only the spacing between two
    // ads.
    StepSeconds(ScreenController::INTERSTITIAL_WAIT);
    LoadInterstitial(*screen);
    screen->ShowInterstitial();
    ASSERT_EQ(Shows(), 1);
    sdk->Close(AdFormat::Interstitial);

    LoadInterstitial(*screen);
    StepSeconds(239);
    screen->ShowInterstitial();
    EXPECT_EQ(Shows(), 0) << "239 seconds after the last one";

    // Five paused minutes of real time leave the game clock where it was.
    screen->Pause(true);
    // 300 seconds at 30 frames each, 9000 frames in all, which would be far more than the wait if
    // paused time counted.
    for (int i = 0; i < 300 * 30; ++i)
        Step();
    screen->ShowInterstitial();
    EXPECT_EQ(Shows(), 0) << "paused time is not spacing";
    screen->Pause(false);
    // 239 seconds before the pause and 2 after it make 241 seconds of game time, just past the
    // four minutes.
    StepSeconds(2);
    screen->ShowInterstitial();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(ScreenControllerTest, VolumeBroadcastsSetAndStoreTheVolumes) {
    GameObject* sound = GameObject::Create("SoundFxManager");
    sound->AddComponent<SoundFxManager>();
    GameObject* music = GameObject::Create("MusicManager");
    music->AddComponent<AudioSource>();
    music->AddComponent<MusicManager>();
    MakeScreen();

    // Volumes are broadcast as percentages and kept as fractions: 50 becomes 0.5 and 25 becomes
    // 0.25. The -1 default below makes a value that was never stored fail the check.
    SceneManager::BroadcastToAll("OnSoundVolumeChanged", 50.0f);
    SceneManager::BroadcastToAll("OnMusicVolumeChanged", 25.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("soundVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(SoundFxManager::GetInstance()->globalVolume, 0.5f);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->globalVolume, 0.25f);
    EXPECT_TRUE(Debug::Contains("ScreenController::OnSoundVolumeChanged globalSoundVolume=0.5"));
    EXPECT_TRUE(Debug::Contains("ScreenController::OnSoundVolumeChanged globalMusicVolume=0.25"));

    // The manager still holds 0.25 at this point. Only reading the preferences again brings in the
    // default.
    Preferences::DeleteKey("musicVolume");
    GameObject::Find("ScreenController")->GetComponent<ScreenController>()->GetSoundVolumesFromPreference();
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->globalVolume, 1.0f)
        << "the stored music volume, 1 by default";
}

TEST_F(ScreenControllerTest, PauseStopsTheClockAndResumingRestoresTheSpeedAtStart) {
    // Set before the screen starts, since that is the speed it remembers. Resuming must give 0.5,
    // neither the normal 1 nor the 2 set during the pause.
    Time::SetTimeScale(0.5f);
    ScreenController* screen = MakeScreen();
    screen->Pause(true);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(2); // whatever ran the clock meanwhile
    screen->Pause(false);
    EXPECT_FALSE(screen->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(Debug::Contains("ScreenController shouldPause=true"));
}

TEST_F(ScreenControllerTest, TheScreensMusicPlaysAndAMutedPlayerHearsNothing) {
    for (bool on : {true, false}) {
        Restart();
        StoreConsent("pa");
        // The setting is stored as text and must be in place before the music manager and the
        // screen start.
        Preferences::SetString("musicIsOn", on ? "true" : "false");
        GameObject* music = GameObject::Create("MusicManager");
        music->AddComponent<AudioSource>();
        music->AddComponent<MusicManager>();
        auto track = AudioClip::FromSamples("track", std::vector<float>(1000, 0.1f), 1, 1000);
        auto* screen = GameObject::Create("ScreenController")->AddComponent<ScreenController>();
        // The track is assigned before the first frame, because the screen hands it over when it
        // starts. MakeScreen would step too early for that.
        screen->musicAudioClip = track;
        Step(2);
        EXPECT_EQ(MusicManager::GetInstance()->IsPlaying(), on);
        EXPECT_EQ(music->GetComponent<AudioSource>()->clip, track)
            << "the screen's track is current either way";
        EXPECT_TRUE(Debug::Contains("screenController.musicAudioClip=track"));
    }
}

TEST_F(ScreenControllerTest, CreationPinsTheAnchorsToTheSafeArea) {
    // The safe area's top edge is at 30 + 740 = 770 pixels. In units that puts the bottom anchor
    // at (-8, -4.625) and the top anchor at (-7.5, 4.625). No frame is stepped, so creation alone
    // must set them.
    Screen::State().safeArea = Rect(40, 30, 1200, 740);
    auto* screen = GameObject::Create("ScreenController")->AddComponent<ScreenController>();
    // 80 pixels a unit, the view 16 x 10 units around the origin.
    EXPECT_NEAR(screen->bottomPosition.x, -8, 1e-4);
    EXPECT_NEAR(screen->bottomPosition.y, -5 + 30.0f / 80, 1e-4);
    EXPECT_NEAR(screen->topPosition.x, -8 + 40.0f / 80, 1e-4);
    EXPECT_NEAR(screen->topPosition.y, -5 + 770.0f / 80, 1e-4);
}

TEST_F(ScreenControllerTest, QuittingSavesThePreferences) {
    // A screen without a camera: only the save on quitting matters here.
    wb::test::ExpectError("Util::FitAspectRatio: no camera");
    const auto dir =
        std::filesystem::temp_directory_path() / ("wb-screen-quit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The old engine goes first; assigning directly would build the new one while the old still
    // existed.
    engine.reset();
    EngineOptions options;
    options.preferencesFile = dir / "preferences.json";
    engine = std::make_unique<Engine>(options);
    auto* screen = GameObject::Create("ScreenController")->AddComponent<ScreenController>();
    Preferences::SetInt("coins", 7);
    screen->OnApplicationQuit();
    // The file is read while the engine is still alive, so the coins in it were written by the
    // quit call and not by the engine's teardown.
    std::ifstream in(dir / "preferences.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("coins"), std::string::npos);
    EXPECT_TRUE(Debug::Contains("OnApplicationQuit"));
    // The engine is released before its preferences folder is deleted, so it cannot write there
    // afterwards.
    engine.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
