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
//
// The arcade's own sound switch (the board's and the options' sound buttons) sets the volume of the
// audio source tagged SOUND_TAG; every arcade sound is played at that share of its volume, so the
// switch silences the round as well as the clicks.
class ArcadeSound {
public:
    static constexpr const char* SOUND_TAG = "Sound";

    // volume: 0 to 1; below 0 for the service's own volume. A missing clip plays nothing.
    static void Play(Component& caller, const std::shared_ptr<AudioClip>& clip, float volume = -1);
    // The service's button click.
    static void PlayClick(Component& caller);
    // The volume of the audio source tagged SOUND_TAG; 1 when the scene has none.
    static float ArcadeVolume();
};

} // namespace wb::Tarvolin
