#pragma once

#include "engine/RunStatic.h"
#include "screens/ScreenController.h"

#include <string>

namespace wb {

// The loading relay, the only screen of "LoadingScene". A screen changes scene through it by setting
// nextSceneName and loading "LoadingScene": the relay frees what the last scene left behind on its
// 7th frame and loads the destination on its 8th, once. The destination is not cleared after use, so
// loading the relay again without setting it returns to the same scene ("GameScene" before anything
// has set it). A destination that does not load sends the player on to the title ("Game"), once. It
// plays no music, asks no consent and shows no ads.
class LoadingScreenController : public ScreenController {
    WB_COMPONENT(LoadingScreenController, ScreenController)
public:
    static void Describe(ClassInfo<LoadingScreenController>& c);

    static constexpr const char* SCENE = "LoadingScene";
    static constexpr const char* FALLBACK_SCENE = "Game"; // the title, by its alias

    static RunStatic<std::string> nextSceneName;

    int counter = 8; // frames left: the collection at 1, the load at 0, the way to the title at -1

    void Start() override;
    void Update() override;
};

} // namespace wb
