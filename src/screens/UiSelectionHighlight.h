#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace wb {

// Keys and pads move the selection between the controls of the toolkit dialogs; this shows the
// control's child "Highlighter" while the control is the selected one, so the player sees where Enter
// will land. The tint of the selected state alone is too faint on the carrot buttons.
class UiSelectionHighlight : public Component {
    WB_COMPONENT(UiSelectionHighlight, Component)
public:
    static void Describe(ClassInfo<UiSelectionHighlight>& c);

    Ref<GameObject> highlighter; // the child "Highlighter" when not set

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};

} // namespace wb
