#pragma once

#include "engine/Arg.h"
#include "engine/Object.h"

namespace wb {

class QvPopup;

// One entry of a QvPopupManager's queue: the popup, what to hand it, and how far it got.
struct PopupSet {
    Arg parameter, parameter2;
    Ref<QvPopup> popup;
    bool isStarted = false;
    bool isFinished = false;
};

} // namespace wb
