#pragma once

#include "engine/RunStatic.h"
#include "screens/RubberButton.h"

namespace wb {

// The button of one level on the level-select screen, named by its number. The screen marks it
// locked or open from the progress store; a tap on an open level plays "Level" + n through the
// loading relay. A locked level shakes the can't-play dialog into view instead, and gives way on
// the sixth press in one visit (without changing any stored progress).
//
// The screen's HandleButtonClick never hears of a level button.
class LevelButton : public RubberButton {
    WB_COMPONENT(LevelButton, RubberButton)
public:
    static void Describe(ClassInfo<LevelButton>& c);

    static constexpr int FREE_PRESS = 6;                  // the press that opens any level
    static constexpr Vec3 DIALOG_PUNCH{0.3f, 0.3f, 0.3f}; // the can't-play dialog's shake
    static constexpr float DIALOG_PUNCH_SECONDS = 6.0f;

    // The dialog that explains a locked level; the level-select screen hands it over.
    static RunStatic<Ref<GameObject>> cantPlayLevelDialog;

    int levelNo = 0;       // the object's name as a number; 0 when it is not one
    bool isLocked = false; // set by the level-select screen
    int clickCount = 0;    // presses in this visit of the scene

    void OnMouseDown() override;
    // After the bounce: play the level, or show why not.
    void DoneZoomOut() override;

    // Sits on the list of its nearest ancestor with a touch surface, unless the scene says otherwise.
    void Awake() override;
    void Start() override;
};

} // namespace wb
