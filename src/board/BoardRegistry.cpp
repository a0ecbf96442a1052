/*
 * Lists the concrete board component types for the type registry, which is what lets scene files
 * refer to them by name. It needs the full definition of each type, hence the include for every
 * one.
 */
#include "board/BoardRegistry.h"

#include "board/BoardBarKeys.h"
#include "board/BoardFocus.h"
#include "board/BoardScreenLayout.h"
#include "board/CategoryListItem.h"
#include "board/FontSelectionToggle.h"
#include "board/GameBoard.h"
#include "board/GameManager.h"
#include "board/GameScreenController.h"
#include "board/GameTile.h"
#include "board/GameUI.h"
#include "board/LevelListItem.h"
#include "board/ScreenUIManager.h"
#include "board/TileSelectionToggle.h"
#include "board/TileSettings.h"
#include "board/TopBar.h"
#include "board/TutorialDialogsController.h"
#include "board/WordGrid.h"
#include "board/WordTutorialController.h"

namespace wb {

// Each type gets its own call, so a new board component needs both an include and a line here
// before a scene can name it. The registry belongs to the caller and is only filled here.
void RegisterBoardComponents(TypeRegistry& registry) {
    registry.Register<GameManager>();
    registry.Register<GameBoard>();
    registry.Register<GameTile>();
    registry.Register<TileSettings>();
    registry.Register<TileSelectionToggle>();
    registry.Register<FontSelectionToggle>();
    registry.Register<WordGrid>();
    registry.Register<ScreenUIManager>();
    registry.Register<BoardScreenLayout>();
    registry.Register<BoardFocus>();
    registry.Register<BoardBarKeys>();
    registry.Register<CategoryListItem>();
    registry.Register<LevelListItem>();
    registry.Register<WordTutorialController>();
    registry.Register<TopBar>();
    registry.Register<GameUI>();
    registry.Register<GameScreenController>();
    registry.Register<TutorialDialogsController>();
}

} // namespace wb
