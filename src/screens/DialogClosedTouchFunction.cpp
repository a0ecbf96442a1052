/*
 * Delivers a configured message to a tagged scene object and converts that configuration from and
 * to scene data. Read fills the struct key by key, and Write produces an object with the same
 * three keys, so its output can be read back. Send looks its target up at each call and keeps no
 * reference between calls.
 */
#include "screens/DialogClosedTouchFunction.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace wb {

void DialogClosedTouchFunction::Send() const {
    if (functionName.empty() || targetTag.empty())
        return;
    GameObject* target = GameObject::FindWithTag(targetTag);
    if (target == nullptr) {
        Debug::LogWarning("DialogClosedTouchFunction: no object tagged \"", targetTag, "\" for ",
                          functionName);
        return;
    }
    target->SendMessage(functionName, functionParameter);
}

bool FieldCodec<DialogClosedTouchFunction>::Read(const Value& v, DialogClosedTouchFunction& out,
                                                 LoadContext& ctx, std::string& error) {
    // The comma expression stores the message and returns false in one statement.
    if (!v.isObject())
        return (error =
                    "expected {\"functionName\", \"targetTag\", \"functionParameter\"}, got " + v.Describe()),
               false;
    // Keys may come in any order, and a missing one leaves its member of out as it was. An unknown
    // key fails the read, so a misspelt name is reported instead of silently ignored. Members read
    // before a failure stay changed.
    for (const auto& [key, item] : v.members()) {
        bool ok = true;
        if (key == "functionName")
            ok = FieldCodec<std::string>::Read(item, out.functionName, ctx, error);
        else if (key == "targetTag")
            ok = FieldCodec<std::string>::Read(item, out.targetTag, ctx, error);
        else if (key == "functionParameter")
            ok = FieldCodec<float>::Read(item, out.functionParameter, ctx, error);
        else
            return (error =
                        "unknown key \"" + key + "\" (expected functionName, targetTag, functionParameter)"),
                   false;
        // Puts the key in front of the codec's message, so the error shows which member was at
        // fault.
        if (!ok)
            return (error = key + ": " + error), false;
    }
    return true;
}

Value FieldCodec<DialogClosedTouchFunction>::Write(const DialogClosedTouchFunction& f) {
    Value out = Value::MakeObject();
    out.Set("functionName", f.functionName);
    out.Set("targetTag", f.targetTag);
    out.Set("functionParameter", f.functionParameter);
    return out;
}

} // namespace wb
