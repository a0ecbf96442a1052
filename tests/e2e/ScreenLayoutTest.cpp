#include "e2e/ArcadeGame.h"
#include "e2e/WordBoardPlayer.h"
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace wb::e2e {
namespace {

// The puzzle scene's panels, the level list, the challenge worlds and the consent dialog at the screen shapes
// of phones, tablets, desktops and wide TVs: every control a player can press lies on the screen and none
// runs into another, so nothing is hidden under another control or out of reach.
class ScreenLayout : public SceneSession, public ::testing::WithParamInterface<const char*> {
protected:
    struct Control {
        std::string path;
        ScreenBox box;
    };

    // The active controls of the screen under the prefix, in dump order. Controls parked off the
    // screen altogether (a panel slid away) are not on it, so they are left out.
    std::vector<Control> Controls(const std::string& prefix = "") {
        static const std::set<std::string> CONTROLS = {
            "Button", "Toggle", "Slider", "RubberButton", "LevelButton", "WorldButton", "GameTile"};
        const nlohmann::json dump = Ok("dump");
        width = dump["screen"][0].get<double>();
        height = dump["screen"][1].get<double>();
        std::vector<Control> out;
        for (const auto& o : dump["objects"]) {
            const std::string path = o.value("path", "");
            if (!o.value("active", false) || o["rect"].is_null() || path.rfind(prefix, 0) != 0)
                continue;
            bool control = false;
            for (const auto& c : o["components"])
                control = control || (c.value("enabled", true) && CONTROLS.count(c.value("type", "")) > 0);
            if (!control)
                continue;
            const auto& r = o["rect"];
            const ScreenBox box{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(),
                                r[3].get<double>()};
            if (box.right() <= 0 || box.bottom() <= 0 || box.x >= width || box.y >= height)
                continue;
            out.push_back({path, box});
        }
        return out;
    }

    // Every control under the prefix on the screen and clear of the others. Entries of a scrolling
    // list (under one of `lists`) may run past the screen's edge, as the list scrolls them into view,
    // but not into each other.
    void ExpectLaidOut(const std::string& moment, const std::string& prefix = "",
                       const std::vector<std::string>& lists = {}) {
        const std::vector<Control> controls = Controls(prefix);
        EXPECT_FALSE(controls.empty()) << moment << ": no controls";
        auto inList = [&](const std::string& path) {
            for (const std::string& list : lists) {
                if (path.rfind(list, 0) == 0)
                    return true;
            }
            return false;
        };
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& a = controls[i];
            if (!inList(a.path)) {
                EXPECT_TRUE(a.box.InsideScreen(width, height))
                    << moment << ": " << a.path << " " << a.box << " leaves the screen";
            }
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control& b = controls[j];
                if (b.path.rfind(a.path + "/", 0) == 0)
                    continue; // a control inside another is part of it
                EXPECT_FALSE(a.box.Overlaps(b.box))
                    << moment << ": " << a.path << " " << a.box << " runs into " << b.path << " " << b.box;
            }
        }
    }

    void Press(const std::string& path, int frames = 40) {
        Ok("tap @" + path);
        Ok("step " + std::to_string(frames));
    }

    double width = 0, height = 0;
};

TEST_P(ScreenLayout, ThePuzzleScenesPanelsAndTheirDialogs) {
    Launch("GameScene", GetParam());
    Ok("step 130"); // the loading panel's four seconds
    ExpectLaidOut("title", "Hud/TitlePanel");
    Press("Hud/TitlePanel/OptionsButton");
    ExpectLaidOut("options", "Hud/OptionsPanel");
    Ok("key Escape");
    Ok("step 40");
    Press("Hud/TitlePanel/HelpButton");
    ExpectLaidOut("how to play", "Hud/TutorialPanel");
    Ok("key Escape");
    Ok("step 40");

    Press("Hud/TitlePanel/PlayButton");
    ExpectLaidOut("categories", "Hud/CategoryListPanel", {"Hud/CategoryListPanel/List/Items/"});
    Press("Hud/CategoryListPanel/List/Items/Animals");
    ExpectLaidOut("levels", "Hud/LevelListPanel", {"Hud/LevelListPanel/List/Items/"});
    Press("Hud/LevelListPanel/List/Items/Level1");
    ExpectLaidOut("demo prompt", "UIEvents/DemoPromptDialog");
    Press("UIEvents/DemoPromptDialog/Panel/Card/NoButton");
    // The board's letters and its bar's buttons together.
    const std::vector<Control> board = Controls();
    ExpectLaidOut("board");
    EXPECT_GE(board.size(), 9u + 4u) << "nine letters and the bar's four buttons";
}

TEST_P(ScreenLayout, TheLevelList) {
    Launch("LevelSelectScene", GetParam());
    Ok("step 60");
    ExpectLaidOut("levels", "", {"LevelScrollingPlane/"});
}

// The how-to-play pages: their buttons on the screen and apart on every page, and the wood of the
// bottom bar down to the screen's last row, with no strip of meadow showing under it.
TEST_P(ScreenLayout, TheHowToPlayPages) {
    Launch("HelpScene", GetParam());
    Ok("step 60");
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ExpectLaidOut("how to play", "ScrollingPlaneBottomBar");
        Ok("key RightArrow");
        Ok("step 40");
    }
    const auto image = Shot("help.png");
    ASSERT_TRUE(image);
    for (const double across : {0.03, 0.5, 0.97}) {
        const int x = static_cast<int>(across * (image->width - 1));
        const uint32_t pixel = image->At(x, image->height - 2);
        const int red = static_cast<int>(pixel >> 24), green = static_cast<int>((pixel >> 16) & 0xff);
        EXPECT_GT(red, green + 20) << "at x " << x << " the bottom row is not the bar's wood: " << std::hex
                                   << pixel;
    }
}

// The round buttons whose picture alone says what they do: the picture stands out from the button's
// face (a cream glyph on a cream face hardly shows), on the challenge world's bar and tutorial, the
// world list's page arrow and a full-screen ad's close button.
TEST_P(ScreenLayout, RoundButtonsShowTheirPictures) {
    // The widest gap of one colour channel inside the picture's square: the glyph against the face.
    auto expectPictureShows = [this](const std::string& icon) {
        SCOPED_TRACE(icon);
        const nlohmann::json dump = Ok("dump");
        nlohmann::json rect;
        for (const auto& o : dump["objects"]) {
            if (o.value("path", "") == icon && o.value("active", false))
                rect = o["rect"];
        }
        ASSERT_TRUE(rect.is_array());
        const auto image = Shot("picture.png");
        ASSERT_TRUE(image);
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        const double left = rect[0].get<double>(), top = rect[1].get<double>();
        const int x1 = std::min(image->width, static_cast<int>(left + rect[2].get<double>()));
        const int y1 = std::min(image->height, static_cast<int>(top + rect[3].get<double>()));
        for (int y = std::max(0, static_cast<int>(top)); y < y1; ++y) {
            for (int x = std::max(0, static_cast<int>(left)); x < x1; ++x) {
                const uint32_t pixel = image->At(x, y);
                for (int c = 0; c < 3; ++c) {
                    const int value = static_cast<int>((pixel >> (24 - 8 * c)) & 0xff);
                    low[c] = std::min(low[c], value);
                    high[c] = std::max(high[c], value);
                }
            }
        }
        int spread = 0;
        for (int c = 0; c < 3; ++c)
            spread = std::max(spread, high[c] - low[c]);
        EXPECT_GT(spread, 150) << "the picture hardly shows on its button";
    };

    Launch("Level1", GetParam());
    Ok("step 30");
    ASSERT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), true);
    expectPictureShows("TutorialDialog/TutorialDialog/CloseIcon/Icon");
    Press("TutorialDialog/TutorialDialog/CloseButton", 20);
    for (const char* icon :
         {"TopBar/OptionsButton/Icon", "TopBar/HelpButton/Icon", "TopBar/KeypadButtons/HintButton/Icon"})
        expectPictureShows(icon);

    Ok("quit");
    game.Wait();
    Launch("WorldSelectScene", GetParam());
    Ok("step 45");
    expectPictureShows("PageArrows/Right/NextButton/Icon");
    Ok("call ScreenController WorldSelectScreenController.ShowInterstitial true");
    Ok("step 100"); // its close button shows after three seconds
    expectPictureShows("HouseAdInterstitial/CloseButton/Icon");
}

// The world list walked with the arrows down to the last row of its first page: the chosen world and
// the price under it are brought between the two bars, none of it left under the bottom one.
TEST_P(ScreenLayout, TheWorldListFollowsTheKeysToItsLastRow) {
    Launch("WorldSelectScene", GetParam());
    Ok("step 45");
    for (int i = 0; i < 5; ++i) {
        Ok("key DownArrow");
        Ok("step 30");
    }
    const std::string world = Get("ScreenController ButtonController.activeButton");
    ASSERT_TRUE(world == "WorldScrollingPlane/Anchor1/6" || world == "WorldScrollingPlane/Anchor1/9" ||
                world == "WorldScrollingPlane/Anchor1/10")
        << world << " is not on the page's last row";
    const nlohmann::json dump = Ok("dump");
    auto box = [&](const std::string& path) {
        for (const auto& o : dump["objects"]) {
            if (o.value("path", "") == path && o["rect"].is_array()) {
                const auto& r = o["rect"];
                return ScreenBox{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(),
                                 r[3].get<double>()};
            }
        }
        ADD_FAILURE() << "no rectangle for " << path;
        return ScreenBox{};
    };
    const ScreenBox top = box("WorldScrollingPlaneTopBar"), bottom = box("WorldScrollingPlaneBottomBar");
    for (const std::string& part : {world, world + "/LockIcon/Price/Pill"}) {
        const ScreenBox b = box(part);
        EXPECT_GE(b.y, top.bottom() - 1) << part << " " << b << " is under the top bar";
        EXPECT_LE(b.bottom(), bottom.y + 1) << part << " " << b << " is under the bottom bar " << bottom;
    }
}

TEST_P(ScreenLayout, BothPagesOfTheConsentDialog) {
    answeredConsent = false;
    test::LoopbackHttpServer server; // it has no configuration: the dialog comes with its own texts
    Launch("Splash", GetParam(), {"--consent-url", server.Url("/gdpr/cst.xml"), "--ads-fail"});
    // A few frames at a time, with a moment of real time for the server's answer in between.
    const std::string firstPage = "GDPRDialogController/GDPRDialog1 GameObject.activeSelf";
    for (int i = 0; i < 600 && Ask("get " + firstPage).value("value", false) != true; ++i) {
        Ok("step 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(Get(firstPage), true);
    Ok("step 30"); // its entrance
    ExpectLaidOut("first page", "GDPRDialogController");
    Press("GDPRDialogController/GDPRDialog1/NoButton");
    ASSERT_EQ(Get("GDPRDialogController/GDPRDialog2 GameObject.activeSelf"), true);
    ExpectLaidOut("second page", "GDPRDialogController");
}

// A challenge world from its tutorial to its results, a world that ends stuck, and the scene after
// the last world.
TEST_P(ScreenLayout, TheChallengeWorldsTheirDialogsAndTheLastScene) {
    WordBoardPlayer player{[this](const std::string& command) { return Ok(command); }};
    Launch("Level1", GetParam());
    Ok("step 20");
    ASSERT_EQ(Get("TutorialDialog/TutorialDialog TutorialDialogsController.isVisible"), true);
    ExpectLaidOut("tutorial", "TutorialDialog");
    Press("TutorialDialog/TutorialDialog/CloseButton", 20);
    ExpectLaidOut("world");
    EXPECT_GE(Controls().size(), 9u + 3u) << "nine letters and the bar's buttons";
    Ok("key Escape");
    Ok("step 20");
    ExpectLaidOut("options", "InGameOptionsDialog");
    Ok("key Escape");
    Ok("step 20");
    player.SwipeAllWords();
    Ok("step 150");
    ASSERT_EQ(Get("EndLevelDialog/EndLevelDialog EndLevelDialogController.isCountingDone"), true);
    ExpectLaidOut("results", "EndLevelDialog");
    Ok("quit");
    game.Wait();

    Launch("Level1", GetParam(), {"--assets", std::string(WB_TEST_FIXTURES) + "/dead-end-world"});
    Ok("step 20");
    auto b = player.Read();
    player.Swipe(b, {3, 4, 5}); // "dog" takes the o that "eof" needs
    Ok("step 15");
    b = player.Read();
    player.Swipe(b, {0, 1, 2});
    Ok("step 30");
    ASSERT_EQ(Get("LostLevelDialog/LostLevelDialog LostLevelDialogController.isVisible"), true);
    ExpectLaidOut("stuck", "LostLevelDialog");
    Ok("quit");
    game.Wait();

    Launch("GameWonScene", GetParam());
    Ok("step 60");
    ExpectLaidOut("every world beaten");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout,
                         ::testing::Values("1280x800", "800x1280", "1920x1080", "2560x1080", "800x500"),
                         [](const ::testing::TestParamInfo<const char*>& size) {
                             return std::string(size.param);
                         });

} // namespace
} // namespace wb::e2e
