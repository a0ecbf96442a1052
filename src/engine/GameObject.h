#pragma once

#include "engine/Arg.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Scene;

// A named node of a scene: tag, active flag, parent and ordered children, one Transform, and its
// components. Created through GameObject::Create, scene files or prefabs; owned by its scene.
class GameObject final : public Object {
public:
    // A new, active, empty object in the active scene (under the parent when given).
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    // The culling layer (LayerMask): which cameras draw and pick it. 0 to 31.
    int layer() const { return layer_; }
    // Out of range: a logged error and no change.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    Scene* scene() const { return scene_; }
    // Names from the root down, joined by '/'.
    std::string path() const;

    // Components. Adding one at run time calls its Awake at once (and OnEnable when live).
    template <class T> T* AddComponent();
    Component* AddComponent(const std::string& typeName);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named operations of every component on this object (receivers optional). The broadcast also
    // reaches active descendants.
    void SendMessage(const std::string& operation, const Arg& arg = {});
    void BroadcastMessage(const std::string& operation, const Arg& arg = {});

    // Lookups across every loaded scene (active objects only, as a player would see them). Find
    // takes a name or a path "Root/Child".
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class SceneBuilder;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject* object);

    GameObject(std::string name, Scene* scene);
    Component* Attach(std::unique_ptr<Component> component, bool awakeNow);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
};

// Ends an object (with its children) or a component at the end of this frame.
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
// Carries the object's root over every later scene load.
void DontDestroyOnLoad(GameObject* object);

// The root objects of every loaded scene, scene by scene, each scene's roots in order.
std::vector<GameObject*> LoadedSceneRoots();

// The first component of type T in any loaded scene (roots in order, depth first), on active objects
// unless inactive ones are asked for too; null when there is none.
template <class T> T* FindObjectOfType(bool includeInactive = false);
// Every component of type T in the loaded scenes, in the same order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The first enabled component on an active object whose class is, or derives from, the named type:
// for code that must not depend on the class's header.
Component* FindObjectOfType(std::string_view typeName);

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), true));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->isPendingDestroy()) {
            if (auto* t = ComponentAs<T>(c.get()))
                return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->isPendingDestroy()) {
            if (auto* t = ComponentAs<T>(c.get()))
                out.push_back(t);
        }
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_) {
        if (c->isPendingDestroy())
            continue;
        if (auto* t = ComponentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : LoadedSceneRoots()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : LoadedSceneRoots()) {
        for (T* found : root->GetComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    }
    return out;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

} // namespace wb
