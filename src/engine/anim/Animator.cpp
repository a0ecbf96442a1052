/*
 * Runs a state machine over animation clips: each frame it advances the current state's time,
 * takes at most one transition, poses the object and fires the clip's events. Setting a parameter
 * or calling Play stores the request and wakes the player; the transitions are tested in
 * StepAnimation. States and parameters are indices into the controller, so EnsureParameters has to
 * match the stored values to it before they are indexed. Once Settled finds nothing left to wait
 * for, stepping stops until the next wake.
 */
#include "engine/anim/Animator.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace wb {

void Animator::Describe(ClassInfo<Animator>& c) {
    WB_FIELD(c, controller);
    WB_FIELD(c, speed);
    WB_FIELD(c, useUnscaledTime);
    WB_FIELD(c, keepStateOnDisable);
    c.State("state", &Animator::currentName_);
    WB_OPERATION(c, SetTrigger);
    WB_OPERATION(c, ResetTrigger);
    c.Operation("Play", &Animator::PlayOperation);
}

// Parameters follow the controller, which code may also set after adding the component.
void Animator::EnsureParameters() {
    // Values survive while the controller stays the same. A different one resets them to its
    // defaults and leaves no current state until OnEnable or Play enters one.
    if (built_ == controller)
        return;
    built_ = controller;
    bools_ = controller ? controller->boolDefaults() : std::vector<bool>();
    triggers_.assign(controller ? controller->triggers().size() : 0, false);
    current_ = -1;
    currentName_.clear();
}

// While disabled, changes are only stored; OnEnable does the waking.
void Animator::Wake() {
    if (live_)
        WakePlayer();
}

void Animator::SetBool(const std::string& parameter, bool value) {
    EnsureParameters();
    const int i = controller ? controller->FindBool(parameter) : -1;
    if (i < 0) {
        Debug::LogWarning("Animator \"", gameObject()->path(), "\": no bool parameter \"", parameter, "\"");
        return;
    }
    bools_[static_cast<size_t>(i)] = value;
    Wake();
}

bool Animator::GetBool(const std::string& parameter) const {
    const int i = controller ? controller->FindBool(parameter) : -1;
    if (i < 0) {
        Debug::LogWarning("Animator \"", gameObject()->path(), "\": no bool parameter \"", parameter, "\"");
        return false;
    }
    return built_ == controller && bools_[static_cast<size_t>(i)];
}

int Animator::TriggerIndex(const std::string& parameter) {
    EnsureParameters();
    const int i = controller ? controller->FindTrigger(parameter) : -1;
    if (i < 0)
        Debug::LogWarning("Animator \"", gameObject()->path(), "\": no trigger parameter \"", parameter,
                          "\"");
    return i;
}

void Animator::SetTrigger(const std::string& parameter) {
    const int i = TriggerIndex(parameter);
    if (i < 0)
        return;
    triggers_[static_cast<size_t>(i)] = true;
    Wake();
}

void Animator::ResetTrigger(const std::string& parameter) {
    const int i = TriggerIndex(parameter);
    if (i >= 0)
        triggers_[static_cast<size_t>(i)] = false;
}

bool Animator::IsTriggerSet(const std::string& parameter) const {
    if (!controller || built_ != controller)
        return false;
    const int i = controller->FindTrigger(parameter);
    return i >= 0 && triggers_[static_cast<size_t>(i)];
}

// The time is a fraction of the clip: 0.5 of a 0.3 s clip starts at 0.15 s. A state chosen while
// disabled is replaced by the entry state on enabling, unless keepStateOnDisable is set.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureParameters();
    const int i = controller ? controller->FindState(stateName) : -1;
    if (i < 0) {
        Debug::LogWarning("Animator \"", gameObject()->path(), "\": no state \"", stateName, "\"");
        return;
    }
    const auto& clip = controller->states()[static_cast<size_t>(i)].clip;
    Enter(i, clip ? normalizedTime * clip->length : 0);
    Wake();
}

// Not wrapped, so it counts loops: 0.75 s into a 0.3 s clip gives 2.5. A state without a clip, or
// with one of zero length, counts as finished at 1.
float Animator::currentStateNormalizedTime() const {
    if (!controller || current_ < 0)
        return 0;
    const auto& clip = controller->states()[static_cast<size_t>(current_)].clip;
    return clip && clip->length > 0 ? time_ / clip->length : 1;
}

// Needs a valid index into the current controller. The binding is dropped because its targets
// match the paths of the previous clip.
void Animator::Enter(int state, float time) {
    current_ = state;
    currentName_ = controller->states()[static_cast<size_t>(state)].name;
    time_ = time;
    fresh_ = true;
    binding_ = {};
}

// All conditions must hold, so an empty list passes.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const auto p = static_cast<size_t>(c.parameter);
        if (c.kind == AnimatorController::Condition::Kind::Trigger ? !triggers_[p] : bools_[p] != c.value) {
            return false;
        }
    }
    return true;
}

// The exit time is a lower bound: with 0.9, the transition can fire on any later frame too, once
// its conditions hold.
bool Animator::CanFire(const AnimatorController::Transition& t, float normalized) const {
    if (t.exitTime && normalized < *t.exitTime)
        return false;
    return ConditionsHold(t);
}

// Nothing changes until a parameter does: the clip has ended and no transition waits on time.
bool Animator::Settled(float normalized) const {
    const auto& state = controller->states()[static_cast<size_t>(current_)];
    if (state.clip && state.clip->length > 0) {
        if (state.clip->wrapMode == WrapMode::Loop || state.clip->wrapMode == WrapMode::PingPong)
            return false;
        // A zero rate is a pause, not an end, so stepping goes on. Played backwards, the clip ends
        // at time 0 instead of at its length.
        const float rate = speed * state.speed;
        if (rate == 0 || (rate > 0 ? normalized < 1 : time_ > 0))
            return false;
    }
    for (const auto& t : state.transitions) {
        if (t.exitTime)
            return false;
    }
    for (const auto& t : controller->anyStateTransitions()) {
        if (t.exitTime)
            return false;
    }
    return true;
}

void Animator::Pose() {
    const auto& clip = controller->states()[static_cast<size_t>(current_)].clip;
    if (clip)
        clip->Apply(*gameObject(), clip->WrapTime(time_), binding_);
}

void Animator::OnEnable() {
    live_ = true;
    EnsureParameters();
    // Bools and triggers keep their values across a disable, even when the state restarts.
    if (controller && (current_ < 0 || !keepStateOnDisable))
        Enter(controller->entryState(), 0);
    Wake();
}

void Animator::OnDisable() {
    live_ = false;
    SleepPlayer();
}

bool Animator::StepAnimation() {
    // With another controller assigned, the stored indices and parameter arrays would not fit it.
    if (!live_ || !controller || built_ != controller || current_ < 0)
        return false;
    const auto& state = controller->states()[static_cast<size_t>(current_)];
    const float from = time_;
    const bool first = fresh_;
    // The first step leaves time alone, so the starting pose is shown before any delta is added.
    if (first) {
        fresh_ = false;
    } else {
        const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        time_ += dt * speed * state.speed;
    }
    const float normalized = currentStateNormalizedTime();

    const AnimatorController::Transition* chosen = nullptr;
    for (const auto& t : controller->anyStateTransitions()) {
        // Without the toSelf test, a bool that stays true would restart its target state every
        // frame.
        if ((t.to != current_ || t.toSelf) && CanFire(t, normalized)) {
            chosen = &t;
            break;
        }
    }
    for (size_t i = 0; chosen == nullptr && i < state.transitions.size(); ++i) {
        if (CanFire(state.transitions[i], normalized))
            chosen = &state.transitions[i];
    }

    if (chosen != nullptr) {
        // Only the triggers of the chosen transition are used up; others stay set for later.
        for (const auto& c : chosen->conditions) {
            if (c.kind == AnimatorController::Condition::Kind::Trigger)
                triggers_[static_cast<size_t>(c.parameter)] = false;
        }
        Enter(chosen->to, 0);
        fresh_ = false; // shown now, at its start
        Pose();
        const auto clip = controller->states()[static_cast<size_t>(current_)].clip;
        if (clip)
            clip->FireEvents(*gameObject(), 0, 0, true, clip->wrapMode);
        // The new state's own transitions get their turn next frame.
        return live_;
    }

    Pose();
    // Times go in unwrapped, so a pass over the loop point still runs forward from `from` to
    // `time_`.
    if (state.clip)
        state.clip->FireEvents(*gameObject(), from, time_, first, state.clip->wrapMode);
    // An event's receiver may have disabled this component, so `live_` is read again.
    return live_ && current_ >= 0 && !Settled(currentStateNormalizedTime());
}

} // namespace wb
