#pragma once

#include "engine/Arg.h"
#include "engine/FieldCodec.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace wb {

class Component;
class GameObject;

// One call a control makes when it fires, as written in scene data:
//   {"target": "Canvas/Title", "operation": "OnPlay"}
//   {"target": "Options", "component": "TRVFontSelectionToggle", "operation": "OnSelectionChanged",
//   "argument": 2}
// "target" is an object path resolved once the scene or prefab is built ("." is the root of the
// prefab); without it the call goes to the control's own object. "argument" (number, bool, text, or
// {"object": path} for an object resolved like the target) is passed instead of the control's own
// value (none for a button, the new state for a toggle, the new value for a slider). "component" limits the
// call to components of that type; otherwise every component of the target with the operation runs it. An
// operation no component has but "SetActive" switches the target object on or off.
struct UiCall {
    std::string targetPath; // empty: the control's own object
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    bool hasArgument = false;
    Arg argument;
    std::string argumentPath; // an object argument: passed as the object, or null once it is gone
    Ref<GameObject> argumentObject;
};

// What a button click, a toggle change or a slider change sets off: the calls from scene data, then
// the listeners code added.
class UiEvent {
public:
    std::vector<UiCall> calls;

    void AddListener(std::function<void()> listener);
    void AddListener(std::function<void(const Arg&)> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Runs every call for the control on `owner` with the control's value.
    void Invoke(const Component& owner, const Arg& value = {}) const;

private:
    std::vector<std::function<void(const Arg&)>> listeners_;
};

template <> struct FieldCodec<UiEvent> {
    static bool Read(const Value& v, UiEvent& out, LoadContext& ctx, std::string& error);
    static Value Write(const UiEvent& e);
};

} // namespace wb
