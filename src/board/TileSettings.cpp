/*
 * Registers the skin's picture and its four tints with the class description, and holds no other
 * logic.
 */
#include "board/TileSettings.h"

#include "engine/ClassInfo.h"
#include "engine/Sprite.h"

namespace wb {

void TileSettings::Describe(ClassInfo<TileSettings>& c) {
    WB_FIELD(c, sprite);
    WB_FIELD(c, normalColor);
    WB_FIELD(c, selectedColor);
    WB_FIELD(c, normalTextColor);
    WB_FIELD(c, selectedTextColor);
}

} // namespace wb
