#pragma once

#include "engine/Component.h"

namespace wb {
class WordDictionaryComponent;
}

namespace wb::Tarvolin {

class TRVGameController;

// Starts an arcade game as soon as the scene starts: builds the word dictionary, then asks the round
// controller for a game of `wordsLength` letters. Stands in for the arcade's own menus, which will
// build the dictionary at app start and start games from the word-length list.
class ArcadeQuickStart : public Component {
    WB_COMPONENT(ArcadeQuickStart, Component)
public:
    static void Describe(ClassInfo<ArcadeQuickStart>& c);

    Ref<TRVGameController> gameController;       // found in the scene when not set
    Ref<WordDictionaryComponent> wordDictionary; // found in the scene when not set
    int wordsLength = 3;

    // Starts (or restarts) a game of the given length.
    void StartGame(int length);

    void Start() override;
};

} // namespace wb::Tarvolin
