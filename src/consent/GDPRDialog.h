#pragma once

#include "engine/Component.h"

namespace wb {

class Animator;

// One page of the consent dialog. Its animator has the bool and trigger parameters "On" and "Off";
// showing fires "On", hiding sets "Off" and fires "Off". A page hides itself when it starts.
class GDPRDialog : public Component {
    WB_COMPONENT(GDPRDialog, Component)
public:
    static void Describe(ClassInfo<GDPRDialog>& c);

    Ref<Animator> animator; // its own animator when not set

    // Activates the page and plays it in.
    void Show();
    void Hide();
    void ResetAnimationParameters();

    void Awake() override;
    void Start() override;
};

} // namespace wb
