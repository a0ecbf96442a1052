/*
 * Gives each button event a harmless default, so a handler overrides just the ones it needs. The
 * press and the four tabbing questions answer false, which leaves moving the highlight to the
 * navigation, and the two click steps write a log line.
 */
#include "screens/IButtonHandler.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "screens/GenericButton.h"

namespace wb {

namespace {
// A null button is logged as "(none)" rather than dereferenced.
std::string NameOf(const GenericButton* button) {
    return button != nullptr ? button->name() : "(none)";
}
} // namespace

bool IButtonHandler::HandleButtonDown(GenericButton* /*button*/) {
    return false;
}

void IButtonHandler::HandleButtonPreClick(GenericButton* button) {
    Debug::Log("IButtonHandler::HandleButtonPreClick ", NameOf(button));
}

void IButtonHandler::HandleButtonClick(GenericButton* button) {
    Debug::Log("IButtonHandler::HandleButtonClick ", NameOf(button));
}

bool IButtonHandler::HandleTabbingLeft(GenericButton* /*button*/) {
    return false;
}
bool IButtonHandler::HandleTabbingRight(GenericButton* /*button*/) {
    return false;
}
bool IButtonHandler::HandleTabbingUp(GenericButton* /*button*/) {
    return false;
}
bool IButtonHandler::HandleTabbingDown(GenericButton* /*button*/) {
    return false;
}

} // namespace wb
