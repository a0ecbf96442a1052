#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace wb {

class Component;
class GameObject;
class PreferencesStore;
class Resources;
class SceneManager;
class RandomGenerator;
class Scheduler;

// The clocks of one run. Read through the Time facade.
struct Clock {
    double time = 0;      // scaled game time
    double deltaTime = 0; // scaled, this frame (fixedDeltaTime inside fixed steps)
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double levelLoadTime = 0; // game time at which the scene in play finished loading
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a stall does not turn into one huge step
    int frameCount = 0;
    int targetFrameRate = 30;
    bool inFixedStep = false;
    double frameDeltaTime = 0; // the frame's own scaled delta, kept while fixed steps run
};

struct EngineOptions {
    std::filesystem::path preferencesFile; // empty: an in-memory store (tests)
    std::vector<std::filesystem::path> assetRoots;
    std::optional<uint32_t> seed; // none: seeded from the clock
    // The folder for files the game keeps between runs; empty: the preferences file's folder.
    std::filesystem::path persistentDataPath;
};

// A part of the engine with work in fixed places of every frame (input, pointer events, tweens,
// animation, audio). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}     // before fixed steps: new input is in
    virtual void PreUpdate() {}      // after Start, before Update: pointer and UI events
    virtual void PostUpdate() {}     // after Update, routines and delayed calls: tweens, animation
    virtual void PostLateUpdate() {} // after LateUpdate: layout, audio
    virtual void EndFrame() {}       // after destruction and scene loads: per-frame input is cleared
    virtual void OnSceneLoaded() {}
    virtual void OnObjectDestroyed(GameObject&) {}
    // Something of the system moves from frame to frame (a tween, an animation, particles): the game
    // must not sleep between frames.
    virtual bool needsFrames() const { return false; }
};

// All state of one run of the game. Exactly one is current; the static facades (Time, Random,
// SceneManager, Preferences, Resources ...) read it. A new Engine is a fresh run: class-level game
// state kept in RunStatic (engine/RunStatic.h) starts over with it.
class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One whole frame of the given real duration. The render hook, when set, draws it.
    void Frame(double realDeltaSeconds);
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Going to the background and back; the engine saves the preferences on the way out.
    void ApplicationPause(bool paused);
    // The window losing (false) or getting back (true) the player's attention: the desktop's way to
    // the background. The engine saves the preferences when it is lost.
    void ApplicationFocus(bool hasFocus);
    // Tells every object the app is quitting and saves the preferences.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True while a frame runs its steps (before its end-of-frame scene load).
    bool inFrameSteps() const { return inFrame_; }
    // How many real seconds the run can go without a frame and miss nothing it has scheduled: 0 when
    // something needs the very next frame (a routine waiting for it or for a condition, a system that
    // moves every frame, components about to start, a scene load); else the time to the first timed
    // routine, delayed call or delayed destruction, or infinity when there is none. What components do
    // in their per-frame steps is theirs and not counted: the window loop also looks at what is drawn.
    double IdleFor() const;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RandomGenerator& random() { return *random_; }
    PreferencesStore& preferences() { return *preferences_; }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    // Empty when the run keeps nothing on disk (an in-memory test run).
    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    // Routines and delayed calls.
    Scheduler& scheduler() { return *scheduler_; }

    template <class S> S& System() {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        if (it != systemsByType_.end())
            return static_cast<S&>(*it->second);
        auto system = std::make_unique<S>();
        S& ref = *system;
        systemsByType_.emplace(std::type_index(typeid(S)), system.get());
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class S> S* FindSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    // --- Used by GameObject, Component and the scene code --------------------------------------
    void OnComponentAttached(Component& c, bool awakeNow);
    void AwakeAndEnable(Component& c);
    void SetLive(Component& c, bool live);
    void QueueDestroy(Object* object, float delaySeconds);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // All of them at once (a scene unloading): each scene is tidied once, not once for every object.
    void DestroyImmediate(const std::vector<GameObject*>& objects);
    // Drops a component from the update lists as it is deleted.
    void ForgetComponent(Component& c) { Unregister(c); }

private:
    void ForEachSystem(void (EngineSystem::*hook)());
    void NotifyAllComponents(const std::function<void(Component&)>& notify);
    void RunStarts();
    void RunList(std::vector<Component*>& list, void (Component::*step)());
    void ProcessDestroys();
    void CompactLists();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Unregister(Component& c);

    Clock clock_;
    std::unique_ptr<RandomGenerator> random_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::filesystem::path persistentDataPath_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::function<void()> renderHook_;
    bool quitRequested_ = false;
    bool shutDown_ = false;

    std::vector<Component*> updateList_, lateUpdateList_, fixedUpdateList_;
    bool listsDirty_ = false;
    std::vector<Ref<Component>> startQueue_;

    struct PendingDestroy {
        Object* object;
        std::shared_ptr<detail::Anchor> anchor; // tells whether the object is still there
        double due;                             // scaled game time
    };
    std::vector<PendingDestroy> destroyQueue_;
    double accumulator_ = 0;
    int destroyDepth_ = 0;
    bool inFrame_ = false;
};

} // namespace wb
