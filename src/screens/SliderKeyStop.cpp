#include "screens/SliderKeyStop.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "screens/SliderBar.h"

#include <string>

namespace wb {

void SliderKeyStop::Describe(ClassInfo<SliderKeyStop>& c) {
    WB_FIELD(c, slider);
    WB_FIELD(c, step);
    WB_OPERATION(c, Nudge);
}

void SliderKeyStop::Awake() {
    GenericButton::Awake();
    if (!slider) {
        if (const Transform* parent = transform().parent())
            slider = parent->gameObject()->GetComponent<SliderBar>();
    }
}

SliderBar* SliderKeyStop::Slider() {
    return slider.get();
}

void SliderKeyStop::Nudge(int steps) {
    SliderBar* bar = Slider();
    if (bar == nullptr || !bar->isInteractable)
        return;
    const float from = bar->value < 0 ? 0 : bar->value;
    const float to = Mathf::Clamp(from + static_cast<float>(steps) * step, 0.0f, bar->GetMaxValue());
    if (to == from)
        return;
    bar->SetValue(to);
    SceneManager::BroadcastToAll(bar->messageToSend, to);
    // As at the end of a drag: the effects slider gives a sample of its new volume.
    if (bar->name().find("Music") == std::string::npos)
        PlayClickSound();
    Debug::Log("SliderKeyStop ", bar->name(), " value=", to);
}

// The move that asks has taken the highlight off; the slider keeps it.
bool SliderKeyStop::HandleTabbingLeft() {
    Nudge(-1);
    Highlight();
    return true;
}

bool SliderKeyStop::HandleTabbingRight() {
    Nudge(1);
    Highlight();
    return true;
}

void SliderKeyStop::HandleKeyDownFromNonTouch() {}

} // namespace wb
