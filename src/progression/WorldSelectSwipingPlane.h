#pragma once

#include "progression/SwipingPlane.h"

namespace wb {

// The world list's carousel. Paging highlights the world button of the item in view (a fade) and
// glides faster and linearly; a held direction pages on a little later than a single press. It does
// not touch the next and previous buttons.
//
// The world list also scrolls up and down (a ScrollingPlane on the same object): the touches the
// world buttons pass on reach both, so a drag across a world moves the list either way.
class WorldSelectSwipingPlane : public SwipingPlane {
    WB_COMPONENT(WorldSelectSwipingPlane, SwipingPlane)
public:
    static void Describe(ClassInfo<WorldSelectSwipingPlane>& c);

    static constexpr float GLIDE_SECONDS = 0.5f;
    static constexpr float GUARD_SECONDS = 0.4f;      // keys page again after this
    static constexpr float HELD_GUARD_SECONDS = 0.6f; // ... or this, when a held key interrupts a glide

    void focusToGameObject(GameObject* targetGameObject) override;
    void SetTweenFlagToFalse();

    void MouseDownFromButton() override;
    void MouseDragFromButton() override;
    void MouseUpFromButton() override;
};

} // namespace wb
