/*
 * Gives the registry the arcade's component types, from the words, controller, board and tiles to
 * the options, panels, popups, keyboard play and help pages. It lists ArcadeEndPanel,
 * ArcadeLookOptions and ArcadeRoundLayout, where RegisterArcadeOptionsComponents lists
 * TRVEndPanel, TRVLookOptions and TRVRoundLayout.
 */
#include "scramble/ScrambleRegistry.h"

#include "engine/ClassInfo.h"
#include "scramble/ArcadeEndPanel.h"
#include "scramble/ArcadeHelpPages.h"
#include "scramble/ArcadeKeyboardPlay.h"
#include "scramble/ArcadeLookOptions.h"
#include "scramble/ArcadeRoundLayout.h"
#include "scramble/GridHFitter.h"
#include "scramble/ScorePopupItem.h"
#include "scramble/Screen.h"
#include "scramble/TRVFontSelectionToggle.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVGlobalMusic.h"
#include "scramble/TRVHintController.h"
#include "scramble/TRVLevelManager.h"
#include "scramble/TRVLoadLevel.h"
#include "scramble/TRVPlaySound.h"
#include "scramble/TRVScreenUIManager.h"
#include "scramble/TRVSelectButton.h"
#include "scramble/TRVTile.h"
#include "scramble/TRVTileSelectionToggle.h"
#include "scramble/TRVTileSettings.h"
#include "scramble/TRVToggleSound.h"
#include "scramble/TRVWords.h"

namespace wb {

void RegisterScrambleComponents(TypeRegistry& registry) {
    // A new component needs its header included above and a line here before scene files can name
    // it through this list. ClipPlayer and ArcadeSound have no line because they are static
    // helpers, not components.
    registry.Register<Tarvolin::TRVWords>();
    registry.Register<Tarvolin::TRVGameController>();
    registry.Register<Tarvolin::TRVTileSettings>();
    registry.Register<Tarvolin::TRVTile>();
    registry.Register<Tarvolin::TRVGameBoard>();
    registry.Register<Tarvolin::TRVLevelManager>();
    // The six types from here to TRVGlobalMusic are registered by RegisterArcadeOptionsComponents
    // as well.
    registry.Register<Tarvolin::TRVHintController>();
    registry.Register<Tarvolin::TRVTileSelectionToggle>();
    registry.Register<Tarvolin::TRVFontSelectionToggle>();
    registry.Register<Tarvolin::TRVToggleSound>();
    registry.Register<Tarvolin::TRVPlaySound>();
    registry.Register<Tarvolin::TRVGlobalMusic>();
    registry.Register<Tarvolin::ArcadeEndPanel>();
    registry.Register<Tarvolin::ArcadeLookOptions>();
    registry.Register<Tarvolin::ArcadeRoundLayout>();
    // The qualifier matters: this function is in namespace wb, where plain Screen would be the
    // engine's screen class.
    registry.Register<Tarvolin::Screen>();
    registry.Register<Tarvolin::TRVScreenUIManager>();
    registry.Register<Tarvolin::GridHFitter>();
    registry.Register<Tarvolin::TRVSelectButton>();
    registry.Register<Tarvolin::ScorePopupItem>();
    registry.Register<Tarvolin::TRVLoadLevel>();
    registry.Register<Tarvolin::ArcadeKeyboardPlay>();
    registry.Register<Tarvolin::ArcadeHelpPages>();
}

} // namespace wb
