/*
 * Turns a press on the thumb into a value, and the value into a picture. Update finds the press
 * with a ray, converts the pointer's world x into a share of the collider's width, broadcasts the
 * result and calls UpdateBar, which poses an animation, places the thumb and stretches the bar.
 * SetValue uses the same redraw but broadcasts nothing, so a caller that wants listeners told does
 * it itself, as SliderKeyStop does. Awake has to find the parts and record the bar's scale before
 * Start draws for the first time.
 */
#include "screens/SliderBar.h"

#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/GenericButton.h"

#include <cmath>

namespace wb {

void SliderBar::Describe(ClassInfo<SliderBar>& c) {
    WB_FIELD(c, maxValue);
    WB_FIELD(c, value);
    WB_FIELD(c, bar);
    WB_STATE(c, isDragged);
    WB_FIELD(c, scalingFactor);
    WB_FIELD(c, thumb);
    WB_FIELD(c, animationName);
    WB_FIELD(c, startColor);
    WB_FIELD(c, midColor);
    WB_FIELD(c, endColor);
    WB_FIELD(c, messageToSend);
    WB_FIELD(c, isInteractable);
    WB_FIELD(c, cam);
    WB_OPERATION(c, SetValue);
    WB_OPERATION(c, SetMaxValue);
    WB_OPERATION(c, UpdateBar);
}

void SliderBar::Awake() {
    PointerCamera();
    if (!thumb) {
        if (Transform* t = transform().Find("Thumb"))
            thumb = t->gameObject();
    }
    if (!bar) {
        if (Transform* t = transform().Find("Bar"))
            bar = t->gameObject()->GetComponent<SpriteRenderer>();
    }
    // Read before the first redraw, because UpdateBar overwrites this scale. Taken later, a
    // shortened bar would count as the full length.
    if (bar) {
        const Vec3 s = bar->transform().localScale();
        scalingFactor = Vec2(s.x, s.y);
    }
}

Camera* SliderBar::PointerCamera() {
    if (cam)
        return cam.get();
    // Looked for again when still missing: the camera may come live after the slider.
    if (auto* own = GetComponent<Camera>()) {
        cam = own;
    } else {
        Camera* gui = nullptr;
        for (Camera* c : Camera::allCameras()) {
            if (c->orthographic && c->gameObject()->name().rfind("GUI", 0) == 0)
                gui = c;
        }
        cam = gui != nullptr ? gui : Camera::main();
    }
    return cam.get();
}

void SliderBar::Start() {
    UpdateBar();
}

void SliderBar::SetValue(float newValue) {
    value = newValue;
    UpdateBar();
}

// Changes the range without a redraw: the thumb and the bar keep their places until the next
// UpdateBar.
void SliderBar::SetMaxValue(int newMaxValue) {
    maxValue = static_cast<float>(newMaxValue);
}

float SliderBar::GetNormalizedValue() const {
    return maxValue != 0 ? value / maxValue : 0;
}

// Rounds to the nearest whole percent, halves away from zero: 5 of 8 is 62.5 and gives 63.
int SliderBar::GetPercentValue() const {
    return static_cast<int>(std::lround(GetNormalizedValue() * 100));
}

float SliderBar::RangeWidth() const {
    const auto* collider = GetComponent<Collider>();
    return collider != nullptr ? collider->bounds().size().x : 0;
}

void SliderBar::Update() {
    if (!isInteractable)
        return;
    if (!Input::GetMouseButton(0)) {
        if (isDragged && name().find("Music") == std::string::npos)
            GenericButton::PlayClickSound();
        isDragged = false;
        return;
    }
    Camera* c = PointerCamera();
    if (c == nullptr)
        return;
    const Vec3 pointer = Input::mousePosition();
    // The ray is cast on each frame the button is held, so a press that began elsewhere and slides
    // onto the thumb also takes hold of it. Once held, no ray is needed and the pointer may leave
    // the thumb.
    if (!isDragged) {
        RaycastHit hit;
        if (Physics::Raycast(c->ScreenPointToRay(pointer), hit, RAY_LENGTH)) {
            GameObject* hitObject = hit.collider->gameObject();
            Debug::Log("SliderBar::Update on ", name(), " - ", hitObject->name(), " is clicked by mouse ");
            if (thumb && hitObject == thumb.get())
                isDragged = true;
        }
        if (!isDragged)
            return;
    }
    const float width = RangeWidth();
    // The width is the divisor below. Switching the slider off here also keeps the error from
    // being logged again on each frame.
    if (width <= 0) {
        Debug::LogError("SliderBar ", gameObject()->path(),
                        " needs a collider spanning its range to be dragged");
        isDragged = false;
        isInteractable = false;
        return;
    }
    const float x = c->ScreenToWorldPoint(pointer).x;
    // With the origin at x -2, a width of 4 and a maxValue of 100, a pointer at x 1 gives 100 * 3
    // / 4 = 75; at x 5 the 175 is clamped to 100.
    value = Mathf::Clamp(maxValue * (x - transform().position().x) / width, 0.0f, maxValue);
    SceneManager::BroadcastToAll(messageToSend, value);
    UpdateBar();
}

Color SliderBar::TintFor(float forValue) const {
    // Two blends meet at the half. For a maxValue of 100, 75 lies halfway from midColor to
    // startColor and 25 halfway from midColor to endColor.
    const float half = maxValue / 2;
    if (half <= 0)
        return midColor;
    if (forValue > half)
        return Color::Lerp(midColor, startColor, Mathf::Clamp01((forValue - half) / half));
    return Color::Lerp(midColor, endColor, Mathf::Clamp01((half - forValue) / half));
}

void SliderBar::UpdateBar() {
    if (value < 0)
        value = 0;
    if (maxValue <= 0)
        return;
    if (!animationName.empty())
        PoseAnimation();
    if (thumb)
        PlaceThumb(RangeWidth());
    if (animationName.empty() && bar) {
        bar->color = TintFor(value);
        bar->transform().SetLocalScale(Vec3(scalingFactor.x * value / maxValue, scalingFactor.y, 1));
    }
}

void SliderBar::PoseAnimation() {
    auto* animation = GetComponent<Animation>();
    if (animation == nullptr)
        return;
    AnimationState* state = animation->GetState(animationName);
    if (state == nullptr) {
        Debug::LogError("SliderBar ", gameObject()->path(), " has no animation \"", animationName, "\"");
        return;
    }
    animation->Rewind(animationName);
    animation->Play(animationName);
    // The clip runs from full to empty: 75 of 100 in a clip of length 2 poses it at 0.5, and 0 at
    // its end. The state is enabled just for the sample, so the clip does not play on.
    state->time = value <= 0 ? state->length() : (1 - value / maxValue) * state->length();
    state->SetEnabled(true);
    animation->Sample();
    state->SetEnabled(false);
}

void SliderBar::PlaceThumb(float width) {
    const float scale = transform().lossyScale().x;
    // Shrunk to nothing (a dialog about to pop up): the collider's own size still gives the range.
    const auto* box = GetComponent<BoxCollider2D>();
    // The collider's width is in world units and the thumb moves in local ones: a width of 4 at
    // scale 2 is 2 local units, so half the value puts the thumb at local x 1.
    const float localWidth = scale != 0 ? width / scale : box != nullptr ? box->size.x : 0;
    const Vec3 local = thumb->transform().localPosition();
    thumb->transform().SetLocalPosition(Vec3(localWidth * (value / maxValue), local.y, local.z));
}

} // namespace wb
