#pragma once

#include "engine/Component.h"

namespace wb {

class GenericButton;

// The receiver of a world-space button's events, nearly always the screen's controller. Handlers
// tell buttons apart by the name of the button's object.
class IButtonHandler : public Component {
    WB_COMPONENT(IButtonHandler, Component)
public:
    // No button calls it; kept for handlers that want to answer a press.
    virtual bool HandleButtonDown(GenericButton* button);
    // Sent at the release of bouncing and animated buttons, before their animation, so a paused
    // screen can resume first.
    virtual void HandleButtonPreClick(GenericButton* button);
    // The click.
    virtual void HandleButtonClick(GenericButton* button);

    // Keyboard navigation asks these before moving the highlight; true means the handler has moved
    // it itself.
    virtual bool HandleTabbingLeft(GenericButton* button);
    virtual bool HandleTabbingRight(GenericButton* button);
    virtual bool HandleTabbingUp(GenericButton* button);
    virtual bool HandleTabbingDown(GenericButton* button);
};

} // namespace wb
