/*
 * Runs the game as a separate process and judges it by its exit status, its two output streams and
 * the files it leaves behind. A table of bad command lines drives one parameterized test, which
 * expects status 2, an empty standard output and a single error line. The remaining tests cover
 * the help text, short headless runs, the fallback from a scene that cannot load, and the choice
 * of preferences folder. Most go through GameProcess::Run, which takes arguments and gives back
 * the finished result. The preferences test instead calls Start, CloseInput and Wait in that
 * order, because it also has to pass environment variables.
 */
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wb::e2e {
namespace {

// Splits on newlines without keeping them. A newline at the very end adds no extra entry, so "a\n"
// gives one line, "a\n\n" gives two and an empty text gives none, which is what lets the callers
// count messages.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One row of the table: name becomes the suffix of the test's name, args is the command line
// without the program name, and mentions is searched for as plain text.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentions; // the message must name what is wrong
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, ExitsWithStatusTwoAndOneLineSayingWhatIsWrong) {
    const BadLine& c = GetParam();
    const auto r = GameProcess::Run(c.args);
    // The status is optional, so it has to be checked before it is dereferenced below.
    ASSERT_TRUE(r.status.has_value()) << "the game did not end";
    EXPECT_EQ(*r.status, 2);
    EXPECT_EQ(r.out, "");
    const auto lines = Lines(r.err);
    // Must be fatal, since the checks below index the first line. The whole error text is printed
    // on failure to show what the extra lines were.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // Calling rfind with position 0 tries a match at the start of the text and nowhere else, so
    // this is a "starts with" test; the other tests use the same idiom.
    EXPECT_EQ(lines[0].rfind("wordburrow: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("(see --help)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
}

// Where mentions carries its own quotes, the message has to quote the offending value, as in "12"
// for a size without a height. SeedTooLarge uses 4294967296, which is 2^32 and so one more than an
// unsigned 32-bit number can hold. The lambda at the end turns each name into the test's suffix,
// so names must be unique and made of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        BadLine{"UnknownOption", {"--headless", "--fly"}, "--fly"},
        BadLine{"SizeWithoutHeight", {"--size", "12"}, "\"12\""},
        BadLine{"SizeOfZero", {"--size", "0x600"}, "--size"},
        BadLine{"SizeNotANumber", {"--size=wide"}, "\"wide\""},
        BadLine{"NegativeFrames", {"--frames", "-1"}, "\"-1\""},
        BadLine{"FramesNotANumber", {"--frames", "3.5"}, "\"3.5\""},
        BadLine{"SeedNotANumber", {"--seed", "abc"}, "\"abc\""},
        BadLine{"SeedTooLarge", {"--seed", "4294967296"}, "--seed"},
        BadLine{"MissingValueAtTheEnd", {"--headless", "--scene"}, "--scene needs a value"},
        BadLine{"OptionTakenForValue", {"--screenshot", "--headless"}, "--screenshot needs a value"},
        BadLine{"FlagWithValue", {"--headless=yes"}, "--headless"},
        BadLine{"StrayArgument", {"Demo"}, "\"Demo\""},
        BadLine{"MissingAssetFolder", {"--assets", "/no/such/folder"}, "/no/such/folder"},
        BadLine{"UnknownGameService", {"--game-service", "cloud"}, "\"cloud\""},
        BadLine{"UnknownScene", {"--headless", "--scene", "NoSuchScene"}, "\"NoSuchScene\""},
        BadLine{"UnknownSceneOfAFamily", {"--headless", "--scene", "Nowhere7"}, "\"Nowhere7\""}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

TEST(CommandLine, HelpPrintsUsageAndExitsZero) {
    const auto r = GameProcess::Run({"--help"});
    ASSERT_TRUE(r.status.has_value());
    EXPECT_EQ(*r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Usage: wordburrow", 0), 0u) << r.out;
    // An option added to the usage text is not noticed here until it is added to this list as
    // well.
    for (const char* option :
         {"--headless", "--automation", "--frames", "--screenshot", "--size", "--seed", "--scene",
          "--prefs-dir", "--device-model", "--game-service", "--log", "--assets", "--help"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// The other options are valid ones, so this fixes the precedence of --help over a normal run and
// says nothing about --help next to a bad option.
TEST(CommandLine, HelpWinsOverAnOtherwiseGoodCommandLine) {
    const auto r = GameProcess::Run({"--headless", "--frames", "5", "--help"});
    ASSERT_TRUE(r.status.has_value());
    EXPECT_EQ(*r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: wordburrow", 0), 0u);
}

TEST(HeadlessRun, RunsItsFramesAndExitsZeroWithNothingOnStandardOutput) {
    TempDir prefs;
    const auto r = GameProcess::Run({"--headless", "--frames", "10", "--scene", "AutomationProbe", "--assets",
                                     WB_TEST_FIXTURES, "--prefs-dir", prefs.path().string()});
    ASSERT_TRUE(r.status.has_value());
    EXPECT_EQ(*r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

// The seed and the device model are unusual values given on the command line, so finding them in
// the file ties the log to this very run.
TEST(HeadlessRun, LogFileGetsTheLogLines) {
    TempDir dir;
    const std::string log = dir / "game.log";
    const auto r = GameProcess::Run({"--headless", "--frames", "1", "--scene", "AutomationProbe", "--assets",
                                     WB_TEST_FIXTURES, "--prefs-dir", dir.path().string(), "--seed", "4242",
                                     "--device-model", "Living Room TV", "--log", log});
    ASSERT_TRUE(r.status.has_value());
    EXPECT_EQ(*r.status, 0) << r.err;
    std::ifstream in(log);
    std::stringstream text;
    // If the file is missing or empty nothing is copied, the text stays empty and the searches
    // below fail with an ordinary message.
    text << in.rdbuf();
    EXPECT_NE(text.str().find("seed 4242"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Living Room TV"), std::string::npos) << text.str();
}

// A scene that is there but cannot be built starts the "Demo" scene with a warning, and only without
// that does the game give up, in one line, with status 1. Either way no crash.
TEST(HeadlessRun, AFirstSceneThatCannotLoadFallsBackToDemoOrExitsOneWithOneLine) {
    TempDir prefs, assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    // The JSON stops in the middle of an object, so the scene file exists but cannot be parsed.
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the game starts.
    std::ofstream(assets / "scenes/Broken.json") << "{ \"objects\": [ { \"name\": ";
    const auto r = GameProcess::Run({"--headless", "--frames", "1", "--scene", "Broken", "--assets",
                                     assets.path().string(), "--prefs-dir", prefs.path().string()});
    ASSERT_TRUE(r.status.has_value());
    // The warning is required on both paths, so it is checked before the status decides which one
    // was taken.
    EXPECT_NE(r.err.find("cannot start in scene \"Broken\""), std::string::npos) << r.err;
    if (*r.status == 0)
        return; // a Demo scene exists
    EXPECT_EQ(*r.status, 1);
    const auto lines = Lines(r.err);
    ASSERT_FALSE(lines.empty());
    // Looks at the last line because the warning checked above is also on standard error and comes
    // before the final message.
    EXPECT_EQ(lines.back().rfind("wordburrow: no scene to start in: \"Broken\"", 0), 0u) << lines.back();
}

// A damaged preferences file is set aside next to itself, so where it was set aside shows which
// folder the game used: --prefs-dir first, then WB_PREFS_DIR.
TEST(Preferences, FolderComesFromTheOptionThenTheEnvironment) {
    // Writes a preferences file that is not valid JSON; the temporary stream closes at once, so it
    // is complete before the launch.
    auto damage = [](const TempDir& dir) { std::ofstream(dir / "preferences.json") << "{ this is not json"; };
    // Looks for ".bad" anywhere in a file name directly inside the folder; subfolders are not
    // searched.
    auto setAside = [](const TempDir& dir) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().find(".bad") != std::string::npos)
                return true;
        }
        return false;
    };
    // Leaves out --prefs-dir on purpose: the first block relies on the environment alone, and the
    // second appends the option to a copy.
    const std::vector<std::string> base = {"--headless", "--frames",      "1", "--scene", "AutomationProbe",
                                           "--assets",   WB_TEST_FIXTURES};
    {
        TempDir fromEnv;
        damage(fromEnv);
        GameProcess game;
        ASSERT_TRUE(game.Start(base, {"WB_PREFS_DIR=" + fromEnv.path().string()})) << game.error();
        game.CloseInput();
        // The folder is inspected after the game has ended, so a file still about to be renamed
        // cannot be missed.
        ASSERT_EQ(game.Wait(), 0) << game.Stderr();
        EXPECT_TRUE(setAside(fromEnv)) << game.Stderr();
    }
    {
        // Both folders hold a damaged file, so whichever one the game reads gives itself away. The
        // environment folder staying untouched is what proves that the option wins.
        TempDir fromEnv, fromOption;
        damage(fromEnv);
        damage(fromOption);
        auto args = base;
        args.insert(args.end(), {"--prefs-dir", fromOption.path().string()});
        GameProcess game;
        ASSERT_TRUE(game.Start(args, {"WB_PREFS_DIR=" + fromEnv.path().string()})) << game.error();
        game.CloseInput();
        ASSERT_EQ(game.Wait(), 0) << game.Stderr();
        EXPECT_TRUE(setAside(fromOption)) << game.Stderr();
        EXPECT_FALSE(setAside(fromEnv));
    }
}

} // namespace
} // namespace wb::e2e
