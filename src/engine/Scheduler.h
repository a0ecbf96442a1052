#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Component;
class GameObject;
struct Clock;

// Real seconds until the game clock reaches `due`: as fast as the time scale runs it; never while it
// stands still.
double UntilGameTime(const Clock& clock, double due);

// A started routine as the scheduler keeps it.
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    Routine::Handle leaf;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    int suspendFrame = 0;
    int suspendPhase = 0;
    uint64_t suspendFixedStep = 0;
};

// The routines and delayed calls of one run. Components reach it through their StartCoroutine and
// Invoke families; the engine's frame tells it which phase runs and resumes what is due.
class Scheduler {
public:
    enum class Phase { Fixed, Update, EndOfFrame };

    explicit Scheduler(const Clock& clock)
        : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- Used by Component ------------------------------------------------------------------------
    Coroutine StartRoutine(Component& owner, Routine routine, const std::string& name);
    void StopRoutine(uint64_t id);
    // Every routine of the owner, or only those started under the name.
    void StopRoutines(Component& owner, const std::string* name);
    void StopRoutinesOf(GameObject& object); // every component of the object and its descendants
    uint64_t lastStartedRoutineId() const { return nextRoutineId_ - 1; }
    size_t runningRoutineCount() const;

    void AddInvoke(Component& owner, const std::string& name, float delay, float repeatRate);
    void CancelInvokes(Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;

    // --- Used by the engine's frame ---------------------------------------------------------------
    void EnterPhase(Phase phase) { phase_ = phase; }
    void BeginFixedStep() { ++fixedStepIndex_; }
    // Resumes the routines whose wait is over in this phase.
    void RunRoutines(Phase phase);
    // Runs the delayed calls that are due, earliest first.
    void RunInvokes();
    // Ends every routine (their frames go before the objects their locals may point at) and drops
    // every delayed call.
    void Clear();
    // Real seconds until the first timed routine or delayed call is due; 0 when a routine waits for
    // the next frame (or its end, a fixed step, a condition); infinity when nothing waits.
    double IdleFor() const;

private:
    // Resumes one routine entry until it waits again or ends.
    void Drive(RoutineEntry& entry);
    bool ReadyToResume(const RoutineEntry& e, Phase phase) const;
    void EndRoutineChain(RoutineEntry& entry);

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    Phase phase_ = Phase::Update;
    uint64_t fixedStepIndex_ = 0;

    struct InvokeEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float repeatRate;
        bool cancelled;
    };
    std::vector<InvokeEntry> invokes_;
};

} // namespace wb
