/*
 * Turns a JSON description of a state machine into an immutable AnimatorController, either from a
 * file under anim/ or from a value written inline in a field. FieldCodec's Read sends a string to
 * Load, which looks in a cache before parsing the file, and an object straight to FromValue, so
 * inline controllers are never cached. FromValue replaces the names used in transitions and
 * conditions with indices into the controller's own lists. Errors travel up through one string, to
 * which the callers add the path of the element that failed, and a failed parse yields null
 * instead of a partial controller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/Value.h"

#include <algorithm>
#include <map>

namespace wb {

namespace {

// Gives -1 for a name not in the list. An index stays valid while a controller is built because
// the lists only grow at the end.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Finds or appends, so a repeated name shares one slot: with ["On", "Off"], adding "Off" gives 1
// and adding "Reset" appends it and gives 2.
int AddName(std::vector<std::string>& names, const std::string& name) {
    const int at = IndexOf(names, name);
    if (at >= 0)
        return at;
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

// A missing list counts as empty and succeeds. On a bad item the names before it stay in out,
// which does no harm because FromValue then drops the whole controller.
bool ReadNames(const Value* list, const char* key, std::vector<std::string>& out, std::string& error) {
    if (list == nullptr)
        return true;
    // The comma expression sets error and then yields the value to return; the parsing code below
    // reports most of its failures this way.
    if (!list->isArray())
        return (error = std::string(key) + ": expected a list of names"), false;
    for (const Value& item : list->items()) {
        if (!item.isString() || item.asString().empty()) {
            return (error = std::string(key) + ": expected names, got " + item.Describe()), false;
        }
        AddName(out, item.asString());
    }
    return true;
}

// Keyed by the name passed to Load, which can differ from the controller's own name when the file
// has a "name" member. The map holds shared ownership, so an entry stays alive even when no
// Animator uses it.
RunStatic<std::map<std::string, std::shared_ptr<const AnimatorController>>> loadedControllers;

} // namespace

int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName)
            return static_cast<int>(i);
    }
    return -1;
}

// The index fits bools() and boolDefaults() but not triggers(): the two kinds are numbered
// separately, so one name can have a different index in each.
int AnimatorController::FindBool(const std::string& parameter) const {
    return IndexOf(bools_, parameter);
}
int AnimatorController::FindTrigger(const std::string& parameter) const {
    return IndexOf(triggers_, parameter);
}

// The steps depend on their order: declared parameters take the first indices, state names must
// exist before a transition is resolved, and the defaults are sized only after the last condition
// has been read.
std::shared_ptr<const AnimatorController>
AnimatorController::FromValue(const Value& d, const std::string& fallbackName, std::string& error) {
    if (!d.isObject())
        return (error = "a controller is an object, got " + d.Describe()), nullptr;
    if (!d.OnlyMembers({"name", "bools", "triggers", "entry", "states", "anyState"}, error))
        return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->name = fallbackName;
    if (const Value* n = d.Find("name")) {
        if (!n->isString())
            return (error = "name: expected a text"), nullptr;
        c->name = n->asString();
    }
    // The object form adds a default along with each name, keeping both vectors in step. The list
    // form adds names alone and leaves the defaults to the resize near the end.
    if (const Value* bools = d.Find("bools"); bools != nullptr && bools->isObject()) {
        for (const auto& [boolName, initial] : bools->members()) {
            if (!initial.isBool())
                return (error = "bools." + boolName + ": expected true or false"), nullptr;
            AddName(c->bools_, boolName);
            c->boolDefaults_.push_back(initial.asBool());
        }
    } else if (!ReadNames(bools, "bools", c->bools_, error)) {
        return nullptr;
    }
    if (!ReadNames(d.Find("triggers"), "triggers", c->triggers_, error))
        return nullptr;

    const Value* states = d.Find("states");
    // At least one state is required, which keeps the default entry index of 0 valid.
    if (states == nullptr || !states->isObject() || states->members().empty()) {
        return (error = "states: expected an object of named states"), nullptr;
    }
    // Names first, so transitions may lead to states further down.
    for (const auto& [stateName, desc] : states->members()) {
        State s;
        s.name = stateName;
        c->states_.push_back(std::move(s));
    }

    // Shared by the states' own lists and "anyState"; at is the path put before errors, giving for
    // example "states.Hidden.transitions[0].when[1]". Besides filling out, it may append
    // parameters to the controller.
    auto readTransitions = [&](const Value* list, const std::string& at, std::vector<Transition>& out) {
        if (list == nullptr)
            return true;
        if (!list->isArray())
            return (error = at + ": expected a list of transitions"), false;
        for (size_t ti = 0; ti < list->items().size(); ++ti) {
            const Value& t = list->items()[ti];
            const std::string tat = at + "[" + std::to_string(ti) + "]";
            if (!t.isObject())
                return (error = tat + ": expected an object"), false;
            if (!t.OnlyMembers({"to", "when", "exitTime", "toSelf"}, error))
                return (error = tat + ": " + error), false;
            Transition tr;
            const Value* to = t.Find("to");
            if (to == nullptr || !to->isString())
                return (error = tat + ".to: expected a state name"), false;
            tr.to = c->FindState(to->asString());
            if (tr.to < 0)
                return (error = tat + ".to: no state \"" + to->asString() + "\""), false;
            // Shares above 1 are accepted, since the share played passes 1 once a looping clip
            // repeats.
            if (const Value* exit = t.Find("exitTime")) {
                if (!exit->isNumber() || exit->asFloat() < 0) {
                    return (error = tat + ".exitTime: expected a share of the clip of 0 or more"), false;
                }
                tr.exitTime = exit->asFloat();
            }
            if (const Value* self = t.Find("toSelf")) {
                if (!self->isBool())
                    return (error = tat + ".toSelf: expected true or false"), false;
                tr.toSelf = self->asBool();
            }
            if (const Value* when = t.Find("when")) {
                if (!when->isArray())
                    return (error = tat + ".when: expected a list of conditions"), false;
                for (size_t ci = 0; ci < when->items().size(); ++ci) {
                    const Value& cond = when->items()[ci];
                    const std::string cat = tat + ".when[" + std::to_string(ci) + "]";
                    if (!cond.isObject())
                        return (error = cat + ": expected an object"), false;
                    if (!cond.OnlyMembers({"trigger", "bool", "is"}, error))
                        return (error = cat + ": " + error), false;
                    const Value* trig = cond.Find("trigger");
                    const Value* flag = cond.Find("bool");
                    Condition cn;
                    // A condition names exactly one parameter, and "is" belongs to bools alone, so
                    // a trigger combined with "is" is rejected.
                    if (trig != nullptr && flag == nullptr && trig->isString() &&
                        cond.Find("is") == nullptr) {
                        cn.kind = Condition::Kind::Trigger;
                        cn.parameter = AddName(c->triggers_, trig->asString());
                    } else if (flag != nullptr && trig == nullptr && flag->isString()) {
                        cn.kind = Condition::Kind::Bool;
                        // A bool first met here is appended after the declared ones. Without "is",
                        // the condition keeps its default and needs the bool to be true.
                        cn.parameter = AddName(c->bools_, flag->asString());
                        if (const Value* is = cond.Find("is")) {
                            if (!is->isBool())
                                return (error = cat + ".is: expected true or false"), false;
                            cn.value = is->asBool();
                        }
                    } else {
                        return (error =
                                    cat + ": expected {\"trigger\": name} or {\"bool\": name, \"is\": true}"),
                               false;
                    }
                    tr.conditions.push_back(cn);
                }
            }
            // An exitTime of 0 still counts as present, because the optional is tested and not the
            // number in it.
            if (tr.conditions.empty() && !tr.exitTime) {
                return (error = tat + ": needs a condition or an exitTime, or it would fire every frame"),
                       false;
            }
            out.push_back(std::move(tr));
        }
        return true;
    };

    size_t si = 0;
    for (const auto& [stateName, desc] : states->members()) {
        // Pairs each description with its state by position, so this loop must walk members() in
        // the same order as the one that made the states. The reference stays valid because
        // states_ no longer grows.
        State& s = c->states_[si++];
        const std::string at = "states." + stateName;
        if (!desc.isObject())
            return (error = at + ": expected an object"), nullptr;
        if (!desc.OnlyMembers({"clip", "speed", "transitions"}, error))
            return (error = at + ": " + error), nullptr;
        if (const Value* clip = desc.Find("clip")) {
            if (clip->isString()) {
                s.clip = AnimationClip::Load(clip->asString(), error);
            } else if (clip->isObject()) {
                s.clip = AnimationClip::FromValue(*clip, stateName, error);
            } else if (!clip->isNull()) {
                error = "expected a clip name or a clip, got " + clip->Describe();
            }
            // Catches all three failures above, a clip that did not load, a bad inline clip and a
            // wrong type, as each leaves s.clip null. An explicit null passes and gives a state
            // without a clip.
            if (!clip->isNull() && !s.clip)
                return (error = at + ".clip: " + error), nullptr;
        }
        if (const Value* speed = desc.Find("speed")) {
            if (!speed->isNumber())
                return (error = at + ".speed: expected a number"), nullptr;
            s.speed = speed->asFloat();
        }
        if (!readTransitions(desc.Find("transitions"), at + ".transitions", s.transitions))
            return nullptr;
    }
    if (!readTransitions(d.Find("anyState"), "anyState", c->anyState_))
        return nullptr;

    // For example, {"locked": true} plus a condition on "open" gives the names [locked, open] but
    // only the default [true], which becomes [true, false] here.
    c->boolDefaults_.resize(c->bools_.size(), false); // bools met only in conditions start false
    if (const Value* entry = d.Find("entry")) {
        if (!entry->isString())
            return (error = "entry: expected a state name"), nullptr;
        c->entry_ = c->FindState(entry->asString());
        if (c->entry_ < 0)
            return (error = "entry: no state \"" + entry->asString() + "\""), nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name,
                                                                   std::string& error) {
    auto& cache = loadedControllers.get();
    // Animators naming the same controller share one object, which works because it is const;
    // their parameter values and current state are kept in each Animator.
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    const auto file = Engine::Current().resources().Locate("anim/" + name + ".json");
    if (!file)
        return (error = "no animator controller \"" + name + "\" (anim/" + name + ".json)"), nullptr;
    Value v;
    if (!Value::ParseFile(file->string(), v, error))
        return nullptr;
    auto controller = FromValue(v, name, error);
    if (!controller)
        return (error = file->string() + ": " + error), nullptr;
    // Only successes are stored, so a name that failed is looked up and parsed again on the next
    // call.
    cache[name] = controller;
    return controller;
}

bool FieldCodec<std::shared_ptr<const AnimatorController>>::Read(
    const Value& v, std::shared_ptr<const AnimatorController>& out, LoadContext&, std::string& error) {
    // Null is a valid value meaning no controller, so it has to return before the final test,
    // which treats a null result as failure.
    if (v.isNull())
        return (out = nullptr), true;
    if (v.isString()) {
        out = AnimatorController::Load(v.asString(), error);
    } else if (v.isObject()) {
        out = AnimatorController::FromValue(v, "", error);
    } else {
        error = "expected a controller name or a controller, got " + v.Describe();
    }
    return out != nullptr;
}

Value FieldCodec<std::shared_ptr<const AnimatorController>>::Write(
    const std::shared_ptr<const AnimatorController>& controller) {
    // Writes the name alone, or a null value without a controller; states and transitions are not
    // written out.
    return controller ? Value(controller->name) : Value();
}

} // namespace wb
