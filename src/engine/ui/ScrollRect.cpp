/*
 * Scrolls a list by changing its content's anchoredPosition; the scroll position is not stored but
 * worked out from Measure's two rectangles. MoveContent is the one place that writes it. During a
 * drag, Drag moves the content and LateUpdate samples its speed, which EndDrag leaves behind for
 * the flick. Wheel turns and followed selections only set a glide target, and LateUpdate then
 * eases towards it. Without a drag or glide, LateUpdate runs the spring back and the slowing
 * flick.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr float GLIDE_SECONDS = 0.12f; // to a selected control or after a wheel turn
constexpr float REST_SPEED = 1;        // canvas units a second below which a glide stops
constexpr float REST_DISTANCE = 0.5f;  // canvas units from its goal at which a spring or glide ends

// How far a drag past an end shows: it follows the finger less the farther it goes, never beyond
// the window's size.
float Stretched(float overshoot, float windowSize) {
    if (windowSize <= 0)
        return 0;
    // Grows towards 1 but never reaches it: 200 past the end of a 400 window gives about 0.22, so
    // some 86 units show.
    const float k = 1 - 1 / (std::fabs(overshoot) * 0.55f / windowSize + 1);
    return std::copysign(k * windowSize, overshoot);
}

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void ScrollRect::Describe(ClassInfo<ScrollRect>& c) {
    WB_FIELD(c, content);
    WB_FIELD(c, vertical);
    WB_FIELD(c, horizontal);
    WB_FIELD(c, elastic);
    WB_FIELD(c, elasticity);
    WB_FIELD(c, inertia);
    WB_FIELD(c, decelerationRate);
    WB_FIELD(c, scrollSensitivity);
    WB_FIELD(c, dragThreshold);
    WB_FIELD(c, focusPadding);
    c.State("velocity", &ScrollRect::velocity_);
    c.State("dragging", &ScrollRect::dragging_);
    WB_OPERATION(c, StopMovement);
}

ScrollRect* ScrollRect::Enclosing(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        // A disabled list is passed over, so one further out can still answer.
        if (auto* s = o->GetComponent<ScrollRect>(); s != nullptr && s->isActiveAndEnabled())
            return s;
    }
    return nullptr;
}

// --- Geometry ---------------------------------------------------------------------------------------

bool ScrollRect::Measure(Geometry& g, bool refresh) const {
    const auto* self = GetComponent<RectTransform>();
    const RectTransform* c = content.get();
    // The sums below carry the content across one level only, so it must be a direct child.
    if (self == nullptr || c == nullptr || c->gameObject()->parent() != gameObject())
        return false;
    // Refreshing the content lays out its ancestors too, this window included, so it comes before
    // rect() is read.
    if (refresh)
        c->Refresh();
    g.window = self->rect();
    // Where the content's pivot goes in this rectangle, as its layout places it.
    const Vec2 lo(g.window.x + g.window.width * c->anchorMin.x,
                  g.window.y + g.window.height * c->anchorMin.y);
    const Vec2 hi(g.window.x + g.window.width * c->anchorMax.x,
                  g.window.y + g.window.height * c->anchorMax.y);
    // Computed from the fields and not read from the Transform, so a MoveContent since the last
    // layout already counts.
    const Vec2 pivot(lo.x + (hi.x - lo.x) * c->pivot.x + c->anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * c->pivot.y + c->anchoredPosition.y);
    const Rect own = c->RectIn(g.window);
    g.content = Rect(pivot.x + own.x, pivot.y + own.y, own.width, own.height);
    return true;
}

Vec2 ScrollRect::PositionIn(const Geometry& g) {
    // Both are 0 when the top-left corners meet. Content whose top is at 130 over a window top at
    // 100 is scrolled down by 30.
    return {g.window.x - g.content.x, g.content.yMax() - g.window.yMax()};
}

Vec2 ScrollRect::MaxIn(const Geometry& g) {
    // Content 900 high in a 300 window scrolls up to 600; content that fits gives 0.
    return {std::max(0.0f, g.content.width - g.window.width),
            std::max(0.0f, g.content.height - g.window.height)};
}

Vec2 ScrollRect::Overshoot(const Geometry& g, Vec2 position) {
    const Vec2 max = MaxIn(g);
    Vec2 over;
    for (int a = 0; a < 2; ++a) {
        const float p = Axis(position, a);
        // With a maximum of 600, position 620 gives 20, -15 gives -15 and 300 gives 0.
        Axis(over, a) = p < 0 ? p : (p > Axis(max, a) ? p - Axis(max, a) : 0);
    }
    return over;
}

Vec2 ScrollRect::Clamped(const Geometry& g, Vec2 position) const {
    const Vec2 max = MaxIn(g);
    const Vec2 now = PositionIn(g);
    // An axis that does not scroll keeps its present place instead of being pulled into range.
    return {horizontal ? Mathf::Clamp(position.x, 0.0f, max.x) : now.x,
            vertical ? Mathf::Clamp(position.y, 0.0f, max.y) : now.y};
}

void ScrollRect::MoveContent(const Geometry& g, Vec2 position) {
    RectTransform* c = content.get();
    // Only the difference is applied, so the content's anchors and pivot do not matter. The
    // geometry must be measured after the latest move, or that move would be counted twice.
    const Vec2 now = PositionIn(g);
    // Scrolling right moves the content left; scrolling down moves it up.
    if (horizontal)
        c->anchoredPosition.x -= position.x - now.x;
    if (vertical)
        c->anchoredPosition.y += position.y - now.y;
}

Vec2 ScrollRect::scrollPosition() const {
    Geometry g;
    return Measure(g, true) ? PositionIn(g) : Vec2();
}

Vec2 ScrollRect::maxScrollPosition() const {
    Geometry g;
    return Measure(g, true) ? MaxIn(g) : Vec2();
}

void ScrollRect::SetScrollPosition(Vec2 position) {
    // A glide or flick still running would carry the list away from the new position.
    StopMovement();
    Geometry g;
    if (Measure(g, true))
        MoveContent(g, Clamped(g, position));
}

void ScrollRect::StopMovement() {
    velocity_ = Vec2();
    gliding_ = false;
}

bool ScrollRect::IsMoving() const {
    if (dragging_ || gliding_ || velocity_.x != 0 || velocity_.y != 0)
        return true;
    Geometry g;
    // Without elastic there is no spring back to wait for.
    if (!elastic || !Measure(g, false))
        return false;
    const Vec2 over = Overshoot(g, PositionIn(g));
    return (horizontal && over.x != 0) || (vertical && over.y != 0);
}

void ScrollRect::GlideTo(Vec2 target) {
    // A glide that is redirected keeps its speed, so repeated wheel notches run together smoothly;
    // a new one starts from rest.
    if (!gliding_)
        glideVelocity_ = Vec2();
    velocity_ = Vec2();
    gliding_ = true;
    glideTarget_ = target;
}

void ScrollRect::ScrollIntoView(const RectTransform& item, bool glide) {
    const auto* self = GetComponent<RectTransform>();
    Geometry g;
    if (self == nullptr || !Measure(g, true) || !item.transform().IsChildOf(&content->transform()))
        return;
    const Rect view = self->GetScreenRect();
    const Rect box = item.GetScreenRect();
    if (g.window.width <= 0 || g.window.height <= 0)
        return;
    // Screen pixels to canvas units of the list.
    const float sx = view.width / g.window.width, sy = view.height / g.window.height;
    if (sx <= 0 || sy <= 0)
        return;
    // A 400-unit window shown 800 pixels wide makes sx 2, so a padding of 8 is 16 pixels and the
    // moves below are halved on their way back to list units.
    const float padX = focusPadding * sx, padY = focusPadding * sy;
    Vec2 move;
    if (vertical) {
        const float above = box.yMax() - (view.yMax() - padY); // > 0: sticks out at the top
        const float below = (view.y + padY) - box.y;           // > 0: sticks out at the bottom
        // An item too tall for the padded window is lined up by its top, even if that top is now
        // below the window's and above is negative.
        if (above > 0 || box.height > view.height - 2 * padY)
            move.y = -above / sy;
        else if (below > 0)
            move.y = below / sy;
    }
    if (horizontal) {
        const float left = (view.x + padX) - box.x;
        const float right = box.xMax() - (view.xMax() - padX);
        if (left > 0 || box.width > view.width - 2 * padX)
            move.x = -left / sx;
        else if (right > 0)
            move.x = right / sx;
    }
    if (move.x == 0 && move.y == 0)
        return;
    // Near an end the clamp wins over the padding, so the item may get less room than asked for.
    const Vec2 target = Clamped(g, PositionIn(g) + move);
    if (glide) {
        GlideTo(target);
    } else {
        StopMovement();
        MoveContent(g, target);
    }
}

// --- Pointer ----------------------------------------------------------------------------------------

bool ScrollRect::WantsDrag(Vec2 from, Vec2 to) const {
    const auto* self = GetComponent<RectTransform>();
    Vec2 a, b;
    // Both points are converted to this rectangle's space so the threshold is in canvas units
    // whatever the screen's scale.
    if (self == nullptr || !content || !self->ScreenPointToLocal(from, a) || !self->ScreenPointToLocal(to, b))
        return false;
    return (vertical && std::fabs(b.y - a.y) >= dragThreshold) ||
           (horizontal && std::fabs(b.x - a.x) >= dragThreshold);
}

void ScrollRect::BeginDrag(Vec2 pressedAt) {
    const auto* self = GetComponent<RectTransform>();
    Geometry g;
    // On failure dragging_ stays false, and the Drag calls that follow do nothing.
    if (self == nullptr || !Measure(g, true) || !self->ScreenPointToLocal(pressedAt, dragStartLocal_))
        return;
    StopMovement();
    dragging_ = true;
    // lastPosition_ starts here as well, so LateUpdate's first speed sample covers this drag
    // alone.
    dragStartPosition_ = lastPosition_ = PositionIn(g);
}

void ScrollRect::Drag(Vec2 pointer) {
    const auto* self = GetComponent<RectTransform>();
    Geometry g;
    Vec2 local;
    if (!dragging_ || self == nullptr || !Measure(g, false) || !self->ScreenPointToLocal(pointer, local))
        return;
    // The content follows the finger: up scrolls on down the list, left scrolls on to the right.
    Vec2 target(dragStartPosition_.x - (local.x - dragStartLocal_.x),
                dragStartPosition_.y + (local.y - dragStartLocal_.y));
    if (elastic) {
        const Vec2 over = Overshoot(g, target);
        // Swaps the raw overshoot for the stretched one: with the end at 600 and a window of 400,
        // a target of 800 shows at about 686.
        target.x -= over.x - Stretched(over.x, g.window.width);
        target.y -= over.y - Stretched(over.y, g.window.height);
    } else {
        target = Clamped(g, target);
    }
    MoveContent(g, target);
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    // With inertia the speed LateUpdate sampled stays, and the flick carries on from it.
    if (!inertia)
        velocity_ = Vec2();
}

void ScrollRect::Scroll(Vec2 notches) {
    Geometry g;
    if (!Measure(g, false))
        return;
    Vec2 move;
    if (vertical)
        move.y = -notches.y * scrollSensitivity;
    // A list that scrolls only sideways also takes the ordinary wheel: one notch down moves it
    // right by scrollSensitivity.
    if (horizontal)
        move.x = (notches.x - (vertical ? 0 : notches.y)) * scrollSensitivity;
    // Counts from the goal of a running glide, so three quick notches of 60 add up to 180 however
    // far the list has got.
    const Vec2 from = gliding_ ? glideTarget_ : PositionIn(g);
    GlideTo(Clamped(g, from + move));
}

// --- Motion -----------------------------------------------------------------------------------------

void ScrollRect::FollowSelection() {
    const EventSystem* es = EventSystem::current();
    GameObject* selected = es != nullptr ? es->currentSelectedGameObject() : nullptr;
    // Only a change of selection is acted on, so the player can scroll away from the selected
    // control.
    if (selected == lastSelected_.get())
        return;
    // Noted before the checks below, so a pick they skip is not followed on a later frame either.
    lastSelected_ = selected;
    // A tap selects what it lands on, which is in view already: only the other picks are followed.
    if (selected == nullptr || dragging_ || es->selectedByPointer())
        return;
    if (const auto* rt = selected->GetComponent<RectTransform>())
        ScrollIntoView(*rt);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
    // The mask's own part still has to run, as it invalidates the layout.
    RectMask::OnDisable();
}

void ScrollRect::LateUpdate() {
    // Comes before the motion so that a glide it starts moves in this same frame.
    FollowSelection();
    const float dt = Time::unscaledDeltaTime();
    Geometry g;
    // The drag branch divides by dt, so a frame without time is skipped.
    if (dt <= 0 || !Measure(g, false))
        return;
    Vec2 position = PositionIn(g);
    if (dragging_) {
        // The speed a flick leaves behind: the recent motion, smoothed over a few frames.
        const Vec2 now((position.x - lastPosition_.x) / dt, (position.y - lastPosition_.y) / dt);
        // At 60 frames a second each new sample weighs about 0.17, and from a tenth of a second on
        // it replaces the old speed. Holding still before letting go therefore fades the flick.
        const float t = Mathf::Clamp01(dt * 10);
        velocity_ =
            Vec2(Mathf::LerpUnclamped(velocity_.x, now.x, t), Mathf::LerpUnclamped(velocity_.y, now.y, t));
        lastPosition_ = position;
        return;
    }
    const Vec2 start = position;
    if (gliding_) {
        for (int a = 0; a < 2; ++a) {
            float& p = Axis(position, a);
            const float goal = Axis(glideTarget_, a);
            p = Mathf::SmoothDamp(p, goal, Axis(glideVelocity_, a), GLIDE_SECONDS, dt);
            // Snapping to the goal makes the exact comparison below come true and ends the glide.
            if (std::fabs(p - goal) < REST_DISTANCE)
                p = goal;
        }
        if (position.x == glideTarget_.x && position.y == glideTarget_.y)
            StopMovement();
    } else {
        const Vec2 over = Overshoot(g, position);
        for (int a = 0; a < 2; ++a) {
            if (!(a == 0 ? horizontal : vertical)) {
                // Speed left on an axis that does not scroll would keep IsMoving true.
                Axis(velocity_, a) = 0;
                continue;
            }
            float& p = Axis(position, a);
            float& v = Axis(velocity_, a);
            const float o = Axis(over, a);
            if (elastic && o != 0) {
                // Springs back to the end it was pulled past, carrying on from the flick's speed.
                const float goal = p - o;
                p = Mathf::SmoothDamp(p, goal, v, elasticity, dt);
                if (std::fabs(p - goal) < REST_DISTANCE) {
                    p = goal;
                    v = 0;
                }
            } else if (inertia && v != 0) {
                // The power makes slowing independent of the frame rate: at 0.135, two half-second
                // frames together keep the same share as one full second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < REST_SPEED)
                    v = 0;
                // This may step past an end; an elastic list springs back from the next frame on,
                // and any other is clamped below.
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (!elastic) {
            const Vec2 clamped = Clamped(g, position);
            // Only the axis that hit an end loses its speed; the other keeps gliding.
            if (clamped.x != position.x)
                velocity_.x = 0;
            if (clamped.y != position.y)
                velocity_.y = 0;
            position = clamped;
        }
    }
    if (position.x != start.x || position.y != start.y)
        MoveContent(g, position);
}

} // namespace wb
