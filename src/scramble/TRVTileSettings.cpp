/*
 * Registers a tile style's face, colours and sounds as described fields; the style adds no
 * behaviour here and only holds data for its tile.
 */
#include "scramble/TRVTileSettings.h"

#include "engine/ClassInfo.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"

namespace wb::Tarvolin {

void TRVTileSettings::Describe(ClassInfo<TRVTileSettings>& c) {
    WB_FIELD(c, sprite);
    WB_FIELD(c, normalColor);
    WB_FIELD(c, selectedColor);
    WB_FIELD(c, normalTextColor);
    WB_FIELD(c, selectedTextColor);
    WB_FIELD(c, selectedSound);
    WB_FIELD(c, swapSound);
    WB_FIELD(c, releaseSound);
}

} // namespace wb::Tarvolin
