#include "progression/ScrollingPlane.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Renderer.h"
#include "progression/ListLayout.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

namespace {
bool IsDescendant(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

// The object's collider box, or a unit box at its position when it has none.
Bounds PlaneBoundsOf(const GameObject& o) {
    if (const auto* c = o.GetComponent<Collider>())
        return c->bounds();
    return Bounds{o.transform().position(), Vec3(0.5f, 0.5f, 0)};
}

// A list entry as the player sees it: its button and what is drawn with it, such as the stars, the
// best score or the price under a world, so following the keys brings all of it into view.
Bounds ShownBoundsOf(const GameObject& o) {
    const Bounds own = PlaneBoundsOf(o);
    Vec3 low = own.min(), high = own.max();
    for (const Renderer* r : o.GetComponentsInChildren<Renderer>()) {
        if (!r->isActiveAndEnabled())
            continue;
        const Bounds b = r->bounds();
        if (b.extents.x <= 0 && b.extents.y <= 0)
            continue; // an empty text draws nothing
        low = Vec3(std::min(low.x, b.min().x), std::min(low.y, b.min().y), low.z);
        high = Vec3(std::max(high.x, b.max().x), std::max(high.y, b.max().y), high.z);
    }
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}
} // namespace

void ScrollingPlane::Describe(ClassInfo<ScrollingPlane>& c) {
    WB_FIELD(c, bottomBar);
    WB_FIELD(c, fResistanceFactor);
    WB_FIELD(c, fStopThreashold);
    WB_STATE(c, mousePosDiff);
    WB_STATE(c, v3TopPos);
    WB_STATE(c, v3StartPos);
    WB_STATE(c, v3LastPos);
    WB_STATE(c, v3Delta);
    WB_STATE(c, fStartTime);
    WB_STATE(c, bTranslating);
    WB_OPERATION(c, AdjustPositions);
}

void ScrollingPlane::Start() {
    v3TopPos = transform().position();
    PassThroughPlane::Start();
    AdjustPositions();
}

void ScrollingPlane::AdjustPositions() {
    v3TopPos = transform().position();
    PassThroughPlane::Start();
    const float stored = Preferences::GetFloat(STORED_POSITION_KEY, 0);
    if (stored == 0)
        return;
    const float y = std::clamp(stored, v3TopPos.y, MaxScrollY());
    GlideToY(y, RETURN_SECONDS, Ease::OutBack);
}

// --- Bounds -----------------------------------------------------------------------------------------

Bounds ScrollingPlane::ListBounds() const {
    return PlaneBoundsOf(*gameObject());
}

float ScrollingPlane::BottomEdge() const {
    return ListBounds().min().y;
}

float ScrollingPlane::MaxScrollY() const {
    if (!bottomBar)
        return std::numeric_limits<float>::infinity();
    const float y = transform().position().y;
    const float belowOrigin = y - BottomEdge();
    return std::max(v3TopPos.y, bottomBar->transform().position().y + belowOrigin);
}

bool ScrollingPlane::SpringSpeed(float& speed) const {
    const float y = transform().position().y;
    if (v3TopPos.y > y) {
        speed = (v3TopPos.y - y) / SPRING_FRAMES;
        return true;
    }
    const float maxY = MaxScrollY();
    if (y > maxY) {
        speed = (maxY - y) / SPRING_FRAMES;
        return true;
    }
    return false;
}

// --- Touch ------------------------------------------------------------------------------------------

Vec3 ScrollingPlane::GetHitPoint() {
    return HitPointThrough(Camera::main());
}

void ScrollingPlane::OnMouseDown() {
    // A press takes the list from any glide under way (a return or a follow).
    Tween::Stop(gameObject());
    bTranslating = false;
    v3StartPos = v3LastPos = GetHitPoint();
    fStartTime = Time::time();
}

void ScrollingPlane::OnMouseDrag() {
    const float y = GetHitPoint().y;
    ListLayout::SetY(gameObject(), transform().position().y + (y - v3LastPos.y));
    v3LastPos.y = y;
}

void ScrollingPlane::OnMouseUp() {
    const float y = GetHitPoint().y;
    const float held = Time::time() - fStartTime;
    // Let go in the frame of the press: no time has passed to measure a flick by, so no flick.
    if (held > 0) {
        v3Delta = (Vec3(v3LastPos.x, y, v3LastPos.z) - v3StartPos) / held * Time::deltaTime();
    } else {
        v3Delta = Vec3();
    }
    mousePosDiff = v3Delta.y;
    bTranslating = true;
}

// --- Motion -----------------------------------------------------------------------------------------

void ScrollingPlane::Update() {
    // A wheel notch starts a glide like a small flick (towards the start for a turn away from the
    // player); not while a dialog covers the list or the list is held.
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0 && !GenericDialogController::isDialogVisible.get() && !Input::GetMouseButton(0)) {
        Tween::Stop(gameObject());
        mousePosDiff = -wheel * WHEEL_SPEED;
        bTranslating = true;
    }
    if (!bTranslating)
        return;
    ListLayout::SetY(gameObject(), transform().position().y + mousePosDiff);
    if (mousePosDiff != 0)
        mousePosDiff *= FRICTION;
    // The stop test comes before the spring: a list let go at speed 0 stays where it is, in bounds
    // or not, until the next release.
    if (std::fabs(mousePosDiff) < STOP_SPEED)
        bTranslating = false;
    float spring = 0;
    if (SpringSpeed(spring))
        mousePosDiff = spring;
}

void ScrollingPlane::FollowHighlight(const GenericButton* button) {
    if (button == nullptr || followed_.get() == button->gameObject())
        return;
    followed_ = button->gameObject();
    if (!IsDescendant(button->transform(), transform()))
        return;
    const Bounds item = ShownBoundsOf(*button->gameObject());
    const float y = transform().position().y;
    const float viewTop = ListBounds().max().y - (y - v3TopPos.y);
    float viewBottom = -std::numeric_limits<float>::infinity();
    if (bottomBar)
        viewBottom = PlaneBoundsOf(*bottomBar).max().y;
    float shift = 0;
    if (item.max().y > viewTop) {
        shift = viewTop - item.max().y;
    } else if (item.min().y < viewBottom) {
        shift = viewBottom - item.min().y;
    }
    if (shift == 0)
        return;
    bTranslating = false;
    // A drag may not lift the list's lower edge above the bar's middle; the keys may lift the last row
    // as far as it takes to show it whole above the bar, and the list rests there until it is dragged.
    const float highest = std::max(MaxScrollY(), shift > 0 ? y + shift : v3TopPos.y);
    GlideToY(std::clamp(y + shift, v3TopPos.y, highest), FOLLOW_SECONDS, Ease::OutQuad);
}

void ScrollingPlane::GlideToY(float y, float seconds, Ease ease) {
    Tween::MoveTo(gameObject(), {.y = y, .time = seconds, .delay = 0, .ease = ease});
}

} // namespace wb
