/*
 * Finds the collider under the pointer and turns pointer movement and button state into calls on
 * components. PreUpdate reads the input once per frame, asks the UI hook first, then Pick, and
 * passes the result to Send. The hovered and pressed colliders are remembered between frames;
 * comparing them with the new state decides which events go out. Both are updated before the
 * matching Send, so a handler that queries this system sees the new state.
 */
#include "engine/PointerSystem.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

#include <vector>

namespace wb {

PointerSystem::Hit PointerSystem::Pick(Vec2 screen) const {
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (!camera->pixelRect().Contains(screen))
            continue;
        // The first camera from the top that yields a hit ends the search; one that contains the
        // point but hits nothing lets the next camera try.
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        Hit best;
        DrawOrder bestOrder;
        for (Collider* c : Collider::All()) {
            if (c->isPendingDestroy() || c->gameObject()->isPendingDestroy() ||
                !camera->cullingMask.Contains(c->gameObject()->layer()))
                continue;
            float t = 0;
            if (!c->IntersectLine(ray, t) || t < camera->nearClipPlane || t > camera->farClipPlane)
                continue;
            const DrawOrder order = OrderOf(*c);
            // With equal draw orders, <= lets a later collider at the same distance replace the
            // earlier one; < would keep the first.
            if (best.collider == nullptr || order > bestOrder || (order == bestOrder && t <= best.distance)) {
                best = {c, camera, t};
                bestOrder = order;
            }
        }
        if (best.collider != nullptr)
            return best;
    }
    return {};
}

std::optional<Vec2> PointerSystem::ScreenPointOf(const Collider& collider) const {
    const Vec3 centre = collider.bounds().center;
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Vec2 screen = (*it)->WorldToScreenPoint(centre).xy();
        // Running Pick again rejects a centre that is covered by another collider or outside the
        // clip planes.
        if ((*it)->pixelRect().Contains(screen) && Pick(screen).collider == &collider)
            return screen;
    }
    return std::nullopt;
}

void PointerSystem::Send(const Ref<Collider>& target, void (Component::*event)()) {
    Collider* collider = target.get();
    if (collider == nullptr)
        return;
    // Handlers may add or destroy components; each one is checked again just before its call.
    std::vector<Ref<Component>> receivers;
    // Copied first because a handler may change the object's component list, which would break a
    // loop over it.
    for (const auto& c : collider->gameObject()->components())
        receivers.emplace_back(c.get());
    for (const auto& r : receivers) {
        Component* c = r.get();
        if (c != nullptr && !c->isPendingDestroy() && c->isActiveAndEnabled())
            (c->*event)();
    }
}

void PointerSystem::PreUpdate() {
    // Only read the input: creating it here, while the engine walks its systems, is not allowed.
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (input == nullptr)
        return;
    const Vec2 pointer = input->mousePosition();
    const bool uiTakesIt = ui_ && ui_(pointer);
    const Ref<Collider> hit = uiTakesIt ? nullptr : Pick(pointer).collider;
    const bool down = input->GetMouseButtonDown(0);
    const bool held = input->GetMouseButton(0);
    const bool up = input->GetMouseButtonUp(0);

    // The end of an earlier press (also when the button went up and down again between two frames).
    if (pressed_ && (up || !held)) {
        const Ref<Collider> released = pressed_;
        pressed_.reset();
        Send(released, &Component::OnMouseUp);
    }
    const bool pressedNow = down && hit;
    if (pressedNow) {
        pressed_ = hit;
        Send(hit, &Component::OnMouseDown);
    }
    if (pressed_) {
        // Down and up in one frame gives down = true and held = false: the block above has sent
        // OnMouseDown, and this sends OnMouseUp at once instead of leaving a stuck press.
        if (pressedNow && !held) {
            const Ref<Collider> released = pressed_;
            pressed_.reset();
            Send(released, &Component::OnMouseUp);
        } else if (!pressedNow && held) {
            Send(pressed_, &Component::OnMouseDrag);
        }
    }

    if (!(hit == hovered_)) {
        const Ref<Collider> left = hovered_;
        hovered_ = hit;
        Send(left, &Component::OnMouseExit);
        Send(hit, &Component::OnMouseEnter);
    }
}

} // namespace wb
