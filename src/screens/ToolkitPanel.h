#pragma once

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/DialogFocus.h"

#include <string>

namespace wb {

class Animator;
class Button;

// What the hub's help and options panels share: an animator that plays the panel in while its bool
// "Running" is set (fired by the trigger of the same name) and out when it clears, a title and a body
// text, and the keyboard selection of a dialog. A panel that becomes active starts hidden; the hub
// opens it with Show.
class ToolkitPanel : public Component {
    WB_COMPONENT(ToolkitPanel, Component)
public:
    static void Describe(ClassInfo<ToolkitPanel>& c);

    Ref<Animator> dialogAnimator;  // its own when not set
    Ref<GameObject> firstSelected; // the control keys start on; its first control when not set
    Ref<Button> cancelButton;      // pressed by Escape or the pad's back button while open

    virtual void Show();
    // Also stops the panel's routines.
    virtual void Hide();
    // The texts of its descendants named "TitleText" and "Text".
    void SetTitleText(const std::string& text);
    void SetText(const std::string& text);

    void Awake() override;
    void Update() override;
    void OnEnable() override;

private:
    void SetChildText(const std::string& child, const std::string& text);

    DialogFocus focus_;
    bool open_ = false;
};

} // namespace wb
