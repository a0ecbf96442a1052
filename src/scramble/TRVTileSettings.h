#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace wb {
class AudioClip;
struct Sprite;
} // namespace wb

namespace wb::Tarvolin {

// One look of the letter tile: its face and colours and the sounds of moving it. Each style is a child
// object of the tile; the player's choice shows one of them.
class TRVTileSettings : public Component {
    WB_COMPONENT(TRVTileSettings, Component)
public:
    static void Describe(ClassInfo<TRVTileSettings>& c);

    std::shared_ptr<Sprite> sprite; // the tile face
    Color normalColor = Color::White();
    Color selectedColor = Color::White();
    Color normalTextColor = Color::Black();
    Color selectedTextColor = Color::White();
    std::shared_ptr<AudioClip> selectedSound; // selecting or deselecting the tile
    std::shared_ptr<AudioClip> swapSound;     // a tap-swap starting
    std::shared_ptr<AudioClip> releaseSound;  // letting go of a drag that reordered the row
};

} // namespace wb::Tarvolin
