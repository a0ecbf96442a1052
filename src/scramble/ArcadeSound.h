#pragma once

#include <memory>

namespace wb {
class AudioClip;
class Component;
} // namespace wb

namespace wb::Tarvolin {

// Where every arcade sound goes out. Through the sound-effects service when the run has one (so the
// player's switch and volume apply); a scene without one still sounds, on a free AudioSource of the
// caller's object (one is added when all are busy), so overlapping effects are not cut off.
class ArcadeSound {
public:
    // volume: 0 to 1; below 0 for the service's own volume. A missing clip plays nothing.
    static void Play(Component& caller, const std::shared_ptr<AudioClip>& clip, float volume = -1);
};

} // namespace wb::Tarvolin
