/*
 * Drains SDL's event queue in Pump and turns the events into calls on the input and screen
 * systems. Handle sorts them by type; held pad buttons and fingers are also recorded here, so that
 * ups can be matched to their downs. That record must be cleared whenever InputSystem::ReleaseAll
 * runs, or the two drift apart. Pad axes are polled after the queue is empty, not taken from
 * events. A full-screen change comes last, because a key in the same queue may have asked for it.
 */
#include "engine/sdl/SdlEvents.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// What a pad button does in the game; one button may do several things (B backs out both ways).
enum class PadAction { Confirm, Back, Button2, Button3, BButton, Return, Escape };

// A button without an entry gives an empty list, so HandlePadButton records it as held but injects
// nothing. The d-pad is one of these: UpdatePadAxes polls it instead.
std::vector<PadAction> ActionsOf(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return {PadAction::Confirm};
    case SDL_CONTROLLER_BUTTON_B:
        return {PadAction::Back, PadAction::BButton};
    case SDL_CONTROLLER_BUTTON_X:
        return {PadAction::Button2};
    case SDL_CONTROLLER_BUTTON_Y:
        return {PadAction::Button3};
    case SDL_CONTROLLER_BUTTON_START:
        return {PadAction::Return};
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return {PadAction::Escape};
    default:
        return {};
    }
}

// Gives the key under which padActionCount_ counts holders of an action. Back and Guide both map
// to Escape and so share one count: letting go of one while the other is down does not release
// Escape.
const char* ActionKey(PadAction a) {
    switch (a) {
    case PadAction::Confirm:
        return "pad0";
    case PadAction::Back:
        return "pad1";
    case PadAction::Button2:
        return "pad2";
    case PadAction::Button3:
        return "pad3";
    case PadAction::BButton:
        return "BButton";
    case PadAction::Return:
        return "Return";
    case PadAction::Escape:
        return "Escape";
    }
    return "";
}

void InjectAction(InputSystem& input, PadAction a, bool down) {
    switch (a) {
    case PadAction::Confirm:
        input.InjectPadButton(0, down);
        break;
    case PadAction::Back:
        input.InjectPadButton(1, down);
        break;
    case PadAction::Button2:
        input.InjectPadButton(2, down);
        break;
    case PadAction::Button3:
        input.InjectPadButton(3, down);
        break;
    case PadAction::BButton:
        input.InjectButton("BButton", down);
        break;
    case PadAction::Return:
        input.InjectKey(KeyCode::Return, down);
        break;
    case PadAction::Escape:
        input.InjectKey(KeyCode::Escape, down);
        break;
    }
}

// SDL numbers the middle button before the right one, while the game has right as 1 and middle as
// 2. Other buttons give -1, which Handle drops.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

SdlEvents::SdlEvents(SdlPlatform& platform, Pads pads)
    : platform_(platform) {
    // If the subsystem does not start, padsOpen_ stays false and AddPad turns every device away;
    // keys, mouse and touch go on working.
    if (pads == Pads::On || (pads == Pads::Auto && !platform.headless())) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            padsOpen_ = true;
        } else {
            Debug::LogWarning("SdlEvents: game pads unavailable: ", SDL_GetError());
        }
    }
}

SdlEvents::~SdlEvents() {
    // Controllers have to be closed while their subsystem is still up, so this comes before the
    // quit below.
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (padsOpen_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

float SdlEvents::StickValue(int raw) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    const float magnitude = std::fabs(v);
    if (magnitude < STICK_DEAD_ZONE) {
        return 0;
    }
    // Measured from the edge of the dead zone, so the value grows from 0 instead of jumping to
    // 0.25. A raw 16384 is about 0.5, which gives (0.5 - 0.25) / 0.75, about 0.33.
    const float scaled = std::min(1.0f, (magnitude - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE));
    return v < 0 ? -scaled : scaled;
}

float SdlEvents::PixelX(float x) const {
    return x * scaleX_;
}

// With a drawable 1080 pixels high and a scale of 2, window y 100 becomes 1079 - 200 = 879.
float SdlEvents::PixelY(float y) const {
    // Pixel rows count down from the top; the game's count up from the bottom.
    return static_cast<float>(drawableHeight_ - 1) - y * scaleY_;
}

void SdlEvents::RefreshSize(ScreenSystem& screen) {
    int w = 0, h = 0;
    platform_.DrawableSize(w, h);
    platform_.PixelScale(scaleX_, scaleY_);
    // A size of zero is ignored, so the last usable height and screen size stay in force.
    if (w > 0 && h > 0) {
        drawableHeight_ = h;
        if (w != screen.width || h != screen.height) {
            screen.SetSize(w, h);
        }
    }
}

bool SdlEvents::Pump(InputSystem& input, ScreenSystem& screen) {
    // Comes before the events, because mouse positions in the queue are converted with the scale
    // and height read here.
    RefreshSize(screen);
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        Handle(event, input, screen);
        any = true;
    }
    UpdatePadAxes(input);
    // The size is read again after a switch, so the frame that follows already uses the new one.
    if (screen.fullScreenRequested != platform_.fullScreen()) {
        platform_.SetFullScreen(screen.fullScreenRequested);
        RefreshSize(screen);
    }
    // A refused change is forgotten rather than retried every frame.
    screen.fullScreen = platform_.fullScreen();
    screen.fullScreenRequested = screen.fullScreen;
    return any;
}

void SdlEvents::WaitForEvent(int timeoutMs) {
    if (timeoutMs <= 0) {
        return;
    }
    if (!pads_.empty()) {
        // The cap is about one frame at 60 Hz: a timeout of 100 ms sleeps 16, one of 5 ms sleeps
        // 5.
        constexpr int PAD_POLL_MS = 16;
        SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, PAD_POLL_MS)));
        return;
    }
    // The event stays queued for the next Pump.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlEvents::Handle(const SDL_Event& event, InputSystem& input, ScreenSystem& screen) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        // Only a flag is raised; it stays up until ClearQuit.
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event, input, screen);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event, input, screen);
        break;
    case SDL_MOUSEMOTION:
        // SDL can also report a finger as a mouse. Those copies are skipped here and in the cases
        // below, since HandleTouch gets the finger itself and one tap would otherwise count twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            input.InjectMousePosition(
                {PixelX(static_cast<float>(event.motion.x)), PixelY(static_cast<float>(event.motion.y))});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonIndex(event.button.button);
        if (event.button.which != SDL_TOUCH_MOUSEID && button >= 0) {
            // The position goes in before the button, so the press lands where the click was even
            // if no motion event came first.
            input.InjectMousePosition(
                {PixelX(static_cast<float>(event.button.x)), PixelY(static_cast<float>(event.button.y))});
            input.InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // With reversed scrolling SDL delivers the amounts negated; the factor turns them
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.InjectMouseScroll(
                {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouch(event, input);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added pad `which` is a device index, but for removal and button events it is the
        // instance id. pads_ is keyed by the instance id, so the two must not be mixed.
        AddPad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(event.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandlePadButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN,
                        input);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (onRenderReset) {
            onRenderReset();
        }
        break;
    default:
        break;
    }
}

void SdlEvents::HandleKey(const SDL_Event& event, InputSystem& input, ScreenSystem& screen) {
    const SDL_KeyboardEvent& k = event.key;
    const bool down = k.type == SDL_KEYDOWN;
    // The system's key repeat is dropped, so the game gets one down per press.
    if (down && k.repeat) {
        return;
    }
    const int scancode = static_cast<int>(k.keysym.scancode);
    // Erasing the entry also ends the swallowing: the up is dropped once, and the next press of
    // that key passes as usual.
    if (!down && swallowedScancodes_.erase(scancode) > 0) {
        return;
    }
    const SDL_Keycode sym = k.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // The toggle is only requested here; Pump carries it out once the queue is empty. F11 goes on
    // to be injected as a normal key, while Enter stops here and has its up swallowed too.
    if (down && (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT)))) {
        screen.fullScreenRequested = !platform_.fullScreen();
        if (enter) {
            swallowedScancodes_.insert(scancode);
            return;
        }
    }
    const KeyCode key = SdlKeyToKeyCode(sym, scancode);
    if (key != KeyCode::None) {
        input.InjectKey(key, down);
    }
}

void SdlEvents::HandleWindow(const SDL_Event& event, InputSystem& input, ScreenSystem& screen) {
    // Events of other windows are ignored; when the platform has no window, nothing is filtered.
    if (platform_.window() && event.window.windowID != SDL_GetWindowID(platform_.window())) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        RefreshSize(screen);
        // The window's surface is made anew with its size.
        if (onExposed) {
            onExposed();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Ups that happen while another window has the focus may not arrive here, so everything is
        // let go now. Both records are cleared before the callback runs.
        input.ReleaseAll();
        ForgetHeld();
        if (onApplicationFocus) {
            onApplicationFocus(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (onApplicationFocus) {
            onApplicationFocus(true);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (onExposed) {
            onExposed();
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false);
        break;
    default:
        break;
    }
}

// Drops this class's record of what is held. The counts must go together with the held sets: a
// count left at 1 would rise to 2 on the next press and inject nothing. A finger still on the
// screen loses its index, so its later motion and up are ignored until it touches down again.
void SdlEvents::ForgetHeld() {
    // InputSystem::ReleaseAll already let go of these; a pad still pressed is pressed again by the player.
    for (auto& [id, pad] : pads_) {
        pad.held.clear();
    }
    padActionCount_.clear();
    swallowedScancodes_.clear();
    fingers_.clear();
    lastHorizontal_ = 0;
    lastVertical_ = 0;
    axesStale_ = true;
}

void SdlEvents::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    // Stored before the callback, so a handler that asks paused() gets the new answer. The check
    // above folds overlapping causes, such as minimising and going to the background, into one
    // call.
    paused_ = paused;
    if (onApplicationPause) {
        onApplicationPause(paused);
    }
}

// Gives a finger a small index that stays the same while it is down. If fingers 0 and 1 are down
// and 0 lifts, the other keeps index 1 and the next to land takes 0. Without `allocate` an unknown
// finger gives -1.
int SdlEvents::FingerIndex(std::int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] && *fingers_[i] == fingerId) {
            return static_cast<int>(i);
        }
    }
    if (!allocate) {
        return -1;
    }
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i]) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size() - 1);
}

void SdlEvents::HandleTouch(const SDL_Event& event, InputSystem& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // A touch SDL made up from the mouse; the mouse cases in Handle have dealt with it.
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    int w = 0, h = 0;
    platform_.DrawableSize(w, h);
    // Finger positions are fractions of the window, so they are multiplied by the drawable size
    // and need no pixel scale. With a height of 1000, y 0.25 from the top becomes 750 from the
    // bottom.
    const Vec2 position{f.x * static_cast<float>(w), (1.0f - f.y) * static_cast<float>(h)};
    const int index = FingerIndex(f.fingerId, f.type == SDL_FINGERDOWN);
    if (index < 0) {
        return; // a finger that went down before focus was lost, or before the game started
    }
    switch (f.type) {
    case SDL_FINGERDOWN:
        input.InjectTouch(index, TouchPhase::Began, position);
        break;
    case SDL_FINGERMOTION:
        input.InjectTouch(index, TouchPhase::Moved, position);
        break;
    default:
        input.InjectTouch(index, TouchPhase::Ended, position);
        // Emptied only after Ended has gone out; from here on the index can be given to another
        // finger.
        fingers_[static_cast<size_t>(index)].reset();
        break;
    }
}

void SdlEvents::AddPad(int deviceIndex) {
    if (!padsOpen_ || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts the opens of a controller, so opening a known pad again would need a second
    // close.
    if (pads_.count(id)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning("SdlEvents: pad ", deviceIndex, " could not be opened: ", SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Debug::Log("SdlEvents: pad connected: ", name ? name : "(unnamed)");
    pads_[id].controller = controller;
    axesStale_ = true;
}

void SdlEvents::RemovePad(std::int32_t instanceId, InputSystem& input) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) {
        return;
    }
    // Whatever the pad held is let go, or a pad pulled out mid-press would hold Confirm forever.
    const std::set<int> held = it->second.held;
    // Walks a copy, because HandlePadButton erases from the pad's own set. The pad must still be
    // in pads_ at this point, or the releases would find no pad and do nothing.
    for (int button : held) {
        HandlePadButton(instanceId, button, false, input);
    }
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    Debug::Log("SdlEvents: pad disconnected");
    axesStale_ = true;
}

void SdlEvents::HandlePadButton(std::int32_t padId, int button, bool down, InputSystem& input) {
    auto it = pads_.find(padId);
    if (it == pads_.end()) {
        return;
    }
    std::set<int>& held = it->second.held;
    // Only real changes pass. A second down is ignored, and so is the up of a button that
    // ForgetHeld already dropped.
    if (down == (held.count(button) > 0)) {
        return;
    }
    if (down) {
        held.insert(button);
    } else {
        held.erase(button);
    }
    for (PadAction action : ActionsOf(button)) {
        int& count = padActionCount_[ActionKey(action)];
        const int before = count;
        count = std::max(0, count + (down ? 1 : -1));
        // Injects only when the count leaves or reaches zero. Two pads pressing A go 0 to 1 (down
        // sent), then 1 to 2 (nothing); letting go gives 2 to 1 (nothing), then 1 to 0 (up sent).
        if ((before == 0) != (count == 0)) {
            InjectAction(input, action, down);
        }
    }
}

void SdlEvents::UpdatePadAxes(InputSystem& input) {
    // If the last pad is pulled out with its stick pushed, the last values are not zero, so one
    // more pass runs and sends 0 before the axes are left alone.
    if (pads_.empty() && lastHorizontal_ == 0 && lastVertical_ == 0) {
        // Without pads the axes belong to the keys and to whoever injects them (the automation driver).
        axesStale_ = false;
        return;
    }
    float horizontal = 0, vertical = 0;
    // Picks the larger deflection whatever its sign: 0.5 against -0.8 gives -0.8. On a tie the
    // earlier pad stays.
    auto stronger = [](float current, float candidate) {
        return std::fabs(candidate) > std::fabs(current) ? candidate : current;
    };
    for (auto& [id, pad] : pads_) {
        SDL_GameController* c = pad.controller;
        float h = static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                  static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        float v = static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                  static_cast<float>(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        // Also reached when left and right are pressed together: they cancel to 0 and the stick
        // decides.
        if (h == 0) {
            h = StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        }
        if (v == 0) {
            // The stick's y grows downwards.
            v = -StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        }
        horizontal = stronger(horizontal, h);
        vertical = stronger(vertical, v);
    }
    // Sent only on a change or when stale, so a pad at rest does not keep overwriting an axis that
    // something else injects.
    if (axesStale_ || horizontal != lastHorizontal_) {
        input.InjectAxis("Horizontal", horizontal);
        lastHorizontal_ = horizontal;
    }
    if (axesStale_ || vertical != lastVertical_) {
        input.InjectAxis("Vertical", vertical);
        lastVertical_ = vertical;
    }
    axesStale_ = false;
}

} // namespace wb
