#pragma once

#include "engine/Engine.h"

#include <memory>
#include <vector>

namespace wb {

class GameObject;
class Renderer;
class TextMeasurer;
struct DrawOrder;

// The drawing state of one run: the live renderers and the text measurer. It does no work of its
// own in the frame; DrawListBuilder reads it when a frame is drawn.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Current() { return Engine::Current().System<RenderSystem>(); }

    // The back end installs its font measurer before the first scene loads (texts laid out before
    // keep that layout until they change); until then the approximate one answers.
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const { return *measurer_; }
    static const TextMeasurer& Measurer() { return Current().textMeasurer(); }

    // Where an object draws, by its renderer (or its first descendant's): what pointer picking
    // compares between colliders.
    static DrawOrder DrawOrderOf(const GameObject& object);

    // Live renderers in no particular order.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // --- Used by Renderer ------------------------------------------------------------------------
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

private:
    std::shared_ptr<const TextMeasurer> measurer_;
    std::vector<Renderer*> renderers_;
};

} // namespace wb
