#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wb {

class RectTransform;

// A value from minValue to maxValue set by dragging along the slider, left to right, or by the left
// and right arrows while selected. The fill rectangle stretches from the left to the value and the
// handle sits at it (both by their anchors, inside their parents).
class Slider : public Selectable {
    WB_COMPONENT(Slider, Selectable)
public:
    static void Describe(ClassInfo<Slider>& c);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent onValueChanged; // runs with the new value (a float) unless a call names its own argument

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(Vec2 screen) override;
    void OnDrag(Vec2 screen) override;
    bool OnMove(MoveDirection direction) override;

    void Awake() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float Clamped(float v) const;

    float value_ = 0;
};

} // namespace wb
