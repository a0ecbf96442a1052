#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace wb {

struct Sprite;

// One skin of the board's letter tile: its picture and the tints of picture and letter at rest and
// selected. Each skin is a child object of the tile; the player's stored skin number picks one.
class TileSettings : public Component {
    WB_COMPONENT(TileSettings, Component)
public:
    static void Describe(ClassInfo<TileSettings>& c);

    std::shared_ptr<Sprite> sprite;
    Color normalColor = Color::White();
    Color selectedColor = Color::White();
    Color normalTextColor = Color::Black();
    Color selectedTextColor = Color::White();
};

} // namespace wb
