/*
 * Lets coroutines wait and call each other. Each co_await of a wait stores its kind and end in the
 * promise and suspends; whoever resumes the routine reads them there. Awaiting another routine
 * links the two promises and runs the child at once.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace wb {

// The frame held so far is destroyed before the other is taken over, and the source is emptied so
// that one frame is not destroyed twice.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        // Rethrows the exception being handled, to tell its type apart.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("routine failed: ", e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

namespace {
double GameTime() {
    return Engine::Current().clock().time;
}
double RealTime() {
    return Engine::Current().clock().realtimeSinceStartup;
}
} // namespace

using Awaiter = Routine::promise_type::WaitAwaiter;

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // Stored as an absolute time: a wait of 0.2 begun at 10.0 ends at 10.2.
    wait = {RoutineWait::Kind::Seconds, GameTime() + w.seconds, nullptr};
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {RoutineWait::Kind::Realtime, RealTime() + w.seconds, nullptr};
    return {};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::NextFrame, 0, nullptr};
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = {RoutineWait::Kind::EndOfFrame, 0, nullptr};
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = {RoutineWait::Kind::FixedUpdate, 0, nullptr};
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = {RoutineWait::Kind::Until, 0, std::move(w.predicate)};
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    auto p = std::move(w.predicate);
    // Turned into an Until wait by negation; an empty predicate counts as already finished.
    wait = {RoutineWait::Kind::Until, 0, [p] { return !p || !p(); }};
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // Released because the child's frame must outlive the Routine object passed in.
    return ChildAwaiter{child.Release()};
}

std::coroutine_handle<>
Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& parentPromise = self.promise();
    parentPromise.wait = {RoutineWait::Kind::Child, 0, nullptr};
    child.promise().parent = self;
    // The child shares its parent's entry, and leaf moves to the innermost routine, the one that
    // is really waiting.
    child.promise().entry = parentPromise.entry;
    if (parentPromise.entry != nullptr)
        parentPromise.entry->leaf = child;
    return child; // the child runs now, up to its first wait
}

} // namespace wb
