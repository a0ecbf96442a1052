#pragma once

#include "engine/Math.h"
#include "engine/ui/RectMask.h"

namespace wb {

class RectTransform;

// A scrolling list of the UI toolkit. The object's own rectangle is the window onto the list;
// `content`, a direct child, is what moves behind it. Everything inside is clipped to the window (it
// is a RectMask), so entries scrolled out of view are neither drawn nor pressed.
//
// The player scrolls it
// - by dragging: a press in the window that moves more than `dragThreshold` along a scrolling axis
//   becomes a drag of the list, and the control it started on is let go without a click;
// - by flicking: let go while moving, the list glides on and slows down (`inertia`);
// - with the mouse wheel over the window, `scrollSensitivity` canvas units a notch;
// - with the keyboard, a pad or a remote: a control inside the list that becomes the event system's
//   selection glides into view, and arrows reach entries out of view from within the list.
// Pulled past an end while dragging, the list stretches and springs back when let go (`elastic`);
// otherwise it stops at the ends.
//
// A vertical list in scene data:
//   "List"   RectTransform; Image (a clear one will do: presses between the entries land on the
//            list); ScrollRect {"content": "List/Items"}
//     "Items"  RectTransform along the top edge (anchorMin [0, 1], anchorMax [1, 1], pivot [0.5, 1]);
//              VerticalLayoutGroup {"fitHeightToContent": true}
//       the entries
// The content keeps its own size (a layout group may fit it to the entries). Content smaller than the
// window rests at the window's top and left edges.
//
// Positions are canvas units scrolled from that resting place: x to the right, y downwards.
class ScrollRect : public RectMask {
    WB_COMPONENT(ScrollRect, RectMask)
public:
    static void Describe(ClassInfo<ScrollRect>& c);

    Ref<RectTransform> content; // a direct child of this object
    bool vertical = true;
    bool horizontal = false;
    bool elastic = true;             // stretch past the ends while dragged, then spring back
    float elasticity = 0.1f;         // seconds the spring back takes
    bool inertia = true;             // glide on after a flick
    float decelerationRate = 0.135f; // the share of its speed a glide keeps after one second
    float scrollSensitivity = 60;    // canvas units per wheel notch
    float dragThreshold = 12;        // canvas units a press moves before it drags the list
    float focusPadding = 8;          // room kept around a selected control brought into view

    // --- Position (game code) ----------------------------------------------------------------------
    // How far the list is scrolled; outside 0 .. maxScrollPosition() only while stretched.
    Vec2 scrollPosition() const;
    // The farthest the list scrolls: the content's size beyond the window's, never negative.
    Vec2 maxScrollPosition() const;
    // Jumps to a position (kept within the ends) and stops any motion.
    void SetScrollPosition(Vec2 position);
    // Brings a control or any object inside the content fully into the window, by the shortest move
    // (its top when it is taller than the window); gliding there, or at once.
    void ScrollIntoView(const RectTransform& item, bool glide = true);
    void StopMovement();
    // Dragged, gliding, or springing back.
    bool IsMoving() const;
    // Canvas units per second the list moves at, in scroll positions.
    Vec2 velocity() const { return velocity_; }

    // The innermost live scrolling list the object is in (the object itself counts), or none.
    static ScrollRect* Enclosing(const GameObject& object);

    // --- Called by the UI system -------------------------------------------------------------------
    // Pointer positions are screen pixels, origin bottom left.
    // Whether a press that started at `from` and is now at `to` has moved far enough along a scrolling
    // axis to become a drag of this list.
    bool WantsDrag(Vec2 from, Vec2 to) const;
    void BeginDrag(Vec2 pressedAt);
    void Drag(Vec2 pointer);
    void EndDrag();
    // A mouse wheel turn over the list, in notches (y > 0 scrolls towards the start).
    void Scroll(Vec2 notches);

    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Geometry {
        Rect window;  // this object's rectangle, in its own space
        Rect content; // the content's rectangle, in this object's space
    };
    // With `refresh`, lays the list out first so code that just changed it reads it right; the
    // per-frame motion works on the last layout.
    bool Measure(Geometry& g, bool refresh) const;
    static Vec2 PositionIn(const Geometry& g);
    static Vec2 MaxIn(const Geometry& g);
    // How far a position lies past the ends, per axis (negative before the start).
    static Vec2 Overshoot(const Geometry& g, Vec2 position);
    void MoveContent(const Geometry& g, Vec2 position);
    Vec2 Clamped(const Geometry& g, Vec2 position) const;
    void GlideTo(Vec2 target);
    void FollowSelection();

    bool dragging_ = false;
    Vec2 dragStartLocal_;
    Vec2 dragStartPosition_;
    Vec2 lastPosition_;
    Vec2 velocity_;
    bool gliding_ = false; // towards a selected control or after a wheel turn
    Vec2 glideTarget_;
    Vec2 glideVelocity_;
    Ref<GameObject> lastSelected_;
};

} // namespace wb
