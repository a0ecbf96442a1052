/*
 * Starts an arcade round as soon as its scene does. The dictionary is found and initialized before
 * the controller is told the word length, because dealing a word asks the dictionary for its
 * anagrams.
 */
#include "scramble/TRVArcadeQuickStart.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "platform/WordDictionaryComponent.h"
#include "scramble/TRVFind.h"
#include "scramble/TRVGameController.h"

namespace wb::Tarvolin {

void TRVArcadeQuickStart::Describe(ClassInfo<TRVArcadeQuickStart>& c) {
    WB_FIELD(c, gameController);
    WB_FIELD(c, wordDictionary);
    WB_FIELD(c, wordsLength);
    WB_OPERATION(c, StartGame);
}

void TRVArcadeQuickStart::Start() {
    if (!wordDictionary)
        wordDictionary = TRVFind::ObjectOfType<WordDictionaryComponent>();
    if (wordDictionary && !wordDictionary->isInitialized)
        wordDictionary->Initialize();
    StartGame(wordsLength);
}

void TRVArcadeQuickStart::StartGame(int length) {
    if (!gameController)
        gameController = TRVFind::ObjectOfType<TRVGameController>();
    // Nothing has changed when no controller is found, so StartGame can simply be called again
    // once the scene has one.
    if (!gameController) {
        Debug::LogError("TRVArcadeQuickStart::StartGame no TRVGameController in the scene");
        return;
    }
    Debug::Log("TRVArcadeQuickStart::StartGame wordsLength=", length);
    gameController->StartGame(length);
}

} // namespace wb::Tarvolin
