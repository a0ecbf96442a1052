#pragma once

#include "engine/RunStatic.h"
#include "screens/RubberButton.h"

#include <string>

namespace wb {

class ParticleSystem;

// The button of one challenge world, named by its number ("1", "2" ...). At start it shows the
// world's progress from the progress store: the number, the best score, the stars and the lock.
//
// A tap on an unlocked world chooses it: LevelManager::levelNo, the list's position stored for the
// next visit, and "Level" + n through the loading relay. A tap on a locked world buys it with
// carrots when the world before it is beaten and the balance covers the price (the lock opens and
// the world starts); otherwise the can't-play dialog says why. The sixth tap on a button in one visit
// opens its world whatever the lock, and marks every lower world unlocked and beaten.
//
// Children it looks for, each optional: "Text" (the number), "ScoreText" (the best score),
// "Stars" (hidden while locked) with "EndLevelStar1" to "3" (one shown, for the star count),
// "LockIcon" (shown while locked, with an animator whose bool "locked" going false plays the opening,
// and a "PriceText" for the price), "Highlighter" (fades in and out with keyboard navigation),
// "DownState", and a particle effect played (with its audio source, if any) when the world is bought.
//
// It passes its touches to the list of its nearest ancestor with a touch surface, unless the scene
// names another. The screen's HandleButtonClick never hears of a world button.
class WorldButton : public RubberButton {
    WB_COMPONENT(WorldButton, RubberButton)
public:
    static void Describe(ClassInfo<WorldButton>& c);

    static constexpr float DONE_ZOOM_DELAY = 0.15f; // from the tap to its effect
    static constexpr float LAUNCH_DELAY = 0.05f;    // from the effect to the scene change
    // From a purchase to the scene change: the lock's opening (0.6 s) and the sparkle play out first.
    static constexpr float UNLOCK_LAUNCH_DELAY = 1.0f;
    static constexpr float HIGHLIGHT_SECONDS = 1.0f; // the highlighter's fade
    static constexpr int FREE_TAP = 6;               // the tap that opens any world

    // Messages of the can't-play dialog.
    static constexpr const char* FINISH_PREVIOUS_MESSAGE =
        "You must finish the\nprevious level before\nyou can unlock this.";
    static std::string PriceMessage(int price);

    // The dialog that explains a locked world; the world screen hands it over at its start.
    static RunStatic<Ref<GameObject>> cantPlayLevelDialog;

    // --- State --------------------------------------------------------------------------------------
    int levelNo = 0; // the object's name as a number; 0 when it is not one
    float highlighterAlpha = 0;
    bool isLocked = false; // computed at start; cleared when the world is bought
    int clickCount = 0;    // completed taps in this visit of the scene
    Ref<ParticleSystem> unlockingSequenceParticleSystem;

    // --- Taps and keys ------------------------------------------------------------------------------
    void OnMouseDown() override;
    // Shows the down state and the highlighter; the tap's effect follows DONE_ZOOM_DELAY later.
    void ZoomIn() override;
    void ZoomOut() override {}
    // The tap's effect: choose, buy or explain.
    void DoneZoomOut() override;
    void PlayUnlockSequence();
    // Loads "Level" + levelNo through the loading relay.
    void LaunchLevel();
    // A world of the scene has been chosen and its level is about to start: the list is on its way
    // out and takes nothing more.
    static bool IsAnyWorldLaunching();

    // --- Keyboard highlight (fades) -----------------------------------------------------------------
    void Highlight() override;
    void Unhighlight() override;
    void HighlightTweenOnUpdateCallBack(float newValue);

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;

private:
    void ShowProgress();
    void FadeHighlighter(float to);
    void Choose();
    void ShowCantPlay(const std::string& message);
    void SetChildActive(const std::string& path, bool active);
    void SetChildText(const std::string& path, const std::string& text);
};

} // namespace wb
