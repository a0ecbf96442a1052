#pragma once

#include <string>

namespace wb {
class GameObject;
}

namespace wb::Tarvolin {

// Named clips on the arcade's objects. Every call is skipped quietly when the object, its Animation
// or the clip is missing: the scene decides which objects animate.
class ClipPlayer {
public:
    // The named clip, or the object's default clip for an empty name.
    static bool Play(GameObject* object, const std::string& clipName = "");
    // Back to the start, then playing.
    static bool RewindAndPlay(GameObject* object, const std::string& clipName);
    static void Stop(GameObject* object);
    static bool Has(GameObject* object);
};

} // namespace wb::Tarvolin
