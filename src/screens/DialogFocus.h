#pragma once

#include "engine/Object.h"

#include <vector>

namespace wb {

class Canvas;
class GameObject;

// The input focus of a toolkit dialog. Its modal canvases hold every press, key and pad input only
// while it is open: once answered it lets go at once, though its closing animation still plays. The
// keyboard and pad selection moves onto the dialog's first control (or the one given) as it opens and
// goes back where it was as it closes, unless the player has meanwhile moved it elsewhere.
class DialogFocus {
public:
    // Takes note of the dialog's modal canvases (when the dialog is created) and lets go of them.
    void Init(GameObject& dialog);
    void Take(GameObject& dialog, GameObject* firstSelected);
    void GiveBack(GameObject& dialog);
    // Escape or the pad's back button went down this frame, and not in the frame the dialog opened
    // (the key that opened it must not close it again). Read past the modal hold, as the UI does.
    bool BackKeyPressed() const;

private:
    int openedFrame_ = -1;
    std::vector<Ref<Canvas>> modalCanvases_;
    Ref<GameObject> before_;
};

} // namespace wb
