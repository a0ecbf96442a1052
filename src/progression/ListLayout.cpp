/*
 * Places bars and lists by measuring colliders and by converting screen pixels to world units
 * through the main camera. The functions keep no state, so callers must run them again after the
 * camera or the screen size changes. Missing objects, children or cameras make a step do nothing
 * or measure 0, which lets screens call them without checking first.
 */
#include "progression/ListLayout.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/ButtonController.h"
#include "screens/PassThroughPlane.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>

namespace wb::ListLayout {

namespace {
const Collider* ColliderOf(const GameObject* object) {
    return object != nullptr ? object->GetComponent<Collider>() : nullptr;
}

// The parent must not be null; a child that is not there is ignored.
void SetChildActive(GameObject* parent, const char* name, bool active) {
    if (Transform* t = parent->transform().Find(name))
        t->gameObject()->SetActive(active);
}
} // namespace

float HalfHeight(const GameObject* object) {
    const Collider* c = ColliderOf(object);
    return c != nullptr ? c->bounds().extents.y : 0;
}

// Measured from the origin, not the collider's middle, so an off-centre collider counts fully: a
// top edge at 3 with the origin at 1 gives 2.
float TopAboveOrigin(const GameObject* object) {
    const Collider* c = ColliderOf(object);
    return c != nullptr ? c->bounds().max().y - object->transform().position().y : 0;
}

void SetY(GameObject* object, float y) {
    if (object == nullptr)
        return;
    Vec3 p = object->transform().position();
    p.y = y;
    object->transform().SetPosition(p);
}

void SpreadAcrossScreen(GameObject* bar) {
    Camera* camera = Camera::main();
    if (bar == nullptr || camera == nullptr)
        return;
    // Two widths are in play: the button groups keep to the safe area, while the panel reaches the
    // real screen edges behind a notch.
    const Rect safe = Screen::safeArea();
    const float left = camera->ScreenToWorldPoint(Vec3(safe.x, 0, 0)).x;
    const float right = camera->ScreenToWorldPoint(Vec3(safe.x + safe.width, 0, 0)).x;
    const float screenLeft = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).x;
    const float screenRight = camera->ScreenToWorldPoint(Vec3(static_cast<float>(Screen::width()), 0, 0)).x;
    auto setX = [](Transform* t, float x) {
        if (t == nullptr)
            return;
        Vec3 p = t->position();
        p.x = x;
        t->SetPosition(p);
    };
    setX(bar->transform().Find("Left"), left);
    setX(bar->transform().Find("Right"), right);
    if (Transform* panel = bar->transform().Find("Panel")) {
        setX(panel, (screenLeft + screenRight) / 2);
        if (auto* sprite = panel->gameObject()->GetComponent<SpriteRenderer>()) {
            // The sprite's size is multiplied by its scale when drawn, so the world width is
            // divided by it first; a zero scale counts as 1 to avoid dividing by zero. A screen 10
            // wide at scale 2 gives 5 + 0.2 = 5.2.
            const float scale = panel->lossyScale().x != 0 ? panel->lossyScale().x : 1;
            sprite->size.x = (screenRight - screenLeft) / scale + 0.2f;
        }
    }
}

void FillBelow(GameObject* bar) {
    Camera* camera = Camera::main();
    Transform* skirt = bar != nullptr ? bar->transform().Find("Skirt") : nullptr;
    auto* sprite = skirt != nullptr ? skirt->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    if (camera == nullptr || sprite == nullptr)
        return;
    const float screenBottom = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
    const float barBottom = bar->transform().position().y - HalfHeight(bar);
    // With the bar's lower edge at -3 and the screen's bottom at -5 the height is 2 and the middle
    // -4. A bar already at or below the bottom gives 0, and the sprite is switched off.
    const float height = std::max(barBottom - screenBottom, 0.0f);
    Vec3 p = skirt->position();
    p.y = barBottom - height / 2;
    skirt->SetPosition(p);
    const float scale = skirt->lossyScale().y != 0 ? skirt->lossyScale().y : 1;
    // The extra 0.1 makes the skirt overlap its edges slightly, so no gap shows at the seam.
    sprite->size.y = height / scale + 0.1f;
    sprite->SetEnabled(height > 0);
}

float BannerHeight() {
    Camera* camera = Camera::main();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (camera == nullptr || w <= 0 || h <= 0)
        return 0;
    // The geometric mean of both scale factors: 1280 x 800 gives 100 pixels, 2560 x 1600 gives
    // 200.
    const float pixels = BANNER_HEIGHT * std::sqrt(w / 1280 * h / 800);
    // Subtracting two converted points cancels the camera's position and leaves a pure length.
    return camera->ScreenToWorldPoint(Vec3(0, pixels, 0)).y - camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
}

void AddBarButtons(ButtonController& keys, GameObject* bar) {
    if (bar == nullptr)
        return;
    for (const char* group : {"Left", "Right"}) {
        if (Transform* t = bar->transform().Find(group))
            keys.AddButtons(t->gameObject());
    }
}

PassThroughPlane* EnclosingPlane(const GameObject& object) {
    // The search starts at the parent, so a plane on the object itself does not count.
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* plane = t->gameObject()->GetComponent<PassThroughPlane>())
            return plane;
    }
    return nullptr;
}

void ShowInputHints(GameObject* bar) {
    if (bar == nullptr)
        return;
    const bool touch = Util::IsTouchDetected();
    SetChildActive(bar, "TV", !touch);
    SetChildActive(bar, "NonTV", touch);
}

} // namespace wb::ListLayout
