#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace wb {
class AudioClip;
}

namespace wb::Tarvolin {

// Plays a clip on the tagged audio source when the object's button is pressed, and, with
// playOnStart, every time the object becomes active. It plays directly, past the sound-effects
// switch, so it suits sounds that belong to the tagged source's own volume control.
class TRVPlaySound : public Component {
    WB_COMPONENT(TRVPlaySound, Component)
public:
    static void Describe(ClassInfo<TRVPlaySound>& c);

    std::shared_ptr<AudioClip> sound;
    bool playOnStart = false;
    bool playOnClick = true; // kept for scenes that set it; a button on the object always plays
    std::string soundSourceTag = "Sound";

    // Plays `sound` once over whatever the tagged source plays, at the source's volume.
    void PlaySound();

    void Start() override;
    void OnEnable() override;
};

} // namespace wb::Tarvolin
