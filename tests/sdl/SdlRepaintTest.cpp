#include "EngineDrawTest.h"

#include "engine/Camera.h"
#include "engine/IdleWait.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>

namespace wb::test {
namespace {

// The renderer draws only what changed and skips a frame like the last one; whatever happened in
// between, the screen must show what the frame's list says, never a stale piece of an earlier one.

// How many pixels of two frames differ in colour (alpha aside: a window surface may have none).
std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return n;
}

// --- A window ---------------------------------------------------------------------------------------

// A real window on SDL's dummy video driver, drawn by the software renderer straight into the window's
// surface: what the surface holds is what the player sees.
class SdlWindowRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        ASSERT_TRUE(platform.Init(SdlPlatformOptions{})) << platform.error();
        renderer = std::make_unique<SdlRenderer>(platform, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        platform.Shutdown();
    }

    // A backdrop over the smallest window, a panel and a marker at `k`'s place: the marker moves with k.
    // The items stay the same when the window's size changes, so nothing but the size says to draw.
    DrawList Frame(int k) const {
        int w = 0, h = 0;
        platform.DrawableSize(w, h);
        const auto fw = static_cast<float>(SdlPlatform::MIN_WINDOW_WIDTH);
        const auto fh = static_cast<float>(SdlPlatform::MIN_WINDOW_HEIGHT);
        const Rect all(0, 0, fw, fh);
        DrawList list;
        list.screenWidth = w;
        list.screenHeight = h;
        list.items = {
            SolidItem({fw / 2, fh / 2}, {fw, fh}, Color(0.1f, 0.3f, 0.6f, 1), all),
            SolidItem({fw / 2, fh / 2}, {fw / 2, fh / 3}, Color(0.9f, 0.8f, 0.3f, 1), all),
            SolidItem({60.0f + 37.0f * static_cast<float>(k), 80}, {50, 50}, Color(1, 0, 0, 1), all)};
        return list;
    }

    // What the window shows now: its own pixels, read from the surface drawn into.
    std::vector<std::uint32_t> OnScreen() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(platform.renderer(), &w, &h);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        EXPECT_EQ(
            SDL_RenderReadPixels(platform.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4),
            0)
            << SDL_GetError();
        return out;
    }

    // The last list drawn whole, off the screen.
    std::vector<std::uint32_t> Screenshot() {
        std::vector<std::uint32_t> out;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(out, w, h));
        return out;
    }

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    SdlPlatform platform;
    std::unique_ptr<SdlRenderer> renderer;
};

// Moves, a frame like the last, a resize, the window uncovered (focus back, another window gone): after
// each, the window's own pixels are those of the list drawn whole, and a screenshot shows the same.
TEST_F(SdlWindowRepaintTest, TheWindowAlwaysShowsTheLastListWhole) {
    struct Step {
        const char* what;
        std::function<void()> before;
        int k;
        bool draws;
    };
    const std::vector<Step> steps = {
        {"first frame", nullptr, 0, true},
        {"the marker moves", nullptr, 1, true},
        {"the same list again", nullptr, 1, false},
        {"the window grows",
         [this] {
             SDL_SetWindowSize(platform.window(), 1000, 700);
             SDL_PumpEvents();
         },
         1, true},
        {"the marker moves at the new size", nullptr, 2, true},
        {"the window is uncovered", [this] { renderer->WindowLost(); }, 2, true},
        {"the window shrinks to its smallest",
         [this] {
             SDL_SetWindowSize(platform.window(), SdlPlatform::MIN_WINDOW_WIDTH,
                               SdlPlatform::MIN_WINDOW_HEIGHT);
             SDL_PumpEvents();
         },
         2, true},
        {"nothing changes", nullptr, 2, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.before)
            s.before();
        const DrawList list = Frame(s.k);
        EXPECT_EQ(renderer->Render(list), s.draws);
        if (s.draws)
            renderer->Present();
        const std::vector<std::uint32_t> shown = OnScreen();
        EXPECT_EQ(Differing(shown, Screenshot()), 0u);
        EXPECT_EQ(Differing(OnScreen(), shown), 0u) << "the screenshot left the window as it was";
    }
}

// --- The engine's frames -----------------------------------------------------------------------------

// The window loop's frames over the engine's own scene, the way the game runs them: a frame, the draw
// list built and drawn as far as it changed, then a sleep when nothing moves.
class SdlLoopRepaintTest : public EngineDrawTest {
protected:
    // A frame as the window loop runs it. Each frame's picture, drawn only where it changed, is checked
    // against the same list drawn whole.
    void LoopFrame() {
        engine->Frame(dt);
        ++frames;
        DrawList list;
        DrawListBuilder::Build(list);
        const bool changing = renderer->Render(list) || renderer->pending();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
        const std::vector<std::uint32_t> changes = pixels;
        renderer->Invalidate();
        renderer->Render(list);
        ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
        EXPECT_EQ(Differing(changes, pixels), 0u) << "stale pixels at " << engine->clock().time << " s";
        sleep = IdleWait::SleepFor(*engine, changing, false);
        dt = sleep > 0 ? sleep : FRAME;
    }
    void LoopFor(double seconds) {
        const double until = engine->clock().time + seconds;
        while (engine->clock().time < until && !HasFatalFailure())
            LoopFrame();
    }
    double dt = FRAME, sleep = 0;
    int frames = 0;
};

// A dialog pops in and fades in, stands, fades out and goes: every frame of it is drawn right, the loop
// ticks while the tweens run, sleeps while the dialog stands, and the screen is clear of it once it has
// gone.
TEST_F(SdlLoopRepaintTest, ADialogOpeningStandingAndClosingLeavesNothingStale) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0.2f, 0.5f, 0.3f, 1);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvasObject->AddComponent<RectTransform>();
    GameObject* dialog = GameObject::Create("Dialog", canvasObject);
    dialog->AddComponent<RectTransform>()->sizeDelta = Vec2(180, 110);
    auto* panel = dialog->AddComponent<Image>();
    panel->color = Color(0.95f, 0.9f, 0.8f, 0);
    GameObject* label = GameObject::Create("Label", dialog);
    label->AddComponent<RectTransform>()->sizeDelta = Vec2(170, 40);
    auto* text = label->AddComponent<Text>();
    text->text = "Time's up!";
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(0.3f, 0.2f, 0.1f, 0);
    dialog->transform().SetLocalScale(Vec3(0.5f, 0.5f, 1));

    LoopFrame();
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 40), 51, 128, 77))
        << "the dialog is still clear " << At(W / 2, H / 2 + 40);

    // It waits a moment before it opens: nothing moves then, yet the frames must come.
    Tween::ScaleTo(dialog, {.scale = Vec3(1, 1, 1), .time = 0.3f, .delay = 0.2f});
    Tween::FadeTo(dialog, {.alpha = 1, .time = 0.3f, .delay = 0.2f, .includeChildren = true});
    while (Tween::Count() > 0 && !HasFatalFailure()) {
        LoopFrame();
        if (Tween::Count() > 0) {
            EXPECT_EQ(sleep, 0) << "a tween runs at " << engine->clock().time;
        }
    }
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 40), 242, 230, 204)) << "the dialog stands " << At(W / 2, H / 2 + 40);

    const int before = frames;
    LoopFor(2.0);
    EXPECT_LE(frames - before, 2.0 / IdleWait::MAX_SLEEP + 2) << "the loop slept while the dialog stood";

    bool gone = false;
    Tween::FadeTo(dialog,
                  {.alpha = 0, .time = 0.25f, .includeChildren = true, .onCompleteFn = [dialog, &gone] {
                       dialog->SetActive(false);
                       gone = true;
                   }});
    while (!gone && !HasFatalFailure())
        LoopFrame();
    LoopFrame();
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 40), 51, 128, 77)) << "the dialog has gone " << At(W / 2, H / 2 + 40);
    EXPECT_GT(sleep, 0) << "nothing moves any more";

    // Shown and hidden at once, as a panel without a tween is.
    panel->color.a = 1;
    text->color.a = 1;
    dialog->SetActive(true);
    LoopFrame();
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 40), 242, 230, 204)) << "shown at once " << At(W / 2, H / 2 + 40);
    dialog->SetActive(false);
    LoopFrame();
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 40), 51, 128, 77)) << "hidden at once " << At(W / 2, H / 2 + 40);
}

} // namespace
} // namespace wb::test
