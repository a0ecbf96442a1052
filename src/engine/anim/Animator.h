#pragma once

#include "engine/Component.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

// Runs an AnimatorController on its object: keeps the bool and trigger parameters, plays the current
// state's clip and follows the first transition whose conditions hold (one per frame). A trigger stays
// set until a transition that names it fires, which clears it, or until ResetTrigger. Each time the
// object becomes active the machine starts again from its entry state (parameters keep their values)
// unless keepStateOnDisable is set. Naming a parameter or state the controller does not have logs a
// warning and changes nothing. Advanced on the scaled clock, or on real time with useUnscaledTime.
class Animator : public Component, private AnimationSystem::Player {
    WB_COMPONENT(Animator, Component)
public:
    static void Describe(ClassInfo<Animator>& c);

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool useUnscaledTime = false;
    bool keepStateOnDisable = false;

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);
    bool IsTriggerSet(const std::string& parameter) const;

    // Jumps to a state, at a share of its clip (0 = its start).
    void Play(const std::string& stateName, float normalizedTime = 0);
    // The current state's name; empty without a controller.
    const std::string& currentStateName() const { return currentName_; }
    bool IsInState(const std::string& stateName) const { return currentName_ == stateName; }
    // Seconds and share of its clip the current state has played (past 1 once a looping clip repeats).
    float currentStateTime() const { return time_; }
    float currentStateNormalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The trigger's slot, or -1 with a logged warning when the controller has none of that name.
    int TriggerIndex(const std::string& parameter);
    void EnsureParameters();
    void Enter(int state, float time);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool CanFire(const AnimatorController::Transition& t, float normalized) const;
    bool Settled(float normalized) const;
    void Pose();
    void Wake();
    bool StepAnimation() override;
    void PlayOperation(const std::string& stateName) { Play(stateName); }

    std::shared_ptr<const AnimatorController> built_; // the controller the parameters were made for
    std::vector<bool> bools_, triggers_;
    int current_ = -1;
    std::string currentName_;
    float time_ = 0;
    bool fresh_ = false;
    bool live_ = false;
    AnimationClip::Binding binding_;
};

} // namespace wb
