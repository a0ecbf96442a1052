#include "scramble/TRVTileSettings.h"

#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"

namespace wb::Tarvolin {

void TRVTileSettings::Describe(ClassInfo<TRVTileSettings>& c) {
    c.Field("sprite", &TRVTileSettings::sprite);
    c.Field("normalColor", &TRVTileSettings::normalColor);
    c.Field("selectedColor", &TRVTileSettings::selectedColor);
    c.Field("normalTextColor", &TRVTileSettings::normalTextColor);
    c.Field("selectedTextColor", &TRVTileSettings::selectedTextColor);
    c.Field("selectedSound", &TRVTileSettings::selectedSound);
    c.Field("swapSound", &TRVTileSettings::swapSound);
    c.Field("releaseSound", &TRVTileSettings::releaseSound);
}

} // namespace wb::Tarvolin
