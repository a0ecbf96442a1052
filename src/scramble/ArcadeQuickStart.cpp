/*
 * Gets a round going without a menu: on scene start it finds the dictionary, initializes it if
 * needed and then starts a game. StartGame can also be called on its own; it looks up the
 * controller itself but leaves the dictionary alone.
 */
#include "scramble/ArcadeQuickStart.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "platform/WordDictionaryComponent.h"
#include "scramble/TRVGameController.h"

namespace wb::Tarvolin {

void ArcadeQuickStart::Describe(ClassInfo<ArcadeQuickStart>& c) {
    WB_FIELD(c, gameController);
    WB_FIELD(c, wordDictionary);
    WB_FIELD(c, wordsLength);
    WB_OPERATION(c, StartGame);
}

void ArcadeQuickStart::Start() {
    if (!wordDictionary)
        wordDictionary = FindObjectOfType<WordDictionaryComponent>();
    // Done before StartGame, so the words are built when the round begins; an initialized
    // dictionary is not built twice.
    if (wordDictionary && !wordDictionary->isInitialized)
        wordDictionary->Initialize();
    StartGame(wordsLength);
}

void ArcadeQuickStart::StartGame(int length) {
    if (!gameController)
        gameController = FindObjectOfType<TRVGameController>();
    if (!gameController) {
        Debug::LogError("ArcadeQuickStart::StartGame no TRVGameController in the scene");
        return;
    }
    Debug::Log("ArcadeQuickStart::StartGame wordsLength=", length);
    gameController->StartGame(length);
}

} // namespace wb::Tarvolin
