#pragma once

#include "engine/ui/LayoutGroup.h"

namespace wb {

// Stacks the children top to bottom, `spacing` apart, inside the padding.
class VerticalLayoutGroup : public LayoutGroup {
    WB_COMPONENT(VerticalLayoutGroup, LayoutGroup)
public:
    static void Describe(ClassInfo<VerticalLayoutGroup>& c);

    float spacing = 0;
    bool childControlWidth = false;  // children take the full width inside the padding
    bool childControlHeight = false; // children share the height inside the padding equally

    void Arrange(const Rect& parentRect) override;
};

} // namespace wb
