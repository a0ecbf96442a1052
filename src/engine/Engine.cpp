/*
 * Drives one run of the game: a frame advances the clock, starts waiting components, runs fixed
 * steps, then updates, routines and delayed calls, late updates and the render hook, and last the
 * queued destruction and scene loading. Components sit in per-step lists and remember their slot
 * in each; destruction blanks a slot, and CompactLists closes the gaps once no list is being
 * walked. Game objects are destroyed in two stages: DestroyNow marks them and calls their
 * components, and the scene's EraseDoomed removes them later. Callbacks may add or destroy things
 * halfway through, so loops go by index or snapshot.
 */
#include "engine/Engine.h"

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferencesStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace wb {

namespace {
Engine* currentEngine = nullptr;
std::atomic<uint64_t> runCounter{0};
// Keeps its value after the engine is destroyed, until the next constructor replaces it. 0 means
// no Engine has been built yet, as the first run gets 1.
uint64_t currentRun = 0;
} // namespace

uint64_t CurrentRunId() {
    return currentRun;
}

Engine::Engine(const EngineOptions& options) {
    currentRun = ++runCounter;
    // Set before the members are built, so Engine::Current() already answers while they are
    // constructed.
    currentEngine = this;
    const uint32_t seed = options.seed.value_or(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    random_ = std::make_unique<RandomGenerator>(seed);
    preferences_ = options.preferencesFile.empty()
                       ? std::make_unique<PreferencesStore>()
                       : std::make_unique<PreferencesStore>(options.preferencesFile);
    resources_ = std::make_unique<Resources>(options.assetRoots);
    resources_->SetClipLoader([](const std::filesystem::path& file, const std::string& name) {
        return AudioClip::LoadWav(file.string(), name);
    });
    scenes_ = std::make_unique<SceneManager>();
    // With both paths empty this stays empty too, since the parent_path() of an empty path is
    // empty.
    persistentDataPath_ = !options.persistentDataPath.empty() ? options.persistentDataPath
                                                              : options.preferencesFile.parent_path();
    scheduler_ = std::make_unique<Scheduler>(clock_);
}

Engine::~Engine() {
    // Comes first because OnApplicationQuit needs the scenes still loaded; it does nothing if
    // Shutdown has already run.
    Shutdown();
    // Every routine frame goes before the objects its locals may point at.
    scheduler_->Clear();
    // Systems and currentEngine outlast the scenes here: DestroyNow reports each object to the
    // systems, and GameObject code reaches the engine through Current().
    scenes_->UnloadAll();
    systems_.clear();
    systemsByType_.clear();
    scenes_.reset();
    // A newer Engine may have become current in the meantime, and its pointer must stay.
    if (currentEngine == this)
        currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (currentEngine == nullptr) {
        Debug::LogError("Engine::Current: no engine is running");
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::TryCurrent() {
    return currentEngine;
}

// --- The frame ----------------------------------------------------------------------------------------

void Engine::Frame(double realDeltaSeconds) {
    Clock& c = clock_;
    const double real = std::max(0.0, realDeltaSeconds);
    // Only the real-time clock sees a stall in full. With the default cap, a 2 s stall adds 2 to
    // realtimeSinceStartup but 1/3 to unscaledTime, and at timeScale 0.5 about 0.167 to time.
    const double unscaled = std::min(real, static_cast<double>(c.maximumDeltaTime));
    inFrame_ = true;
    c.frameCount += 1;
    c.realtimeSinceStartup += real;
    c.unscaledDeltaTime = unscaled;
    c.unscaledTime += unscaled;
    c.deltaTime = unscaled * c.timeScale;
    c.frameDeltaTime = c.deltaTime;
    c.time += c.deltaTime;

    ForEachSystem(&EngineSystem::BeginFrame);
    // Needed before the fixed steps, since RunList skips components that have not started.
    RunStarts();

    // Fixed steps catch the fixed clock up with the game clock; a bounded number per frame.
    accumulator_ += c.deltaTime;
    int steps = 0;
    // The remainder carries over: at the default step of 0.02, a delta of 0.05 on an empty
    // accumulator runs two steps and leaves 0.01 for the next frame.
    while (accumulator_ >= c.fixedDeltaTime && c.fixedDeltaTime > 0 && steps < 8) {
        accumulator_ -= c.fixedDeltaTime;
        ++steps;
        scheduler_->BeginFixedStep();
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        c.deltaTime = c.fixedDeltaTime;
        scheduler_->EnterPhase(Scheduler::Phase::Fixed);
        RunList(fixedUpdateList_, &Component::FixedUpdate);
        scheduler_->RunRoutines(Scheduler::Phase::Fixed);
        c.inFixedStep = false;
        c.deltaTime = c.frameDeltaTime;
    }
    // Drops the backlog instead of carrying it into the next frame. A delta of 1/3 needs 16 steps
    // of 0.02; eight use up 0.16 and the other 0.173 is lost, so fixedTime falls behind time.
    if (steps == 8)
        accumulator_ = 0;

    scheduler_->EnterPhase(Scheduler::Phase::Update);
    // Components that became live during the fixed steps start now and so still get an Update in
    // this frame.
    RunStarts();
    ForEachSystem(&EngineSystem::PreUpdate);
    RunList(updateList_, &Component::Update);
    scheduler_->RunRoutines(Scheduler::Phase::Update);
    scheduler_->RunInvokes();
    ForEachSystem(&EngineSystem::PostUpdate);
    RunList(lateUpdateList_, &Component::LateUpdate);
    ForEachSystem(&EngineSystem::PostLateUpdate);

    if (renderHook_)
        renderHook_();
    scheduler_->EnterPhase(Scheduler::Phase::EndOfFrame);
    scheduler_->RunRoutines(Scheduler::Phase::EndOfFrame);

    // After the render hook, so an object queued for destruction during this frame is still in its
    // scene when the frame is drawn.
    ProcessDestroys();
    inFrame_ = false;
    if (scenes_->hasPendingLoad())
        scenes_->ProcessPendingLoad();
    // No RunList is running at this point, so entries may move to other indices.
    CompactLists();
    preferences_->Tick(c.realtimeSinceStartup);
    ForEachSystem(&EngineSystem::EndFrame);
    scheduler_->EnterPhase(Scheduler::Phase::Update);
}

double Engine::IdleFor() const {
    if (scenes_->hasPendingLoad() || !startQueue_.empty())
        return 0;
    for (const auto& system : systems_) {
        if (system->needsFrames())
            return 0;
    }
    // Fixed steps are fed by the accumulator, which grows only in Frame, so one live component in
    // this list rules out sleeping.
    for (const Component* c : fixedUpdateList_) {
        if (c != nullptr && c->live_)
            return 0;
    }
    double idle = scheduler_->IdleFor();
    for (const PendingDestroy& p : destroyQueue_)
        idle = std::min(idle, UntilGameTime(clock_, p.due));
    return idle;
}

// By index: a hook may use a system for the first time, which adds it to the list.
void Engine::ForEachSystem(void (EngineSystem::*hook)()) {
    for (size_t i = 0; i < systems_.size(); ++i)
        (systems_[i].get()->*hook)();
}

void Engine::RunStarts() {
    // Start runs once, before the first Update, for components that are live by now. The others leave
    // the queue: becoming live puts them back (SetLive), so hidden panels cost nothing frame by frame.
    if (startQueue_.empty())
        return;
    std::vector<Ref<Component>> queue;
    // The swap leaves the member empty, so a Start that attaches components queues them for the
    // next RunStarts without disturbing this loop.
    queue.swap(startQueue_);
    for (Ref<Component>& ref : queue) {
        Component* c = ref.get();
        // The same component can be queued twice, by AwakeAndEnable and again by SetLive; started_
        // makes the second entry harmless. The handle is null when the component is gone.
        if (c == nullptr || c->isPendingDestroy() || c->started_ || !c->isActiveAndEnabled())
            continue;
        // Set before the call because Start may destroy its own component; c is not touched
        // afterwards.
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunList(std::vector<Component*>& list, void (Component::*step)()) {
    // Components added during the loop are at the end and have not started, so they are skipped.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Read from the list each time: an attached component can make the vector reallocate, and
        // Unregister may have blanked this entry since the loop began.
        Component* c = list[i];
        if (c != nullptr && c->started_ && c->live_ && !c->isPendingDestroy())
            (c->*step)();
    }
}

// Closes the gaps left by Unregister and keeps the order. [A, null, C] becomes [A, C], and C's
// slot changes from 2 to 1.
void Engine::CompactLists() {
    if (!listsDirty_)
        return;
    listsDirty_ = false;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr)
                continue;
            list[out] = list[i];
            // Without the new slot, a later Unregister would blank some other component's entry.
            list[out]->*slot = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
    };
    compact(updateList_, &Component::updateSlot_);
    compact(lateUpdateList_, &Component::lateUpdateSlot_);
    compact(fixedUpdateList_, &Component::fixedUpdateSlot_);
}

// --- Components ---------------------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& c, bool awakeNow) {
    // Components are listed even while inactive; RunList checks live_ and started_ at each step.
    // The slot is the list's size before the push, which is the index the component gets.
    const TypeInfo& type = c.GetType();
    if (type.usesUpdate) {
        c.updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(&c);
    }
    if (type.usesLateUpdate) {
        c.lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
        lateUpdateList_.push_back(&c);
    }
    if (type.usesFixedUpdate) {
        c.fixedUpdateSlot_ = static_cast<int>(fixedUpdateList_.size());
        fixedUpdateList_.push_back(&c);
    }
    if (awakeNow)
        AwakeAndEnable(c);
}

void Engine::AwakeAndEnable(Component& c) {
    if (c.awoken_)
        return;
    c.awoken_ = true;
    // Queued before Awake, so this component starts ahead of those its own Awake attaches. If it
    // is not live by then, RunStarts drops the entry and SetLive queues it again.
    startQueue_.emplace_back(&c);
    c.Awake();
    // Checked only now, since Awake may have disabled the component or its object.
    if (!c.isPendingDestroy() && c.isActiveAndEnabled())
        SetLive(c, true);
}

void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live)
        return;
    // Changed before the callback, so a nested call asking for the same state returns at once and
    // OnEnable and OnDisable alternate.
    c.live_ = live;
    if (live) {
        if (!c.started_)
            startQueue_.emplace_back(&c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Engine::Unregister(Component& c) {
    auto drop = [this](std::vector<Component*>& list, int& slot) {
        // Blanked, not erased: RunList may be walking this list, and erasing would shift the slots
        // of the components behind. Setting the slot to -1 makes a second Unregister harmless.
        if (slot >= 0 && slot < static_cast<int>(list.size()))
            list[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        listsDirty_ = true;
    };
    drop(updateList_, c.updateSlot_);
    drop(lateUpdateList_, c.lateUpdateSlot_);
    drop(fixedUpdateList_, c.fixedUpdateSlot_);
}

// --- Destruction --------------------------------------------------------------------------------------

void Engine::QueueDestroy(Object* object, float delaySeconds) {
    // A negative delay counts as 0. At time 10, a delay of 2 is due at 12, and a delay of 0 is due
    // at the next ProcessDestroys, normally at the end of the same frame.
    destroyQueue_.push_back({object, object->anchor_, clock_.time + std::max(0.0f, delaySeconds)});
}

void Engine::ProcessDestroys() {
    if (destroyQueue_.empty())
        return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& p : destroyQueue_) {
        (p.due <= clock_.time ? due : later).push_back(std::move(p));
    }
    // Stored back before anything is destroyed, so whatever an OnDestroy queues lands in the new
    // list and waits for a later frame.
    destroyQueue_ = std::move(later);
    for (PendingDestroy& p : due) {
        // The anchor must be tested first, since p.object may dangle. An object queued twice is
        // caught by one of the two tests.
        if (p.anchor->target == nullptr || p.object->pendingDestroy_)
            continue;
        if (auto* go = dynamic_cast<GameObject*>(p.object)) {
            DestroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(p.object)) {
            DestroyNow(*c);
        }
    }
    // The game objects were only marked above; they are removed here, after the whole batch has
    // been handled.
    for (Scene* s : scenes_->loadedScenes())
        s->EraseDoomed();
}

void Engine::DestroyNow(Component& c) {
    GameObject* owner = c.gameObject();
    // Marked first, so RunList and SendMessage pass the component over while its last callbacks
    // run. A component that was not awoken gets neither OnDisable nor OnDestroy.
    c.pendingDestroy_ = true;
    if (c.awoken_)
        SetLive(c, false);
    scheduler_->StopRoutines(c, nullptr);
    scheduler_->CancelInvokes(c, nullptr);
    Unregister(c);
    if (c.awoken_)
        c.OnDestroy();
    auto& list = owner->components_;
    // Erasing the owning pointer deletes the component, so c must not be used after this.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

void Engine::DestroyNow(GameObject& object) {
    if (object.pendingDestroy_)
        return; // already on its way out (a receiver destroying its own object again)
    // While this is above 0, a DestroyImmediate called from a callback marks its objects but
    // leaves them in memory, as the subtree list still points at them.
    ++destroyDepth_;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    // Parents come before children and siblings keep their order, because children are pushed in
    // reverse. For A with children B and C, the result is A, B, C.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
    for (GameObject* o : subtree)
        o->pendingDestroy_ = true;
    // By index: a receiver may add components to a dying object.
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_)
                SetLive(c, false);
        }
    }
    // A second pass, so the whole subtree has been disabled before the first OnDestroy runs.
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.pendingDestroy_)
                continue;
            c.pendingDestroy_ = true;
            scheduler_->StopRoutines(c, nullptr);
            scheduler_->CancelInvokes(c, nullptr);
            Unregister(c);
            if (c.awoken_)
                c.OnDestroy();
        }
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnObjectDestroyed(*o);
    }
    // Only the top object is unlinked; links inside the subtree stay. A parent that is dying
    // itself keeps its list.
    if (GameObject* parent = object.parent_; parent != nullptr && !parent->pendingDestroy_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    }
    --destroyDepth_;
}

void Engine::DestroyImmediate(GameObject& object) {
    Scene* scene = object.scene();
    DestroyNow(object);
    // Inside another destruction the objects stay until it is over: it is still walking them.
    if (destroyDepth_ == 0)
        scene->EraseDoomed();
}

void Engine::DestroyImmediate(const std::vector<GameObject*>& objects) {
    std::vector<Scene*> scenes;
    // Held over the whole batch, so no object in the list is removed before the loop has reached
    // it.
    ++destroyDepth_;
    for (GameObject* object : objects) {
        // Listing a parent and its child is fine: destroying the parent has already marked the
        // child.
        if (object->isPendingDestroy())
            continue;
        if (std::find(scenes.begin(), scenes.end(), object->scene()) == scenes.end())
            scenes.push_back(object->scene());
        DestroyNow(*object);
    }
    --destroyDepth_;
    if (destroyDepth_ == 0) {
        for (Scene* scene : scenes)
            scene->EraseDoomed();
    }
}

// The component is deleted before this returns; its game object stays, so no scene needs tidying.
void Engine::DestroyImmediate(Component& component) {
    DestroyNow(component);
}

// --- Application events -------------------------------------------------------------------------------

// Every component of every loaded scene, active or not: the app's own events reach them all. A
// snapshot of handles, since a receiver may add or destroy objects.
void Engine::NotifyAllComponents(const std::function<void(Component&)>& notify) {
    std::vector<Ref<Component>> everyone;
    for (Scene* scene : scenes_->loadedScenes()) {
        std::vector<GameObject*> stack(scene->roots().begin(), scene->roots().end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_)
                everyone.emplace_back(c.get());
            for (GameObject* child : o->children_)
                stack.push_back(child);
        }
    }
    // A handle is empty if an earlier receiver destroyed that component.
    for (const Ref<Component>& c : everyone) {
        if (c)
            notify(*c);
    }
}

void Engine::ApplicationPause(bool paused) {
    // Receivers run before the save, so preferences they set now are included.
    NotifyAllComponents([paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused)
        preferences_->Save();
}

void Engine::ApplicationFocus(bool hasFocus) {
    NotifyAllComponents([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
    if (!hasFocus)
        preferences_->Save();
}

void Engine::Shutdown() {
    if (shutDown_)
        return;
    // Set first, so a receiver that calls Shutdown, or the destructor later on, does not send
    // OnApplicationQuit again.
    shutDown_ = true;
    NotifyAllComponents([](Component& c) { c.OnApplicationQuit(); });
    preferences_->Save();
}

} // namespace wb
