#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/render/DrawList.h"

namespace wb {

struct CameraView;

// Base of the things cameras draw (sprites and world texts): where they sort and how they turn into
// a draw item. Live renderers are known to the run's RenderSystem, so a frame's drawing never walks
// the scene. A renderer inside a canvas is drawn by the canvas instead, in hierarchy order among its
// graphics, in canvas units (a particle burst over a panel).
class Renderer : public Component {
    WB_COMPONENT(Renderer, Component)
public:
    static void Describe(ClassInfo<Renderer>& c);

    // A name from SortingLayers::Names(); a later layer covers an earlier one.
    std::string sortingLayerName = "Default";
    // Within a layer, higher orders cover lower ones.
    int sortingOrder = 0;

    // The layer's place in the sorting order.
    int sortingLayerIndex() const;
    // The drawn area in world space (centre and half size), for dumps and for fitting colliders.
    virtual Bounds bounds() const = 0;

    // --- Engine side -----------------------------------------------------------------------------
    // Fills the item for this camera from the object's world matrix; false when there is nothing to
    // draw (no sprite, empty text, zero size).
    virtual bool MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const = 0;
    // Appends this renderer's items for one camera; most renderers have one (MakeDrawItem), a
    // particle system has one per particle.
    virtual void AppendDrawItems(const CameraView& view, const Mat4& world,
                                 std::vector<DrawItem>& out) const {
        DrawItem item;
        if (MakeDrawItem(view, world, item))
            out.push_back(std::move(item));
    }

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    friend class RenderSystem;
    int slot_ = -1;
    mutable std::string cachedLayerName_;
    mutable int cachedLayerIndex_ = -1;
};

} // namespace wb
