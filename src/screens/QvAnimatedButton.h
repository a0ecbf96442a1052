#pragma once

#include "engine/anim/Animator.h"
#include "screens/GenericButton.h"

namespace wb {

// A button that plays its animator's "Pressed" trigger on a valid release or a key activation; the
// click follows 0.1 s later (game time) and the pose is reset after 0.5 s. A child "Container" with
// a button of its own is activated by key along with the click, so a nested button acts too.
class QvAnimatedButton : public GenericButton {
    WB_COMPONENT(QvAnimatedButton, GenericButton)
public:
    static void Describe(ClassInfo<QvAnimatedButton>& c);

    static constexpr float CLICK_DELAY = 0.1f;
    static constexpr float DONE_DELAY = 0.5f;

    Ref<Animator> m_animator; // its own, else the first among its children

    void Awake() override;
    void OnEnable() override;
    void OnMouseUp() override;
    void HandleKeyDownFromNonTouch() override;

    virtual void Animate();
    virtual void DoneAnimating();
    virtual void TriggerButtonDown();
};

} // namespace wb
