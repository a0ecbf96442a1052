#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"

namespace wb {

// The window's drawable size in pixels and what part of it is safe from notches and overscan. The
// back end keeps it current; tests set it to try other screens.
class ScreenSystem : public EngineSystem {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    Rect safeArea{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT}; // pixels, origin at the bottom left
    bool fullScreen = false;
    float dpi = 96;
    bool fullScreenRequested = false; // set by the game, carried out by the back end

    // Also resets the safe area to the whole screen. Negative sizes read as 0 (a minimised window).
    void SetSize(int w, int h);
};

class Screen {
public:
    static ScreenSystem& State() { return Engine::Current().System<ScreenSystem>(); }
    static int width() { return State().width; }
    static int height() { return State().height; }
    static Rect safeArea() { return State().safeArea; }
    static bool fullScreen() { return State().fullScreen; }
    static void SetFullScreen(bool on) { State().fullScreenRequested = on; }
    static float dpi() { return State().dpi; }
};

} // namespace wb
