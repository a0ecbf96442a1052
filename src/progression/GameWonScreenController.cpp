/*
 * Runs the winning screen: on start it plays both fanfares, fits the camera and hands the summary
 * captions to the star display, and afterwards it routes button clicks by object name. The summary
 * is read from LevelManager's stored progress at that moment and is not kept here.
 */
#include "progression/GameWonScreenController.h"

#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "progression/LevelManager.h"
#include "progression/StarDisplayController.h"
#include "screens/GenericButton.h"
#include "util/Util.h"

#include <algorithm>

namespace wb {

void GameWonScreenController::Describe(ClassInfo<GameWonScreenController>& c) {
    WB_FIELD(c, winGameSound);
    WB_FIELD(c, winGameSound2);
    WB_FIELD(c, starDisplay);
}

// Walks levels 1 to numberOfLevels and adds up what is stored for each. With 10 levels, 7 beaten
// and 18 stars, the first two captions read "7 of 10 worlds beaten" and "18 of 30 stars".
std::vector<std::string> GameWonScreenController::SummaryCaptions() {
    const int levels = LevelManager::numberOfLevels;
    int beaten = 0, stars = 0;
    for (int n = 1; n <= levels; ++n) {
        beaten += LevelManager::IsBeaten(n) ? 1 : 0;
        // A damaged count is no more than the three a world gives.
        stars += std::min(LevelManager::GetNumberOfStars(n), StarDisplayController::MAX_STARS);
    }
    return {std::to_string(beaten) + " of " + std::to_string(levels) + " worlds beaten",
            std::to_string(stars) + " of " + std::to_string(levels * 3) + " stars",
            "Total score " + Util::FormatNumber(LevelManager::GetTotalScore(), false)};
}

void GameWonScreenController::Start() {
    ScreenController::Start();
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) {
        sound->Play(winGameSound);
        sound->Play(winGameSound2);
    }
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, Camera::main());
    // All three stars are shown whatever the player earned; the real figures are in the captions.
    // A scene without a display skips the summary.
    if (StarDisplayController* stars = starDisplay.get())
        stars->ShowStars(StarDisplayController::MAX_STARS, SummaryCaptions());
}

void GameWonScreenController::HandleButtonClick(GenericButton* button) {
    // A null button matches none of the names below, so the click is logged and nothing else
    // happens.
    const std::string name = button != nullptr ? button->name() : "";
    Debug::Log("GameWonScreenController::HandleButtonClick ", name);
    SoundFxManager* sound = SoundFxManager::GetInstance();
    if (name == "QuitButton") {
        Util::CustomApplicationQuit();
    } else if (name == "BackButton") {
        SceneManager::LoadScene("TitleScene");
    } else if (name == "TwitterIcon" || name == "FacebookIcon" || name == "MoreGamesButton") {
        // The click sound is played here for the two icons only.
        if (sound != nullptr && name != "MoreGamesButton")
            sound->PlayClickSound();
        const GameSettings& links = GameSettings::Get();
        // The last choice can only be "MoreGamesButton", because the enclosing test lets in just
        // these three names.
        UrlOpener::OpenURL(name == "TwitterIcon"    ? links.twitterUrl
                           : name == "FacebookIcon" ? links.facebookUrl
                                                    : links.appsPageUrl);
    }
}

} // namespace wb
