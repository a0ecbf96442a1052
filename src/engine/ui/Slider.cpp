/*
 * Turns pointer positions, arrow keys and direct calls into one clamped value and shows it by
 * moving anchors. These inputs all end in Set(), which clamps, stores, updates the visuals and
 * only then notifies, so a listener that reads value() gets the new one.
 */
#include "engine/ui/Slider.h"

#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace wb {

void Slider::Describe(ClassInfo<Slider>& c) {
    WB_FIELD(c, minValue);
    WB_FIELD(c, maxValue);
    WB_FIELD(c, wholeNumbers);
    c.Field("value", &Slider::value_);
    WB_FIELD(c, fillRect);
    WB_FIELD(c, handleRect);
    WB_FIELD(c, onValueChanged);
    WB_OPERATION(c, SetValue);
    WB_OPERATION(c, SetValueWithoutNotify);
}

float Slider::Clamped(float v) const {
    // minValue may be above maxValue, so the bounds are sorted before clamping.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // An unchanged value runs no event, which also stops a listener that sets the same value again
    // from looping. The visuals are still refreshed, since the range or the rectangles may have
    // changed.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(*this, value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue))
        return 0;
    // A reversed range works too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get())
        handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the area the handle (else the fill) moves in; the slider's own rectangle without either.
    const RectTransform* track = nullptr;
    for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (part != nullptr && part->gameObject()->parent() != nullptr) {
            track = part->gameObject()->parent()->GetComponent<RectTransform>();
            if (track != nullptr)
                break;
        }
    }
    if (track == nullptr)
        track = GetComponent<RectTransform>();
    if (track == nullptr)
        return;
    Vec2 local;
    if (!track->ScreenPointToLocal(screen, local))
        return;
    const Rect r = track->rect();
    if (r.width <= 0)
        return;
    // With r.x = -100, a width of 200 and local.x = 50 this is 150 / 200 = 0.75, or 7.5 in a range
    // of 0 to 10.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(Vec2 screen) {
    Selectable::OnPointerDown(screen);
    SetFromPointer(screen);
}

void Slider::OnDrag(Vec2 screen) {
    SetFromPointer(screen);
}

bool Slider::OnMove(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right)
        return false;
    if (!IsInteractable())
        return true;
    // Without wholeNumbers the step has the sign of the range, so Right heads for maxValue even
    // when that is the smaller end.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (direction == MoveDirection::Right ? step : -step));
    return true;
}

void Slider::Awake() {
    Selectable::Awake();
    // The "value" field is bound to value_ itself and so bypasses Set(); it is brought into range
    // here, without an event.
    value_ = Clamped(value_);
    UpdateVisuals();
}

} // namespace wb
