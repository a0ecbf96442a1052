#include "game/GameRegistry.h"

#include "ads/AdsRegistry.h"
#include "audio/AudioRegistry.h"
#include "board/BoardRegistry.h"
#include "consent/ConsentRegistry.h"
#include "engine/ClassInfo.h"
#include "platform/WordDictionaryComponent.h"
#include "progression/LManager.h"
#include "progression/LevelManager.h"
#include "progression/WordGameLevelManager.h"
#include "scramble/ArcadeOptionsRegistry.h"
#include "scramble/TRVArcadeQuickStart.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVLevelManager.h"
#include "scramble/TRVTile.h"
#include "scramble/TRVTileSettings.h"
#include "scramble/TRVWords.h"
#include "screens/ScreensRegistry.h"
#include "services/ServicesRegistry.h"
#include "util/UtilRegistry.h"

namespace wb {

void RegisterGameComponents(TypeRegistry& registry) {
    RegisterAudioGameComponents(registry);
    RegisterScreenComponents(registry);
    RegisterUtilComponents(registry);
    RegisterServicesComponents(registry);
    RegisterArcadeOptionsComponents(registry);
    RegisterAdsComponents(registry);
    RegisterConsentComponents(registry);
    RegisterBoardComponents(registry);

    registry.Register<WordDictionaryComponent>();

    registry.Register<LevelManager>();
    registry.Register<WordGameLevelManager>();
    registry.Register<LManager>();

    registry.Register<Tarvolin::TRVWords>();
    registry.Register<Tarvolin::TRVGameController>();
    registry.Register<Tarvolin::TRVTileSettings>();
    registry.Register<Tarvolin::TRVTile>();
    registry.Register<Tarvolin::TRVGameBoard>();
    registry.Register<Tarvolin::TRVLevelManager>();
    registry.Register<Tarvolin::TRVArcadeQuickStart>();
}

} // namespace wb
