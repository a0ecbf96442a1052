#pragma once

#include "progression/LevelManager.h"

namespace wb::Tarvolin {

// The arcade's progress on top of the level store: how many words the player has solved at each word
// length, under "level" + length + "numOfRoundsPlayed".
class TRVLevelManager : public LevelManager {
    WB_COMPONENT(TRVLevelManager, LevelManager)
public:
    static int GetNumberOfRoundsPlayed(int levelNumber); // 0 when nothing is stored
    static void AddNumberOfRounds(int levelNumber, int numOfRoundsToAdd);
};

} // namespace wb::Tarvolin
