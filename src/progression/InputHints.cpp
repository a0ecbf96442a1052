/*
 * Sets the hints on enabling and again only when the touch flag differs from the remembered one.
 */
#include "progression/InputHints.h"

#include "engine/Input.h"
#include "progression/ListLayout.h"
#include "util/Util.h"

namespace wb {

void InputHints::OnEnable() {
    shownForTouch_ = Util::IsTouchDetected();
    ListLayout::ShowInputHints(gameObject());
}

void InputHints::Update() {
    // Setting the flag before the comparison switches the hints in the same frame.
    if (Input::GetMouseButtonDown(0))
        Util::SetTouchDetected(true);
    if (Util::IsTouchDetected() == shownForTouch_)
        return;
    shownForTouch_ = !shownForTouch_;
    ListLayout::ShowInputHints(gameObject());
}

} // namespace wb
