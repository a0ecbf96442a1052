/*
 * Keeps an object's place in the hierarchy and converts between local and world values. Position,
 * angles and scale are stored relative to the parent, and world values are worked out by walking
 * up the parents on each call, so a change above shows at once. The links themselves live in
 * GameObject and Scene: an object is listed either in its parent's children or in its scene's
 * roots, and SetParent keeps that list, the parent pointer and the scene in step.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace wb {

Mat4 Transform::localToWorldMatrix() const {
    const Mat4 local = Mat4::TRS(localPosition_, localEuler_, localScale_);
    const GameObject* p = owner_.parent();
    return p == nullptr ? local : p->transform().localToWorldMatrix() * local;
}

Vec3 Transform::position() const {
    const GameObject* p = owner_.parent();
    return p == nullptr ? localPosition_ : p->transform().TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 worldPosition) {
    const GameObject* p = owner_.parent();
    localPosition_ = p == nullptr ? worldPosition : p->transform().InverseTransformPoint(worldPosition);
}

// Adds the angles axis by axis up the chain, without wrapping: 30 under a parent at 350 reads 380.
// SetEulerAngles subtracts the same sum, so the two undo each other.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const GameObject* p = owner_.parent(); p != nullptr; p = p->parent())
        e += p->transform().localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 worldAngles) {
    const GameObject* p = owner_.parent();
    localEuler_ = p == nullptr ? worldAngles : worldAngles - p->transform().eulerAngles();
}

// Multiplies the scales axis by axis and takes no account of rotation between the levels.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = owner_.parent(); p != nullptr; p = p->parent()) {
        s = Vec3::Scale(s, p->transform().localScale_);
    }
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p == nullptr ? nullptr : &p->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent == nullptr ? nullptr : newParent->gameObject();
    if (np == owner_.parent_)
        return;
    if (owner_.isPendingDestroy() || (np != nullptr && np->isPendingDestroy())) {
        Debug::LogError("Transform::SetParent: ", owner_.path(), " or its new parent is being destroyed");
        return;
    }
    // Walks up from the new parent; meeting this object there would mean a loop, and the walks to
    // the root would never end.
    for (GameObject* a = np; a != nullptr; a = a->parent_) {
        if (a == &owner_)
            return; // never under one's own descendant
    }
    // World values are read while the old parent is still linked; after the relinking these calls
    // would answer for the new one.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();

    Scene* oldScene = owner_.scene_;
    if (owner_.parent_ != nullptr) {
        auto& siblings = owner_.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    } else {
        oldScene->RemoveRoot(&owner_);
    }
    owner_.parent_ = np;
    // An object that loses its parent becomes a root of the scene it is already in.
    Scene* newScene = np != nullptr ? np->scene_ : oldScene;
    if (np != nullptr) {
        np->children_.push_back(&owner_);
    } else {
        newScene->AddRoot(&owner_);
    }
    // Each object keeps its own scene pointer and is held by its scene, so the whole subtree has
    // to be handed over, not just its top.
    if (newScene != oldScene) {
        std::vector<GameObject*> stack{&owner_};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            newScene->Adopt(oldScene->Release(o));
            o->scene_ = newScene;
            for (GameObject* child : o->children_)
                stack.push_back(child);
        }
    }
    // The setters work against the new parent, so they must follow the relinking. Without this
    // step the local values stay and the object may jump in the world.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 parentScale = np != nullptr ? np->transform().lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives 3 locally. Where the parent's scale
        // is 0 nothing can restore the world value, so it is taken over undivided.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // The new parent may differ in being active, so the state is refreshed last; a root counts as
    // having an active parent.
    owner_.RefreshActive(np == nullptr || np->activeInHierarchy_);
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_.parent_ != nullptr ? owner_.parent_->children_ : owner_.scene_->roots_;
    auto it = std::find(list.begin(), list.end(), &owner_);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts places with the object already taken out: in A, B, C, moving A to 1 leaves B, C
// and gives B, A, C. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    auto& list = owner_.parent_ != nullptr ? owner_.parent_->children_ : owner_.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), &owner_), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &owner_);
}

void Transform::SetAsLastSibling() {
    // Larger than any real list, so the clamp turns it into the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the path one direct child at a time, taking the first match in sibling order and never
// going back to try a later one of the same name. An empty part, as in an empty path or after a
// trailing slash, looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const GameObject* current = &owner_;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_) {
            if (child->name() == part && !child->isPendingDestroy()) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<Transform*>(&current->transform());
}

// The walk begins at the object itself, so a transform counts as a child of itself; a null
// ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const GameObject* o = &owner_; o != nullptr; o = o->parent_) {
        if (&o->transform() == ancestor)
            return true;
    }
    return false;
}

} // namespace wb
