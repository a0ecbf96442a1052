/*
 * Measures the arcade's screens at seven window sizes and checks three rules on the rectangles:
 * inside the screen, apart from each other, and above the banner's strip. ArcadeLayout starts a
 * round and checks the board, the look panel and the end panel; ArcadePanelLayout derives from it
 * for the helpers but stays at the menus and walks through them. The rectangles come from the last
 * Dump, so after a tap or a step a new Dump must be made before the next check, or the old layout
 * is measured again.
 */
#include "e2e/ArcadeGame.h"

#include <cmath>
#include <sstream>

namespace wb::e2e {
namespace {

// The round at the screen sizes of phones, tablets, desktops and TVs, upright and wide: the meadow
// covers the whole view, nothing leaves the screen and nothing runs into anything else.
class ArcadeLayout : public ArcadeGame, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { StartGame(GetParam()); }

    // Every object under the path prefix with a rectangle, by path.
    std::vector<std::pair<std::string, ScreenBox>> BoxesUnder(const std::string& prefix) const {
        std::vector<std::pair<std::string, ScreenBox>> out;
        for (const auto& o : dump["objects"]) {
            const std::string path = o.value("path", "");
            // rfind with position 0 matches only at the start of the path, which makes it a prefix
            // test. Inactive objects are left out, so hidden slots do not count.
            if (path.rfind(prefix, 0) != 0 || !o.value("active", false))
                continue;
            // Objects without a usable rectangle are passed over silently. The lookup goes by
            // path, so two objects of the same path would both get the first one's box.
            if (auto box = Box(path))
                out.emplace_back(path, *box);
        }
        return out;
    }
    // A path that is not in the dump fails here instead of passing unmeasured, so a renamed object
    // shows up. The ASSERT ends only this helper, and the test goes on to its other checks.
    void ExpectInside(const std::string& path) const {
        const auto box = Box(path);
        ASSERT_TRUE(box) << path;
        EXPECT_TRUE(box->InsideScreen(ScreenWidth(), ScreenHeight()))
            << path << " " << *box << " leaves the screen";
    }
    // Screen pixels the banner's strip holds at the bottom: 100 canvas units.
    double BannerStrip() const { return 100 * std::sqrt(ScreenWidth() / 1280.0 * (ScreenHeight() / 800.0)); }
    void ExpectAboveTheBanner(const std::string& path) const {
        const auto box = Box(path);
        ASSERT_TRUE(box) << path;
        // At 1280x800 the strip is 100 pixels, so the bottom edge may reach 700, plus 1 for
        // rounding. At 640x360 the scale is the root of 0.5 x 0.45, about 0.47, which gives a
        // strip of about 47 pixels.
        EXPECT_LE(box->bottom(), ScreenHeight() - BannerStrip() + 1)
            << path << " " << *box << " is in the banner's strip";
    }
    // Boxes that merely touch count as apart, because Overlaps compares strictly: one ending at x
    // = 100 and one starting at 100 pass.
    void ExpectApart(const std::string& a, const std::string& b) const {
        const auto boxA = Box(a), boxB = Box(b);
        ASSERT_TRUE(boxA && boxB) << a << " / " << b;
        EXPECT_FALSE(boxA->Overlaps(*boxB)) << a << " " << *boxA << " runs into " << b << " " << *boxB;
    }
    // The tiles and the shown hint slots, in screen order, none running into another or the button.
    void ExpectRowAndHintsApart() const {
        std::vector<std::string> parts = {"Arcade/BoardScreen/HintRow/HintButton"};
        // "Board/" is six characters long, so a slash found from position 6 on belongs to
        // something inside a tile. Such children lie over their tile and would be reported as
        // running into it.
        for (const auto& [path, box] : BoxesUnder("Board/Tile"))
            if (path.find('/', 6) == std::string::npos)
                parts.push_back(path);
        // The letter inside a slot is dropped for the same reason.
        for (const auto& [path, box] : BoxesUnder("Arcade/BoardScreen/HintRow/Slots/Slot"))
            if (path.find("/Letter") == std::string::npos)
                parts.push_back(path);
        // Starting j after i compares each pair once and no part with itself.
        for (size_t i = 0; i < parts.size(); ++i) {
            ExpectInside(parts[i]);
            for (size_t j = i + 1; j < parts.size(); ++j)
                ExpectApart(parts[i], parts[j]);
        }
    }
};

TEST_P(ArcadeLayout, TheRoundFitsTheScreenAtEverySize) {
    Dump();
    // The background must reach or pass all four edges, so unlike the other parts it is not held
    // to the inside of the screen.
    const auto meadow = Box("Background");
    ASSERT_TRUE(meadow);
    EXPECT_TRUE(meadow->x <= 0 && meadow->y <= 0 && meadow->right() >= ScreenWidth() &&
                meadow->bottom() >= ScreenHeight())
        << "the meadow " << *meadow << " leaves sky bars";
    for (const char* path :
         {"Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/LookOptions/LookButton",
          "Arcade/BoardScreen/Rabbit", "Arcade/BoardScreen/ScorePill", "Arcade/BoardScreen/TimerIcon",
          "Arcade/BoardScreen/BestScoreText", "Arcade/BoardScreen/LevelText",
          "Arcade/BoardScreen/PauseButton", "Arcade/BoardScreen/SoundButton"})
        ExpectInside(path);
    ExpectApart("Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/LookOptions/LookButton");
    ExpectApart("Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/Rabbit");
    ExpectApart("Arcade/BoardScreen/ScorePill", "Arcade/BoardScreen/TimerIcon");
    // The top bar's row: pause, score, clock, looks, sound.
    const char* bar[] = {"Arcade/BoardScreen/PauseButton", "Arcade/BoardScreen/ScorePill",
                         "Arcade/BoardScreen/TimerIcon", "Arcade/BoardScreen/LookOptions/LookButton",
                         "Arcade/BoardScreen/SoundButton"};
    // Compares neighbours only: five entries give four pairs, and the bound i + 1 keeps the last
    // pair inside the array.
    for (size_t i = 0; i + 1 < std::size(bar); ++i)
        ExpectApart(bar[i], bar[i + 1]);
    // The banner shows on the board: the bottom row keeps above its strip.
    for (const char* path : {"Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/Rabbit"})
        ExpectAboveTheBanner(path);
    ExpectApart("Arcade/BoardScreen/BestScoreText", "Arcade/BoardScreen/LevelText");
    ExpectRowAndHintsApart();

    // The look panel's card stays on the screen and clear of the button that opens it.
    Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
    // The earlier dump was taken before the tap and does not show the open card.
    Dump();
    ExpectInside("Arcade/BoardScreen/LookOptions/Panel/Card");
    ExpectApart("Arcade/BoardScreen/LookOptions/Panel/Card", "Arcade/BoardScreen/LookOptions/LookButton");
    Ok("key Escape");

    // The longest words: the hint button and its badge stay on the screen, the row beside the slots.
    StartRoundOf(8);
    Ok("step 10");
    // Makes sure the long word is really in play; with a shorter one the checks below would pass
    // too easily.
    ASSERT_EQ(Word().size(), 8u);
    Dump();
    for (const char* path :
         {"Arcade/BoardScreen/HintRow/HintButton", "Arcade/BoardScreen/HintRow/HintButton/Badge",
          "Arcade/BoardScreen/HintRow/HintButton/Count"})
        ExpectInside(path);
    ExpectRowAndHintsApart();

    // Ends the round by a direct call instead of waiting for the clock to run out. The steps that
    // follow give the panel time to come up before it is measured.
    Ok("call GameController TRVGameController.GameOver 0");
    Ok("step 30");
    Dump();
    for (const char* path : {"GameOverPanel/Dialog", "GameOverPanel/Dialog/Ribbon",
                             "GameOverPanel/ScoreTexts", "GameOverPanel/Dialog/RestartButton",
                             "GameOverPanel/Dialog/NewGameButton", "GameOverPanel/Dialog/BackButton"})
        ExpectInside(path);
    for (const char* path : {"GameOverPanel/Dialog", "GameOverPanel/Dialog/RestartButton"})
        ExpectAboveTheBanner(path);
    ExpectApart("GameOverPanel/Dialog/BackButton", "GameOverPanel/Dialog/Ribbon");
    ExpectApart("GameOverPanel/Dialog/BackButton", "GameOverPanel/Dialog/MissedWord");
}

// The arcade's other panels at the same sizes: everything of a panel on the screen, its controls
// clear of each other, and where the banner shows, clear of its strip.
class ArcadePanelLayout : public ArcadeLayout {
protected:
    // Replaces the base class's SetUp, which would go straight through the menus into a game; here
    // the menus themselves are what is tested.
    void SetUp() override { Launch("ArcadeGameScene", GetParam(), {"--seed", "11"}); }

    // Controls are told by their component type and not by name, so a new button on a panel is
    // checked without being listed here.
    bool IsControl(const nlohmann::json& object) const {
        for (const auto& c : object.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            if (type == "Button" || type == "Toggle" || type == "Slider")
                return true;
        }
        return false;
    }
    // Steps first so that a sliding panel can come to rest, then makes its own dump. The caller
    // needs only to have opened the panel. `banner` says whether the controls must also keep above
    // the strip.
    void ExpectPanelFits(const std::string& panel, bool banner) {
        Ok("step 20");
        Dump();
        SCOPED_TRACE(panel);
        std::vector<std::string> controls;
        for (const auto& o : dump["objects"]) {
            const std::string path = o.value("path", "");
            // Objects without a rectangle have nothing to measure, and letting them through would
            // make ExpectInside fail on them.
            if (path.rfind(panel, 0) != 0 || !o.value("active", false) || !Box(path))
                continue;
            ExpectInside(path);
            // Only controls are compared with each other, since labels and backgrounds of a panel
            // overlap by design.
            if (IsControl(o)) {
                controls.push_back(path);
                if (banner)
                    ExpectAboveTheBanner(path);
            }
        }
        // Catches a panel that did not open or a mistyped path: with nothing found, the loops
        // would pass without a check.
        EXPECT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j)
                ExpectApart(controls[i], controls[j]);
        }
    }
};

TEST_P(ArcadePanelLayout, EveryPanelFitsTheScreenAtEverySize) {
    const std::string title = "Arcade/TitleScreen/Room/Content/";
    // Waits at most 60 x 5 = 300 steps for the title to replace the loading panel. If it never
    // does, the check of the title below reports it.
    for (int i = 0; i < 60 && !(Active("Arcade/TitleScreen") && !Active("Arcade/LoadingScreen")); ++i)
        Ok("step 5");
    ExpectPanelFits("Arcade/TitleScreen", true);
    const struct {
        const char* button;
        const char* panel;
        bool banner;
        const char* back;
    } panels[] = {
        {"OptionsButton", "Arcade/OptionsScreen", false, "key Escape"},
        {"HelpButton", "Arcade/HelpScreen", true, "tap @Arcade/HelpScreen/Room/Content/DoneButton"},
        {"PuzzlesButton", "Arcade/CategoryListScreen", true,
         "tap @Arcade/CategoryListScreen/Room/Content/BackButton"},
    };
    // Each round starts and ends on the title, so `back` has to undo what the button opened, and
    // the 20 steps let the title return before the next tap.
    for (const auto& p : panels) {
        Ok("tap @" + title + p.button);
        ExpectPanelFits(p.panel, p.banner);
        if (std::string(p.panel) == "Arcade/HelpScreen") {
            // Page 1 was measured by the call above, so three taps on Next bring up pages 2 to 4.
            for (int page = 2; page <= 4; ++page) {
                Ok("tap @Arcade/HelpScreen/Room/Content/NextButton");
                ExpectPanelFits(p.panel, true);
            }
        }
        Ok(p.back);
        Ok("step 20");
    }
    Ok("tap @" + title + "PlayButton");
    ExpectPanelFits("Arcade/LevelListScreen", false);
    // The first game: the loading panel while the words load, then the board's start panel.
    Ok("tap @Arcade/LevelListScreen/Content/Lengths/Length5");
    // Few enough steps to find the loading panel still up, which the next line insists on.
    // ExpectPanelFits is not used here because it demands at least one control.
    Ok("step 15");
    ASSERT_TRUE(Active("Arcade/LoadingScreen"));
    Dump();
    for (const char* path :
         {"Arcade/LoadingScreen/Room/Content/Bar", "Arcade/LoadingScreen/Room/Content/Label",
          "Arcade/LoadingScreen/Room/Content/Rabbit"}) {
        ExpectInside(path);
        ExpectAboveTheBanner(path);
    }
    // The start panel can be measured only after the loading panel has gone; at most 100 x 3 = 300
    // steps are given for that.
    for (int i = 0; i < 100 && Active("Arcade/LoadingScreen"); ++i)
        Ok("step 3");
    ExpectPanelFits("Arcade/BoardScreen/StartPanel", true);
    Ok("tap @Arcade/BoardScreen/StartPanel/Room/Card/GoButton");
    Ok("tap @Arcade/BoardScreen/PauseButton");
    ExpectPanelFits("Arcade/BoardScreen/PausePanel", true);
    Ok("tap @Arcade/BoardScreen/PausePanel/Room/Card/OptionsButton");
    // The options screen is measured a second time because it is now opened from the pause panel,
    // where the quit button must be showing.
    ExpectPanelFits("Arcade/OptionsScreen", false);
    ASSERT_TRUE(Active("Arcade/OptionsScreen/Content/QuitButton"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArcadePanelLayout,
                         ::testing::Values("1280x800", "800x1280", "1920x1080", "2560x1080", "1080x2400",
                                           "800x500", "640x360"),
                         [](const ::testing::TestParamInfo<const char*>& size) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which sizes written like 1280x800 satisfy.
                             return std::string(size.param);
                         });

// Each fixture class needs its own instantiation, also when one derives from the other. A size
// added to one list must be added to the other to be covered by both.
INSTANTIATE_TEST_SUITE_P(Sizes, ArcadeLayout,
                         ::testing::Values("1280x800", "800x1280", "1920x1080", "2560x1080", "1080x2400",
                                           "800x500", "640x360"),
                         [](const ::testing::TestParamInfo<const char*>& size) {
                             return std::string(size.param);
                         });

} // namespace
} // namespace wb::e2e
