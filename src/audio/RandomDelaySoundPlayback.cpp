/*
 * Plays clips through SoundFxManager from timers that renew themselves: Start schedules the first
 * calls and PlaySound schedules its own successor.
 */
#include "audio/RandomDelaySoundPlayback.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/Random.h"

namespace wb {

void RandomDelaySoundPlayback::Describe(ClassInfo<RandomDelaySoundPlayback>& c) {
    WB_FIELD(c, sounds);
    WB_FIELD(c, minDelayInSeconds);
    WB_FIELD(c, maxDelayInSeconds);
    WB_FIELD(c, initialDelayInSeconds);
    WB_OPERATION(c, PlaySound);
}

float RandomDelaySoundPlayback::NextDelay() const {
    return Random::Range(minDelayInSeconds, maxDelayInSeconds);
}

void RandomDelaySoundPlayback::Start() {
    // With nothing to play there is no chain to run.
    if (sounds.empty())
        return;
    // With two clips and the default delays, two chains first fire after 5 seconds and a third
    // after 0.
    for (size_t i = 0; i < sounds.size(); ++i)
        Invoke("PlaySound", NextDelay());
    Invoke("PlaySound", initialDelayInSeconds);
}

void RandomDelaySoundPlayback::PlaySound() {
    if (sounds.empty())
        return;
    const auto& clip = sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
    if (SoundFxManager* manager = SoundFxManager::GetInstance())
        manager->Play(clip);
    // Scheduled even when there was no manager, so the chain survives until one exists. Each call
    // adds one successor, so calling PlaySound from elsewhere begins a further chain.
    Invoke("PlaySound", NextDelay());
}

} // namespace wb
