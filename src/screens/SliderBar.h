#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

class SpriteRenderer;

// The game's own slider and level bar, drawn with sprites. The slider's origin is the left end of
// its range and its collider spans the range, so a thumb dragged along it gives 0 at the origin and
// maxValue at the collider's right edge. While the thumb is dragged, every object of the scene is
// sent messageToSend with the new value; releasing a drag plays the click sound unless the slider's
// name contains "Music" (the effects slider gives a sample of its new volume, the music slider does
// not need one).
//
// The value shows on the thumb ("Thumb" child, moved along the range; an animation can pose it
// instead) and on the bar ("Bar" child, stretched to the value's share and tinted from startColor at
// the full value through midColor to endColor when empty).
class SliderBar : public Component {
    WB_COMPONENT(SliderBar, Component)
public:
    static void Describe(ClassInfo<SliderBar>& c);

    // How far from the camera a press can find the thumb.
    static constexpr float RAY_LENGTH = 100.0f;
    // Below any real value: the first redraw raises it to 0.
    static constexpr float UNSET_VALUE = -999989888.0f;

    float maxValue = 100;
    float value = UNSET_VALUE;
    Ref<SpriteRenderer> bar; // else the child "Bar"
    bool isDragged = false;
    Vec2 scalingFactor{1, 1};  // the bar's full-length scale, taken from the bar when created
    Ref<GameObject> thumb;     // else the child "Thumb"
    std::string animationName; // an Animation clip on the slider that poses the value
    Color startColor{0, 1, 0, 1};
    Color midColor{1, 0.9215686f, 0.0156863f, 1};
    Color endColor{1, 0, 0, 1};
    std::string messageToSend = "OnSliderValueChanged";
    bool isInteractable = true;
    Ref<Camera> cam; // else its own, else the last orthographic "GUI..." camera, else the main one

    void SetValue(float newValue);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(int newMaxValue);
    float GetNormalizedValue() const;
    int GetPercentValue() const;
    // Redraws the thumb and the bar for the value. Kinds of bar that show their value another way
    // replace it.
    virtual void UpdateBar();
    // The bar's tint for a value.
    Color TintFor(float forValue) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Camera* PointerCamera();
    // Width of the slider's collider, 0 without one.
    float RangeWidth() const;
    void PlaceThumb(float width);
    void PoseAnimation();
};

} // namespace wb
