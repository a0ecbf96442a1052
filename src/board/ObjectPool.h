#pragma once

#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;
struct Prefab;

// Reusable copies of one template under one parent: a hidden object is free, a shown one in use.
// The letter board and the answer grid share the manager's pool of letter tiles, so a found word's
// tiles can fly from one to the other without being made again.
class ObjectPool {
public:
    ObjectPool() = default;
    // Pre-makes `initialSize` copies, parented and hidden. Copies are named `namePrefix` + a number.
    ObjectPool(std::shared_ptr<const Prefab> prefab, GameObject* parent, int initialSize,
               std::string namePrefix = "");

    // The first hidden copy, or a new one (parented) when all are in use; the caller shows it. Null
    // when there is no template or it cannot be built (the build error is logged).
    GameObject* GetObject();
    // Hides every copy.
    void ReturnAllObjectsToPool();

    // Every copy made, in the order made (destroyed ones read as empty).
    const std::vector<Ref<GameObject>>& objects() const { return objects_; }

private:
    GameObject* Make();

    std::shared_ptr<const Prefab> prefab_;
    Ref<GameObject> parent_;
    std::vector<Ref<GameObject>> objects_;
    std::string namePrefix_;
};

} // namespace wb
