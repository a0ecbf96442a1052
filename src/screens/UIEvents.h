#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

namespace wb {

// The scene's hub for the toolkit dialogs. Each scene that has such dialogs places one; while it
// counts an open dialog, the world-space buttons, the letter boards and the title screen ignore
// input. The hub of the current scene is the one registered in `instance`.
class UIEvents : public Component {
    WB_COMPONENT(UIEvents, Component)
public:
    static void Describe(ClassInfo<UIEvents>& c);

    static RunStatic<Ref<UIEvents>> instance;

    // Toolkit dialogs opened through this hub and not yet closed.
    int visibleDialogCount = 0;

    // The current hub's count; 0 when the scene has no hub.
    static int VisibleDialogCount();

    void DecreaseVisibleDialogCount();

    void Awake() override;
};

} // namespace wb
