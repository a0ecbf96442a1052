#pragma once

#include "engine/ClassInfo.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace wb {

class GameObject;
class Scene;
struct Prefab;

// Builds objects from scene or prefab data in three steps: make every object and component (no
// lifecycle calls yet), resolve references once everything exists, then wake the components in
// build order. Any problem fails the whole build with the file, the JSON path and what was wrong,
// and nothing built is left behind.
class SceneBuilder {
public:
    SceneBuilder(Scene& target, std::string file);
    ~SceneBuilder();

    // The "objects" of a scene document, as roots of the target scene.
    bool BuildScene(const Value& document);
    // One prefab instance under the parent (or as a root of the target scene).
    GameObject* BuildPrefab(const Prefab& prefab, GameObject* parent);
    // Awake and OnEnable for everything built, in build order.
    void Activate();
    // Drops everything built without calling it.
    void Discard();

    const std::string& error() const { return error_; }

private:
    struct Unit;
    struct Failure {
        std::string path;
        std::string message;
    };

    GameObject* BuildInstance(const Prefab& prefab, const Value* instance, GameObject* parent, Unit* unit,
                              const std::string& path, int depth);
    GameObject* BuildObject(const Value& desc, GameObject* parent, Unit* unit, const std::string& path,
                            int depth);
    // merge: the description lands on an object that already has its components (an instance over
    // its prefab, an override), so it sets theirs instead of adding more.
    void Apply(GameObject& object, const Value& desc, Unit& unit, const std::string& path, bool isPrefabRoot,
               int depth, bool merge = false);
    void ApplyComponent(GameObject& object, const Value& desc, Unit& unit, const std::string& path,
                        std::map<std::string, int>* seenOfType);
    void ApplyOverrides(GameObject& root, const Value& overrides, Unit& unit, const std::string& path,
                        int depth);
    bool Resolve();
    // Objects that name no layer take their parent's, once the whole unit is built.
    void InheritLayers();
    static void PropagateActive(GameObject& object);
    GameObject* NewObject(const std::string& name, GameObject* parent);

    Scene& scene_;
    std::string file_;
    std::string error_;
    std::deque<Unit> units_;
    std::vector<GameObject*> built_; // every object made, in build order
    std::vector<GameObject*> roots_; // the tops of what was made
    std::unordered_set<GameObject*> builtSet_;
    std::unordered_set<GameObject*> ownLayer_; // objects whose data names their layer
    struct Deferred {
        std::string path;           // where the reference stands, for its error
        const Component* component; // whose field it fills
        std::string field;
        std::function<bool(std::string&)> resolve;
    };
    std::vector<Deferred> deferred_;
    const Component* currentComponent_ = nullptr;
    std::string currentField_;
    bool finished_ = false;
};

} // namespace wb
