/*
 * Keeps one active scene and one persistent scene, and swaps the active one on request. LoadScene
 * and LoadSceneAsync only record a name; ProcessPendingLoad later hands it to LoadNow, which
 * resolves aliases, finds and parses the file and builds the new scene beside the old one. Only
 * when that has succeeded is the old scene unloaded and the new one woken, so a failure leaves the
 * scene in play untouched. Instantiate uses the same builder to add a prefab to a scene that is
 * already running.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/PreferencesStore.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/SystemMemory.h"

#include <cctype>

namespace wb {

namespace {
SceneManager& CurrentScenes() {
    return Engine::Current().scenes();
}

// Objects made by OnDestroy calls of the unloading scene land in it too; they go as well, a few
// rounds at most, so nothing outlives its scene.
void UnloadScene(Scene& scene) {
    Engine& engine = Engine::Current();
    for (int round = 0; round < 8 && !scene.roots().empty(); ++round) {
        // A copy, because destroying the roots changes the list they are read from.
        const std::vector<GameObject*> roots(scene.roots().begin(), scene.roots().end());
        engine.DestroyImmediate(roots);
    }
}
} // namespace

// Both scenes exist from the start, so active() and persistent() can dereference them before the
// first load.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled"))
    , persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name) {
    SceneManager& m = CurrentScenes();
    Debug::Log("SceneManager::LoadScene ", name);
    // The last request before the load wins. An empty name counts as no request, since
    // hasPendingLoad tests for just that.
    m.pending_ = name;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    SceneManager& m = CurrentScenes();
    Debug::Log("SceneManager::LoadSceneAsync ", name);
    m.pending_ = name;
    AsyncOperation op;
    op.state_ = std::make_shared<AsyncOperation::State>();
    op.state_->progress = 0.5f;
    // Handles collect until the next load, and all of them finish together with that load's
    // outcome. Until then progress stays at 0.5.
    m.pendingOps_.push_back(op.state_);
    return op;
}

void SceneManager::ReloadActiveScene() {
    SceneManager& m = CurrentScenes();
    // The scene's name is the one left after aliases, number included: a scene loaded as "Level7"
    // is asked for as "Level7" again and gets number 7 back.
    LoadScene(m.active_->name());
}

Scene& SceneManager::GetActiveScene() {
    return CurrentScenes().active();
}

void SceneManager::SetAlias(const std::string& name, const std::string& target) {
    CurrentScenes().aliases_[name] = target;
}

void SceneManager::BroadcastToAll(const std::string& operation, const Arg& arg) {
    for (Scene* scene : CurrentScenes().loadedScenes()) {
        // A receiver may destroy or create roots, so the message goes to a copied list whose
        // references read as null once their object is gone.
        const std::vector<Ref<GameObject>> roots(scene->roots().begin(), scene->roots().end());
        for (const Ref<GameObject>& root : roots) {
            if (root)
                root->BroadcastMessage(operation, arg);
        }
    }
}

GameObject* SceneManager::Instantiate(const Prefab& prefab, GameObject* parent) {
    SceneManager& m = CurrentScenes();
    if (parent != nullptr && parent->isPendingDestroy()) {
        Debug::LogError("Instantiate: ", parent->path(), " is being destroyed; ", prefab.path,
                        " becomes a root");
        parent = nullptr;
    }
    // The instance joins its parent's scene, so a prefab placed under a survivor survives loads as
    // well.
    Scene& scene = parent != nullptr ? *parent->scene() : *m.active_;
    SceneBuilder builder(scene, prefab.file);
    GameObject* root = builder.BuildPrefab(prefab, parent);
    if (root == nullptr) {
        Debug::LogError("Instantiate: ", builder.error());
        return nullptr;
    }
    builder.Activate();
    return root;
}

GameObject* SceneManager::Instantiate(const std::string& prefabPath, GameObject* parent) {
    const auto prefab = Resources::LoadPrefab(prefabPath);
    if (!prefab)
        return nullptr;
    return Instantiate(*prefab, parent);
}

std::vector<Scene*> SceneManager::loadedScenes() {
    return {active_.get(), persistent_.get()};
}

std::string SceneManager::ResolveName(const std::string& name, int& number, std::string& file) const {
    std::string target = name;
    // Follows aliases of aliases, but at most 8 steps, so two names that point at each other
    // cannot loop forever.
    for (int hops = 0; hops < 8; ++hops) {
        auto it = aliases_.find(target);
        if (it == aliases_.end())
            break;
        target = it->second;
    }
    file = FindSceneFile(Engine::Current().resources(), target, number);
    return target;
}

std::string SceneManager::FindSceneFile(const Resources& resources, const std::string& name, int& number) {
    number = -1;
    if (auto located = resources.Locate("scenes/" + name + ".json"))
        return located->string();
    // A family: "Level7" is Level.json playing number 7.
    size_t digits = name.size();
    // The cast matters: isdigit has undefined behaviour for a negative char, which non-ASCII text
    // can contain.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    // Needs both a stem and a number, so "7" alone is no family. At most 8 digits are accepted,
    // which keeps stoi within an int. For "Level7" digits ends at 5, giving the stem "Level" and
    // the number 7.
    if (digits > 0 && digits < name.size() && name.size() - digits < 9) {
        if (auto located = resources.Locate("scenes/" + name.substr(0, digits) + ".json")) {
            number = std::stoi(name.substr(digits));
            return located->string();
        }
    }
    return {};
}

void SceneManager::ProcessPendingLoad() {
    // The request and its handles are taken out first, because components woken by the load may
    // ask for another scene. That request then stays for the next call instead of being wiped
    // here.
    const std::string name = pending_;
    pending_.clear();
    auto ops = std::move(pendingOps_);
    pendingOps_.clear();
    const bool ok = LoadNow(name);
    for (auto& op : ops) {
        op->done = true;
        op->failed = !ok;
        op->progress = 1;
    }
}

bool SceneManager::LoadNow(const std::string& name) {
    Engine& engine = Engine::Current();
    if (engine.inFrameSteps()) {
        // Loading in the middle of a frame would delete the caller under itself.
        Debug::LogWarning("SceneManager::LoadNow ", name,
                          " during a frame: loading at the end of the frame instead");
        LoadScene(name);
        return true;
    }
    engine.preferences().Save();
    int number = -1;
    std::string file;
    const std::string sceneName = ResolveName(name, number, file);
    if (file.empty()) {
        lastError_ = "no scene \"" + name + "\"";
        Debug::LogError("SceneManager: ", lastError_);
        return false;
    }
    Value document;
    if (!Value::ParseFile(file, document, lastError_)) {
        Debug::LogError("SceneManager: ", lastError_);
        return false;
    }
    auto scene = std::make_unique<Scene>(sceneName, number);
    {
        // The inner block ends the builder's life before the parsed document is released below. On
        // failure the builder has already discarded its objects while their scene still exists.
        SceneBuilder builder(*scene, file);
        if (!builder.BuildScene(document)) {
            lastError_ = builder.error();
            Debug::LogError("SceneManager: ", lastError_);
            return false;
        }
        // The new scene is complete: the old one goes, then the new one wakes.
        UnloadScene(*active_);
        // Moving the pointer leaves the Scene itself where it is, so the builder's reference stays
        // valid. The swap comes before Activate so that components asking for the active scene as
        // they wake get the new one.
        active_ = std::move(scene);
        builder.Activate();
    }
    lastError_.clear();
    engine.clock().levelLoadTime = engine.clock().time;
    Debug::Log("SceneManager: loaded ", sceneName);
    for (auto& listener : listeners_)
        listener(*active_);
    for (size_t i = 0; i < engine.systems().size(); ++i)
        engine.systems()[i]->OnSceneLoaded();
    // The old scene and the new one's parsed file are gone: their memory goes back to the system.
    document = Value();
    ReleaseFreeMemory();
    return true;
}

void SceneManager::UnloadAll() {
    // The survivors go last, so they are still there while the active scene's objects are
    // destroyed.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
}

} // namespace wb
