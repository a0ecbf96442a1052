/*
 * Checks static helpers for texts, the camera viewport, object lookup, device model, quitting and
 * the touch flag. The text tests need no engine, those on the UtilTest fixture run inside one, and
 * the quit test builds its own with a private preferences file. Many walk a table of inputs and
 * expected results. Screen size, device model and touch flag are state shared through static
 * calls, so a test sets what it depends on before it looks.
 */
#include "util/Util.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/PreferencesStore.h"
#include "engine/Screen.h"
#include "platform/DeviceInfo.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

namespace wb::test {
namespace {

class UtilTest : public EngineTest {
protected:
    // The tag is what lets FitAspectRatio find this camera when it is given none.
    Camera* MainCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        return object->AddComponent<Camera>();
    }
};

// --- Text formats ---------------------------------------------------------------------------------

struct TimeCase {
    float seconds;
    const char* text;
};

TEST(UtilTimeText, MinutesBelowAnHourHoursFromThenOn) {
    // Fractions are cut, not rounded, so 59.999 stays 00:59. For 3725 the parts are 1 x 3600 + 2 x
    // 60 + 5, hence 01:02:05. Hours have at least two digits and no upper limit: 360000 / 3600
    // gives 100. NaN needs a row of its own because it compares false with every number, so a
    // plain test for below zero would let it through.
    const TimeCase cases[] = {
        {0, "00:00"},
        {0.99f, "00:00"},
        {59.999f, "00:59"},
        {75.9f, "01:15"},
        {600, "10:00"},
        {3599.9f, "59:59"},
        {3600, "01:00:00"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {360000, "100:00:00"},
        // No clock runs backwards or forever; such inputs read as nothing left.
        {-5, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
        {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(Util::GetTimeTextFromSeconds(c.seconds), c.text) << c.seconds;
}

struct NumberCase {
    long long num;
    const char* withSuffix;
    // The number is scaled just as with the suffix; the letter and the space before it are what is
    // left out.
    const char* withoutSuffix;
};

TEST(UtilFormatNumber, SeparatorsBelowTenThousandThenKAndM) {
    // From 10,000 the number is in thousands with at most one decimal, and a zero decimal is
    // dropped: 12950 is 12.95, rounds to 13.0 and reads "13 K". From 100,000 the rest is cut
    // instead, so 999999 gives "999 K" and not "1,000 K". From a million the same cut applies to
    // millions: 12345678 gives "12 M".
    const NumberCase cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {9999, "9,999", "9,999"},
        {-1234, "-1,234", "-1,234"},
        {10000, "10 K", "10"},
        {12345, "12.3 K", "12.3"},
        {12350, "12.4 K", "12.4"}, // tenths round half up
        {12950, "13 K", "13"},
        {99999, "100 K", "100"},
        {100000, "100 K", "100"},
        {123456, "123 K", "123"},
        {999999, "999 K", "999"},
        {1000000, "1 M", "1"},
        {12345678, "12 M", "12"},
        {1234567890, "1,234 M", "1,234"},
        {12345678901LL, "12.3 M", "12.3"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Util::FormatNumber(c.num, true), c.withSuffix) << c.num;
        EXPECT_EQ(Util::FormatNumber(c.num, false), c.withoutSuffix) << c.num;
    }
}

// --- Camera viewport --------------------------------------------------------------------------------

struct ViewportCase {
    int width, height;
    float targetWidth, targetHeight;
    Rect expected;
};

TEST_F(UtilTest, FitAspectRatioStoresTheViewportAsComputed) {
    Camera* camera = MainCamera();
    // In the rows not narrower than their target, width is the screen's width over its height and
    // x is (1 - width) / 2: for 1920 x 1080, 1.777778 and -0.388889. The portrait row centres in
    // the same way with pixels: y = (1 - 1920) / 2 = -959.5.
    const ViewportCase cases[] = {
        // Portrait: narrower than 14 : 10, the viewport is set in pixel counts.
        {1080, 1920, 14, 10, {0, -959.5f, 1080, 1920}},
        // Landscape wider than 14 : 10: centred, wider than the screen.
        {1920, 1080, 14, 10, {-0.388889f, 0, 1.777778f, 1}},
        // At the target ratio the width is the screen's aspect, not 1.
        {1400, 1000, 14, 10, {-0.2f, 0, 1.4f, 1}},
        // The one screen that asks for 10 : 14.
        {1000, 1400, 10, 14, {0.142857f, 0, 0.714286f, 1}},
    };
    for (const ViewportCase& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        // A rect that matches no row, so a call that changes nothing cannot pass on what the row
        // before left behind.
        camera->rect = {0.1f, 0.2f, 0.3f, 0.4f};
        Util::FitAspectRatio(c.targetWidth, c.targetHeight, nullptr);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(camera->rect.x, c.expected.x, 1e-4);
        EXPECT_NEAR(camera->rect.y, c.expected.y, 1e-4);
        EXPECT_NEAR(camera->rect.width, c.expected.width, 1e-4);
        EXPECT_NEAR(camera->rect.height, c.expected.height, 1e-4);
    }
    // This is the log of the 1920 x 1080 row: 1920 / 1080 = 1.77778, and divided by 14 / 10 that
    // is 1.26984.
    EXPECT_TRUE(Debug::Contains("windowaspect=1.77778 scaleheight=1.26984 scalewidth=1.77778"));
}

TEST_F(UtilTest, FitAspectRatioBeyondTheScreenStillDrawsOnTheScreen) {
    Camera* camera = MainCamera();
    Screen::State().SetSize(1080, 1920);
    Util::FitAspectRatio(14, 10, camera);
    // The stored rect lies far outside 0 to 1 here; pixelRect() limits it to the screen, so the
    // stored rect and the drawn area have to be checked apart.
    EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 1080, 1920));
}

TEST_F(UtilTest, FitAspectRatioTakesTheGivenCameraOverTheMainOne) {
    Camera* main = MainCamera();
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    Screen::State().SetSize(1920, 1080);
    Util::FitAspectRatio(14, 10, other);
    // The tagged camera exists, yet keeps its full-screen default because a camera was passed in.
    EXPECT_EQ(main->rect, Rect(0, 0, 1, 1));
    EXPECT_NEAR(other->rect.width, 1.777778f, 1e-4);
}

TEST_F(UtilTest, FitAspectRatioWithoutAnyCameraOrScreenChangesNothing) {
    ExpectError("Util::FitAspectRatio: no camera");
    Util::FitAspectRatio(14, 10, nullptr);
    EXPECT_TRUE(Debug::Contains("Util::FitAspectRatio: no camera"));

    Camera* camera = MainCamera();
    Screen::State().SetSize(0, 0); // a minimised window
    Util::FitAspectRatio(14, 10, camera);
    // A real screen size again, so that the zero target height is the one thing wrong in the next
    // call. Either zero would otherwise end up as a divisor in the ratios.
    Screen::State().SetSize(1280, 800);
    Util::FitAspectRatio(14, 0, camera);
    EXPECT_EQ(camera->rect, Rect(0, 0, 1, 1));
}

// --- Finding descendants ------------------------------------------------------------------------------

TEST_F(UtilTest, FindInChildrenPrefersThePathThenTheFirstActiveByName) {
    // Three objects share the name Label: a switched-off one in A, one in B/Inner and one directly
    // below Board. Which pointer comes back therefore shows which rule found it.
    GameObject* root = GameObject::Create("Board");
    GameObject* a = GameObject::Create("A", root);
    GameObject* hiddenLabel = GameObject::Create("Label", a);
    GameObject* b = GameObject::Create("B", root);
    GameObject* deepLabel = GameObject::Create("Label", GameObject::Create("Inner", b));
    GameObject* directLabel = GameObject::Create("Label", root);
    hiddenLabel->SetActive(false);

    // A path reaches inactive objects, as the scene's own lookups do.
    EXPECT_EQ(Util::FindInChildren(root, "A/Label"), hiddenLabel);
    // A direct child by that name is the path's answer.
    EXPECT_EQ(Util::FindInChildren(root, "Label"), directLabel);
    // Without a direct child, depth first over active objects.
    EXPECT_EQ(Util::FindInChildren(b, "Label"), deepLabel);
    EXPECT_EQ(Util::FindInChildren(a, "Nothing"), nullptr);
    // The object itself counts.
    EXPECT_EQ(Util::FindInChildren(b, "B"), b);
    // The name search skips inactive subtrees.
    GameObject* off = GameObject::Create("Off", b);
    // Deep itself stays switched on; only its parent Off is inactive. The name search must still
    // miss it, while the full path below finds it.
    GameObject::Create("Deep", off);
    off->SetActive(false);
    EXPECT_EQ(Util::FindInChildren(root, "Deep"), nullptr);
    EXPECT_NE(Util::FindInChildren(root, "B/Off/Deep"), nullptr);
    EXPECT_EQ(Util::FindInChildren(nullptr, "Label"), nullptr);
}

// --- Device and leaving -------------------------------------------------------------------------------

TEST_F(UtilTest, IsTvOnlyWhenTheModelNamesATvBox) {
    // The model has to contain "AFTB" in capitals, anywhere in the text: "Amazon AFTBAMR311"
    // counts and "aftb" does not.
    const std::pair<const char*, bool> cases[] = {
        {"Pixel 7", false}, {"AFTB", true}, {"Amazon AFTBAMR311", true}, {"aftb", false}, {"", false}};
    for (const auto& [model, tv] : cases) {
        DeviceInfo::SetModel(model);
        EXPECT_EQ(Util::isTV(), tv) << model;
    }
    // The model set here is not tied to the fixture's engine, so it is put back for the tests that
    // follow.
    DeviceInfo::ResetModel();
}

TEST(UtilQuit, CustomApplicationQuitSavesAndAsksTheEngineToQuit) {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wb-util-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Debug::SetEcho(false);
    {
        // The inner block ends the engine, which saves once more at shutdown, before the folder is
        // deleted.
        EngineOptions options;
        options.preferencesFile = folder / "prefs.json";
        Engine engine(options);
        Preferences::SetInt("coins", 42);
        Util::CustomApplicationQuit();
        // Quitting is only a request that the engine notes down. The call returns, so the test can
        // go on to look at the file.
        EXPECT_TRUE(engine.quitRequested());
        // Read straight from the disk, before the engine's own save at shutdown.
        PreferencesStore onDisk(folder / "prefs.json");
        EXPECT_EQ(onDisk.GetInt("coins"), 42);
    }
    std::filesystem::remove_all(folder);
}

// --- The touch flag -------------------------------------------------------------------------------------

TEST_F(UtilTest, NavigationInputClearsTheTouchFlag) {
    // The flag is static, but it takes a Util component in the scene, updated by each Step(), to
    // watch the input and clear it.
    GameObject::Create("Util")->AddComponent<Util>();
    InputSystem& input = Input::State();
    struct Case {
        const char* what;
        std::function<void()> press, release;
    };
    // The key is captured by value because the stored functions run long after this lambda has
    // returned; the input system outlives them and is captured by reference.
    const auto key = [&](KeyCode k) {
        return Case{KeyName(k), [&input, k] { input.InjectKey(k, true); },
                    [&input, k] { input.InjectKey(k, false); }};
    };
    const auto axis = [&](const char* name, float v) {
        return Case{name, [&input, name, v] { input.InjectAxis(name, v); },
                    [&input, name] { input.InjectAxis(name, 0); }};
    };
    const Case cases[] = {key(KeyCode::LeftArrow), key(KeyCode::UpArrow), key(KeyCode::RightArrow),
                          key(KeyCode::DownArrow), axis("Vertical", 1), axis("Horizontal", -1),
                          // A stick pushed down or right navigates just as much as up or left.
                          axis("Vertical", -1), axis("Horizontal", 1)};
    for (const Case& c : cases) {
        // Each round raises the flag, takes one step at rest to show that it stays up, then
        // presses and steps again. The step after the release matters too: without it the next
        // round would begin with input still held and fail its first check.
        Util::SetTouchDetected(true);
        Step();
        ASSERT_TRUE(Util::IsTouchDetected()) << "nothing pressed yet before " << c.what;
        c.press();
        Step();
        EXPECT_FALSE(Util::IsTouchDetected()) << c.what;
        c.release();
        Step();
    }
    // Other keys, a resting stick and the pointer leave it alone.
    Util::SetTouchDetected(true);
    input.InjectKey(KeyCode::Return, true);
    // A deflection of 0.1 counts as rest, so the limit lies somewhere between that and the full 1
    // used above.
    input.InjectAxis("Horizontal", 0.1f);
    input.InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(Util::IsTouchDetected());
}

} // namespace
} // namespace wb::test
