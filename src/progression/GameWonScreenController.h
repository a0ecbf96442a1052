#pragma once

#include "screens/ScreenController.h"

#include <memory>

namespace wb {

class AudioClip;
class StarDisplayController;

// The screen of "GameWonScene", reached by continuing past the last world: a celebration with its two
// fanfares, and, when the scene has a star display, three stars whose captions sum up the player's
// worlds, stars and score. Buttons: "BackButton" to the title, "QuitButton" leaves the game,
// "TwitterIcon", "FacebookIcon" and "MoreGamesButton" open the studio's pages. It takes no keys of
// its own beyond the buttons' navigation.
class GameWonScreenController : public ScreenController {
    WB_COMPONENT(GameWonScreenController, ScreenController)
public:
    static void Describe(ClassInfo<GameWonScreenController>& c);

    std::shared_ptr<AudioClip> winGameSound, winGameSound2;
    Ref<StarDisplayController> starDisplay;

    // The captions of the three stars, from the progress store.
    static std::vector<std::string> SummaryCaptions();

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
};

} // namespace wb
