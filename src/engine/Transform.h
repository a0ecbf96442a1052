#pragma once

#include "engine/Math.h"

#include <string>

namespace wb {

class GameObject;

// Position, rotation (Euler degrees) and scale of a game object relative to its parent. Every game
// object has exactly one; the hierarchy itself lives on GameObject and is reached through here too.
class Transform {
public:
    explicit Transform(GameObject& owner)
        : owner_(owner) {}

    GameObject* gameObject() const { return &owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Vec3 eulerAngles() const; // sum of the chain's angles: exact for the game's rotations about z
    void SetEulerAngles(Vec3 worldAngles);
    Vec3 lossyScale() const;

    void Translate(Vec3 delta) { localPosition_ += delta; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by name, or a descendant by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
};

} // namespace wb
