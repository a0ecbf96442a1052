/*
 * Gives derived layout groups their shared steps: collecting the children that take part, pinning
 * each from the top-left corner, and fitting the group's height.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace wb {

void LayoutGroup::Describe(ClassInfo<LayoutGroup>& c) {
    WB_FIELD(c, padding);
    WB_FIELD(c, childAlignment);
    WB_FIELD(c, fitHeightToContent);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject()->children()) {
        if (!child->activeSelf() || child->isPendingDestroy())
            continue;
        if (auto* rt = child->GetComponent<RectTransform>())
            out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) {
    // Anchored at the group's top-left corner, so the position is independent of the group's size.
    child.anchorMin = child.anchorMax = Vec2(0, 1);
    child.sizeDelta = Vec2(w, h);
    // The layout's y grows downwards while anchored positions grow upwards, hence the minus. A 100
    // × 40 child with a centred pivot placed at (10, 20) gets (60, -40).
    child.anchoredPosition = Vec2(x + child.pivot.x * w, -(y + (1 - child.pivot.y) * h));
}

Rect LayoutGroup::FitHeight(const Rect& parentRect, float contentHeight) {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr)
        return Rect();
    // Undoes the anchors' share that SizeIn adds: content 200 with padding 20 under a 300-high
    // stretched parent gives -80, so the height comes out as 220.
    rt->sizeDelta.y =
        contentHeight + padding.vertical() - parentRect.height * (rt->anchorMax.y - rt->anchorMin.y);
    return rt->RectIn(parentRect);
}

} // namespace wb
