#pragma once

#include "engine/Component.h"

namespace wb {

// Clips its object's UI children to the object's rectangle: what lies outside is not drawn and cannot
// be pressed, and a child wholly outside costs no drawing at all. Masks inside masks clip to the
// overlap of both. The object's own graphics are not clipped by it.
class RectMask : public Component {
    WB_COMPONENT(RectMask, Component)
public:
    // The clipped area is laid out again when a mask comes or goes.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wb
