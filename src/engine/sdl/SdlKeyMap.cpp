/*
 * Translates SDL key events into game keys in two steps: the keycode, which depends on the layout,
 * is tried first, and the scancode, which names a physical key, is asked only when that gives
 * None. Both lookups are pure functions without shared state.
 */
#include "engine/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace wb {

namespace {

KeyCode FromKeycode(SDL_Keycode key) {
    // Offset arithmetic needs KeyCode's letters to be consecutive, as SDL's are: SDLK_c is SDLK_a
    // + 2 and becomes A + 2. The digits and function keys below rely on the same.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_HOME:
    case SDLK_AC_HOME:
        return KeyCode::Home;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::Menu;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

KeyCode FromScancode(SDL_Scancode code) {
    // SDL's scancodes run 1 to 9 and then 0, so 0 needs its own case: by offset it would land nine
    // past Alpha1 instead of on Alpha0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code == SDL_SCANCODE_0) {
        return KeyCode::Alpha0;
    }
    return KeyCode::None;
}

} // namespace

KeyCode SdlKeyToKeyCode(std::int32_t sdlKeycode, int sdlScancode) {
    // On a French layout the unshifted 1 key yields an ampersand, which gives None here, and its
    // scancode then gives Alpha1.
    const KeyCode key = FromKeycode(static_cast<SDL_Keycode>(sdlKeycode));
    if (key != KeyCode::None) {
        return key;
    }
    return FromScancode(static_cast<SDL_Scancode>(sdlScancode));
}

} // namespace wb
