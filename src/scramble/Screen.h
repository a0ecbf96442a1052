#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace wb {
class RectTransform;
}

namespace wb::Tarvolin {

// One panel of the arcade's screen canvas: the arcade screen manager finds it by its id, slides its
// rectangle in and out, and moves and shows the world objects that belong to it (the tile row of the
// board) along with it.
class Screen : public Component {
    WB_COMPONENT(Screen, Component)
public:
    static void Describe(ClassInfo<Screen>& c);

    std::string id;
    Ref<RectTransform> screenRect; // the panel's rectangle; its own when not set
    std::vector<Ref<GameObject>> worldObjects;

    // Whether the panel is showing: its rectangle's object is active.
    bool IsActive() const;

    void Awake() override;
};

} // namespace wb::Tarvolin
