/*
 * Runs a title screen whose buttons lead to three scenes, a rewarded video and the privacy choice.
 * Scenes are reached through the loading relay. A video is requested early, so that one may be
 * ready when "VideoButton" is clicked.
 */
#include "screens/PlaceholderTitleController.h"

#include "ads/AdMobController.h"
#include "consent/GDPRDialogController.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"

namespace wb {

void PlaceholderTitleController::Describe(ClassInfo<PlaceholderTitleController>& c) {
    // Replaces the base's answer to the consent broadcast with one that also asks for a video.
    WB_OPERATION(c, OnGDPRChanged);
}

void PlaceholderTitleController::Start() {
    ScreenController::Start();
    ActivateButtonController();
    // If the player has not chosen yet, the request waits for OnGDPRChanged.
    if (GDPRDialogController::playerHasMadeChoice)
        AdMobController::RequestRewardBasedVideo();
}

void PlaceholderTitleController::OnGDPRChanged() {
    ScreenController::OnGDPRChanged();
    AdMobController::RequestRewardBasedVideo();
}

void PlaceholderTitleController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    const std::string& name = button->name();
    Debug::Log("PlaceholderTitleController::HandleButtonClick ", name);
    // Maps a button name to its scene; null means the button leads to no scene, and the later
    // branches look at the name.
    const char* destination = name == "ArcadeButton"    ? ARCADE_SCENE
                              : name == "PuzzlesButton" ? PUZZLES_SCENE
                              : name == "DemoButton"    ? DEMO_SCENE
                                                        : nullptr;
    if (destination != nullptr) {
        // The relay reads this name when it loads the next scene, so it is set first.
        LoadingScreenController::nextSceneName = destination;
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    } else if (name == "VideoButton") {
        if (IsRewardAdAvailable())
            ShowRewardAd();
        else
            Debug::Log("PlaceholderTitleController: no video is ready yet");
    } else if (name == "PrivacyButton") {
        OnGDPRButtonClicked();
    }
}

} // namespace wb
