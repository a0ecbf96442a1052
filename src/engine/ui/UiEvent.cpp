/*
 * Runs the calls set up in data and the listeners added in code when a control fires an event, and
 * converts the calls to and from their stored form. Reading happens in two steps: ReadCall()
 * stores names and paths at once, and ResolveLater() queues the object lookups until the whole
 * unit exists. Invoke() then uses the resolved handles and picks the receiving components by
 * operation name each time it runs.
 */
#include "engine/ui/UiEvent.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace wb {

void UiEvent::AddListener(std::function<void()> listener) {
    // Empty functions are dropped here, because calling an empty std::function throws.
    if (listener)
        listeners_.push_back([l = std::move(listener)](const Arg&) { l(); });
}

void UiEvent::AddListener(std::function<void(const Arg&)> listener) {
    if (listener)
        listeners_.push_back(std::move(listener));
}

void UiEvent::Invoke(const Component& owner, const Arg& value) const {
    // Copies: a call may load a scene, destroy the control or add listeners.
    const std::vector<UiCall> pending = calls;
    const auto listeners = listeners_;
    // Taken up front, so the messages below can still name the owner after a call has destroyed
    // it.
    const std::string ownerPath = owner.gameObject()->path();
    for (const UiCall& call : pending) {
        // An empty path means the owner's own object. A path with an empty handle means the target
        // no longer exists, and only this call is skipped.
        GameObject* target = call.targetPath.empty() ? owner.gameObject() : call.target.get();
        if (target == nullptr) {
            Debug::LogWarning("UiEvent: ", ownerPath, " calls ", call.operation, " on \"", call.targetPath,
                              "\", which is gone");
            continue;
        }
        // An object argument comes first, then a fixed one, then the event's value: a slider's
        // call without an argument gets the new number, while one with 0.5 always gets 0.5.
        const Arg arg = !call.argumentPath.empty() ? Arg(call.argumentObject.get())
                        : call.hasArgument         ? call.argument
                                                   : value;
        bool handled = false;
        // Components of the target at the time of the call; a receiver may add or remove some.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components()) {
            if (c->isPendingDestroy())
                continue;
            if (!call.component.empty() && !c->GetType().IsA(call.component))
                continue;
            // Every matching component receives the call, not just the first; naming a component
            // type narrows them down.
            if (c->GetType().FindOperation(call.operation) != nullptr)
                receivers.emplace_back(c.get());
        }
        for (const Ref<Component>& r : receivers) {
            // The handle is read again because an earlier receiver may have destroyed this one.
            // CallOperation() stands left of the || so that it still runs once handled is true.
            if (Component* c = r.get())
                handled = c->CallOperation(call.operation, arg) || handled;
        }
        // SetActive belongs to the object rather than to a component, so it is the fallback when
        // no component offers an operation of that name and the call names no type. It needs a
        // real bool: an argument of 1 is an int and ends in the error below.
        if (!handled && receivers.empty() && call.component.empty() && call.operation == "SetActive") {
            if (const bool* on = std::get_if<bool>(&arg)) {
                target->SetActive(*on);
                handled = true;
            }
        }
        if (!handled && receivers.empty()) {
            Debug::LogError("UiEvent: ", ownerPath, " calls ", call.operation, " but no component of ",
                            target->path(), call.component.empty() ? "" : " of type " + call.component,
                            " has it");
        }
    }
    // Listeners run after all the calls and get the event's own value, never a call's fixed
    // argument. A missing target does not stop them.
    for (const auto& listener : listeners)
        listener(value);
}

namespace {

// Once the whole unit is built, the object at the path ("." its root) goes into the handle.
void ResolveLater(const std::string& path, Ref<GameObject>& object, const char* what, LoadContext& ctx) {
    if (path.empty())
        return;
    // path and object are captured by reference and what as a bare pointer, so the call must
    // neither move nor be destroyed before this runs, and what should be a string literal.
    ctx.Defer([&path, &object, what, &ctx](std::string& err) {
        GameObject* o = ctx.ResolvePath(path == "." ? std::string() : path);
        if (o == nullptr)
            return (err = std::string(what) + " a missing object \"" + path + "\""), false;
        object = o;
        return true;
    });
}

bool ReadCall(const Value& v, UiCall& call, LoadContext& ctx, std::string& error) {
    // The comma form used throughout sets the message and returns false in one statement.
    if (!v.isObject())
        return (error = "expected a call {\"target\", \"operation\"}, got " + v.Describe()), false;
    for (const auto& [key, item] : v.members()) {
        if (key == "target") {
            // A null target is the same as none and leaves the path empty, which selects the
            // owner's object. An empty string becomes "." instead, the root of the unit.
            if (item.isNull())
                continue;
            if (!item.isString())
                return (error = "target: expected an object path, got " + item.Describe()), false;
            call.targetPath = item.asString();
            if (call.targetPath.empty())
                call.targetPath = ".";
        } else if (key == "operation") {
            if (!item.isString() || item.asString().empty()) {
                return (error = "operation: expected an operation name, got " + item.Describe()), false;
            }
            call.operation = item.asString();
        } else if (key == "component") {
            if (!item.isString())
                return (error = "component: expected a type name, got " + item.Describe()), false;
            call.component = item.asString();
        } else if (key == "argument") {
            call.hasArgument = true;
            // Whole numbers are tested before numbers in general, so 3 is kept as an int and 3.5
            // as a float. A null argument is refused; leaving the key out is the way to pass the
            // event's value.
            if (item.isBool())
                call.argument = item.asBool();
            else if (item.isInt())
                call.argument = static_cast<int>(item.asInt());
            else if (item.isNumber())
                call.argument = item.asFloat();
            else if (item.isString())
                call.argument = item.asString();
            else if (item.isObject() && item.members().size() == 1 &&
                     item.members().front().first == "object" && item.members().front().second.isString() &&
                     !item.members().front().second.asString().empty())
                call.argumentPath = item.members().front().second.asString();
            else
                return (error =
                            "argument: expected a number, true, false, a text or {\"object\": path}, got " +
                            item.Describe()),
                       false;
        } else {
            // Refusing unknown keys makes a misspelt one fail the load instead of being silently
            // ignored.
            return (error = "unknown key \"" + key + "\" (expected target, operation, component, argument)"),
                   false;
        }
    }
    if (call.operation.empty())
        return (error = "a call needs an \"operation\""), false;
    // The paths and handles live in the call, which stays where it is until the unit is built.
    ResolveLater(call.argumentPath, call.argumentObject, "argument refers to", ctx);
    ResolveLater(call.targetPath, call.target, "refers to", ctx);
    return true;
}

} // namespace

bool FieldCodec<UiEvent>::Read(const Value& v, UiEvent& out, LoadContext& ctx, std::string& error) {
    // Only the stored calls are replaced; listeners added in code stay. After a failed read, calls
    // may be partly filled.
    out.calls.clear();
    if (v.isNull())
        return true;
    // A single call may be written without the list around it; Write() puts it in a list.
    if (v.isObject()) {
        out.calls.resize(1);
        return ReadCall(v, out.calls[0], ctx, error);
    }
    if (!v.isArray())
        return (error = "expected a list of calls, got " + v.Describe()), false;
    // Sized first: the deferred target lookups point into the elements.
    out.calls.resize(v.items().size());
    for (size_t i = 0; i < out.calls.size(); ++i) {
        // The index counts from 0, so a bad operation in the second call reads "item 1: operation:
        // expected an operation name, got ...".
        if (!ReadCall(v.items()[i], out.calls[i], ctx, error))
            return (error = "item " + std::to_string(i) + ": " + error), false;
    }
    return true;
}

Value FieldCodec<UiEvent>::Write(const UiEvent& e) {
    Value list = Value::MakeArray();
    for (const UiCall& call : e.calls) {
        Value item = Value::MakeObject();
        // A live target is written by its current path, so a renamed or moved object is followed;
        // the stored text is used when the handle is empty. A call on the owner's own object gets
        // no target key, which reads back the same way.
        if (!call.targetPath.empty())
            item.Set("target", call.target ? Value(call.target->path()) : Value(call.targetPath));
        if (!call.component.empty())
            item.Set("component", call.component);
        item.Set("operation", call.operation);
        if (!call.argumentPath.empty()) {
            Value object = Value::MakeObject();
            object.Set("object", call.argumentObject ? call.argumentObject->path() : call.argumentPath);
            item.Set("argument", std::move(object));
        } else if (call.hasArgument) {
            // The stored type picks the branch, so a bool, int, float or text is passed on as that
            // type.
            if (const auto* b = std::get_if<bool>(&call.argument))
                item.Set("argument", *b);
            else if (const auto* i = std::get_if<int>(&call.argument))
                item.Set("argument", *i);
            else if (const auto* f = std::get_if<float>(&call.argument))
                item.Set("argument", *f);
            else if (const auto* s = std::get_if<std::string>(&call.argument))
                item.Set("argument", *s);
        }
        list.PushBack(std::move(item));
    }
    return list;
}

} // namespace wb
