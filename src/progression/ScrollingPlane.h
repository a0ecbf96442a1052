#pragma once

#include "engine/Easing.h"
#include "screens/PassThroughPlane.h"

namespace wb {

class GenericButton;

// A vertical list that follows the finger: dragged, it moves with the pointer; let go, it slides on
// at the flick's speed and slows by FRICTION every frame; pulled past its top or bottom it springs
// back, closing 1/SPRING_FRAMES of the gap each frame. The world buttons on it pass their touches on
// (their container plane), so dragging across a button scrolls the list.
//
// The list's own box collider is its extent (and the surface between the buttons); the bottom bar is
// the edge its lower end must not rise above. At every layout the list returns to the position stored
// when a world was last chosen.
//
// A turn of the mouse wheel starts the same glide as a small flick.
//
// The inertia is worked out per frame, not per second: a flick glides further at a higher frame rate.
class ScrollingPlane : public PassThroughPlane {
    WB_COMPONENT(ScrollingPlane, PassThroughPlane)
public:
    static void Describe(ClassInfo<ScrollingPlane>& c);

    static constexpr float FRICTION = 0.89f;      // the share of its speed the list keeps each frame
    static constexpr float STOP_SPEED = 0.00001f; // world units a frame below which it stops
    static constexpr float SPRING_FRAMES = 20;    // out of bounds, each frame closes 1/20 of the gap
    static constexpr float RETURN_SECONDS = 0.5f; // the glide back to the stored position
    static constexpr float FOLLOW_SECONDS = 0.3f; // the glide that brings a highlighted button into view
    static constexpr float WHEEL_SPEED = 0.15f;   // world units a frame one wheel notch starts
    static constexpr const char* STORED_POSITION_KEY = "lastWorldSelectScrollYPos";

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<GameObject> bottomBar;       // the bar the list's lower edge must not rise above
    float fResistanceFactor = 0.98f; // kept with the list; the motion uses FRICTION
    float fStopThreashold = 0.01f;   // kept with the list; the motion uses STOP_SPEED

    // --- Motion -------------------------------------------------------------------------------------
    float mousePosDiff = 0; // vertical speed, world units a frame
    Vec3 v3TopPos;          // the rest position at the top: where the list was laid out
    Vec3 v3StartPos, v3LastPos;
    Vec3 v3Delta; // the flick's motion a frame
    float fStartTime = 0;
    bool bTranslating = false; // moving on its own

    // --- Screens ------------------------------------------------------------------------------------
    // Takes the current position as the top rest position and glides back to the stored one (kept
    // within the list's bounds, so a position stored by a longer list or on a taller screen cannot
    // leave this one out of view).
    virtual void AdjustPositions();
    // Glides the list so that the button (when it sits on the list) is wholly between the top rest
    // edge and the bottom bar; for keyboard navigation. Does nothing for the button it followed last.
    void FollowHighlight(const GenericButton* button);
    // The highest the list may be scrolled: its lower edge on the bottom bar, never below the top rest
    // position (a list shorter than the space between the bars stays at the top).
    float MaxScrollY() const;

    // --- Touch --------------------------------------------------------------------------------------
    Vec3 GetHitPoint() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // --- Engine -------------------------------------------------------------------------------------
    void Start() override;
    void Update() override;

private:
    Bounds ListBounds() const;
    float BottomEdge() const;
    // The speed that springs the list back towards its bounds, or none when it is within them.
    bool SpringSpeed(float& speed) const;
    void GlideToY(float y, float seconds, Ease ease);

    Ref<GameObject> followed_;
};

} // namespace wb
