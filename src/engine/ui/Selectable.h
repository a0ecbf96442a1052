#pragma once

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"

namespace wb {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };
enum class MoveDirection { Left, Up, Right, Down };

// Base of the UI controls the pointer and the keyboard can work (buttons, toggles, sliders). Tints its
// target graphic by its state, takes part in arrow-key navigation, and receives the pointer events
// the UI system delivers.
class Selectable : public Component {
    WB_COMPONENT(Selectable, Component)
public:
    static void Describe(ClassInfo<Selectable>& c);

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic; // the Graphic on the same object when not set
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool navigable = true; // arrow keys may move the selection onto it
    // Where each arrow leads from this control, before the nearest control that way: for a row whose
    // neighbour is not the nearest control. A missing or unusable one falls back to the nearest.
    Ref<Selectable> selectOnLeft, selectOnRight, selectOnUp, selectOnDown;
    // Shown while the control is selected by the keyboard, a pad or a remote (not after a tap): where
    // the focus is, for a player who is not pointing.
    Ref<GameObject> selectionMark;

    // Interactable, and live on an active object.
    bool IsInteractable() const;
    bool IsSelected() const;
    // The control set for a direction; null when none is.
    Selectable* NeighbourFor(MoveDirection direction) const;
    bool IsPressed() const { return pointerDown_; }
    SelectionState currentState() const;
    // Makes this the event system's selected control.
    void Select();

    // --- Called by the UI system -----------------------------------------------------------------
    // Pointer positions are screen pixels, origin bottom left.
    virtual void OnPointerDown(Vec2 screen);
    virtual void OnDrag(Vec2 screen);
    virtual void OnPointerUp(Vec2 screen);
    // Press and release on this control.
    virtual void OnPointerClick() {}
    // Return, keypad Enter or the pad's confirm button while selected.
    virtual void OnSubmit() {}
    // An arrow while selected; true when the control used it (a slider takes left and right).
    virtual bool OnMove(MoveDirection) { return false; }
    void SetPointerInside(bool inside) { pointerInside_ = inside; }
    // Tints the target graphic for the current state.
    void ApplyTransition();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

} // namespace wb

WB_ENUM_NAMES(wb::SelectableTransition, {wb::SelectableTransition::None, "None"},
              {wb::SelectableTransition::ColorTint, "ColorTint"})
