/*
 * Passes the game-progress component classes, from level managers and selection screens to dialogs
 * and star displays, to the engine's type registry. One function makes a Register call per class,
 * with the class itself as the template argument and no other input. It keeps no state and returns
 * nothing, so whatever the calls record lives in the registry the caller owns. A new component
 * here needs both its include and its Register line.
 */
#include "progression/ProgressionRegistry.h"

#include "engine/ClassInfo.h"
#include "progression/ButtonGrid.h"
#include "progression/CantPlayLevelDialogController.h"
#include "progression/CarrotOfferListener.h"
#include "progression/ChallengeLevelController.h"
#include "progression/ChallengeTopBar.h"
#include "progression/CountingText.h"
#include "progression/EndLevelDialogController.h"
#include "progression/EndStarScript.h"
#include "progression/GameWonScreenController.h"
#include "progression/InputHints.h"
#include "progression/LManager.h"
#include "progression/LevelButton.h"
#include "progression/LevelManager.h"
#include "progression/LevelSelectBoardController.h"
#include "progression/LevelSelectScreenController.h"
#include "progression/LoadingBoardController.h"
#include "progression/LoadingLevelSelectorScreenController.h"
#include "progression/LostLevelDialogController.h"
#include "progression/ScrollingPlane.h"
#include "progression/StarDisplayController.h"
#include "progression/SwipingPlane.h"
#include "progression/WinBoardController.h"
#include "progression/WinGameScreenController.h"
#include "progression/WordGameLevelManager.h"
#include "progression/WorldButton.h"
#include "progression/WorldSelectScreenController.h"
#include "progression/WorldSelectSwipingPlane.h"

namespace wb {

// The header only forward-declares TypeRegistry; calling its member template needs the full
// definition, which arrives through the includes above.
void RegisterProgressionComponents(TypeRegistry& registry) {
    registry.Register<LevelManager>();
    registry.Register<WordGameLevelManager>();
    registry.Register<LManager>();

    // ScrollingPlane and SwipingPlane both derive from PassThroughPlane, a base that is not
    // registered in this list.
    registry.Register<ScrollingPlane>();
    registry.Register<SwipingPlane>();
    registry.Register<WorldSelectSwipingPlane>();
    registry.Register<ButtonGrid>();
    registry.Register<InputHints>();
    registry.Register<WorldButton>();
    registry.Register<LevelButton>();
    registry.Register<LevelSelectBoardController>();
    registry.Register<LevelSelectScreenController>();
    registry.Register<LoadingLevelSelectorScreenController>();
    registry.Register<LoadingBoardController>();
    registry.Register<WorldSelectScreenController>();
    registry.Register<CarrotOfferListener>();
    registry.Register<EndStarScript>();
    registry.Register<CountingText>();
    // No include above carries this class's name: its declaration comes in through another header,
    // so check here before trimming the list.
    registry.Register<TimeCountingText>();
    registry.Register<EndLevelDialogController>();
    registry.Register<LostLevelDialogController>();
    registry.Register<CantPlayLevelDialogController>();
    registry.Register<StarDisplayController>();
    registry.Register<WinBoardController>();
    registry.Register<GameWonScreenController>();
    registry.Register<WinGameScreenController>();
    registry.Register<ChallengeLevelController>();
    registry.Register<ChallengeTopBar>();
}

} // namespace wb
