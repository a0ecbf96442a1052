/*
 * Hands out reusable copies of one prefab and judges a copy free purely by its own active flag, so
 * there is no call to return a single object. A caller must show a hidden copy before asking
 * again, or GetObject finds the same one twice.
 */
#include "board/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"

namespace wb {

ObjectPool::ObjectPool(std::shared_ptr<const Prefab> prefab, GameObject* parent, int initialSize,
                       std::string namePrefix)
    : prefab_(std::move(prefab))
    , parent_(parent)
    , namePrefix_(std::move(namePrefix)) {
    for (int i = 0; i < initialSize; ++i) {
        if (GameObject* object = Make())
            object->SetActive(false);
        else
            break;
    }
}

GameObject* ObjectPool::GetObject() {
    for (const Ref<GameObject>& object : objects_) {
        if (object && !object->activeSelf())
            return object.get();
    }
    return Make();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const Ref<GameObject>& object : objects_) {
        if (object)
            object->SetActive(false);
    }
}

GameObject* ObjectPool::Make() {
    if (!prefab_)
        return nullptr;
    GameObject* object = SceneManager::Instantiate(*prefab_, parent_.get());
    if (object == nullptr)
        return nullptr;
    // The suffix is the count before this copy is added, so numbering starts at 0.
    if (!namePrefix_.empty())
        object->SetName(namePrefix_ + std::to_string(objects_.size()));
    objects_.emplace_back(object);
    return object;
}

} // namespace wb
