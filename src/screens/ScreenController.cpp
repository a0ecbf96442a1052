/*
 * Gives a screen its camera fit, music, ads, volume and pause handling. Awake prepares the camera
 * and anchors; Start records the clock speed, picks the music and then branches on the stored
 * consent choice. Without a choice the ads wait until the dialog's answer arrives in
 * OnGDPRChanged. Most ad calls go through Safely, so an exception there ends in the log. The
 * interstitial times are static, so the pacing carries over from one screen to the next.
 */
#include "screens/ScreenController.h"

#include "ads/AdMobController.h"
#include "ads/AmazonAdController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "consent/GDPRDialogController.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "util/Util.h"

#include <exception>

namespace wb {

RunStatic<float> ScreenController::lastInterstitialDisplayTimeInSeconds(0);
RunStatic<float> ScreenController::lastInterstitialLoadRequestTimeInSeconds(0);

namespace {

// The coordinator guards its own SDK calls; this keeps a failure of the coordinator itself from
// taking the screen down with it.
template <class F> void Safely(const char* where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError("ScreenController::", where, " ", e.what());
    } catch (...) {
        // Catches what is thrown without deriving from std::exception; there is no message to log
        // then.
        Debug::LogError("ScreenController::", where, " failed");
    }
}

const char* YesNo(bool b) {
    return b ? "true" : "false";
}

} // namespace

void ScreenController::Describe(ClassInfo<ScreenController>& c) {
    WB_FIELD(c, musicAudioClip);
    WB_FIELD(c, promoURL);
    WB_STATE(c, bottomPosition);
    WB_STATE(c, topPosition);
    WB_STATE(c, isPaused);
    WB_STATE(c, mOriginalTimeScale);
    WB_OPERATION(c, SetupAds);
    // ShowInterstitial is overloaded, so the cast picks the version with the bool for calls by
    // name.
    c.Operation("ShowInterstitial",
                static_cast<void (ScreenController::*)(bool)>(&ScreenController::ShowInterstitial));
    WB_OPERATION(c, ShowBannerAd);
    WB_OPERATION(c, HideBannerAd);
    WB_OPERATION(c, InitializeAds);
    WB_OPERATION(c, OnGDPRChanged);
    WB_OPERATION(c, OnGDPRButtonClicked);
    WB_OPERATION(c, DisposeInterstitial);
    WB_OPERATION(c, ShowRewardAd);
    WB_OPERATION(c, OnSoundVolumeChanged);
    WB_OPERATION(c, OnMusicVolumeChanged);
    WB_OPERATION(c, GetSoundVolumesFromPreference);
    WB_OPERATION(c, Pause);
}

// --- Lifecycle ----------------------------------------------------------------------------------------

void ScreenController::Awake() {
    SectionController::Awake();
    Camera* camera = Camera::main();
    // The fit comes before the anchors because they are computed through this camera and would
    // otherwise describe its view before the fit.
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    UpdateSafeAreaAnchors();
}

void ScreenController::UpdateSafeAreaAnchors() {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    const Rect safe = Screen::safeArea();
    bottomPosition = camera->ScreenToWorldPoint(Vec3(0, safe.y, 0));
    // Screen y grows upwards, so the top is the safe area's bottom plus its height: y 40 and
    // height 1000 give 1040.
    topPosition = camera->ScreenToWorldPoint(Vec3(safe.x, safe.y + safe.height, 0));
}

void ScreenController::Start() {
    // The field is 0 until this line has run, so Pause(false) before Start would leave the clock
    // stopped.
    mOriginalTimeScale = Time::timeScale();
    if (MusicManager* music = MusicManager::GetInstance()) {
        Debug::Log("screenController.musicAudioClip=", musicAudioClip ? musicAudioClip->Name() : "null");
        // A clip that is already playing is left alone, so going to a screen with the same music
        // doesn't restart the track.
        if (musicAudioClip && music->GetPlayingAudioClip() != musicAudioClip) {
            music->SwapMusic(musicAudioClip);
            // The swap starts the track; the player's switch decides whether it sounds.
            music->TurnOn(MusicManager::mIsOn, false);
        }
    }
    if (!GDPRDialogController::CheckIfPlayerHasMadeChoice()) {
        GDPRDialogController::CreateInstance(false);
    } else {
        SetupAds();
        ShowBannerAd(false);
    }
    // The base step comes last because it runs initialAction, which then finds the clock speed
    // recorded and the music chosen.
    SectionController::Start();
}

void ScreenController::OnApplicationQuit() {
    Preferences::Save();
    Debug::Log("OnApplicationQuit");
}

// --- Advertising --------------------------------------------------------------------------------------

ScreenController* ScreenController::OfScene() {
    GameObject* holder = GameObject::Find("ScreenController");
    return holder != nullptr ? holder->GetComponent<ScreenController>() : nullptr;
}

void ScreenController::SetupAds() {
    const float now = Time::realtimeSinceStartup();
    Debug::Log("deltaSecondsSinceLastInterstitialLoadRequest=",
               now - lastInterstitialLoadRequestTimeInSeconds);
    // The time is stored only for the next log line; it holds back no request.
    lastInterstitialLoadRequestTimeInSeconds = now;
    Safely("SetupAds", [] { AdMobController::CreateFullscreen(); });
}

void ScreenController::ShowInterstitial() {
    ShowInterstitial(false);
}

void ScreenController::ShowInterstitial(bool shouldIgnoreLastDisplayTime) {
    // Two clocks are used: game time measures the gap between two ads, real time the wait after
    // launch.
    const float now = Time::time();
    const float sinceStart = Time::realtimeSinceStartup();
    Debug::Log("ScreenController::ShowInterstitial now=", now, " realtimeSinceStartup=", sinceStart,
               " lastInterstitialDisplayTimeInSeconds=", lastInterstitialDisplayTimeInSeconds.get(),
               " shouldIgnoreLastDisplayTime=", YesNo(shouldIgnoreLastDisplayTime));
    if (!shouldIgnoreLastDisplayTime) {
        if (sinceStart < INTERSTITIAL_WAIT)
            return;
        // 0 stands for "not shown yet" and skips the gap check. With an ad shown at game time 300,
        // a call at 500 is refused (200 < 240) and one at 540 goes through.
        if (lastInterstitialDisplayTimeInSeconds != 0 &&
            now - lastInterstitialDisplayTimeInSeconds < INTERSTITIAL_WAIT)
            return;
    }
    Safely("ShowInterstitial", [now] {
        if (!AdMobController::IsFullscreenLoaded())
            return;
        AdMobController::ShowFullscreen();
        // The gap starts only once ShowFullscreen has returned. If no ad is loaded or the call
        // throws, the old time stays and the next request isn't held back.
        lastInterstitialDisplayTimeInSeconds = now;
    });
}

void ScreenController::ShowBannerAd(bool /*shouldBeOnTop*/) {
    Safely("ShowBannerAd", [] { AdMobController::ShowBannerAd(); });
}

void ScreenController::HideBannerAd() {
    Safely("HideBannerAd", [] {
        AdMobController::HideBannerAd();
        AmazonAdController::HideBannerAd();
    });
    Debug::Log("ScreenController::HideBannerAd");
}

void ScreenController::InitializeAds() {
    SetupAds();
    ShowBannerAd(false);
}

void ScreenController::OnGDPRChanged() {
    Debug::Log("ScreenController::OnGDPRChanged");
    SetupAds();
    ShowBannerAd(false);
}

void ScreenController::OnGDPRButtonClicked() {
    // The banner goes away before the dialog opens; OnGDPRChanged asks for it again after the
    // player's choice.
    HideBannerAd();
    GDPRDialogController::CreateInstance(true);
}

void ScreenController::DisposeInterstitial() {
    Safely("DisposeInterstitial", [] { AdMobController::DisposeBannerAd(); });
}

bool ScreenController::IsRewardAdAvailable() {
    return AdMobController::IsRewardReady();
}

void ScreenController::ShowRewardAd() {
    AdMobController::ShowRewardVideo();
}

// --- Volume -------------------------------------------------------------------------------------------

void ScreenController::OnSoundVolumeChanged(float value) {
    // The slider's 0 to 100 becomes 0 to 1, so 75 is applied and stored as 0.75.
    const float volume = value / 100.0f;
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->SetGlobalVolume(volume);
    Preferences::SetFloat("soundVolume", volume);
    Debug::Log("ScreenController::OnSoundVolumeChanged globalSoundVolume=", volume);
}

void ScreenController::OnMusicVolumeChanged(float value) {
    const float volume = value / 100.0f;
    // The value is stored whether or not there is a music manager, so the choice isn't lost
    // without one.
    Preferences::SetFloat("musicVolume", volume);
    Debug::Log("ScreenController::OnSoundVolumeChanged globalMusicVolume=", volume);
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetGlobalVolume(volume);
}

void ScreenController::GetSoundVolumesFromPreference() {
    // With nothing stored the music gets 1.0, the same as a slider at 100.
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetGlobalVolume(Preferences::GetFloat("musicVolume", 1.0f));
}

// --- Pause --------------------------------------------------------------------------------------------

void ScreenController::Pause(bool shouldPause) {
    Debug::Log("ScreenController shouldPause=", YesNo(shouldPause));
    isPaused = shouldPause;
    // At time scale 0 whatever waits on game time stands still: a QvAnimatedButton's click comes
    // only after unpausing, while a RubberButton's bounce runs on and clicks. The gap between
    // interstitials doesn't shrink during a pause either.
    Time::SetTimeScale(shouldPause ? 0.0f : mOriginalTimeScale);
}

} // namespace wb
