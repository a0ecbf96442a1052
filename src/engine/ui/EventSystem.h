#pragma once

#include "engine/Component.h"

namespace wb {

// The scene's keyboard, pad and remote focus: which UI control is selected. Arrows move the selection
// to the nearest navigable control in that direction; Return, keypad Enter and the pad's confirm
// button press the selected button or flip the selected toggle. Without one in the scene the pointer
// still works the UI, but nothing is ever selected.
class EventSystem : public Component {
    WB_COMPONENT(EventSystem, Component)
public:
    static void Describe(ClassInfo<EventSystem>& c);

    Ref<GameObject> firstSelectedGameObject; // selected when the event system starts
    bool sendNavigationEvents = true;        // arrows and submit act on the selection

    // The live event system of the run (the first one enabled), or none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // The same for a control the pointer pressed: it is selected, but shows no selection mark until
    // the keyboard moves the selection.
    void SelectByPointer(GameObject* object);
    bool selectedByPointer() const { return byPointer_; }
    // Whether the pointer is over a UI control that takes it from the world.
    bool IsPointerOverGameObject() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Select(GameObject* object, bool byPointer);

    Ref<GameObject> selected_;
    bool byPointer_ = false;
};

} // namespace wb
