/*
 * Hands the registry the component types behind the hint row, the end panel, the look and sound
 * options and the round layout. The first six are also registered by RegisterScrambleComponents;
 * of the two lists, TRVEndPanel, TRVLookOptions and TRVRoundLayout are in this one alone.
 */
#include "scramble/ArcadeOptionsRegistry.h"

#include "engine/ClassInfo.h"
#include "scramble/TRVEndPanel.h"
#include "scramble/TRVFontSelectionToggle.h"
#include "scramble/TRVGlobalMusic.h"
#include "scramble/TRVHintController.h"
#include "scramble/TRVLookOptions.h"
#include "scramble/TRVPlaySound.h"
#include "scramble/TRVRoundLayout.h"
#include "scramble/TRVTileSelectionToggle.h"
#include "scramble/TRVToggleSound.h"

namespace wb {

void RegisterArcadeOptionsComponents(TypeRegistry& registry) {
    registry.Register<Tarvolin::TRVHintController>();
    registry.Register<Tarvolin::TRVTileSelectionToggle>();
    registry.Register<Tarvolin::TRVFontSelectionToggle>();
    registry.Register<Tarvolin::TRVToggleSound>();
    registry.Register<Tarvolin::TRVPlaySound>();
    registry.Register<Tarvolin::TRVGlobalMusic>();
    registry.Register<Tarvolin::TRVEndPanel>();
    registry.Register<Tarvolin::TRVLookOptions>();
    registry.Register<Tarvolin::TRVRoundLayout>();
}

} // namespace wb
