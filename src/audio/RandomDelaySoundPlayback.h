#pragma once

#include "engine/Component.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;

// Sounds at random moments for as long as the component lives: one chain per clip plus one that begins
// after the initial delay, each playing a random clip of the list and waiting a random delay again.
class RandomDelaySoundPlayback : public Component {
    WB_COMPONENT(RandomDelaySoundPlayback, Component)
public:
    static void Describe(ClassInfo<RandomDelaySoundPlayback>& c);

    std::vector<std::shared_ptr<AudioClip>> sounds;
    float minDelayInSeconds = 5;
    float maxDelayInSeconds = 5;
    float initialDelayInSeconds = 0;

    // Plays a random clip through the sound-effects service and schedules the next one.
    void PlaySound();

    void Start() override;

private:
    float NextDelay() const;
};

} // namespace wb
