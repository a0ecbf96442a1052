#pragma once

#include "engine/FieldCodec.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// The state machine an Animator runs: named states, each playing a clip, and transitions between
// them on bool and trigger parameters. Read from assets/anim/<name>.json or written inline in the
// Animator's "controller" field:
//
//   { "bools": ["On", "Off"], "triggers": ["On", "Off"],
//     "entry": "Hidden",
//     "states": {
//       "Hidden":  { "clip": "DialogHidden",
//                    "transitions": [ { "to": "Showing", "when": [ { "trigger": "On" } ] } ] },
//       "Showing": { "clip": "DialogShow", "speed": 1,
//                    "transitions": [ { "to": "Hiding", "when": [ { "bool": "Off", "is": true } ] } ] },
//       "Hiding":  { "clip": { "name": "DialogHide", "curves": [] },
//                    "transitions": [ { "to": "Hidden", "exitTime": 1 } ] } },
//     "anyState": [ { "to": "Hidden", "when": [ { "trigger": "Reset" } ] } ] }
//
// Bools and triggers are separate: a name may be both. "bools" is a list of names (starting false)
// or an object of names and starting values ({"locked": true}). Parameters named in conditions need
// not be listed. "entry" defaults to the first state; a state's "clip" (a clip file's name or an inline
// clip) may be left out. A transition fires when all its conditions hold and, with "exitTime", once
// the state has played that share of its clip (1 = to its end). "anyState" transitions are tried
// first, from every state; one leads into the state it is already in only with "toSelf": true.
class AnimatorController {
public:
    struct Condition {
        enum class Kind { Trigger, Bool } kind = Kind::Trigger;
        int parameter = 0; // into triggers() or bools()
        bool value = true; // what a bool must be
    };

    struct Transition {
        int to = 0; // into states()
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool toSelf = false;
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        std::vector<Transition> transitions;
    };

    std::string name;

    const std::vector<std::string>& bools() const { return bools_; }
    const std::vector<bool>& boolDefaults() const { return boolDefaults_; }
    const std::vector<std::string>& triggers() const { return triggers_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    int entryState() const { return entry_; }

    int FindState(const std::string& stateName) const;
    int FindBool(const std::string& parameter) const;
    int FindTrigger(const std::string& parameter) const;

    static std::shared_ptr<const AnimatorController> FromValue(const Value& description,
                                                               const std::string& name, std::string& error);
    // The controller in assets/anim/<name>.json, read once per run.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, std::string& error);

private:
    std::vector<std::string> bools_, triggers_;
    std::vector<bool> boolDefaults_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int entry_ = 0;
};

// A controller field names a controller file or holds the controller itself.
template <> struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static bool Read(const Value& v, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx,
                     std::string& error);
    static Value Write(const std::shared_ptr<const AnimatorController>& controller);
};

} // namespace wb
