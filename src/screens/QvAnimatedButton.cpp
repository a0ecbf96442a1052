/*
 * Turns a release or a key press into a delayed click, with an animation in between. Both routes
 * end in Animate, which schedules the click and the later pose reset. The mouse route first has to
 * pass TakeRelease and ReleaseIntoClick; the key route sends the pre-click itself and skips both.
 */
#include "screens/QvAnimatedButton.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "screens/IButtonHandler.h"
#include "screens/PassThroughPlane.h"

namespace wb {

namespace {
constexpr const char* PRESSED = "Pressed";
} // namespace

void QvAnimatedButton::Describe(ClassInfo<QvAnimatedButton>& c) {
    WB_FIELD(c, m_animator);
    WB_OPERATION(c, Animate);
    WB_OPERATION(c, DoneAnimating);
    WB_OPERATION(c, TriggerButtonDown);
}

void QvAnimatedButton::Awake() {
    GenericButton::Awake();
    if (!m_animator)
        m_animator = GetComponentInChildren<Animator>(true);
}

void QvAnimatedButton::OnEnable() {
    // A trigger still set from before the object was disabled would play the press as soon as it
    // is shown again.
    if (m_animator && m_animator->controller)
        m_animator->ResetTrigger(PRESSED);
}

void QvAnimatedButton::OnMouseUp() {
    if (!TakeRelease())
        return;
    Debug::Log("QvAnimatedButton::OnMouseUp ", name());
    if (!ReleaseIntoClick())
        return;
    Animate();
    PlayClickSound();
}

void QvAnimatedButton::HandleKeyDownFromNonTouch() {
    Debug::Log("QvAnimatedButton::HandleKeyDownFromNonTouch ", name());
    if (IButtonHandler* h = handler())
        h->HandleButtonPreClick(this);
    isMouseDown = false;
    Animate();
    PlayClickSound();
}

void QvAnimatedButton::Animate() {
    if (m_animator)
        m_animator->SetTrigger(PRESSED);
    // Both delays count from this moment, so the reset comes 0.4 s after the click. They are
    // scheduled without an animator too: the click never depends on the animation.
    Invoke("TriggerButtonDown", CLICK_DELAY);
    Invoke("DoneAnimating", DONE_DELAY);
}

void QvAnimatedButton::TriggerButtonDown() {
    HideDownState();
    if (IButtonHandler* h = handler())
        h->HandleButtonClick(this);
    // The nested button goes through its own key route, with its own delay. If it is a
    // QvAnimatedButton, its click comes 0.1 s after this one, 0.2 s after the release.
    if (Transform* container = transform().Find("Container")) {
        if (auto* nested = container->gameObject()->GetComponent<GenericButton>())
            nested->HandleKeyDownFromNonTouch();
    }
}

void QvAnimatedButton::DoneAnimating() {
    if (!m_animator)
        return;
    m_animator->ResetTrigger(PRESSED);
    // The scale becomes exactly one, whatever the scene gave the animator's object.
    m_animator->transform().SetLocalScale(Vec3::One());
}

} // namespace wb
