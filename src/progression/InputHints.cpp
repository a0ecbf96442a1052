#include "progression/InputHints.h"

#include "progression/ListLayout.h"
#include "util/Util.h"

namespace wb {

void InputHints::OnEnable() {
    shownForTouch_ = Util::IsTouchDetected();
    ListLayout::ShowInputHints(gameObject());
}

void InputHints::Update() {
    if (Util::IsTouchDetected() == shownForTouch_)
        return;
    shownForTouch_ = !shownForTouch_;
    ListLayout::ShowInputHints(gameObject());
}

} // namespace wb
