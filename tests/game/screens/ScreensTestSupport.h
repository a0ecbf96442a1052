#pragma once

#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/GameRegistry.h"
#include "screens/GenericButton.h"
#include "screens/IButtonHandler.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// A handler that writes down what it hears: "pre:Name", "click:Name", and for each click whatever
// the test's probe returns (to look at the scene at the moment of the click).
class RecordingHandler : public IButtonHandler {
    WB_COMPONENT(RecordingHandler, IButtonHandler)
public:
    std::vector<std::string> events;
    std::function<std::string(GenericButton&)> onClick;
    // Directions the handler claims to move itself ("Left", "Up" ...); the rest fall to the lists.
    std::vector<std::string> takesTabbing;
    std::vector<std::string> tabbingAsked;

    void HandleButtonPreClick(GenericButton* b) override { events.push_back("pre:" + b->name()); }
    void HandleButtonClick(GenericButton* b) override {
        events.push_back("click:" + b->name());
        if (onClick)
            events.push_back(onClick(*b));
    }
    bool HandleTabbingLeft(GenericButton*) override { return Tab("Left"); }
    bool HandleTabbingRight(GenericButton*) override { return Tab("Right"); }
    bool HandleTabbingUp(GenericButton*) override { return Tab("Up"); }
    bool HandleTabbingDown(GenericButton*) override { return Tab("Down"); }

private:
    bool Tab(const std::string& d) {
        tabbingAsked.push_back(d);
        return std::find(takesTabbing.begin(), takesTabbing.end(), d) != takesTabbing.end();
    }
};

// A scene with a 2D camera (14 x 10 world units at 1280 x 800, 80 pixels a unit), a handler and a
// sound service with a click and a navigation sound; helpers to make buttons and to touch them.
class ScreensTest : public EngineTest {
protected:
    static constexpr double STEP = 0.25; // exact in binary, so held times compare exactly

    ScreensTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        mainCamera = camera->AddComponent<Camera>();
        handler = GameObject::Create("Handler")->AddComponent<RecordingHandler>();
        sound = GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
        sound->buttonClickSound = Clip("click");
        sound->joystickNavSound = Clip("nav");
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::FromSamples(name, std::vector<float>(100, 0.1f), 1, 1000);
    }

    // A button of the given kind with a 1 x 1 collider and "Highlighter" and "DownState" children,
    // started (one frame) unless asked not to.
    template <class T>
    T* MakeButton(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr,
                  bool start = true) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider2D>();
        GameObject::Create("Highlighter", o);
        GameObject::Create("DownState", o);
        T* button = o->AddComponent<T>();
        button->mButtonHandler = handler;
        if (start)
            Step(1, STEP);
        return button;
    }

    static bool ChildActive(const Component* c, const std::string& child) {
        Transform* t = c->transform().Find(child);
        return t != nullptr && t->gameObject()->activeSelf();
    }
    static bool Highlighted(const GenericButton* b) { return ChildActive(b, "Highlighter"); }

    Vec2 ScreenOf(Vec3 world) const { return mainCamera->WorldToScreenPoint(world).xy(); }
    InputSystem& in() { return Input::State(); }

    // Pointer steps, each one frame.
    void PressAt(Vec3 world, double dt = STEP) {
        in().InjectMousePosition(ScreenOf(world));
        in().InjectMouseButton(0, true);
        Step(1, dt);
    }
    void MoveTo(Vec2 screen, double dt = STEP) {
        in().InjectMousePosition(screen);
        Step(1, dt);
    }
    void Release(double dt = STEP) {
        in().InjectMouseButton(0, false);
        Step(1, dt);
    }
    // Holds whatever is held for the given game seconds, in frames of at most STEP.
    void Hold(double seconds) {
        for (double left = seconds; left > 1e-9; left -= STEP)
            Step(1, std::min(STEP, left));
    }
    void Tap(const GenericButton* b) {
        PressAt(b->transform().position());
        Release();
    }
    void Key(KeyCode key) {
        in().InjectKey(key, true);
        in().InjectKey(key, false);
        Step(1, STEP);
    }

    Camera* mainCamera = nullptr;
    RecordingHandler* handler = nullptr;
    SoundFxManager* sound = nullptr;
};

} // namespace wb::test
