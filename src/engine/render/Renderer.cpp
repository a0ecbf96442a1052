#include "engine/render/Renderer.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"

namespace wb {

void Renderer::Describe(ClassInfo<Renderer>& c) {
    WB_FIELD(c, sortingLayerName);
    WB_FIELD(c, sortingOrder);
}

int Renderer::sortingLayerIndex() const {
    // Looked up again only when the name changes: the frame's sort reads it for every renderer.
    if (cachedLayerIndex_ < 0 || cachedLayerName_ != sortingLayerName) {
        cachedLayerName_ = sortingLayerName;
        cachedLayerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    }
    return cachedLayerIndex_;
}

// Inside a canvas the canvas draws it, in its place among the canvas's graphics.
void Renderer::OnEnable() {
    if (gameObject()->GetComponentInParent<Canvas>() == nullptr)
        Engine::Current().System<RenderSystem>().Add(*this);
}

void Renderer::OnDisable() {
    if (slot_ >= 0)
        Engine::Current().System<RenderSystem>().Remove(*this);
}

Renderer::~Renderer() {
    if (slot_ < 0)
        return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<RenderSystem>())
            system->Remove(*this);
    }
}

} // namespace wb
