#pragma once

#include "engine/Object.h"

namespace wb {

class GameObject;

// The keyboard and pad selection of a toolkit dialog: on opening it moves onto the dialog's first
// control (or the one given) and remembers where it was; on closing it goes back there, unless the
// player has meanwhile moved it somewhere outside the dialog.
class DialogSelection {
public:
    void Take(GameObject& dialog, GameObject* firstSelected);
    void GiveBack(GameObject& dialog);

private:
    Ref<GameObject> before_;
};

} // namespace wb
