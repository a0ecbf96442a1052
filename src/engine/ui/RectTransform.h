#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

// The rectangle of a UI object, laid out against its parent's rectangle. The anchors are fractions of
// the parent's rectangle (min = max pins a point, min < max stretches with the parent); the pivot is
// the point of this rectangle the anchored position places and the object scales and turns about.
// All sizes and positions are canvas units: pixels at the canvas's reference resolution.
//
// The layout writes the pivot's place into the object's Transform (local position, relative to the
// parent's pivot) so world positions of UI objects are screen pixels (origin bottom left), and moving
// the Transform (a tween, code) moves the anchored position with it.
class RectTransform : public Component {
    WB_COMPONENT(RectTransform, Component)
public:
    static void Describe(ClassInfo<RectTransform>& c);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100}; // the size minus the anchors' span of the parent

    // The rectangle in its own space (x, y = lower-left corner relative to the pivot).
    Rect rect() const;
    // The rectangle on the screen in pixels, origin bottom left (the box around it when turned).
    Rect GetScreenRect() const;
    // Corners on the screen in pixels, origin bottom left: lower left, upper left, upper right,
    // lower right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Whether a screen point (pixels, origin bottom left) falls inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rectangle's own space; false when the object's scale is degenerate.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;

    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size); // 0 left, 1 right, 2 top, 3 bottom

    // --- Layout ------------------------------------------------------------------------------------
    // The rectangle for the given parent rectangle (in the parent's own space).
    Rect RectIn(const Rect& parentRect) const;
    Vec2 SizeIn(const Rect& parentRect) const;
    // Lays the object out in the parent rectangle: takes up a Transform move since the last layout,
    // writes the pivot's place to the Transform, returns the object's own rectangle.
    Rect Apply(const Rect& parentRect);
    // Brings this object and its UI ancestors up to date, for reads between layout passes.
    void Refresh() const;
    // The rectangle of an object's parent as its UI children see it.
    static Rect ParentRectOf(const GameObject* object);

private:
    bool synced_ = false;
    Vec2 lastLocal_;
};

} // namespace wb
