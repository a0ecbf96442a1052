/*
 * Links a component to its game object, the engine and the scheduler. Identity queries and
 * messages go to the object, while routines and delayed calls go to the current engine's scheduler
 * with this component as their owner. Operations called by name are looked up in the type
 * description, and their argument is converted before the call. Calls that forward to the object
 * need gameObject_ to be set.
 */
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace wb {

// Component does not use WB_COMPONENT, so its description is built by hand, once, on first use.
// Only the name is filled in.
template <> const TypeInfo& TypeOf<Component>() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = Component::TypeName;
        return t;
    }();
    return info;
}

// A component that goes without passing through Destroy (its scene was dropped whole, say) must not
// stay in the engine's update lists.
Component::~Component() {
    // A slot of -1 means the component is not in that list, so one that is in none skips the
    // engine. TryCurrent can come back null, and then there are no lists to leave.
    if (updateSlot_ >= 0 || lateUpdateSlot_ >= 0 || fixedUpdateSlot_ >= 0) {
        if (Engine* engine = Engine::TryCurrent())
            engine->ForgetComponent(*this);
    }
}

const TypeInfo& Component::GetType() const {
    return TypeOf<Component>();
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Must be stored before isActiveAndEnabled reads it below. Before Awake only the flag changes.
    // Afterwards the engine gets the combined state, so enabling a component on an inactive object
    // passes false.
    enabled_ = enabled;
    if (awoken_) {
        Engine::Current().SetLive(*this, isActiveAndEnabled());
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    return Engine::Current().scheduler().StartRoutine(*this, std::move(routine), std::string());
}

Coroutine Component::StartCoroutine(const std::string& operation, const Arg& arg) {
    const OperationInfo* op = GetType().FindOperation(operation);
    if (op == nullptr || !op->isRoutine) {
        Debug::LogError("StartCoroutine: ", GetType().name, " has no routine \"", operation, "\"");
        return {};
    }
    Arg converted;
    if (!ConvertArg(arg, op->arg, converted)) {
        Debug::LogError("StartCoroutine: ", GetType().name, ".", operation, " cannot take ",
                        DescribeArg(arg));
        return {};
    }
    Scheduler& scheduler = Engine::Current().scheduler();
    // The call hands back no handle, so the scheduler's last routine id is compared around it. If
    // it goes from 7 to 8 the result is Coroutine{8}; if it stays 7, nothing was started and the
    // handle is empty. Should the operation start several routines, the last one is returned.
    const uint64_t before = scheduler.lastStartedRoutineId();
    op->call(*this, converted);
    const uint64_t started = scheduler.lastStartedRoutineId();
    return started != before ? Coroutine{started} : Coroutine{};
}

void Component::StopCoroutine(const Coroutine& routine) {
    // A handle that tests false is ignored without asking for the engine.
    if (routine)
        Engine::Current().scheduler().StopRoutine(routine.id);
}
void Component::StopCoroutine(const std::string& operation) {
    // The name is passed by pointer so that null can stand for all of this component's routines,
    // as in StopAllCoroutines. CancelInvoke and IsInvoking use the same convention.
    Engine::Current().scheduler().StopRoutines(*this, &operation);
}
void Component::StopAllCoroutines() {
    Engine::Current().scheduler().StopRoutines(*this, nullptr);
}

void Component::Invoke(const std::string& operation, float seconds) {
    // The -1 takes the place of the repeat rate that InvokeRepeating passes.
    Engine::Current().scheduler().AddInvoke(*this, operation, seconds, -1);
}
void Component::InvokeRepeating(const std::string& operation, float seconds, float repeatRate) {
    Engine::Current().scheduler().AddInvoke(*this, operation, seconds, repeatRate);
}
void Component::CancelInvoke(const std::string& operation) {
    Engine::Current().scheduler().CancelInvokes(*this, &operation);
}
void Component::CancelInvoke() {
    Engine::Current().scheduler().CancelInvokes(*this, nullptr);
}
bool Component::IsInvoking(const std::string& operation) const {
    return Engine::Current().scheduler().IsInvoking(*this, &operation);
}
bool Component::IsInvoking() const {
    return Engine::Current().scheduler().IsInvoking(*this, nullptr);
}

bool Component::CallOperation(const std::string& operation, const Arg& arg) {
    const OperationInfo* op = GetType().FindOperation(operation);
    // An unknown name is a quiet false here, whereas StartCoroutine logs it. An argument that
    // cannot be converted is logged in both, and the operation does not run.
    if (op == nullptr)
        return false;
    Arg converted;
    if (!ConvertArg(arg, op->arg, converted)) {
        Debug::LogError(GetType().name, ".", operation, " cannot take ", DescribeArg(arg));
        return false;
    }
    op->call(*this, converted);
    return true;
}

// Goes through the object, while CallOperation runs on this component alone. The caller is not
// told whether anything took the message.
void Component::SendMessage(const std::string& operation, const Arg& arg) const {
    gameObject_->SendMessage(operation, arg);
}
void Component::BroadcastMessage(const std::string& operation, const Arg& arg) const {
    gameObject_->BroadcastMessage(operation, arg);
}

} // namespace wb
