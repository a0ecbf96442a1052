/*
 * Turns the screen size into a canvas scale, a root rectangle centred on zero and a placement for
 * the canvas object. rootRect and ApplyRoot both build on scale(), so units and pixels agree: the
 * rectangle's size times the scale gives the screen size again. The canvas is registered with
 * UiSystem when enabled and removed when disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
// Only read the screen: layout runs inside the engine's system steps, where creating one is not allowed.
Vec2 ScreenSize() {
    const ScreenSystem* screen = Engine::Current().FindSystem<ScreenSystem>();
    return screen != nullptr ? Vec2(static_cast<float>(screen->width), static_cast<float>(screen->height))
                             : Vec2(ScreenSystem::DEFAULT_WIDTH, ScreenSystem::DEFAULT_HEIGHT);
}
} // namespace

void Canvas::Describe(ClassInfo<Canvas>& c) {
    WB_FIELD(c, sortingOrder);
    WB_FIELD(c, uiScaleMode);
    WB_FIELD(c, referenceResolution);
    WB_FIELD(c, screenMatchMode);
    WB_FIELD(c, matchWidthOrHeight);
    WB_FIELD(c, scaleFactor);
    WB_FIELD(c, modal);
}

float Canvas::scale() const {
    // A factor of zero or less falls back to 1, because rootRect divides by the result.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1;
    const Vec2 screen = ScreenSize();
    const float w = screen.x, h = screen.y;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return 1;
    // The smaller ratio wins: 1280 by 800 on a 1920 by 800 screen gives min(1.5, 1) = 1, and the
    // canvas becomes 1920 units wide.
    if (screenMatchMode == CanvasScreenMatchMode::Expand)
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // Blended in log space, so a screen twice as wide and half as high scales by 1 at a match of 0.5.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // With ratios of 2 for the width and 1.5 for the height, a match of 0.5 gives their geometric
    // mean, about 1.73.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

Rect Canvas::rootRect() const {
    const float s = scale();
    const Vec2 screen = ScreenSize();
    const float w = screen.x / s, h = screen.y / s;
    return Rect(-w / 2, -h / 2, w, h);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

void Canvas::ApplyRoot() {
    const float s = scale();
    const Vec2 screen = ScreenSize();
    const Vec3 center(screen.x / 2, screen.y / 2, 0);
    Transform& t = transform();
    t.SetLocalEulerAngles(Vec3());
    if (gameObject()->parent() == nullptr) {
        t.SetLocalPosition(center);
        t.SetLocalScale(Vec3(s, s, 1));
    } else {
        t.SetPosition(center);
        // The parent's scale is divided out so that the canvas still ends up at s on screen: s = 2
        // under a parent scaled by 4 gives a local scale of 0.5. An axis the parent scales to zero
        // cannot be divided out and takes s as it is.
        const Vec3 ps = gameObject()->parent()->transform().lossyScale();
        t.SetLocalScale(Vec3(ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1));
    }
    if (auto* rt = GetComponent<RectTransform>()) {
        const Rect r = rootRect();
        rt->anchorMin = rt->anchorMax = Vec2(0, 0);
        rt->pivot = Vec2(0.5f, 0.5f);
        rt->sizeDelta = Vec2(r.width, r.height);
        rt->anchoredPosition = Vec2(r.width / 2, r.height / 2);
    }
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Current().UpdateLayout();
}

void Canvas::OnEnable() {
    UiSystem::Current().AddCanvas(*this);
}
void Canvas::OnDisable() {
    // Only looks the system up, so disabling does nothing when the engine has no UI system.
    if (auto* ui = Engine::Current().FindSystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

} // namespace wb
