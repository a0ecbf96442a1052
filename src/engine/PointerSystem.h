#pragma once

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <optional>

namespace wb {

// Where the drawing puts an object: a higher sorting layer lies on top, then within a layer a higher
// order.
struct DrawOrder {
    int layer = 0;
    int order = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): the 0 it sees is the one a defaulted <=> compares with
    auto operator<=>(const DrawOrder&) const = default;
};

// Gives colliders the pointer's events, every frame before Update. The pointer is the input's mouse
// position (the first touch while there is one) and its press is mouse button 0 (which touches press
// too). The collider under the pointer is the topmost one: cameras from the highest depth down, the
// first whose viewport holds the pointer and sees a collider there (on a layer of its culling mask)
// decides; among that camera's colliders the highest draw order wins, then the nearest along the view
// direction (within the camera's clip planes), then the one that came live last.
//
// Events go to every live component of the collider's object:
// - OnMouseEnter / OnMouseExit when the collider under the pointer changes;
// - OnMouseDown when the button goes down over a collider; that collider is then "pressed";
// - OnMouseDrag every later frame while the button stays down, wherever the pointer is;
// - OnMouseUp to the pressed collider when the button goes up, also when that happens elsewhere.
// Within a frame the press events come before Exit and Enter. A press and release between two frames
// gives Down and Up in one frame.
class PointerSystem : public EngineSystem {
public:
    using DrawOrderHook = std::function<DrawOrder(const Collider&)>;
    using UiHook = std::function<bool(Vec2 screen)>;

    // The drawing code tells how a collider's object is drawn (its sprite's sorting layer and order).
    // Without a hook every collider has DrawOrder{}.
    void SetDrawOrderHook(DrawOrderHook hook) { drawOrder_ = std::move(hook); }
    // The UI toolkit answers whether its controls take the pointer at this screen point this frame;
    // when they do, no world collider is under the pointer (so nothing new is pressed and the hovered
    // collider gets OnMouseExit; a press already under way still gets its drags and its up). Called
    // once per frame from PreUpdate, so it must answer from its own hit test, not from its own frame
    // step. Set an empty hook before whatever it captures goes.
    void SetUiHook(UiHook hook) { ui_ = std::move(hook); }

    struct Hit {
        Collider* collider = nullptr;
        Camera* camera = nullptr;
        float distance = 0; // along the camera's view direction from its plane
    };
    // The topmost live collider under a screen point, as the events choose it. No UI check.
    Hit Pick(Vec2 screen) const;
    // A screen point over the collider's centre at which Pick finds that collider (for tapping an
    // object by name); none when no camera shows it there unobstructed.
    std::optional<Vec2> ScreenPointOf(const Collider& collider) const;

    Collider* hovered() const { return hovered_.get(); }
    Collider* pressed() const { return pressed_.get(); }

    void PreUpdate() override;

private:
    DrawOrder OrderOf(const Collider& c) const { return drawOrder_ ? drawOrder_(c) : DrawOrder{}; }
    static void Send(const Ref<Collider>& target, void (Component::*event)());

    DrawOrderHook drawOrder_;
    UiHook ui_;
    Ref<Collider> hovered_;
    Ref<Collider> pressed_;
};

} // namespace wb
