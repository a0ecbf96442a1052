/*
 * Keeps the objects of a scene in two lists: owned_ decides their lifetime, while roots_ holds
 * plain pointers to the top-level ones in order. Adding or removing a root does not change
 * ownership, so callers keep both lists in step.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace wb {

Scene::Scene(std::string name, int number)
    : name_(std::move(name))
    , number_(number) {}

Scene::~Scene() {
    // Children before parents is not needed: objects only point at each other, and the components
    // were told they are going before the scene is dropped.
    owned_.clear();
}

// For "Root/Child/Leaf" it matches "Root" and asks its transform for "Child/Leaf". Roots may share
// a name, so when one lacks the rest of the path the search goes on to the next.
GameObject* Scene::FindPath(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != rootName || root->isPendingDestroy())
            continue;
        if (slash == std::string::npos)
            return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (object)
        owned_.push_back(std::move(object));
}

// Hands ownership to the caller but leaves roots_ alone; null when the scene does not own the
// object.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<GameObject> out = std::move(*it);
            owned_.erase(it);
            return out;
        }
    }
    return nullptr;
}

// An index outside 0 to the current count appends.
void Scene::AddRoot(GameObject* object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(object);
    } else {
        roots_.insert(roots_.begin() + index, object);
    }
}

void Scene::RemoveRoot(GameObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// Roots go first: their test reads the objects, which the second step deletes.
void Scene::EraseDoomed() {
    roots_.erase(
        std::remove_if(roots_.begin(), roots_.end(), [](GameObject* o) { return o->isPendingDestroy(); }),
        roots_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->isPendingDestroy(); }),
                 owned_.end());
}

} // namespace wb
