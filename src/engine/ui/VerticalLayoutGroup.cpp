/*
 * Lays out a group's children as one column in two passes: the first settles every child's size
 * and adds up the total height, the second places them from the top down. The total has to be
 * known first because both the optional fitting to content and the vertical alignment depend on
 * it.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace wb {

void VerticalLayoutGroup::Describe(ClassInfo<VerticalLayoutGroup>& c) {
    WB_FIELD(c, spacing);
    WB_FIELD(c, childControlWidth);
    WB_FIELD(c, childControlHeight);
}

void VerticalLayoutGroup::Arrange(const Rect& parentRect) {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const std::vector<RectTransform*> kids = LayoutChildren();
    Rect own = self->RectIn(parentRect);
    const float n = static_cast<float>(kids.size());
    const float gaps = kids.empty() ? 0 : spacing * (n - 1);
    const float contentW = own.width - padding.horizontal();
    std::vector<Vec2> sizes;
    sizes.reserve(kids.size());
    float total = gaps;
    for (RectTransform* kid : kids) {
        Vec2 s = kid->SizeIn(own);
        if (childControlWidth)
            s.x = contentW;
        // The gaps come off before the split: height 120, vertical padding 20 and three children 5
        // apart leave (120 - 20 - 10) / 3 = 30 each. Too little room gives 0, not a negative
        // height.
        if (childControlHeight)
            s.y = std::max(0.0f, (own.height - padding.vertical() - gaps) / n);
        sizes.push_back(s);
        total += s.y;
    }
    if (fitHeightToContent)
        own = FitHeight(parentRect, total);
    const float contentH = own.height - padding.vertical();
    // Spare height is shared out by the alignment factor: with 40 spare and a factor of 0.5 the
    // column starts 20 below the top padding.
    float y = padding.top + (contentH - total) * AnchorY(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 s = sizes[i];
        const float x = padding.left + (contentW - s.x) * AnchorX(childAlignment);
        Place(*kids[i], x, y, s.x, s.y);
        y += s.y + spacing;
    }
}

} // namespace wb
