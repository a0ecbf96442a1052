#include "engine/render/RenderSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PointerSystem.h"
#include "engine/render/ApproximateTextMeasurer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace wb {

RenderSystem::RenderSystem()
    : measurer_(std::make_shared<ApproximateTextMeasurer>()) {
    // Colliders are picked in the order their objects are drawn. The hook looks the renderer up at
    // each call, so it holds nothing that can go away.
    Engine::Current().System<PointerSystem>().SetDrawOrderHook(
        [](const Collider& collider) { return DrawOrderOf(*collider.gameObject()); });
}

DrawOrder RenderSystem::DrawOrderOf(const GameObject& object) {
    const Renderer* r = object.GetComponent<Renderer>();
    if (r == nullptr)
        r = object.GetComponentInChildren<Renderer>();
    if (r == nullptr)
        return {SortingLayers::DefaultIndex(), 0};
    return {r->sortingLayerIndex(), r->sortingOrder};
}

RenderSystem::~RenderSystem() {
    // Renderers outliving the system (torn down with the engine) must not reach back into it.
    for (Renderer* r : renderers_)
        r->slot_ = -1;
}

void RenderSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    measurer_ = measurer ? std::move(measurer) : std::make_shared<ApproximateTextMeasurer>();
}

void RenderSystem::Add(Renderer& renderer) {
    if (renderer.slot_ >= 0)
        return;
    renderer.slot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
    const int slot = renderer.slot_;
    if (slot < 0 || slot >= static_cast<int>(renderers_.size()) ||
        renderers_[static_cast<size_t>(slot)] != &renderer) {
        return;
    }
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    renderers_.pop_back();
    renderer.slot_ = -1;
}

} // namespace wb
