#pragma once

#include "engine/Component.h"
#include "engine/audio/Mixer.h"

#include <memory>

namespace wb {

class AudioClip;

// Plays one clip at a time through the run's mixer. Volume and pitch apply at once to the sound that
// is playing; time reads and moves the play position in seconds of the clip.
class AudioSource : public Component {
    WB_COMPONENT(AudioSource, Component)
public:
    static void Describe(ClassInfo<AudioSource>& c);

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const; // false while paused, as after the sound ended
    bool isPaused() const;
    float time() const;
    void SetTime(float seconds);
    void SetVolume(float v);
    void SetPitch(float p);
    void SetLoop(bool l);
    void SetMute(bool m);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceHandle voice_{};
};

} // namespace wb
