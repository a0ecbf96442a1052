#include "e2e/ArcadeGame.h"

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
            if (path.rfind(prefix, 0) != 0 || !o.value("active", false))
                continue;
            if (auto box = Box(path))
                out.emplace_back(path, *box);
        }
        return out;
    }
    void ExpectInside(const std::string& path) const {
        const auto box = Box(path);
        ASSERT_TRUE(box) << path;
        EXPECT_TRUE(box->InsideScreen(ScreenWidth(), ScreenHeight()))
            << path << " " << *box << " leaves the screen";
    }
    void ExpectApart(const std::string& a, const std::string& b) const {
        const auto boxA = Box(a), boxB = Box(b);
        ASSERT_TRUE(boxA && boxB) << a << " / " << b;
        EXPECT_FALSE(boxA->Overlaps(*boxB)) << a << " " << *boxA << " runs into " << b << " " << *boxB;
    }
    // The tiles and the shown hint slots, in screen order, none running into another or the button.
    void ExpectRowAndHintsApart() const {
        std::vector<std::string> parts = {"Arcade/BoardScreen/HintRow/HintButton"};
        for (const auto& [path, box] : BoxesUnder("Board/Tile"))
            if (path.find('/', 6) == std::string::npos)
                parts.push_back(path);
        for (const auto& [path, box] : BoxesUnder("Arcade/BoardScreen/HintRow/Slots/Slot"))
            if (path.find("/Letter") == std::string::npos)
                parts.push_back(path);
        for (size_t i = 0; i < parts.size(); ++i) {
            ExpectInside(parts[i]);
            for (size_t j = i + 1; j < parts.size(); ++j)
                ExpectApart(parts[i], parts[j]);
        }
    }
};

TEST_P(ArcadeLayout, TheRoundFitsTheScreenAtEverySize) {
    Dump();
    const auto meadow = Box("Background");
    ASSERT_TRUE(meadow);
    EXPECT_TRUE(meadow->x <= 0 && meadow->y <= 0 && meadow->right() >= ScreenWidth() &&
                meadow->bottom() >= ScreenHeight())
        << "the meadow " << *meadow << " leaves sky bars";
    for (const char* path :
         {"Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/LookOptions/LookButton",
          "Arcade/BoardScreen/Rabbit", "Arcade/BoardScreen/ScorePill", "Arcade/BoardScreen/TimerIcon",
          "Arcade/BoardScreen/BestScoreText", "Arcade/BoardScreen/LevelText"})
        ExpectInside(path);
    ExpectApart("Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/LookOptions/LookButton");
    ExpectApart("Arcade/BoardScreen/HelpText", "Arcade/BoardScreen/Rabbit");
    ExpectApart("Arcade/BoardScreen/ScorePill", "Arcade/BoardScreen/TimerIcon");
    ExpectApart("Arcade/BoardScreen/BestScoreText", "Arcade/BoardScreen/LevelText");
    ExpectRowAndHintsApart();

    // The look panel's card stays on the screen and clear of the button that opens it.
    Ok("tap @Arcade/BoardScreen/LookOptions/LookButton");
    Dump();
    ExpectInside("Arcade/BoardScreen/LookOptions/Panel/Card");
    ExpectApart("Arcade/BoardScreen/LookOptions/Panel/Card", "Arcade/BoardScreen/LookOptions/LookButton");
    Ok("key Escape");

    // The longest words: the hint button and its badge stay on the screen, the row beside the slots.
    StartRoundOf(8);
    Ok("step 10");
    ASSERT_EQ(Word().size(), 8u);
    Dump();
    for (const char* path :
         {"Arcade/BoardScreen/HintRow/HintButton", "Arcade/BoardScreen/HintRow/HintButton/Badge",
          "Arcade/BoardScreen/HintRow/HintButton/Count"})
        ExpectInside(path);
    ExpectRowAndHintsApart();

    Ok("call GameController TRVGameController.GameOver 0");
    Ok("step 30");
    Dump();
    for (const char* path :
         {"GameOverPanel/Dialog", "GameOverPanel/Dialog/Ribbon", "GameOverPanel/ScoreTexts",
          "GameOverPanel/Dialog/RestartButton", "GameOverPanel/Dialog/NewGameButton"})
        ExpectInside(path);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArcadeLayout,
                         ::testing::Values("1280x800", "800x1280", "1920x1080", "2560x1080", "1080x2400",
                                           "800x500", "640x360"),
                         [](const ::testing::TestParamInfo<const char*>& size) {
                             return std::string(size.param);
                         });

} // namespace
} // namespace wb::e2e
