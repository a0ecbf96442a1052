/*
 * Runs a button's action in two steps: LoadURL, LoadLevel and RestartLevel each hand Prepare the
 * name of the matching Now method, which is called once loadDelay has passed. StartGame skips that
 * path and messages the controller object straight away.
 */
#include "scramble/TRVLoadLevel.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "platform/UrlOpener.h"
#include "scramble/ArcadeSound.h"

namespace wb::Tarvolin {

void TRVLoadLevel::Describe(ClassInfo<TRVLoadLevel>& c) {
    WB_FIELD(c, loadDelay);
    WB_FIELD(c, urlName);
    WB_FIELD(c, levelName);
    WB_FIELD(c, soundLoad);
    WB_FIELD(c, soundSourceTag);
    WB_FIELD(c, gameController);
    WB_OPERATION(c, LoadURL);
    WB_OPERATION(c, LoadLevel);
    WB_OPERATION(c, RestartLevel);
    WB_OPERATION(c, StartGame);
    // Prepare is given these names as strings, so renaming a Now method means changing the string
    // in its caller too; the compiler will not notice a mismatch.
    WB_OPERATION(c, OpenURLNow);
    WB_OPERATION(c, LoadLevelNow);
    WB_OPERATION(c, RestartLevelNow);
}

void TRVLoadLevel::Start() {
    if (!gameController)
        gameController = GameObject::FindWithTag("GameController");
}

void TRVLoadLevel::Prepare(const char* then) {
    // The scale goes back to 1 before the call is scheduled, so the wait does not begin with the
    // clock still stopped by a pause.
    Time::SetTimeScale(1);
    ArcadeSound::Play(*this, soundLoad);
    Invoke(then, loadDelay);
}

void TRVLoadLevel::LoadURL() {
    Prepare("OpenURLNow");
}

void TRVLoadLevel::LoadLevel() {
    Prepare("LoadLevelNow");
}

void TRVLoadLevel::RestartLevel() {
    Prepare("RestartLevelNow");
}

void TRVLoadLevel::OpenURLNow() {
    UrlOpener::OpenURL(urlName);
}

void TRVLoadLevel::LoadLevelNow() {
    SceneManager::LoadScene(levelName);
}

void TRVLoadLevel::RestartLevelNow() {
    SceneManager::ReloadActiveScene();
}

void TRVLoadLevel::StartGame() {
    if (gameController)
        gameController->SendMessage("StartGame");
}

} // namespace wb::Tarvolin
