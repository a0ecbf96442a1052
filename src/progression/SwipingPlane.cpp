/*
 * Turns swipes and key presses into paging over a row of items. Awake collects the items and Start
 * sorts them by x, so an index counts from the left. Both input paths set targetItemIndex and then
 * call focusToGameObject, which glides the plane, moves the highlight and updates the arrows. A
 * drag is only measured in the mouse handlers; Update resolves it on its next run. isTweening
 * holds back key paging during a glide, while a press can interrupt the glide at once.
 */
#include "progression/SwipingPlane.h"

#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
void PlayNavigationSound() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->joystickNavSound);
}

// Dialogs are tracked in two places, and either one is enough to count as visible.
bool AnyDialogVisible() {
    return GenericDialogController::isDialogVisible.get() || UIEvents::VisibleDialogCount() > 0;
}
} // namespace

void SwipingPlane::Describe(ClassInfo<SwipingPlane>& c) {
    WB_FIELD(c, readsNavigationKeys);
    WB_STATE(c, previousXAxisValue);
    WB_STATE(c, previousYAxisValue);
    WB_STATE(c, backButton);
    WB_STATE(c, isTouchDetected);
    WB_STATE(c, isPageNavActive);
    WB_STATE(c, nextButton);
    WB_STATE(c, previousButton);
    WB_STATE(c, currentItemIndex);
    WB_STATE(c, targetItemIndex);
    WB_STATE(c, mousePosDiff);
    WB_STATE(c, gameObjectsArrayList);
    WB_STATE(c, halfScreenDistance);
    WB_STATE(c, bTranslating);
    WB_STATE(c, isDirectionalButtonHeldDown);
    WB_STATE(c, isTweening);
    WB_OPERATION(c, focusToGameObject);
    WB_OPERATION(c, UnhighlightAll);
    // This name and UnsetTweenFlag below are also used as strings in focusToGameObject, for the
    // tween's completion and for Invoke, so rename them together.
    WB_OPERATION(c, OnDoneTweening);
    WB_OPERATION(c, UnsetTweenFlag);
}

// --- Lifecycle --------------------------------------------------------------------------------------

void SwipingPlane::Awake() {
    PassThroughPlane::Awake();
    previousButton = GameObject::Find("PrevButton");
    nextButton = GameObject::Find("NextButton");
    gameObjectsArrayList.clear();
    for (GameObject* child : gameObject()->children()) {
        if (child->CompareTag("Item"))
            gameObjectsArrayList.emplace_back(child);
    }
}

void SwipingPlane::Start() {
    PassThroughPlane::Start();
    if (GameObject* home = GameObject::Find("HomeButton"))
        backButton = home->GetComponent<GenericButton>();
    // Paging treats index + 1 as the item to the right, which holds only after this sort. Items at
    // the same x keep their child order.
    std::stable_sort(gameObjectsArrayList.begin(), gameObjectsArrayList.end(),
                     [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
                         return a->transform().position().x < b->transform().position().x;
                     });
    if (Camera* cam = customCamera ? customCamera.get() : Camera::main()) {
        // The screen corners are projected at the plane's own distance from the camera, so the
        // width comes out in the world units that drags are measured in.
        const float depth = transform().position().z - cam->transform().position().z;
        topLeftPosition = cam->ScreenToWorldPoint(Vec3(0, 0, depth));
        topRightPosition = cam->ScreenToWorldPoint(Vec3(static_cast<float>(Screen::width()), 0, depth));
        halfScreenDistance = topRightPosition.x - topLeftPosition.x;
    }
    UnhighlightAll();
}

// --- Items ------------------------------------------------------------------------------------------

GameObject* SwipingPlane::GetGameObjectAtIndex(int i) const {
    if (i < 0 || i >= itemCount())
        return nullptr;
    return gameObjectsArrayList[static_cast<size_t>(i)].get();
}

void SwipingPlane::SetChildHighlighter(GameObject& item, bool shown) {
    if (Transform* t = item.transform().Find("Highlighter"))
        t->gameObject()->SetActive(shown);
}

void SwipingPlane::UnhighlightAll() {
    for (const Ref<GameObject>& item : gameObjectsArrayList) {
        if (item)
            SetChildHighlighter(*item, false);
    }
}

// An item at local x 12 with scale 1 gives -12; with scale 2 it gives -6. A scale of 0 is treated
// as 1 to avoid dividing by zero.
float SwipingPlane::CentredX(const GameObject& item) {
    const Transform& t = item.transform();
    const float scale = t.localScale().x != 0 ? t.localScale().x : 1;
    return -(t.localPosition().x / scale);
}

void SwipingPlane::ShowArrows(bool next, bool previous) {
    if (nextButton)
        nextButton->SetActive(next);
    if (previousButton)
        previousButton->SetActive(previous);
}

void SwipingPlane::focusToGameObject(GameObject* targetGameObject) {
    // An arrow shows wherever there is an item that way from the one moved to.
    const int last = itemCount() - 1;
    // Worked out from the target, not the current item, so the arrows already match the
    // destination when the glide begins.
    const bool hasNext = targetItemIndex < last;
    const bool hasPrevious = targetItemIndex > 0;
    // Already there: the arrows are refreshed but no glide starts. ResolveDrag sets
    // currentItemIndex to -1 to get past this test.
    if (currentItemIndex == targetItemIndex) {
        ShowArrows(hasNext, hasPrevious);
        return;
    }
    if (targetGameObject == nullptr)
        return;
    Tween::Stop(gameObject());
    isTweening = true;
    Tween::MoveTo(gameObject(), {.x = CentredX(*targetGameObject),
                                 .time = GLIDE_SECONDS,
                                 .delay = 0,
                                 .ease = Ease::OutBack,
                                 .isLocal = true,
                                 .onComplete = "OnDoneTweening"});
    // currentItemIndex moves to the target here, at the start of the glide, so Enter pressed
    // during it activates the item being moved to.
    for (int i = 0; i <= last; ++i) {
        GameObject* item = GetGameObjectAtIndex(i);
        if (item == nullptr)
            continue;
        const bool isTarget = item == targetGameObject;
        SetChildHighlighter(*item, isTarget);
        if (isTarget)
            currentItemIndex = i;
    }
    ShowArrows(hasNext, hasPrevious);
    // Fires at 0.8 seconds, before the 1.2 second glide ends, so keys can page again during its
    // tail. It also clears the flag when a press has stopped the tween partway.
    Invoke("UnsetTweenFlag", GLIDE_GUARD_SECONDS);
}

void SwipingPlane::OnDoneTweening() {
    isTweening = false;
    currentItemIndex = targetItemIndex;
}

void SwipingPlane::UnsetTweenFlag() {
    OnDoneTweening();
}

// --- Touch ------------------------------------------------------------------------------------------

void SwipingPlane::OnMouseDown() {
    // Drops a finished drag that Update has not resolved yet, so the new press starts afresh.
    bTranslating = false;
    v3StartPos = v3LastPos = GetHitPoint();
    fStartTime = Time::time();
    Tween::Stop(gameObject());
}

void SwipingPlane::OnMouseDrag() {
    const float x = GetHitPoint().x;
    // The distance is taken from the press point, but v3LastPos advances on every call, so the
    // plane does not jump on leaving the dead zone. Pressed at 0, dragged to 0.4 and then to 0.7,
    // it moves by just 0.3.
    if (std::fabs(x - v3StartPos.x) > DEAD_ZONE) {
        Vec3 p = transform().position();
        p.x += x - v3LastPos.x;
        transform().SetPosition(p);
    }
    v3LastPos.x = x;
}

void SwipingPlane::OnMouseUp() {
    // Uses the last dragged point, so a press without a drag gives 0 and causes no paging.
    v3Delta = v3LastPos - v3StartPos;
    mousePosDiff = v3Delta.x;
    if (mousePosDiff != 0)
        bTranslating = true;
}

void SwipingPlane::ResolveDrag() {
    bTranslating = false;
    const float w = halfScreenDistance;
    const float length = std::fabs(mousePosDiff);
    const int forward = mousePosDiff < 0 ? 1 : -1; // a drag to the left brings the next item
    // With a width of 16, the limits are 2 and 12. A drag of -3 moves one item on, -13 moves 1 + 3
    // = 4, and -1 returns to the same item.
    if (length > PAGE_SHARE * w)
        targetItemIndex += forward;
    if (length > LONG_SWIPE_SHARE * w)
        targetItemIndex += forward * LONG_SWIPE_EXTRA;
    // The inner max keeps the upper limit at 0 for an empty list, since std::clamp requires it not
    // to be below the lower one.
    targetItemIndex = std::clamp(targetItemIndex, 0, std::max(itemCount() - 1, 0));
    // Always glide, also back to the same item after a short drag.
    currentItemIndex = -1;
    focusToGameObject(GetGameObjectAtIndex(targetItemIndex));
}

// --- Keys -------------------------------------------------------------------------------------------

void SwipingPlane::ReadNavigationKeys() {
    if (Util::IsTouchDetected()) {
        isTouchDetected = true;
        return;
    }
    // Runs on the first frame after touch mode ends, clearing highlights before the keys take
    // over.
    if (isTouchDetected)
        UnhighlightAll();
    isTouchDetected = false;

    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    const float previousH = previousXAxisValue, previousV = previousYAxisValue;
    previousXAxisValue = h;
    previousYAxisValue = v;
    isDirectionalButtonHeldDown = (h < 0 && previousH < 0) || (h > 0 && previousH > 0);

    GenericButton* back = backButton.get();
    // Reacts to the change, not the held state: going from 0 to -1, or from 1 straight to -1,
    // counts, while staying at -1 does not. Otherwise the focus would flip every frame.
    const bool verticalTurnedOn = (v < 0 && !(previousV < 0)) || (v > 0 && !(previousV > 0));
    if (back != nullptr &&
        (verticalTurnedOn || Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::DownArrow))) {
        isPageNavActive = !isPageNavActive;
        if (isPageNavActive) {
            back->Highlight();
        } else {
            back->Unhighlight();
        }
        PlayNavigationSound();
    }

    if (!isTweening) {
        const int last = itemCount() - 1;
        // The axis is read as held, so a direction kept down pages again as soon as isTweening
        // clears. If both directions are given, left wins.
        const bool left = h < 0 || Input::GetKeyDown(KeyCode::LeftArrow);
        const bool right = h > 0 || Input::GetKeyDown(KeyCode::RightArrow);
        if (left || right) {
            isPageNavActive = false;
            if (back != nullptr)
                back->Unhighlight();
            if (left) {
                // At the first item this stays at 0, and from -1 it also gives 0.
                targetItemIndex = std::max(currentItemIndex - 1, 0);
            } else {
                // From -1 this gives 0, which the next step raises to 1 if there are at least two
                // items. On the last of five items, min(5, 4) stays at 4, and focusToGameObject
                // then just refreshes the arrows.
                targetItemIndex = std::min(currentItemIndex + 1, last);
                // From no item in view, a move to the right goes to the second item.
                if (itemCount() >= 2)
                    targetItemIndex = std::max(targetItemIndex, 1);
            }
            focusToGameObject(GetGameObjectAtIndex(targetItemIndex));
            PlayNavigationSound();
        }
    }

    const bool activate = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                          Input::GetPadButtonDown(0);
    // Keeps Enter from also pressing a button behind an open dialog.
    if (activate && !AnyDialogVisible()) {
        if (isPageNavActive) {
            if (back != nullptr)
                back->HandleKeyDownFromNonTouch();
        } else if (GameObject* item = GetGameObjectAtIndex(currentItemIndex)) {
            // Before the first move the index is -1 and the lookup yields null, so Enter does
            // nothing. Items without a GenericButton are passed over as well.
            if (auto* button = item->GetComponent<GenericButton>())
                button->HandleKeyDownFromNonTouch();
        }
    }
}

void SwipingPlane::Update() {
    // Keys are read first, so a drag resolved in the same frame counts from the target they have
    // just set.
    if (readsNavigationKeys)
        ReadNavigationKeys();
    if (bTranslating)
        ResolveDrag();
}

} // namespace wb
