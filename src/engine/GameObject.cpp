/*
 * Builds the tree of game objects and passes activation, messages and searches through it. Scenes
 * own the objects through Adopt and Release, while parent and child links are plain pointers, so
 * moving an object between scenes has to update both. An object is active only if it and all its
 * ancestors are switched on; RefreshActive keeps that result in activeInHierarchy_ and reports
 * changes to the engine through SetLive. Searches share VisitActive, which leaves out inactive and
 * dying subtrees.
 */
#include "engine/GameObject.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace wb {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name))
    , scene_(scene) {}

GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    components_.clear();
}

// The new object joins its parent's scene, or the active scene as a root when it has no usable
// parent.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    if (parent != nullptr && parent->isPendingDestroy()) {
        Debug::LogError("GameObject::Create: ", parent->path(), " is being destroyed; \"", name,
                        "\" becomes a root");
        parent = nullptr;
    }
    Scene& scene = parent != nullptr ? *parent->scene_ : Engine::Current().scenes().active();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, &scene));
    GameObject* object = owned.get();
    scene.Adopt(std::move(owned));
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->children_.push_back(object);
        // Copied directly without RefreshActive, since the new object has no components or
        // children to tell yet.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        object->layer_ = parent->layer_;
    } else {
        scene.AddRoot(object);
    }
    return object;
}

// Changes this object only, not its children. A layer out of range is logged and the old one
// stays.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::COUNT) {
        Debug::LogError("GameObject::SetLayer: ", path(), ": no layer ", layer, " (0 to ",
                        LayerMask::COUNT - 1, ")");
        return;
    }
    layer_ = layer;
}

// Built from the root down: a Button under Panel under the root Menu gives "Menu/Panel/Button".
std::string GameObject::path() const {
    if (parent_ == nullptr)
        return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes: the result for the hierarchy stays false,
    // RefreshActive returns early and no callback runs.
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

// Walks the subtree after an activation change, telling components that became live or stopped
// being live. Deactivation stops the routines of the objects that went inactive.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    // Children depend on this object only through this value, so if it is unchanged the whole
    // subtree is.
    if (now == activeInHierarchy_)
        return;
    // Stored before the callbacks, so they already see the new state.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Current();
    if (!now) {
        // By index, with the size read again each time, as OnDisable may add components.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.awoken_)
                engine.SetLive(c, false);
            engine.scheduler().StopRoutines(c, nullptr);
        }
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->RefreshActive(now);
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.awoken_ && !c.isPendingDestroy())
                engine.SetLive(c, c.enabled_ && activeInHierarchy_);
        }
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->RefreshActive(activeInHierarchy_);
    }
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || !type->create) {
        Debug::LogError("AddComponent: no component type \"", typeName, "\"");
        return nullptr;
    }
    // Awake has run by the time this returns, and OnEnable too if the component is active and
    // enabled; Start waits for RunStarts.
    return Attach(type->create(), true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool awakeNow) {
    Component* c = component.get();
    // The owner and the list entry must be in place before the engine is told, because Awake may
    // run inside that call. With awakeNow false, AwakeAndEnable has to be called later.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(*c, awakeNow);
    return c;
}

void GameObject::SendMessage(const std::string& operation, const Arg& arg) {
    if (!activeInHierarchy_)
        return;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Only dying components are passed over; disabled ones on an active object still receive
        // the message.
        Component& c = *components_[i];
        if (!c.isPendingDestroy())
            c.CallOperation(operation, arg);
    }
}

void GameObject::BroadcastMessage(const std::string& operation, const Arg& arg) {
    if (!activeInHierarchy_)
        return;
    Ref<GameObject> self(this);
    SendMessage(operation, arg);
    // Handles are copied because receivers may change children_ during the loop. A child added by
    // this object's own receivers is included, one added later is not.
    const std::vector<Ref<GameObject>> kids(children_.begin(), children_.end());
    for (const Ref<GameObject>& child : kids) {
        if (child)
            child->BroadcastMessage(operation, arg);
    }
}

namespace {
template <class Pred> void VisitActive(GameObject* o, Pred&& pred) {
    if (!o->activeInHierarchy() || o->isPendingDestroy())
        return;
    // A true result skips only this object's children; siblings and other roots are still visited.
    if (pred(o))
        return;
    for (GameObject* child : o->children())
        VisitActive(child, pred);
}
template <class Pred> void VisitAllScenes(Pred&& pred) {
    for (GameObject* root : LoadedSceneRoots())
        VisitActive(root, pred);
}
} // namespace

std::vector<GameObject*> LoadedSceneRoots() {
    std::vector<GameObject*> roots;
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
    return roots;
}

Component* FindObjectOfType(std::string_view typeName) {
    Component* found = nullptr;
    VisitAllScenes([&](GameObject* o) {
        for (const auto& c : o->components()) {
            if (!c->isPendingDestroy() && c->enabled() && c->GetType().IsA(typeName)) {
                found = c.get();
                break;
            }
        }
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    // A slash selects lookup by path. An inactive match in one scene does not end the search, as
    // the next scene is tried.
    if (nameOrPath.find('/') != std::string::npos) {
        for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
            GameObject* o = scene->FindPath(nameOrPath);
            if (o != nullptr && o->activeInHierarchy())
                return o;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    VisitAllScenes([&](GameObject* o) {
        // The walk goes on after a match, so this test keeps the first one found.
        if (found == nullptr && o->name() == nameOrPath)
            found = o;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    VisitAllScenes([&](GameObject* o) {
        if (found == nullptr && o->tag() == tag)
            found = o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    VisitAllScenes([&](GameObject* o) {
        if (o->tag() == tag)
            out.push_back(o);
        // False keeps the walk going down, so tagged objects below another tagged object are
        // collected too.
        return false;
    });
    return out;
}

void Destroy(Object* object) {
    Destroy(object, 0);
}

// Only queues the object, which stays usable until ProcessDestroys; null is ignored.
void Destroy(Object* object, float delaySeconds) {
    if (object != nullptr)
        Engine::Current().QueueDestroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    GameObject* root = object;
    // The whole tree moves, not just the object passed in: for a Button under the root Menu, Menu
    // and everything below it become persistent.
    while (root->parent() != nullptr)
        root = root->parent();
    Scene& persistent = Engine::Current().scenes().persistent();
    if (root->scene() == &persistent)
        return;
    Scene* from = root->scene();
    from->RemoveRoot(root);
    // Move the whole subtree's ownership.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Release and Adopt hand over ownership one object at a time, so each object in the
        // subtree needs its own transfer.
        persistent.Adopt(from->Release(o));
        // Must match the new owner: Create puts children in their parent's scene_, and
        // DestroyImmediate tidies the scene the object names.
        o->scene_ = &persistent;
        for (GameObject* child : o->children())
            stack.push_back(child);
    }
    persistent.AddRoot(root);
}

} // namespace wb
