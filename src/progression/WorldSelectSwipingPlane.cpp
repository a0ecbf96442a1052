/*
 * Moves the world carousel onto a chosen item: the world buttons are marked anew, then the whole
 * plane glides sideways with isTweening raised, and a delayed SetTweenFlagToFalse lowers it.
 * Touches passed on by the buttons go to the base carousel first and then to the ScrollingPlane on
 * the same object, if there is one.
 */
#include "progression/WorldSelectSwipingPlane.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "progression/ScrollingPlane.h"
#include "progression/WorldButton.h"

namespace wb {

void WorldSelectSwipingPlane::Describe(ClassInfo<WorldSelectSwipingPlane>& c) {
    WB_OPERATION(c, SetTweenFlagToFalse);
}

void WorldSelectSwipingPlane::focusToGameObject(GameObject* targetGameObject) {
    for (const Ref<GameObject>& item : gameObjectsArrayList) {
        if (!item)
            continue;
        if (auto* world = item->GetComponent<WorldButton>()) {
            if (item.get() == targetGameObject) {
                world->Highlight();
            } else {
                world->Unhighlight();
            }
        }
    }
    // The marks above are renewed even when the index has not changed; just the glide is skipped.
    if (currentItemIndex == targetItemIndex || targetGameObject == nullptr)
        return;
    isTweening = true;
    currentItemIndex = targetItemIndex;
    // Counted before Stop, which would leave no running glide to detect.
    const bool interrupted = Tween::Count(gameObject()) > 0;
    Tween::Stop(gameObject());
    Tween::MoveTo(gameObject(), {.x = CentredX(*targetGameObject),
                                 .time = GLIDE_SECONDS,
                                 .delay = 0,
                                 .ease = Ease::Linear,
                                 .isLocal = true,
                                 .onComplete = "OnDoneTweening"});
    // The guard is separate from the 0.5 s glide: after 0.4 s the flag is already down, and a new
    // target then replaces the glide still running.
    Invoke("SetTweenFlagToFalse",
           interrupted && isDirectionalButtonHeldDown ? HELD_GUARD_SECONDS : GUARD_SECONDS);
}

void WorldSelectSwipingPlane::SetTweenFlagToFalse() {
    isTweening = false;
}

void WorldSelectSwipingPlane::MouseDownFromButton() {
    SwipingPlane::MouseDownFromButton();
    if (auto* list = GetComponent<ScrollingPlane>())
        list->MouseDownFromButton();
}

void WorldSelectSwipingPlane::MouseDragFromButton() {
    SwipingPlane::MouseDragFromButton();
    if (auto* list = GetComponent<ScrollingPlane>())
        list->MouseDragFromButton();
}

void WorldSelectSwipingPlane::MouseUpFromButton() {
    SwipingPlane::MouseUpFromButton();
    if (auto* list = GetComponent<ScrollingPlane>())
        list->MouseUpFromButton();
}

} // namespace wb
