#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace wb {

class RectTransform;

// Base of the components that place their object's children. The layout owns the children it places:
// their anchors, positions (and sizes where the group says so) are rewritten at every layout. Only
// active direct children with a RectTransform take part, in sibling order.
class LayoutGroup : public Component {
    WB_COMPONENT(LayoutGroup, Component)
public:
    static void Describe(ClassInfo<LayoutGroup>& c);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft; // where the children sit when they do not fill
    // Grows or shrinks the group's own height to its content (a list inside a scrolling panel).
    bool fitHeightToContent = false;

    // --- Layout ------------------------------------------------------------------------------------
    // Places the children; parentRect is the rectangle of the group object's parent.
    virtual void Arrange(const Rect& parentRect) = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's rectangle at (x, y) from the group's top-left corner (y down), w × h in size.
    static void Place(RectTransform& child, float x, float y, float w, float h);
    // Sets the group's own height so it holds content of that height; returns its new rectangle.
    Rect FitHeight(const Rect& parentRect, float contentHeight);
};

} // namespace wb
