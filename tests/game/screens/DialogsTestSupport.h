#pragma once

#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistry.h"
#include "screens/ConfirmDialog.h"
#include "screens/UIEvents.h"
#include "support/EngineFixture.h"

#include <string>

namespace wb::test {

// The dialog gallery scene (tests/fixtures/scenes/DialogGallery.json): the hub prefab with every
// toolkit dialog over a scene with a world button "Behind" (handled by "Handler") and a HUD button,
// at 1280 x 800.
class DialogsTest : public EngineTest {
protected:
    DialogsTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
    }

    void LoadGallery() {
        ASSERT_TRUE(engine->scenes().LoadNow("DialogGallery")) << engine->scenes().lastError();
        Step();
        hub = UIEvents::instance.get().get();
        ASSERT_NE(hub, nullptr);
    }

    // An object below the hub ("ExitConfirmDialog/Panel/Card/NoButton"), active or not.
    GameObject* Child(const std::string& path) const {
        Transform* t = hub != nullptr ? hub->transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    ConfirmDialog* Dialog(const std::string& name) const {
        GameObject* o = Child(name);
        return o != nullptr ? o->GetComponent<ConfirmDialog>() : nullptr;
    }
    // The dialog's card is on screen (its panel is switched on by the animation).
    bool Shown(const std::string& name) const {
        GameObject* panel = Child(name + "/Panel");
        return panel != nullptr && panel->activeInHierarchy();
    }
    static GameObject* Selected() {
        EventSystem* events = EventSystem::current();
        return events != nullptr ? events->currentSelectedGameObject() : nullptr;
    }
    static std::string SelectedName() {
        GameObject* s = Selected();
        return s != nullptr ? s->name() : "none";
    }

    InputSystem& in() { return Input::State(); }
    // A press and release at a screen point (pixels from the bottom left), a frame each.
    void TapAt(Vec2 screen) {
        in().InjectMousePosition(screen);
        in().InjectMouseButton(0, true);
        Step();
        in().InjectMouseButton(0, false);
        Step();
    }
    void TapUi(const std::string& path) {
        GameObject* o = Child(path);
        ASSERT_NE(o, nullptr);
        TapAt(o->GetComponent<RectTransform>()->GetScreenRect().center());
    }
    void Key(KeyCode key) {
        in().InjectKey(key, true);
        Step();
        in().InjectKey(key, false);
        Step();
    }

    UIEvents* hub = nullptr;
};

} // namespace wb::test
