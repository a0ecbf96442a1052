#pragma once

#include "progression/LevelManager.h"

namespace wb {

// The word game's own progress-store component; everything it offers comes from LevelManager.
class WordGameLevelManager : public LevelManager {
    WB_COMPONENT(WordGameLevelManager, LevelManager)
};

} // namespace wb
