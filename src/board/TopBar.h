#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace wb {

class TextMesh;

// The game screen's score and time bar in the world, kept along the top of the GUI camera's view:
// the score at the right edge, the options button and the distance bar at the left edge (further in
// on a TV), the keypad at the bottom-right corner. Laid out at start and whenever the screen size
// changes; the game screen waits for its start through the event bus.
//
// Its object holds the children "ScoreStat" (with a box collider and the text "ScoreStatText"),
// "OptionsButton" and "DistanceBar".
class TopBar : public Component {
    WB_COMPONENT(TopBar, Component)
public:
    static void Describe(ClassInfo<TopBar>& c);

    static constexpr float TV_INSET = 1.5f;       // world units further in from the left edge on a TV
    static constexpr float PULSE_SECONDS = 0.75f; // how long a new score pulses
    static constexpr float PULSE_SCALE = 1.05f;

    Ref<GameObject> topBar; // "TopBar" when not set: the object that moves
    Ref<GameObject> keypad; // "KeypadButtons" when not set
    // World units the bar sits below the top of the view (its centre, beyond the 0.8 of its half
    // height it always drops).
    float verticalOffset = 0;
    Vec3 centerTopPosition;
    Ref<TextMesh> scoreTextMesh; // "ScoreStat/ScoreStatText" when not set
    Ref<TextMesh> timeTextMesh;
    Vec3 scoreScale{1, 1, 1}; // the score text's resting scale

    // At least three digits: 7 reads "007". A change pulses the score.
    void SetScore(int score);
    // "mm:ss".
    void SetTime(float seconds);
    void AdjustPosition();
    // Ends a score's pulse: back to white and its resting size.
    void StopPulse();

    void Start() override;
    void Update() override;

private:
    float lastScreenWidth_ = 0, lastScreenHeight_ = 0;
};

} // namespace wb
