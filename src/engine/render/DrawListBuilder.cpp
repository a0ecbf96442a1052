/*
 * Builds a frame's draw list in three stages. World matrices come first, one per renderer, since
 * they don't depend on the camera. Each camera then adds its background, collects its renderers'
 * items in a scratch list, sorts small keys that point into that list and moves the items out in
 * sorted order. The UI system appends last, so its items cover what the cameras drew.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

namespace wb {

namespace {

// World matrices for one build, parents computed once however many children they have.
class WorldMatrices {
public:
    // Recurses through Parent() up to the root, then multiplies down, so a point goes through the
    // local matrix first and the parent's after it.
    Mat4 Of(const GameObject* o) {
        const Mat4 local = Local(o->transform());
        const GameObject* p = o->parent();
        return p == nullptr ? local : Parent(p) * local;
    }

private:
    static Mat4 Local(const Transform& t) {
        const Vec3 e = t.localEulerAngles();
        if (e.x == 0 && e.y == 0 && e.z == 0) {
            // No turn: skip the trigonometry, the common case for sprites.
            const Vec3 p = t.localPosition(), s = t.localScale();
            Mat4 m;
            // Elements 0, 5 and 10 hold the scale and 12 to 14 the translation, which is why
            // Build() reads world z from m[14].
            m.m[0] = s.x, m.m[5] = s.y, m.m[10] = s.z;
            m.m[12] = p.x, m.m[13] = p.y, m.m[14] = p.z;
            return m;
        }
        return Mat4::TRS(t.localPosition(), e, t.localScale());
    }

    // Siblings asked for in a row hit the one-entry memo and skip the hash lookup. The returned
    // reference is to that memo, so it holds its value until the next call with another parent.
    const Mat4& Parent(const GameObject* p) {
        if (p == lastParent_)
            return lastMatrix_;
        auto it = cache_.find(p);
        if (it == cache_.end())
            it = cache_.emplace(p, Of(p)).first;
        // Set after Of(p) has run, because its recursion through the ancestors overwrites both
        // memo fields.
        lastParent_ = p;
        lastMatrix_ = it->second;
        return lastMatrix_;
    }

    std::unordered_map<const GameObject*, Mat4> cache_;
    const GameObject* lastParent_ = nullptr;
    Mat4 lastMatrix_;
};

// The sort key of one scratch item. `item` is an index rather than a pointer, because the scratch
// list may reallocate while it grows.
struct Candidate {
    int layer;
    int order;
    float z;
    uint64_t id;
    size_t item;
};

} // namespace

void DrawListBuilder::Build(DrawList& out) {
    out.Clear();
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    RenderSystem& render = RenderSystem::Current();
    const std::vector<Renderer*>& renderers = render.renderers();

    WorldMatrices matrices;
    std::vector<Mat4> worlds(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i)
        worlds[i] = matrices.Of(renderers[i]->gameObject());

    std::vector<DrawItem> scratch;
    std::vector<Candidate> candidates;
    scratch.reserve(renderers.size());
    candidates.reserve(renderers.size());
    for (Camera* camera : Camera::allCameras()) {
        const CameraView view = CameraView::Of(*camera, out.screenWidth, out.screenHeight);
        if (view.clip.width <= 0 || view.clip.height <= 0)
            continue;
        if (camera->clearBackground) {
            DrawItem bg;
            bg.kind = DrawKind::SolidRect;
            bg.center = view.clip.center();
            bg.size = Vec2(view.clip.width, view.clip.height);
            bg.color = camera->backgroundColor;
            bg.clip = view.clip;
            bg.objectId = camera->gameObject()->instanceId();
            out.items.push_back(std::move(bg));
        }
        scratch.clear();
        candidates.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            const Renderer* r = renderers[i];
            if (!camera->cullingMask.Contains(r->gameObject()->layer()))
                continue;
            const size_t first = scratch.size();
            r->AppendDrawItems(view, worlds[i], scratch);
            for (size_t k = first; k < scratch.size(); ++k) {
                scratch[k].clip = view.clip;
                scratch[k].objectId = r->gameObject()->instanceId();
                // All items of one renderer get the same key, with the object's own z, so they tie
                // in the sort below.
                candidates.push_back(
                    {r->sortingLayerIndex(), r->sortingOrder, worlds[i].m[14], r->instanceId(), k});
            }
        }
        // Stable: the items of one renderer (a particle system's particles) keep their own order.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.layer != b.layer)
                return a.layer < b.layer;
            if (a.order != b.order)
                return a.order < b.order;
            // With equal layer and order, z 5 is placed before z 1, so the item at z 1 covers it.
            if (a.z != b.z)
                return a.z > b.z;
            return a.id < b.id;
        });
        // Each scratch item has exactly one candidate, so moving it out is final; the list is
        // cleared before the next camera uses it.
        for (const Candidate& c : candidates)
            out.items.push_back(std::move(scratch[c.item]));
    }
    if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>())
        ui->AppendDrawItems(out);
}

} // namespace wb
