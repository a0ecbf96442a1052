#pragma once

#include "engine/RunStatic.h"
#include "screens/SectionController.h"

#include <memory>
#include <string>

namespace wb {

class AudioClip;

// The base of every screen: each scene holds one (on the object named "ScreenController", where the
// world buttons look for their handler), and the title's boards, the dialogs and the result screens
// are screens too. On top of SectionController's button dispatch, sliding and re-layout it gives
// every screen the same services:
// - when created: fits the main camera to 14:10 and pins bottomPosition / topPosition to the safe area;
// - when started: switches to the screen's music, then either opens the consent dialog (no choice
//   stored yet: no ads are requested) or loads an interstitial and shows the banner;
// - paced interstitials, the banner and rewarded video through the ad coordinator (AdMobController);
// - the volume broadcasts of the options sliders; pausing the game clock; saving on quit.
//
// A screen derives from it, sets its fields in the scene, and answers its buttons in
// HandleButtonClick by the button's object name. A screen that needs its own creation or start step
// calls ScreenController::Awake() / ScreenController::Start() from it to keep these services.
class ScreenController : public SectionController {
    WB_COMPONENT(ScreenController, SectionController)
public:
    static void Describe(ClassInfo<ScreenController>& c);

    // No interstitial in the first INTERSTITIAL_WAIT seconds after launch (real time), and none
    // within INTERSTITIAL_WAIT seconds of game time of the previous one, unless the caller forces it.
    static constexpr float INTERSTITIAL_WAIT = 240;
    static constexpr float TARGET_ASPECT_WIDTH = 14, TARGET_ASPECT_HEIGHT = 10;

    // --- Set in the scene ---------------------------------------------------------------------------
    std::shared_ptr<AudioClip> musicAudioClip; // this screen's music; none keeps what plays
    std::string promoURL;                      // the link of the promotion pop-up

    // --- State --------------------------------------------------------------------------------------
    Vec3 bottomPosition; // world point of the screen's left edge at the safe area's bottom
    Vec3 topPosition;    // world point of the safe area's top-left corner
    bool isPaused = false;
    float mOriginalTimeScale = 0; // the clock speed when the screen started; restored on unpause

    // Shared by every screen for the whole run.
    static RunStatic<float> lastInterstitialDisplayTimeInSeconds;     // game time; 0 never shown
    static RunStatic<float> lastInterstitialLoadRequestTimeInSeconds; // real time, for the log

    // The scene's screen: the one on the object named "ScreenController"; null when there is none.
    static ScreenController* OfScene();

    // --- Advertising (coordinator failures are caught: the screen goes on without the ad) -----------
    // Asks for an interstitial to be loaded (the coordinator paces its loads).
    void SetupAds();
    void ShowInterstitial();
    // Shows a loaded interstitial if the pacing allows, or regardless of it when forced.
    void ShowInterstitial(bool shouldIgnoreLastDisplayTime);
    // The position is not passed on: the banner is always at the bottom.
    void ShowBannerAd(bool shouldBeOnTop);
    void HideBannerAd();
    void InitializeAds();
    // The consent dialog's broadcast after the player's choice: ads are set up again.
    void OnGDPRChanged();
    // A privacy control: the consent dialog again, even with a choice stored.
    void OnGDPRButtonClicked();
    // Disposes of the coordinator's banner (the name is the one callers know).
    void DisposeInterstitial();
    bool IsRewardAdAvailable();
    void ShowRewardAd();

    // --- Volume broadcasts (0 to 100) ---------------------------------------------------------------
    void OnSoundVolumeChanged(float value);
    void OnMusicVolumeChanged(float value);
    void GetSoundVolumesFromPreference();

    // --- Pause --------------------------------------------------------------------------------------
    void Pause(bool shouldPause);
    bool IsPaused() const { return isPaused; }

    // Pins bottomPosition and topPosition to the safe area through the main camera again, for a
    // screen that lays itself out anew when the screen size changes.
    void UpdateSafeAreaAnchors();

    // --- Lifecycle ----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
};

} // namespace wb
