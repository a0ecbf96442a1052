#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <string>

namespace wb {

class Camera;

// Helpers many screens share: whether the player uses touch or keys, leaving the game, telling a TV
// box from a phone, fitting a camera to the game's aspect ratio, finding a named descendant, and the
// number and time texts of the labels.
//
// Placed in a scene, the component also clears the touch flag as soon as the player navigates with
// the arrows or a pad, so key navigation wakes up again.
class Util : public Component {
    WB_COMPONENT(Util, Component)
public:
    static void Describe(ClassInfo<Util>& c);

    // The model text of Amazon's TV boxes.
    static constexpr const char* TV_MODEL_MARK = "AFTB";

    // True once a framework button has been clicked by pointer; false again once navigation keys are
    // used. Keyboard navigation stays quiet while it is set.
    static RunStatic<bool> isTouchDetected;

    static void SetTouchDetected(bool hasTouchBeenDetected);
    static bool IsTouchDetected();

    // The exit buttons' way out. A phone would send the game to the background and keep it running;
    // on the desktop there is no background, so the preferences are saved and the window closes.
    static void CustomApplicationQuit();

    // A TV set-top box: the device model text contains TV_MODEL_MARK.
    static bool isTV();

    // Sets the camera's viewport for the target aspect width : height (the main camera when none is
    // given). On a screen narrower than the target the viewport is set in pixel counts and so reaches
    // far beyond the screen; it is stored exactly so and the renderer draws it clamped to the screen.
    // A degenerate screen or target (a minimised window) leaves the viewport as it was.
    static void FitAspectRatio(float width, float height, Camera* camera = nullptr);

    // The descendant at `name` taken as a path below `go`; else the first active object named `name`,
    // depth first from `go` itself; else null.
    static GameObject* FindInChildren(GameObject* go, const std::string& name);
    // The first object of that name in the loaded scenes, depth first from their roots, active or not
    // (for the parts a screen keeps hidden until it needs them).
    static GameObject* FindInLoadedScenes(const std::string& name);

    // "mm:ss" below an hour, "hh:mm:ss" from an hour on, of the whole seconds. Negative and
    // non-finite times read as 0.
    static std::string GetTimeTextFromSeconds(float timeInSeconds);

    // A count as the world buttons show it: "9,999", "12.3 K", "100 K", "1 M" (the suffix only
    // when asked for).
    static std::string FormatNumber(long long num, bool includeSuffix);

    // --- Engine ----------------------------------------------------------------------------------
    void Update() override;
};

} // namespace wb
