/*
 * Passes the one registry it is given through the ten folder registries in turn, keeping nothing
 * itself. The list is written out by hand, so a new folder needs both its include and its call
 * here before its classes are registered along with the rest.
 */
#include "game/GameRegistry.h"

#include "ads/AdsRegistry.h"
#include "audio/AudioRegistry.h"
#include "board/BoardRegistry.h"
#include "consent/ConsentRegistry.h"
#include "platform/PlatformRegistry.h"
#include "progression/ProgressionRegistry.h"
#include "scramble/ScrambleRegistry.h"
#include "screens/ScreensRegistry.h"
#include "services/ServicesRegistry.h"
#include "util/UtilRegistry.h"

namespace wb {

// One line per folder: each folder's registry names its own classes.
void RegisterGameComponents(TypeRegistry& registry) {
    RegisterPlatformComponents(registry);
    RegisterAudioGameComponents(registry);
    RegisterScreenComponents(registry);
    RegisterUtilComponents(registry);
    RegisterServicesComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterScrambleComponents(registry);
    RegisterAdsComponents(registry);
    RegisterConsentComponents(registry);
    RegisterBoardComponents(registry);
}

} // namespace wb
