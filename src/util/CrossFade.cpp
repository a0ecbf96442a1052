/*
 * Blends a second picture over a sprite's first one. CrossFadeTo loads the second picture's slots
 * on the SpriteRenderer and sets `isBlending`; Update then raises the renderer's `blend` each
 * frame and finally moves the second slots into the first. The progress lives in the renderer, not
 * here.
 */
#include "util/CrossFade.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace wb {

void CrossFade::Describe(ClassInfo<CrossFade>& c) {
    WB_FIELD(c, BlendSpeed);
    WB_FIELD(c, newTexture);
    WB_FIELD(c, newOffset);
    WB_FIELD(c, newTiling);
    WB_STATE(c, isBlending);
    WB_OPERATION(c, CrossFadeToNew);
}

void CrossFade::CrossFadeTo(const std::shared_ptr<Sprite>& texture, Vec2 offset, Vec2 tiling) {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (sprite == nullptr) {
        Debug::LogError("CrossFade on ", gameObject()->path(), " has no sprite to fade");
        return;
    }
    // `blend` is left alone, so a call during a fade swaps the incoming picture at the progress
    // already reached.
    sprite->secondSprite = texture;
    sprite->secondTextureOffset = offset;
    sprite->secondTextureScale = tiling;
    isBlending = true;
}

void CrossFade::CrossFadeToNew() {
    CrossFadeTo(newTexture, newOffset, newTiling);
}

void CrossFade::Update() {
    if (!isBlending)
        return;
    auto* sprite = GetComponent<SpriteRenderer>();
    if (sprite == nullptr) {
        isBlending = false;
        return;
    }
    // At a BlendSpeed of 3 a fade from 0 takes about a third of a second.
    sprite->blend += Time::deltaTime() * BlendSpeed;
    if (sprite->blend < 1)
        return;
    // The first slots must take over the second's values before `blend` drops to 0, or the old
    // picture would come back.
    sprite->sprite = sprite->secondSprite;
    sprite->textureOffset = sprite->secondTextureOffset;
    sprite->textureScale = sprite->secondTextureScale;
    sprite->blend = 0;
    isBlending = false;
}

} // namespace wb
