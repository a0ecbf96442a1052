#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace wb {

class Component;
struct RoutineEntry;

// What a suspended routine waits for. The engine resumes it in the matching phase of a frame.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0; // game or real time at which a timed wait ends
    std::function<bool()> predicate;
};

// Awaitables a routine can co_await.
struct WaitForSeconds {
    explicit WaitForSeconds(float s)
        : seconds(s) {}
    float seconds;
}; // scaled game clock: stands still while the time scale is 0
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s)
        : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Name a predicate that captures anything with a destructor before awaiting it
// (std::function<bool()> done = [op] { ... }; co_await WaitUntil(done);): GCC 12 destroys the captures
// of a lambda written inside the co_await expression twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p)
        : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p)
        : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// A resumable routine: a C++20 coroutine owned by a component once started with StartCoroutine.
//   Routine CheckWord() { co_await WaitForSeconds(0.2f); ... }
// A routine may co_await another routine; it then goes on when that one has finished.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child) {
            return await_transform(static_cast<Routine&&>(child));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept
        : handle_(o.handle_) {
        o.handle_ = nullptr;
    }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the engine's scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h)
        : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine, for StopCoroutine. Empty when the routine ended at once.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace wb
