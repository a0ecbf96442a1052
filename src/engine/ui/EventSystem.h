#pragma once

#include "engine/Core.h"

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

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // Whether the pointer is over a UI control that takes it from the world.
    bool IsPointerOverGameObject() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
};

} // namespace wb
