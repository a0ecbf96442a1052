#pragma once

#include "engine/Engine.h"

#include <cstddef>
#include <vector>

namespace wb {

// Advances the run's playing animations once a frame, after Update, routines and delayed calls, so a
// clip started in Update shows its first frame in the same frame. Only what is playing is visited:
// a component joins when it starts playing and leaves when nothing of it is left to play.
class AnimationSystem : public EngineSystem {
public:
    // What the system drives: Animation and Animator.
    class Player {
    public:
        virtual ~Player();
        // One frame of playback; false when there is nothing left to play until the next request.
        virtual bool StepAnimation() = 0;

    protected:
        // Asks for StepAnimation from the next pass on (also the current one, if it is under way).
        void WakePlayer();
        void SleepPlayer();

    private:
        friend class AnimationSystem;
        std::ptrdiff_t slot_ = -1;
    };

    void PostUpdate() override;
    bool needsFrames() const override { return playingCount() > 0; }

    size_t playingCount() const;

private:
    void Add(Player& player);
    void Remove(Player& player);

    std::vector<Player*> players_;
    bool holes_ = false;
};

} // namespace wb
