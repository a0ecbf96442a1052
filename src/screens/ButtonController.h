#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb {

class GenericButton;
class TextMesh;

// Keyboard, pad and remote navigation for one screen: keeps one active, highlighted button, moves
// the highlight along the buttons' neighbour lists with the arrows, the pad's stick or the remote's
// direction keys, and activates the active button with Enter or the pad's first button.
//
// After a touch click (the global touch flag) it stands still until a navigation input clears the
// flag; the first frame after that clears every highlight. While a screen dialog is visible only
// that dialog's buttons navigate; while the hub counts an open toolkit dialog none do.
class ButtonController : public Component {
    WB_COMPONENT(ButtonController, Component)
public:
    static void Describe(ClassInfo<ButtonController>& c);

    // Within this time a second move in the same direction is a held input, not a new move.
    static constexpr float REPEAT_GUARD_SECONDS = 0.2f;
    // How far the stick must lean to move the highlight.
    static constexpr float AXIS_THRESHOLD = 0.75f;

    // Buttons grouped under panels of the screen: after its own children's, it lists theirs too.
    std::vector<Ref<GameObject>> buttonContainers;
    std::vector<Ref<GenericButton>> listOfButtons;
    Ref<GenericButton> activeButton;
    float previousXAxisValue = 0, previousYAxisValue = 0; // the last accepted axis values
    bool isControllerAvailable = false;                   // set when created
    bool isTouchDetected = false;                         // own copy of the touch flag
    float lastJoystickMoveTime = 0;                       // real seconds, never held by a pause
    Ref<TextMesh> hTextMesh, vTextMesh;                   // optional readout of the axes

    // --- Screens and dialogs ------------------------------------------------------------------------
    // Adds the buttons on the container's direct children; the first becomes active (unhighlighted)
    // when none is.
    void AddButtons(GameObject* containerGameObject);
    // Unhighlights all and highlights the new one; does nothing while touch is in use.
    void SetActiveButton(GenericButton* newActiveButton);
    // The first button of the list that exists, is active in the scene and is enabled; with
    // shouldSetAsActive it becomes the active, highlighted one. Null when none qualifies.
    GenericButton* FindActive(const std::vector<Ref<GenericButton>>& genericButtonsList,
                              bool shouldSetAsActive);
    void UnhighlightAll();

    virtual void HandleButtonClick(GenericButton* button);

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    enum class Direction { None, Left, Right, Up, Down };
    // The list a move tries when the pressed direction's list yields nothing.
    static Direction Fallback(Direction d);
    bool BlockedByDialog() const;
    void Move(Direction first, Direction second);
    bool AskHandler(GenericButton& button, Direction d);
    const std::vector<Ref<GenericButton>>& Neighbours(const GenericButton& button, Direction d) const;

    // Adds the GenericButtons on the container's direct children that are not listed yet.
    void AppendChildButtons(GameObject* container);

    Direction lastMoveDirection_ = Direction::None; // of the last accepted move; None after Enter
};

} // namespace wb
