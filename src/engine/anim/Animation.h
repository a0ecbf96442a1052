#pragma once

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class Animation;

// The playback of one clip on one Animation: where it is, how fast it goes and whether it plays.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    // Playback time in seconds; it runs past the length in repeating modes.
    float time = 0;
    // Seconds of clip per second of the clock; negative plays backwards.
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;

    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float t) { time = t * length(); }

    // An enabled state advances and poses its object every frame.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

private:
    friend class Animation;
    Animation* owner_ = nullptr;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    bool enabled_ = false;
    bool fresh_ = false; // started since the last frame: shown at its time before advancing
    AnimationClip::Binding binding_;
};

// Plays named clips on its object: the scene lists them ("clips", plus the default "clip"), and code
// plays them by name. One clip plays at a time through Play; playing it again while it plays keeps
// its place (Rewind starts it over). A "once" clip ends on its exact last frame, and the pose stays.
// Advanced on the scaled clock, or on real time with useUnscaledTime (for menus shown while paused).
class Animation : public Component, private AnimationSystem::Player {
    WB_COMPONENT(Animation, Component)
public:
    static void Describe(ClassInfo<Animation>& c);

    std::shared_ptr<const AnimationClip> clip; // the default clip
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool playAutomatically = true; // the default clip plays whenever the object becomes active
    bool useUnscaledTime = false;

    // Plays the named clip (the default one for an empty name) and stops the others. False, with a
    // warning, when there is no such clip.
    bool Play(const std::string& clipName = "");
    // Stops the named clip, or every clip for an empty name, and rewinds it; the pose stays.
    void Stop(const std::string& clipName = "");
    // Puts the named clip, or every clip, back to its start.
    void Rewind(const std::string& clipName = "");
    // Poses the object now from every enabled state at its current time.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(const std::string& clipName) const;

    // The state of a clip by name; null when there is none.
    AnimationState* GetState(const std::string& clipName);
    AnimationState* operator[](const std::string& clipName) { return GetState(clipName); }
    // Adds a clip at run time, under its own name or the one given (replacing a clip of that name).
    void AddClip(std::shared_ptr<const AnimationClip> newClip, const std::string& newName = "");
    int GetClipCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationState;

    void EnsureStates() const;
    AnimationState* FindState(const std::string& clipName) const;
    AnimationState& AddState(std::shared_ptr<const AnimationClip> c, const std::string& stateName) const;
    void StateChanged();
    void Pose(AnimationState& s);
    bool StepAnimation() override;

    mutable std::vector<std::unique_ptr<AnimationState>> states_;
    bool live_ = false;
    std::vector<std::string> playing_; // names of the enabled states, for dumps
};

} // namespace wb
