/*
 * Feeds pairs of SDL keycode and scancode to SdlKeyToKeyCode and compares the game key that comes
 * back. One test walks a table of single keys, including layouts where the two codes disagree; the
 * other walks the runs of letters and function keys. No SDL start-up is needed here.
 */
#include "engine/sdl/SdlKeyMap.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace wb {
namespace {

struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    KeyCode key;
};

TEST(SdlKeyMapTest, TheKeysTheGameReads) {
    // Where both codes could name a key, the keycode wins: SDLK_a with the scancode of Q gives A.
    // The scancode decides for the top row when the keycode is a symbol, so '^' on the 6 key gives
    // Alpha6. The keypad 5 is not a top-row digit and gives None.
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_z, SDL_SCANCODE_Z, KeyCode::Z},
        {SDLK_m, SDL_SCANCODE_M, KeyCode::M},
        {SDLK_0, SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDLK_1, SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDLK_9, SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDLK_UP, SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDLK_F1, SDL_SCANCODE_F1, KeyCode::F1},
        {SDLK_F11, SDL_SCANCODE_F11, KeyCode::F11},
        {SDLK_F12, SDL_SCANCODE_F12, KeyCode::F12},
        {SDLK_HOME, SDL_SCANCODE_HOME, KeyCode::Home},
        {SDLK_AC_HOME, SDL_SCANCODE_AC_HOME, KeyCode::Home},
        {SDLK_MENU, SDL_SCANCODE_MENU, KeyCode::Menu},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, KeyCode::Menu},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, SDL_SCANCODE_TAB, KeyCode::Tab},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KeyCode::Delete},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, SDL_SCANCODE_LALT, KeyCode::LeftAlt},
        // Letters follow the layout: on AZERTY the key in QWERTY's Q place types "a".
        {SDLK_a, SDL_SCANCODE_Q, KeyCode::A},
        // Digits that need Shift on the layout still come from the top row.
        {SDLK_AMPERSAND, SDL_SCANCODE_1, KeyCode::Alpha1},
        {'^', SDL_SCANCODE_6, KeyCode::Alpha6},
        // Keys the game never reads.
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KeyCode::None},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, KeyCode::None},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, KeyCode::None},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(SdlKeyToKeyCode(c.sym, c.scancode), c.key)
            << SDL_GetKeyName(c.sym) << " / " << SDL_GetScancodeName(c.scancode) << " -> " << KeyName(c.key);
    }
}

// Adding i to the first key works because SDL numbers these keys in a row. The game's KeyCode
// values for A to Z and for F1 to F12 must stay consecutive too, as the expected value is found by
// the same addition.
TEST(SdlKeyMapTest, EveryLetterAndFunctionKeyInOrder) {
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(SdlKeyToKeyCode(SDLK_a + i, SDL_SCANCODE_A + i),
                  static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(SdlKeyToKeyCode(SDLK_F1 + i, SDL_SCANCODE_F1 + i),
                  static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    }
}

} // namespace
} // namespace wb
