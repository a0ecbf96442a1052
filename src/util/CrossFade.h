#pragma once

#include "engine/ClassInfo.h"

#include <memory>

namespace wb {

struct Sprite;

// Fades its sprite over to another picture: the new picture is blended in at `BlendSpeed` per second
// and, once fully in, becomes the sprite's own picture with its offset and tiling.
class CrossFade : public Component {
    WB_COMPONENT(CrossFade, Component)
public:
    static void Describe(ClassInfo<CrossFade>& c);

    float BlendSpeed = 3;
    // What CrossFadeToNew fades to: a picture, and the part of it shown (see SpriteRenderer).
    std::shared_ptr<Sprite> newTexture;
    Vec2 newOffset{0, 0};
    Vec2 newTiling{1, 1};
    bool isBlending = false;

    void CrossFadeTo(const std::shared_ptr<Sprite>& texture, Vec2 offset, Vec2 tiling);
    // Fades to newTexture with newOffset and newTiling.
    void CrossFadeToNew();

    void Update() override;
};

} // namespace wb
