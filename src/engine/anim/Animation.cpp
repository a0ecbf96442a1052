/*
 * Plays clips on a game object by keeping one AnimationState per clip name. Play, Stop and
 * SetEnabled switch states on and off, and StateChanged then rebuilds the list of playing names
 * and wakes the player if the component is live. From then on StepAnimation advances each enabled
 * state, poses the object, fires the events passed and ends "once" clips, returning whether
 * anything still plays. States are created from the clip fields on demand, so the public methods
 * that look at them call EnsureStates first.
 */
#include "engine/anim/Animation.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace wb {

// Disabling keeps the time, unlike Stop, so enabling again resumes from there. Setting the value
// it already has changes nothing and does not mark the state fresh again.
void AnimationState::SetEnabled(bool enable) {
    if (enable == enabled_)
        return;
    enabled_ = enable;
    fresh_ = enable;
    // The owner is set by AddState; a state made on its own has none to tell.
    if (owner_ != nullptr)
        owner_->StateChanged();
}

void Animation::Describe(ClassInfo<Animation>& c) {
    WB_FIELD(c, clip);
    WB_FIELD(c, clips);
    WB_FIELD(c, playAutomatically);
    WB_FIELD(c, useUnscaledTime);
    c.State("playing", &Animation::playing_);
    WB_OPERATION(c, Play);
    WB_OPERATION(c, Stop);
    WB_OPERATION(c, Rewind);
    WB_OPERATION(c, Sample);
}

// Kept in step with the clip fields on every use rather than built once in Awake: code that adds
// the component sets its clips afterwards.
void Animation::EnsureStates() const {
    // The first clip to claim a name keeps it, so the default clip wins over a listed one with the
    // same name.
    if (clip && FindState(clip->name) == nullptr)
        AddState(clip, clip->name);
    for (const auto& c : clips) {
        if (c && FindState(c->name) == nullptr)
            AddState(c, c->name);
    }
}

AnimationState& Animation::AddState(std::shared_ptr<const AnimationClip> c,
                                    const std::string& stateName) const {
    auto state = std::make_unique<AnimationState>();
    // Const queries such as isPlaying create states too, hence the mutable list and this cast; the
    // state needs a non-const owner to report changes to.
    state->owner_ = const_cast<Animation*>(this);
    state->name_ = stateName;
    // Must be read before the next line moves the clip pointer away.
    state->wrapMode = c->wrapMode;
    state->clip_ = std::move(c);
    // Each state has its own allocation, so pointers handed out by GetState stay valid when the
    // list grows.
    states_.push_back(std::move(state));
    return *states_.back();
}

AnimationState* Animation::FindState(const std::string& clipName) const {
    for (const auto& s : states_) {
        if (s->name_ == clipName)
            return s.get();
    }
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& clipName) {
    EnsureStates();
    return FindState(clipName);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip, const std::string& newName) {
    if (!newClip)
        return;
    EnsureStates();
    const std::string stateName = newName.empty() ? newClip->name : newName;
    if (AnimationState* existing = FindState(stateName)) {
        existing->clip_ = std::move(newClip);
        existing->wrapMode = existing->clip_->wrapMode;
        // Cached targets are matched to the clip's paths by index, and Apply checks only the root
        // and the number of paths. Without this reset, a new clip with as many paths would drive
        // the old clip's objects. Time, speed and the enabled flag carry over.
        existing->binding_ = {};
        return;
    }
    AddState(std::move(newClip), stateName);
}

int Animation::GetClipCount() const {
    EnsureStates();
    return static_cast<int>(states_.size());
}

bool Animation::Play(const std::string& clipName) {
    EnsureStates();
    // With an empty name and no default clip this stays empty, which leads to the warning below.
    const std::string wanted = clipName.empty() ? (clip ? clip->name : std::string()) : clipName;
    AnimationState* target = wanted.empty() ? nullptr : FindState(wanted);
    if (target == nullptr) {
        Debug::LogWarning("Animation \"", gameObject()->path(), "\": no clip \"",
                          wanted.empty() ? "(default)" : wanted, "\" to play");
        return false;
    }
    for (const auto& s : states_) {
        if (s.get() != target && s->enabled_) {
            // The flag is set directly, not through SetEnabled, so the list of playing names is
            // rebuilt once at the end.
            s->enabled_ = false;
            s->time = 0;
        }
    }
    // The time is not reset here: a stopped state starts wherever its time stands, so code can set
    // it through GetState before calling Play.
    if (!target->enabled_) {
        target->enabled_ = true;
        target->fresh_ = true;
    }
    StateChanged();
    return true;
}

void Animation::Stop(const std::string& clipName) {
    EnsureStates();
    for (const auto& s : states_) {
        if (clipName.empty() || s->name_ == clipName) {
            s->enabled_ = false;
            s->fresh_ = false;
            s->time = 0;
        }
    }
    StateChanged();
}

void Animation::Rewind(const std::string& clipName) {
    EnsureStates();
    for (const auto& s : states_) {
        if (clipName.empty() || s->name_ == clipName) {
            s->time = 0;
            // A rewound clip that plays on shows its first frame next, not one frame in.
            if (s->enabled_)
                s->fresh_ = true;
        }
    }
}

// Neither advances time nor fires events. States are applied in the order they were added, so a
// later one wins where two drive the same property.
void Animation::Sample() {
    EnsureStates();
    for (const auto& s : states_) {
        if (s->enabled_)
            Pose(*s);
    }
}

bool Animation::isPlaying() const {
    EnsureStates();
    for (const auto& s : states_) {
        if (s->enabled_)
            return true;
    }
    return false;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    EnsureStates();
    const AnimationState* s = FindState(clipName);
    return s != nullptr && s->enabled_;
}

void Animation::StateChanged() {
    playing_.clear();
    for (const auto& s : states_) {
        if (s->enabled_)
            playing_.push_back(s->name_);
    }
    // A component that is not live stays asleep; OnEnable calls this again once it is.
    if (live_ && !playing_.empty())
        WakePlayer();
}

void Animation::Pose(AnimationState& s) {
    s.clip_->Apply(*gameObject(), s.clip_->WrapTime(s.time, s.wrapMode), s.binding_);
}

void Animation::OnEnable() {
    // Has to come before Play, whose StateChanged wakes the player only when live.
    live_ = true;
    EnsureStates();
    if (playAutomatically && clip)
        Play();
    // Also wakes states that were already enabled when no automatic Play happens, such as those
    // left running by OnDisable.
    StateChanged();
}

void Animation::OnDisable() {
    // The states keep their flags and times, so they carry on when the component is enabled again.
    live_ = false;
    SleepPlayer();
}

bool Animation::StepAnimation() {
    if (!live_)
        return false;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    bool ended = false;
    // By index: an event may add clips.
    for (size_t i = 0; i < states_.size() && live_; ++i) {
        // The reference survives an event that adds clips, since only the list of pointers moves.
        AnimationState& s = *states_[i];
        if (!s.enabled_)
            continue;
        const float from = s.time;
        const bool first = s.fresh_;
        // A fresh state is shown at its present time first. Started at 0 with steps of 0.1 it
        // shows 0, then 0.1, and an event at exactly 0 fires because first is passed on to
        // FireEvents.
        if (first) {
            s.fresh_ = false;
        } else {
            s.time += dt * s.speed;
        }
        bool atEnd = false;
        // Clamped before posing so the last frame is exact: with length 1, a step from 0.95 to
        // 1.05 shows 1, and an event at 1 still fires. Played backwards, the end is 0.
        if (s.wrapMode == WrapMode::Once) {
            const float len = s.length();
            if (s.speed >= 0 && s.time >= len) {
                s.time = len;
                atEnd = true;
            } else if (s.speed < 0 && s.time <= 0) {
                s.time = 0;
                atEnd = true;
            }
        }
        // Posed before the events go out, so receivers find the object as this frame shows it.
        Pose(s);
        const std::shared_ptr<const AnimationClip> keep = s.clip_; // an event may replace the clip
        keep->FireEvents(*gameObject(), from, s.time, first, s.wrapMode);
        // An event that played this clip again or stopped it has had its say.
        if (atEnd && s.enabled_ && !s.fresh_) {
            // The time goes back to 0 without another Pose, so the object keeps its last frame
            // while the next Play starts over.
            s.enabled_ = false;
            s.time = 0;
            ended = true;
        }
    }
    if (ended)
        StateChanged();
    // An event may have disabled the component during the loop, so live_ is looked at again.
    return live_ && !playing_.empty();
}

} // namespace wb
