/*
 * Runs coroutines and delayed calls on behalf of components. StartRoutine runs a routine up to its
 * first wait, and RunRoutines, called with a phase, resumes those whose wait is over; Drive does
 * the stepping for both. Each entry holds the innermost routine of a chain of awaited ones, linked
 * to its parents through their promises. Code being run may stop itself or start more work, so
 * running entries are only flagged, and lists are cleaned up at the end of a pass. RunInvokes does
 * the same job for named operations with a due time.
 */
#include "engine/Scheduler.h"

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace wb {

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& entry : routines_) {
        if (!entry->finished)
            EndRoutineChain(*entry);
    }
    routines_.clear();
    invokes_.clear();
}

// --- Routines -----------------------------------------------------------------------------------------

Coroutine Scheduler::StartRoutine(Component& owner, Routine routine, const std::string& name) {
    if (!routine.valid())
        return {};
    // An inactive or dying owner gets an empty handle; the routine passed in is never resumed.
    if (!owner.gameObject()->activeInHierarchy() || owner.isPendingDestroy()) {
        Debug::LogWarning("StartCoroutine: ", owner.gameObject()->path(),
                          " is inactive; the routine does not start");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->ownerRef = &owner;
    entry->name = name;
    // The entry owns the coroutine frame from here on, and Drive or EndRoutineChain must destroy
    // it.
    entry->leaf = routine.Release();
    entry->leaf.promise().entry = entry.get();
    // Refers to the entry itself, not to its slot in the list. The routine may start others while
    // it is driven, which can move the list's storage but not the entry.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    Drive(ref); // runs at once up to its first wait
    return Coroutine{ref.id};
}

// Resumes the innermost routine until the chain waits, ends or is stopped. The entry must be
// suspended when this is called, since resuming a coroutine that is already running is undefined.
void Scheduler::Drive(RoutineEntry& e) {
    e.running = true;
    while (true) {
        e.leaf.resume();
        // Tested before anything else: a stop asked for during the run only set this flag, and the
        // frames can be destroyed now that control is back here.
        if (e.stopped)
            break;
        if (!e.leaf.done()) {
            // Remembers where the wait began, so that ReadyToResume does not end it in the same
            // frame or fixed step.
            e.suspendFrame = clock_.frameCount;
            e.suspendPhase = static_cast<int>(phase_);
            e.suspendFixedStep = fixedStepIndex_;
            e.running = false;
            return;
        }
        // Read before the destroy, because the promise lives inside the frame that goes away.
        Routine::Handle parent = e.leaf.promise().parent;
        e.leaf.destroy();
        e.leaf = parent;
        if (!parent) {
            e.finished = true;
            e.running = false;
            return;
        }
        // The awaited routine is over: its parent goes on in the same frame.
    }
    e.running = false;
    EndRoutineChain(e);
}

// Destroys the frames from the innermost outwards, which runs the destructors of their locals. The
// chain must be suspended; for a running entry the callers set stopped instead.
void Scheduler::EndRoutineChain(RoutineEntry& e) {
    Routine::Handle h = e.leaf;
    // Detached and marked finished first, so a local's destructor that stops routines passes over
    // this entry instead of destroying it a second time.
    e.leaf = nullptr;
    e.finished = true;
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

// Converts a due game time into real seconds from now: at time 10 with a scale of 0.5, something
// due at 12 is 4 seconds away. Overdue gives 0, and a stopped clock gives infinity.
double UntilGameTime(const Clock& clock, double due) {
    return clock.timeScale > 0 ? std::max(0.0, (due - clock.time) / clock.timeScale)
                               : std::numeric_limits<double>::infinity();
}

// Tells how many real seconds may pass before anything here needs a frame: 0 for at once, infinity
// when nothing is waiting. With a routine due in 4 seconds and a call due in 1.5 the answer is
// 1.5.
double Scheduler::IdleFor() const {
    double idle = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e->finished || !e->leaf)
            continue;
        const RoutineWait& w = e->leaf.promise().wait;
        switch (w.kind) {
        case RoutineWait::Kind::Seconds:
            idle = std::min(idle, UntilGameTime(clock_, w.until));
            break;
        case RoutineWait::Kind::Realtime:
            idle = std::min(idle, std::max(0.0, w.until - clock_.realtimeSinceStartup));
            break;
        case RoutineWait::Kind::Child:
            break; // its child is the leaf of another entry
        default:
            return 0; // the next frame, its end, a fixed step or a condition asked every frame
        }
    }
    for (const InvokeEntry& e : invokes_) {
        if (!e.cancelled)
            idle = std::min(idle, UntilGameTime(clock_, e.due));
    }
    return idle;
}

bool Scheduler::ReadyToResume(const RoutineEntry& e, Phase phase) const {
    const RoutineWait& w = e.leaf.promise().wait;
    const bool earlierFrame = e.suspendFrame < clock_.frameCount;
    switch (w.kind) {
    case RoutineWait::Kind::FixedUpdate:
        // Compares fixed steps, not frames, so a routine can resume in each of several steps that
        // fall within one frame.
        return phase == Phase::Fixed && e.suspendFixedStep < fixedStepIndex_;
    case RoutineWait::Kind::EndOfFrame:
        // A wait begun in a phase before the end of the frame is over in that same frame. One
        // begun during the end-of-frame phase waits for the next frame, or it could come round
        // again at once.
        return phase == Phase::EndOfFrame &&
               (earlierFrame || e.suspendPhase < static_cast<int>(Phase::EndOfFrame));
    case RoutineWait::Kind::NextFrame:
        return phase == Phase::Update && earlierFrame;
    case RoutineWait::Kind::Seconds:
        return phase == Phase::Update && earlierFrame && clock_.time >= w.until;
    case RoutineWait::Kind::Realtime:
        // Measured in real time, so it also ends while the game clock is stopped.
        return phase == Phase::Update && earlierFrame && clock_.realtimeSinceStartup >= w.until;
    case RoutineWait::Kind::Until:
        // The condition is asked only in the update phase of a later frame; an empty one counts as
        // met.
        return phase == Phase::Update && earlierFrame && (!w.predicate || w.predicate());
    case RoutineWait::Kind::Child:
        return false; // the child is the leaf, never the parent
    }
    return false;
}

void Scheduler::RunRoutines(Phase phase) {
    // Fixed before the loop: routines started meanwhile are appended and have already had their
    // first run. Entries are erased only after the loop, so the indices hold.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || e.running || !e.leaf)
            continue;
        // The owner is gone, so the chain is ended without being resumed; its code could still
        // refer to the component.
        if (!e.ownerRef) {
            EndRoutineChain(e);
            continue;
        }
        // Marked as running while its wait condition is asked: a condition that stops its own
        // routine (by deactivating its object, say) must not destroy the frame under itself.
        e.running = true;
        const bool ready = ReadyToResume(e, phase);
        e.running = false;
        if (e.stopped) {
            EndRoutineChain(e);
            continue;
        }
        if (ready)
            Drive(e);
    }
    // Finished entries stay listed until the end of the frame. One still marked as running is
    // kept, because a Drive call further up the stack is using it.
    if (phase == Phase::EndOfFrame) {
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(),
                           [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; }),
            routines_.end());
    }
}

// An id that is unknown or already finished does nothing, so a handle may be stopped more than
// once.
void Scheduler::StopRoutine(uint64_t id) {
    for (auto& e : routines_) {
        if (e->id != id || e->finished)
            continue;
        if (e->running) {
            e->stopped = true; // it ends at its next wait
        } else {
            EndRoutineChain(*e);
        }
    }
}

// A null name stops all of the owner's routines, otherwise only those started under that name.
void Scheduler::StopRoutines(Component& owner, const std::string* name) {
    for (auto& e : routines_) {
        if (e->owner != &owner || e->finished)
            continue;
        if (name != nullptr && e->name != *name)
            continue;
        if (e->running) {
            e->stopped = true;
        } else {
            EndRoutineChain(*e);
        }
    }
}

void Scheduler::StopRoutinesOf(GameObject& object) {
    for (auto& c : object.components())
        StopRoutines(*c, nullptr);
    for (GameObject* child : object.children())
        StopRoutinesOf(*child);
}

size_t Scheduler::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const std::unique_ptr<RoutineEntry>& e) { return !e->finished; }));
}

// --- Delayed calls ------------------------------------------------------------------------------------

void Scheduler::AddInvoke(Component& owner, const std::string& name, float delay, float repeatRate) {
    // The name is checked when the call is scheduled, so a misspelt one is reported at once and
    // not when it falls due.
    if (owner.GetType().FindOperation(name) == nullptr) {
        Debug::LogError("Invoke: ", owner.GetType().name, " has no operation \"", name, "\"");
        return;
    }
    // A negative delay counts as 0. At time 10, a delay of 2 with a rate of 0.5 makes calls due at
    // 12, 12.5, 13 and so on; a rate of 0 or less means a single call.
    invokes_.push_back(
        {Ref<Component>(&owner), &owner, name, clock_.time + std::max(0.0f, delay), repeatRate, false});
}

void Scheduler::CancelInvokes(Component& owner, const std::string* name) {
    for (InvokeEntry& e : invokes_) {
        if (e.ownerKey == &owner && (name == nullptr || e.name == *name))
            e.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        // The owner reference is tested as well as the address, so an entry left by a destroyed
        // component does not speak for a new one at the same address.
        return !e.cancelled && e.ownerKey == &owner && e.owner && (name == nullptr || e.name == *name);
    });
}

void Scheduler::RunInvokes() {
    // Earliest first; calls scheduled by a call wait for the next frame.
    std::vector<size_t> dueIdx;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].cancelled && invokes_[i].due <= clock_.time)
            dueIdx.push_back(i);
    }
    // A stable sort, so calls due at the same moment run in the order they were scheduled.
    std::stable_sort(dueIdx.begin(), dueIdx.end(),
                     [this](size_t a, size_t b) { return invokes_[a].due < invokes_[b].due; });
    for (size_t idx : dueIdx) {
        InvokeEntry entry = invokes_[idx]; // copy: the list may grow during the call
        Component* c = entry.owner.get();
        // Checked again at its turn, because an earlier call in this pass may have cancelled it or
        // destroyed its owner.
        if (invokes_[idx].cancelled || c == nullptr || c->isPendingDestroy()) {
            invokes_[idx].cancelled = true;
            continue;
        }
        if (entry.repeatRate > 0) {
            // Counted from the last due time, not from now, so late frames do not make it drift.
            // It runs once per pass: due at 1.0 with a rate of 0.1 and the clock at 1.35, it is
            // called once and is next due at 1.1.
            invokes_[idx].due += entry.repeatRate;
        } else {
            // Retired before the call, so the operation may schedule itself again: that makes a
            // new entry, which the clean-up below leaves alone.
            invokes_[idx].cancelled = true;
        }
        if (const OperationInfo* op = c->GetType().FindOperation(entry.name)) {
            Arg none;
            Arg converted;
            // There is no argument to pass, so an empty one is converted to the kind the operation
            // declares.
            ConvertArg(none, op->arg, converted);
            op->call(*c, converted);
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled || !e.owner; }),
                   invokes_.end());
}

} // namespace wb
