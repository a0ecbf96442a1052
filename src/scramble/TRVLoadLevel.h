#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace wb {
class AudioClip;
}

namespace wb::Tarvolin {

// Scene-bound loading for buttons: each operation sets the game clock running again, plays
// `soundLoad` and, `loadDelay` seconds later, opens a link, loads a scene or reloads this one.
class TRVLoadLevel : public Component {
    WB_COMPONENT(TRVLoadLevel, Component)
public:
    static void Describe(ClassInfo<TRVLoadLevel>& c);

    float loadDelay = 0; // seconds
    std::string urlName;
    std::string levelName;
    std::shared_ptr<AudioClip> soundLoad;
    std::string soundSourceTag;
    Ref<GameObject> gameController; // the object tagged "GameController" when not set

    // --- The buttons' actions --------------------------------------------------------------------
    void LoadURL();
    void LoadLevel();
    void RestartLevel();
    // Sends "StartGame" to the game controller object.
    void StartGame();

    // --- Delayed calls ---------------------------------------------------------------------------
    void OpenURLNow();
    void LoadLevelNow();
    void RestartLevelNow();

    void Start() override;

private:
    void Prepare(const char* then);
};

} // namespace wb::Tarvolin
