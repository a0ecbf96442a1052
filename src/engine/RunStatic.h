#pragma once

#include <cstdint>

namespace wb {

// Changes with every new Engine: a new run.
uint64_t CurrentRunId();

// Class-level state of the game that lasts for one run ("for the whole run"): it reads as its initial
// value again in every new Engine, so no test sees another's leftovers.
template <class T> class RunStatic {
public:
    explicit RunStatic(T initial = T{})
        : initial_(initial)
        , value_(initial) {}
    T& get() {
        Sync();
        return value_;
    }
    operator T&() { return get(); }
    RunStatic& operator=(const T& v) {
        Sync();
        value_ = v;
        return *this;
    }
    T* operator->() { return &get(); }

private:
    void Sync() {
        if (run_ != CurrentRunId()) {
            value_ = initial_;
            run_ = CurrentRunId();
        }
    }
    T initial_;
    T value_;
    uint64_t run_ = 0;
};

} // namespace wb
