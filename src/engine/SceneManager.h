#pragma once

#include "engine/Arg.h"
#include "engine/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;
class Resources;
struct Prefab;

// Progress of a background scene load, for a routine to wait on.
class AsyncOperation {
public:
    bool isDone() const { return state_ && state_->done; }
    float progress() const { return state_ ? state_->progress : 0; }
    bool failed() const { return state_ && state_->failed; }

private:
    friend class SceneManager;
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0;
    };
    std::shared_ptr<State> state_;
};

// One scene at a time, plus the objects that survive loads. Loads take effect at the end of the
// frame; a scene that fails to build is reported and the scene in play stays.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static void LoadScene(const std::string& name);
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static void ReloadActiveScene();
    static Scene& GetActiveScene();
    // A scene name that loads another scene file ("Game" shows the title).
    static void SetAlias(const std::string& name, const std::string& target);
    // Every object of every loaded scene, survivors included, receives the operation.
    static void BroadcastToAll(const std::string& operation, const Arg& arg = {});
    // Builds a prefab at run time; its components wake at once. Null (and an error) when it fails.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::string& prefabPath, GameObject* parent = nullptr);

    // --- Engine side -----------------------------------------------------------------------------
    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Both loaded scenes: the active one, then the survivors.
    std::vector<Scene*> loadedScenes();
    bool hasPendingLoad() const { return !pending_.empty(); }
    // Carries out a requested load now (the engine calls it at the end of a frame).
    void ProcessPendingLoad();
    // Builds and activates a scene at once; false with the reason logged when it cannot.
    bool LoadNow(const std::string& name);
    std::string lastError() const { return lastError_; }
    // Called after every successful load, before the new scene's first frame.
    void AddLoadListener(std::function<void(Scene&)> listener) { listeners_.push_back(std::move(listener)); }
    // Unloads everything (the survivors too), as the run ends.
    void UnloadAll();

    // The scene file that serves a name, aliases aside: its own file, or its family's ("Level7" is
    // Level.json with `number` 7; -1 otherwise). Empty when there is none.
    static std::string FindSceneFile(const Resources& resources, const std::string& name, int& number);

private:
    std::string ResolveName(const std::string& name, int& number, std::string& file) const;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, std::string> aliases_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncOperation::State>> pendingOps_;
    std::vector<std::function<void(Scene&)>> listeners_;
    std::string lastError_;
};

} // namespace wb
