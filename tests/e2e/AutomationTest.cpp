/*
 * Exercises the automation protocol itself on the small probe scene: a text command goes in, a
 * JSON reply comes out. Each test starts a new game, so frame counts begin at 0 and can be checked
 * exactly. Ok sends commands that must succeed and Ask those expected to fail, while some tests
 * use the process's raw input and output to check line ends, overlong input and exit. The sounds
 * and log replies hold only what came since the last such call, so it matters where they are read.
 */
#include "e2e/AutomationSession.h"

#include <gmock/gmock.h>

namespace wb::e2e {
namespace {

using ::testing::HasSubstr;

// A missing path fails the test without stopping it: the caller gets an empty object and goes on.
nlohmann::json FindObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path)
            return o;
    }
    ADD_FAILURE() << "no object " << path << " in the dump";
    return nlohmann::json::object();
}

// Gives the first component of that type; a second one of the same type on the object is not seen.
nlohmann::json FindComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"]) {
        if (c["type"] == type)
            return c;
    }
    ADD_FAILURE() << object.value("path", "?") << " has no " << type;
    return nlohmann::json::object();
}

TEST_F(AutomationSession, SceneAndStepReportTheSceneFramesAndClock) {
    EXPECT_EQ(Ok("scene")["scene"], "AutomationProbe");

    auto r = Ok("step 3");
    EXPECT_EQ(r["frame"], 3);
    EXPECT_NEAR(r["time"].get<double>(), 0.1, 1e-6); // fixed 1/30 s frames

    // A step of 0 runs no frame and only reports the count, which other tests use to read it; a
    // bare step means 1. So 3 + 0 + 1 + 30 = 34.
    EXPECT_EQ(Ok("step 0")["frame"], 3);
    EXPECT_EQ(Ok("step")["frame"], 4);
    EXPECT_EQ(Ok("step 30")["frame"], 34);
}

TEST_F(AutomationSession, DumpListsEveryObjectWithScreenRectanglesTextsAndFields) {
    const auto dump = Ok("dump");
    EXPECT_EQ(dump["scene"], "AutomationProbe");
    EXPECT_EQ(dump["screen"], nlohmann::json::array({WIDTH, HEIGHT}));
    ASSERT_TRUE(dump["objects"].is_array());
    for (const auto& o : dump["objects"]) {
        // The keys must be there even without a value: rect, text and drawOrder are then null, not
        // left out.
        for (const char* key : {"path", "name", "active", "rect", "text", "drawOrder", "components"}) {
            EXPECT_TRUE(o.contains(key)) << key << " missing in " << o.dump();
        }
    }

    // Rectangles are screenshot pixels, origin top left, whichever part of the engine placed them.
    EXPECT_EQ(FindObject(dump, "Canvas/RedPanel")["rect"], nlohmann::json::array({20, 20, 100, 60}));
    EXPECT_EQ(FindObject(dump, "Canvas/Check")["rect"], nlohmann::json::array({20, 340, 40, 40}));
    // Block is centred at world (-5, 2.5). At 40 pixels per unit from the screen centre (320,
    // 200), with y turned over, that is (320 - 200, 200 - 100) = (120, 100), and its 80-pixel
    // square starts 40 pixels up and left of there, at (80, 60).
    EXPECT_EQ(FindObject(dump, "Block")["rect"], nlohmann::json::array({80, 60, 80, 80})); // collider
    const auto label = FindObject(dump, "Label"); // world text, from its renderer
    ASSERT_TRUE(label["rect"].is_array());
    // Only the centre is checked, so the test does not depend on the size of the drawn text: 320 +
    // 4 x 40 = 480 and 200 + 2.5 x 40 = 300.
    const double labelCentreX = label["rect"][0].get<double>() + label["rect"][2].get<double>() / 2;
    const double labelCentreY = label["rect"][1].get<double>() + label["rect"][3].get<double>() / 2;
    EXPECT_NEAR(labelCentreX, 480, 1); // world (4, -2.5)
    EXPECT_NEAR(labelCentreY, 300, 1);
    EXPECT_TRUE(FindObject(dump, "EventSystem")["rect"].is_null());

    EXPECT_EQ(label["text"], "Burrow");
    EXPECT_EQ(FindObject(dump, "Canvas/PlayButton/Caption")["text"], "Play");
    EXPECT_TRUE(FindObject(dump, "Canvas/RedPanel")["text"].is_null());

    // Draw order: the camera's background first, world texts before the canvas, a button before
    // its caption; nothing for what draws nothing.
    const auto order = [&](const std::string& path) { return FindObject(dump, path)["drawOrder"]; };
    EXPECT_EQ(order("Main Camera"), 0);
    EXPECT_LT(order("Label").get<int>(), order("Canvas/RedPanel").get<int>());
    EXPECT_LT(order("Canvas/PlayButton").get<int>(), order("Canvas/PlayButton/Caption").get<int>());
    EXPECT_TRUE(order("Block").is_null());
    EXPECT_TRUE(order("Hidden/Inner").is_null());

    // Inactive objects are listed too, marked as such.
    EXPECT_EQ(FindObject(dump, "Hidden")["active"], false);
    const auto inner = FindObject(dump, "Hidden/Inner");
    // Inner is switched on itself but its parent is off; active takes in the parents, activeSelf
    // does not.
    EXPECT_EQ(inner["active"], false);
    EXPECT_EQ(inner["activeSelf"], true);

    const auto camera = FindComponent(FindObject(dump, "Main Camera"), "Camera");
    EXPECT_EQ(camera["enabled"], true);
    EXPECT_EQ(camera["fields"]["orthographicSize"], 5);
    const auto audio = FindComponent(FindObject(dump, "Block"), "AudioSource");
    EXPECT_EQ(audio["fields"]["clip"], "button_click");
    EXPECT_EQ(audio["fields"]["volume"], 0.5);
    const auto button = FindComponent(FindObject(dump, "Canvas/PlayButton"), "Button");
    EXPECT_EQ(button["fields"]["onClick"][0]["operation"], "Play");
}

TEST_F(AutomationSession, GetReadsComponentFieldsAndTheObjectsOwnState) {
    struct Case {
        const char* command;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"get Main Camera Camera.orthographicSize", 5}, // a name with a space
        {"get \"Main Camera\" Camera.backgroundColor",
         nlohmann::json::array({0.18039216, 0.49019608, 0.19607843, 1})},
        {"get Block AudioSource.volume", 0.5},
        {"get Canvas/Check Toggle.isOn", false},
        {"get Canvas/Check Selectable.interactable", true}, // a base class's field
        {"get Canvas/PlayButton/Caption Text.text", "Play"},
        {"get Hidden GameObject.active", false},
        {"get Hidden/Inner GameObject.activeSelf", true},
        {"get Block Transform.position", nlohmann::json::array({-5, 2.5, 0})},
    };
    for (const Case& c : cases) {
        const auto r = Ok(c.command);
        // Arrays are compared number by number within 1e-6, since values such as 0.18039216 are
        // rounded fractions. The two assertions keep the loop from indexing a reply of another
        // shape or size. Other values must be equal.
        if (c.value.is_array()) {
            ASSERT_TRUE(r["value"].is_array()) << c.command;
            ASSERT_EQ(r["value"].size(), c.value.size()) << c.command;
            for (size_t i = 0; i < c.value.size(); ++i) {
                EXPECT_NEAR(r["value"][i].get<double>(), c.value[i].get<double>(), 1e-6) << c.command;
            }
        } else {
            EXPECT_EQ(r["value"], c.value) << c.command;
        }
    }
}

TEST_F(AutomationSession, CallRunsNamedOperationsWithTheirArgument) {
    Ok("call Canvas/Check Toggle.SetIsOn true");
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], true);
    Ok("call Canvas/Check Toggle.SetIsOn false");
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], false);

    Ok("call Hidden GameObject.SetActive true");
    EXPECT_EQ(Ok("get Hidden/Inner GameObject.active")["value"], true);

    Ok("call Block AudioSource.Play");
    Ok("step 1");
    const auto sounds = Ok("sounds")["sounds"];
    ASSERT_EQ(sounds.size(), 1u) << sounds.dump();
    EXPECT_EQ(sounds[0]["clip"], "button_click");
    EXPECT_EQ(sounds[0]["volume"], 0.5);
    EXPECT_EQ(sounds[0]["pitch"], 1);
    EXPECT_EQ(Ok("sounds")["sounds"].size(), 0u); // only the sounds since the last call
}

TEST_F(AutomationSession, TapsLandWhereAScreenshotShowsThings) {
    // By position: the toggle sits at the bottom left of the screen (y counts down from the top).
    const auto tap = Ok("tap 40 360");
    EXPECT_EQ(tap["frame"], 2); // press, a frame, release, a frame
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], true);

    // By path: the middle of the object's rectangle.
    const auto byPath = Ok("tap @Canvas/PlayButton");
    EXPECT_EQ(byPath["at"], nlohmann::json::array({560, 355}));
    auto sounds = Ok("sounds")["sounds"];
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "button_click");
    EXPECT_EQ(Ok("get Canvas/RedPanel GameObject.active")["value"], false); // its second call

    // A world object is tapped on its collider.
    EXPECT_EQ(Ok("tap @Block")["at"], nlohmann::json::array({120, 100}));

    // Empty screen: nothing happens.
    Ok("tap 320 200");
    EXPECT_EQ(Ok("sounds")["sounds"].size(), 0u);
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], true);
}

TEST_F(AutomationSession, DownMoveUpMakeAClickOnlyWhenReleasedOverTheControl) {
    EXPECT_EQ(Ok("down 40 360")["frame"], 1);
    EXPECT_EQ(Ok("up 40 360")["frame"], 2);
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], true);

    // The toggle is on by now, so a click here would turn it off. The frames add up to 2 from the
    // first click and 1 each for down, move and up, 5 in all.
    Ok("down 40 360");
    Ok("move 200 200");
    EXPECT_EQ(Ok("up 200 200")["frame"], 5);
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], true); // dragged off: no click
}

TEST_F(AutomationSession, InputCommandsAdvanceTheFramesTheyTake) {
    struct Case {
        const char* command;
        int frames;
    };
    const Case cases[] = {
        {"key Escape", 2},    {"key a", 2},          {"keydown Space", 1},     {"keyup Space", 1},
        {"button 0", 2},      {"button BButton", 2}, {"axis Horizontal 1", 0}, {"axis Horizontal 0", 0},
        {"wheel 40 40 -2", 1}};
    int frame = 0;
    for (const Case& c : cases) {
        const auto r = Ok(c.command);
        // The frame in an axis reply is not checked here, but an axis command that ran a frame
        // would throw off the count at the wheel command after it. The cases add up to 11 frames,
        // which the final step 0 confirms.
        if (c.frames > 0) {
            frame += c.frames;
            EXPECT_EQ(r["frame"], frame) << c.command;
        }
    }
    EXPECT_EQ(Ok("step 0")["frame"], frame);
}

TEST_F(AutomationSession, BadCommandsGetAnErrorAndTheSessionGoesOn) {
    const char* bad[] = {
        "fly away",
        "",
        "step -1",
        "step many",
        "tap",
        "tap 10",
        "tap left top",
        "tap 9999 10",
        "tap @Nowhere",
        "tap @Hidden/Inner", // inactive
        "tap @EventSystem",  // nothing on the screen
        "down 10",
        "wheel 10 10",
        "wheel 10 10 lots",
        "wheel 10 10 1000",
        "key NoSuchKey",
        "keydown",
        "axis Horizontal 7",
        "axis Horizontal",
        "button 9",
        "get",
        "get Block",
        "get Nowhere Camera.orthographicSize",
        "get Block Camera.orthographicSize",
        "get Block AudioSource.loudness",
        "get Block GameObject.colour",
        "call Block AudioSource.Sing",
        "call Block AudioSource.Play now",
        "call Canvas/Check Toggle.SetIsOn maybe",
        "call Canvas/Check Toggle.SetIsOn",
        "call Nowhere AudioSource.Play",
        "call Hidden GameObject.SetActive sometimes",
        "call Hidden GameObject.Destroy",
        "screenshot",
        "scene please",
        "dump everything",
        "get \"Main Camera Camera.orthographicSize",
    };
    // Ask, not Ok, because a refusal is the expected reply. The list runs in one session, so each
    // answer also shows that the command before it did not end the game.
    for (const char* command : bad) {
        const auto r = Ask(command);
        ASSERT_TRUE(r.contains("error")) << command << " -> " << r.dump();
        EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty()) << command;
        EXPECT_FALSE(r.contains("ok")) << command;
    }
    // None of them moved the game on or changed it.
    EXPECT_EQ(Ok("step 0")["frame"], 0);
    // These values would show a bad command that was half carried out: the toggle for "SetIsOn
    // maybe", the sounds for "AudioSource.Play now".
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], false);
    EXPECT_EQ(Ok("sounds")["sounds"].size(), 0u);
    EXPECT_EQ(Ok("scene")["scene"], "AutomationProbe");
}

TEST_F(AutomationSession, ErrorsSayWhatWasWrong) {
    // The message has to name the part that was wrong, be it command, path, field, operation or
    // key, or give the reason, as for the inactive object.
    EXPECT_THAT(Ask("fly")["error"].get<std::string>(), HasSubstr("unknown command \"fly\""));
    EXPECT_THAT(Ask("get Nowhere Camera.depth")["error"].get<std::string>(), HasSubstr("Nowhere"));
    EXPECT_THAT(Ask("get Block AudioSource.loudness")["error"].get<std::string>(), HasSubstr("loudness"));
    EXPECT_THAT(Ask("call Block AudioSource.Sing")["error"].get<std::string>(), HasSubstr("Sing"));
    EXPECT_THAT(Ask("tap @Hidden/Inner")["error"].get<std::string>(), HasSubstr("not active"));
    EXPECT_THAT(Ask("key Jump")["error"].get<std::string>(), HasSubstr("Jump"));
}

TEST_F(AutomationSession, LoadSwitchesScenesAndAFailedLoadKeepsTheSceneInPlay) {
    // Declared so that TearDown, which fails a test on error lines it did not expect, accepts the
    // one from the failed load.
    wb::test::ExpectError("SceneManager: no scene \"NoSuchScene\"");
    // Moves the toggle off its starting value, so that finding it off after the reload shows the
    // scene was built anew.
    Ok("call Canvas/Check Toggle.SetIsOn true");
    const auto reload = Ok("load AutomationProbe");
    EXPECT_EQ(reload["scene"], "AutomationProbe");
    EXPECT_EQ(reload["frame"], 1);
    EXPECT_EQ(Ok("get Canvas/Check Toggle.isOn")["value"], false); // a fresh copy of the scene

    Ok("log"); // forget what came before
    const auto failed = Ask("load NoSuchScene");
    ASSERT_TRUE(failed.contains("error")) << failed.dump();
    EXPECT_THAT(failed["error"].get<std::string>(), HasSubstr("NoSuchScene"));
    EXPECT_EQ(Ok("scene")["scene"], "AutomationProbe");

    // The engine's own report of the failure is in the log, with its level.
    const auto lines = Ok("log")["lines"];
    bool reported = false;
    for (const auto& l : lines) {
        // Level and text have to match on the same line; an error about something else, or the
        // name in a plain message, does not count.
        reported = reported || (l["level"] == "error" &&
                                l["text"].get<std::string>().find("NoSuchScene") != std::string::npos);
    }
    EXPECT_TRUE(reported) << lines.dump();
    EXPECT_EQ(Ok("log")["lines"].size(), 0u); // only the lines since the last call
}

TEST_F(AutomationSession, QuitAnswersThenExitsZeroWithNothingMoreOnStandardOutput) {
    Ok("step 2");
    Ok("quit");
    // Ok has already read the reply to quit, so whatever is left on standard output would be
    // extra.
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.RemainingStdout(), "");
}

TEST_F(AutomationSession, EndOfInputEndsTheSessionWithStatusZero) {
    Ok("step 1");
    // No quit is sent: the closed input alone has to end the game, and still with status 0.
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.RemainingStdout(), "");
}

TEST_F(AutomationSession, ALastCommandWithoutLineEndStillRuns) {
    // Sent raw: "scene" with no line end, then the input ends.
    game.SendRaw("scene");
    game.CloseInput();
    auto line = game.ReadLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(nlohmann::json::parse(*line)["scene"], "AutomationProbe");
    EXPECT_EQ(game.Wait(), 0);
}

// A line no one typed: one of 3 MB, with command words all through it, gets one error reply that does not
// echo it, and runs none of them; the next command is answered as usual. The same goes for such a line
// when the input ends in it.
TEST_F(AutomationSession, AnOverLongLineGetsOneErrorAndTheNextCommandIsAnswered) {
    std::string junk = "step 1 ";
    // Each round adds 22 characters, until the line has at least 3 x 1024 x 1024 = 3,145,728. If
    // the game cut the line into pieces and ran them, a step or tap would move the frame count and
    // a quit would end the session.
    while (junk.size() < 3 * 1024 * 1024)
        junk += "tap 10 10 step 5 quit ";
    // Both lines are sent before any reply is read, so the replies have to come in the same order:
    // the refusal first, then the scene.
    ASSERT_TRUE(game.Send(junk));
    ASSERT_TRUE(game.Send("scene"));
    const auto refused = game.ReadLine();
    ASSERT_TRUE(refused.has_value());
    EXPECT_LT(refused->size(), 200u) << "the junk is not echoed";
    const auto error = nlohmann::json::parse(*refused);
    ASSERT_TRUE(error.contains("error")) << *refused;
    EXPECT_THAT(error["error"].get<std::string>(), HasSubstr("longer than"));
    const auto next = game.ReadLine();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(nlohmann::json::parse(*next)["scene"], "AutomationProbe");
    EXPECT_EQ(Ok("step 0")["frame"], 0) << "nothing in the long line ran";

    // SendRaw adds no line end, so here the end of the input is what ends the long line.
    ASSERT_TRUE(game.SendRaw(junk));
    game.CloseInput();
    const auto last = game.ReadLine();
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(nlohmann::json::parse(*last).contains("error")) << *last;
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.RemainingStdout(), "");
}

// A screenshot is only reported written once every byte of it is: a full disk and a missing folder are
// errors that name the file.
TEST_F(AutomationSession, AScreenshotThatCannotBeWrittenIsAnError) {
    wb::test::ExpectError("SdlRenderer: cannot write screenshot");
    std::vector<std::string> files = {(prefs.path() / "no such folder" / "shot.png").string()};
    // On Linux /dev/full is a device whose writes fail for lack of space; where it does not exist,
    // only the missing folder is tried.
    if (std::filesystem::exists("/dev/full"))
        files.push_back("/dev/full");
    for (const std::string& file : files) {
        const auto r = Ask("screenshot " + file);
        ASSERT_TRUE(r.contains("error")) << file << " -> " << r.dump();
        EXPECT_THAT(r["error"].get<std::string>(), HasSubstr(file));
    }
    // After the failures a good path still has to work in the same session, and the reply gives
    // back the path that was asked for.
    const std::string good = prefs / "shot.png";
    EXPECT_EQ(Ok("screenshot " + good)["file"], good);
    EXPECT_GT(std::filesystem::file_size(good), 0u);
}

} // namespace
} // namespace wb::e2e
