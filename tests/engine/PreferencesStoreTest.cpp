/*
 * Checks a store of ints, floats and texts kept in a JSON file, mostly by saving with one store
 * and reading the file with a fresh one. Where another process matters, the tests start the
 * separate prefs_tool program, pass it the file path with commands, and judge its exit status, its
 * output or the file it leaves. The fixture gives each test an empty folder and a cleared log
 * capture; because loads and failed saves report through the log, many checks clear the capture
 * just before the step they judge. Time is passed in through Tick, so delays and retries are
 * tested without waiting.
 */
#include "engine/PreferencesStore.h"
#include "engine/Log.h"
#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the tool runs
// with the same environment as the test.
extern char** environ;

namespace wb {
namespace {

namespace fs = std::filesystem;

// WB_BINARY_DIR has to be a string literal, since it is joined to the rest of the path at compile
// time.
const std::string TOOL = WB_BINARY_DIR "/tests/prefs_tool";

// Floats are compared through their bits where == would mislead: a NaN is unequal to itself, and
// -0 equals 0 although the two are stored differently.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Reads in binary so the bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the content has been handed to the system before the caller
// opens the file again.
void WriteFile(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

// Looks for the text anywhere inside a line, among the lines captured since the last ClearCapture.
bool LoggedAt(LogLevel level, const std::string& text) {
    const auto& lines = Debug::Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

std::size_t CountAt(LogLevel level) {
    const auto& lines = Debug::Captured();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

// Whoever receives a Child owns both members: the process has to be waited for and the descriptor
// closed. A pid of -1 means that nothing was started.
struct Child {
    pid_t pid = -1;
    int out = -1; // read end of the child's stdout
};

// Starts prefs_tool with the arguments as given (no shell), its stdout on a pipe.
Child StartTool(const std::vector<std::string>& args) {
    // posix_spawn wants pointers to non-const char but leaves the strings alone, hence the casts.
    // The pointers are borrowed from TOOL and args, which both outlive the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TOOL.c_str()));
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // The argument list has no length, so a null pointer has to end it.
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: the write end first becomes stdout, then both
    // original descriptors are closed, leaving the child with stdout alone.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    Child child;
    // posix_spawn returns an error number instead of setting errno, and pid is unspecified after a
    // failure, so it is set back to -1 for the callers' check.
    if (posix_spawn(&child.pid, TOOL.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    // The write end is closed here as well. While this process held it open, a read from the pipe
    // would never reach the end, even after the child has exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.out = fds[0];
    return child;
}

// Reads the child's stdout up to the end, or up to and including the first stop character.
std::string ReadOutput(int fd, std::optional<char> stop = std::nullopt) {
    std::string text;
    char buf[4096];
    for (;;) {
        // With a stop character the read goes byte by byte, so that nothing after the stop is
        // taken from the pipe. Without one, whole blocks are read.
        const ssize_t n = ::read(fd, buf, stop ? 1 : sizeof buf);
        // Zero is the end of the output and a negative value an error; either way the text
        // gathered so far is returned, possibly without the stop character.
        if (n <= 0) {
            return text;
        }
        text.append(buf, static_cast<std::size_t>(n));
        if (stop && text.back() == *stop) {
            return text;
        }
    }
}

// An exitCode of -1 means that the tool did not start or did not exit by itself, for example
// because a signal ended it.
struct ToolResult {
    int exitCode = -1;
    std::string output;
};

// Runs the tool to its end. The output is read before waiting, because a child that has filled the
// pipe blocks until someone reads, and waiting first would then hang both processes.
ToolResult RunTool(const std::vector<std::string>& args) {
    const Child child = StartTool(args);
    // After a failed spawn the read end is still open and has to be closed. After a failed pipe
    // call it is -1, and close merely returns an error.
    if (child.pid < 0) {
        ::close(child.out);
        return {};
    }
    ToolResult result;
    result.output = ReadOutput(child.out);
    ::close(child.out);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    // WEXITSTATUS has a meaning only when the child exited normally, so WIFEXITED is asked first.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

::testing::AssertionResult ToolBuilt() {
    // Asked at the start of tests that need the tool, so that a missing program is reported by
    // name instead of as a puzzling exit code.
    if (fs::exists(TOOL)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << TOOL << " is missing: build the prefs_tool target";
}

// Gives each test its own empty folder and a path in it, file, at which nothing exists yet. Tests
// create the file themselves or let a store do it.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates test programs running at the same time, and the test name
        // separates the tests within one of them.
        folder = fs::temp_directory_path() / ("wb-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that was cut short may have left a folder under the same name, since process ids
        // are reused.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "prefs.json";
    }
    void TearDown() override {
        // With an error code remove_all does not throw for file system errors, so the echo is
        // switched on again even if the folder cannot be removed.
        std::error_code ec;
        fs::remove_all(folder, ec);
        Debug::SetEcho(true);
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PreferencesStoreTest, EachTypeReadsBackOnlyAsItself) {
    struct Case {
        const char* name;
        std::function<void(PreferencesStore&)> set;
        // Each optional holds what the getter of that type should return. An empty one means that
        // the getter must give back the caller's fallback.
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asText;
    };
    const std::vector<Case> cases = {
        {"int", [](PreferencesStore& s) { s.SetInt("k", 42); }, 42, {}, {}},
        {"int zero", [](PreferencesStore& s) { s.SetInt("k", 0); }, 0, {}, {}},
        {"int minimum", [](PreferencesStore& s) { s.SetInt("k", INT_MIN); }, INT_MIN, {}, {}},
        {"float", [](PreferencesStore& s) { s.SetFloat("k", 0.5f); }, {}, 0.5f, {}},
        {"whole float is no int", [](PreferencesStore& s) { s.SetFloat("k", 1.0f); }, {}, 1.0f, {}},
        {"text", [](PreferencesStore& s) { s.SetString("k", "hello"); }, {}, {}, "hello"},
        {"digits are no int", [](PreferencesStore& s) { s.SetString("k", "1"); }, {}, {}, "1"},
        {"empty text is a value", [](PreferencesStore& s) { s.SetString("k", ""); }, {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesStore store;
        c.set(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.size(), 1u);
        // The fallbacks differ from all stored values, so a type mismatch shows. For the float
        // 1.0, GetInt must return -7 and not 1; for the stored int 0 it must return 0 and not -7.
        EXPECT_EQ(store.GetInt("k", -7), c.asInt.value_or(-7));
        EXPECT_EQ(Bits(store.GetFloat("k", -7.5f)), Bits(c.asFloat.value_or(-7.5f)));
        EXPECT_EQ(store.GetString("k", "dflt"), c.asText.value_or("dflt"));
        // Keys are case-sensitive, so "K" is not "k". Without a fallback argument, a missing key
        // reads as 0, 0.0 or empty text.
        EXPECT_FALSE(store.HasKey("K"));
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(Bits(store.GetFloat("missing")), Bits(0.0f));
        EXPECT_EQ(store.GetString("missing"), "");
    }
}

TEST_F(PreferencesStoreTest, ChangesReplaceDeleteAndTrackWhatIsUnsaved) {
    PreferencesStore store(folder / "a" / "b" / "prefs.json");
    EXPECT_FALSE(store.IsDirty());

    // A key holds one value of one type. Setting a text over an int leaves a single entry, and
    // GetInt then falls back to -1.
    store.SetInt("k", 1);
    store.SetString("k", "one");
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(store.TypeOf("k"), PreferencesStore::ValueType::Text);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    store.SetInt("other", 3);
    EXPECT_TRUE(store.IsDirty());

    ASSERT_TRUE(store.Save()) << "creates the missing folders";
    EXPECT_FALSE(store.IsDirty());
    const fs::path saved = store.file();
    ASSERT_TRUE(fs::exists(saved));

    // Nothing changed, so nothing is written: the removed file stays removed.
    fs::remove(saved);
    // Both values equal what is already stored, 2.5 and 3, and the deleted key does not exist, so
    // none of the three calls may mark the store as changed.
    store.SetFloat("k", 2.5f);
    store.SetInt("other", 3);
    store.DeleteKey("never there");
    EXPECT_FALSE(store.IsDirty());
    // Save reports success when there is nothing to write. The missing file afterwards shows that
    // it really wrote nothing.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(saved));

    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.HasKey("other"));
    EXPECT_TRUE(store.IsDirty());
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
    // The byte 0xFF cannot occur in UTF-8. It is replaced by the three bytes of U+FFFD when the
    // value is set, so GetString already shows the replacement before the save and the reloaded
    // store agrees.
    store.SetString("t", std::string("a\xff", 2) + "z");
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "not valid UTF-8"));
    EXPECT_EQ(store.GetString("t"), "a\xEF\xBF\xBDz");
    ASSERT_TRUE(store.Save());

    PreferencesStore reloaded(saved);
    EXPECT_EQ(reloaded.Keys(), std::vector<std::string>{"t"});
    EXPECT_EQ(reloaded.GetString("t"), "a\xEF\xBF\xBDz");

    // A store made without a path has nowhere to write. Its Save still counts as a success and its
    // values stay readable.
    PreferencesStore memoryOnly;
    memoryOnly.SetInt("k", 1);
    EXPECT_TRUE(memoryOnly.Save());
    EXPECT_EQ(memoryOnly.GetInt("k"), 1);
}

// One table drives both directions between this process and prefs_tool. The tool parses its arguments
// the way the test does (strtol, strtof, bytes as given), and dumps a line whose text is written out
// here by hand.
struct Entry {
    enum Kind { Int, Float, Text } kind;
    std::string key;
    // Used in both directions: the tool gets it as an argument, and the tests parse it with stoi
    // or strtof to get the value to store or to expect.
    std::string arg;
    std::string dumpLine;
};

// The float rows sit at the edges of the format: smallest and largest magnitude, minus zero,
// infinity, and a NaN whose payload 0x123 has to survive as 0x7fc00123. The text rows cover
// quotes, backslashes, control bytes and UTF-8 in keys as well as values. The list is built once,
// so the returned reference stays valid.
const std::vector<Entry>& RoundTripEntries() {
    static const std::vector<Entry> entries = {
        {Entry::Int, "coins", "40", "int \"coins\" 40"},
        {Entry::Int, "level12bestScore", "-2147483648", "int \"level12bestScore\" -2147483648"},
        {Entry::Int, "isVibrationEnabled", "1", "int \"isVibrationEnabled\" 1"},
        {Entry::Float, "musicVolume", "0.1", "float \"musicVolume\" 0x3dcccccd"},
        {Entry::Float, "third", "0.333333343", "float \"third\" 0x3eaaaaab"},
        {Entry::Float, "negativeZero", "-0", "float \"negativeZero\" 0x80000000"},
        {Entry::Float, "tiniest", "1e-45", "float \"tiniest\" 0x00000001"},
        {Entry::Float, "largest", "3.40282347e38", "float \"largest\" 0x7f7fffff"},
        {Entry::Float, "whole", "16777216", "float \"whole\" 0x4b800000"},
        {Entry::Float, "negativeInfinity", "-inf", "float \"negativeInfinity\" 0xff800000"},
        {Entry::Float, "nan", "nan", "float \"nan\" 0x7fc00000"},
        {Entry::Float, "oddNan", "nan(0x123)", "float \"oddNan\" 0x7fc00123"},
        {Entry::Text, "savedData", R"({"Animals":[0,1,2]})", R"(text "savedData" "{\"Animals\":[0,1,2]}")"},
        {Entry::Text, "path\\with\\backslashes", "C:\\x\\", R"(text "path\\with\\backslashes" "C:\\x\\")"},
        {Entry::Text, "two\nlines", "first\nsecond\ttab", R"(text "two\nlines" "first\nsecond\x09tab")"},
        {Entry::Text, "hasSeenTutorial_Österreich ☃", "naïve 日本 🦫",
         "text \"hasSeenTutorial_Österreich ☃\" \"naïve 日本 🦫\""},
        {Entry::Text, "soundIsOn", "true", "text \"soundIsOn\" \"true\""},
        {Entry::Text, "blank", "", "text \"blank\" \"\""},
        {Entry::Text, "control", "\x01\x1f\x7f", R"(text "control" "\x01\x1f\x7f")"},
    };
    return entries;
}

TEST_F(PreferencesStoreTest, ValuesSavedByAnotherProcessReadBackExactly) {
    ASSERT_TRUE(ToolBuilt());
    std::vector<std::string> args = {file.string()};
    for (const auto& e : RoundTripEntries()) {
        // Each entry adds a command, a key and a value after the file path. The closing save
        // command is what makes the tool write them to the file.
        args.push_back(e.kind == Entry::Int ? "set-int" : e.kind == Entry::Float ? "set-float" : "set-text");
        args.push_back(e.key);
        args.push_back(e.arg);
    }
    args.push_back("save");
    const ToolResult result = RunTool(args);
    ASSERT_EQ(result.exitCode, 0);

    PreferencesStore store(file);
    // A sound file must load without a word in the log. Taken together with the size check, this
    // shows that no entry was dropped, changed or added.
    EXPECT_EQ(CountAt(LogLevel::Warning) + CountAt(LogLevel::Error), 0u);
    EXPECT_EQ(store.size(), RoundTripEntries().size());
    for (const auto& e : RoundTripEntries()) {
        SCOPED_TRACE(e.key);
        switch (e.kind) {
        case Entry::Int:
            // The fallbacks 7, 7.0 and "absent" match no entry, so a key that was lost or saved
            // under another type fails here.
            EXPECT_EQ(store.GetInt(e.key, 7), std::stoi(e.arg));
            break;
        case Entry::Float:
            EXPECT_EQ(Bits(store.GetFloat(e.key, 7.0f)), Bits(std::strtof(e.arg.c_str(), nullptr)));
            break;
        case Entry::Text:
            EXPECT_EQ(store.GetString(e.key, "absent"), e.arg);
            break;
        }
    }
}

TEST_F(PreferencesStoreTest, ValuesSavedHereAreReadByAnotherProcess) {
    ASSERT_TRUE(ToolBuilt());
    // A map, because the dump is expected in key order across the types, not in table order: the
    // text "blank" comes before the int "coins".
    std::map<std::string, std::string> expected;
    {
        PreferencesStore store(file);
        for (const auto& e : RoundTripEntries()) {
            switch (e.kind) {
            case Entry::Int:
                store.SetInt(e.key, std::stoi(e.arg));
                break;
            case Entry::Float:
                store.SetFloat(e.key, std::strtof(e.arg.c_str(), nullptr));
                break;
            case Entry::Text:
                store.SetString(e.key, e.arg);
                break;
            }
            expected[e.key] = e.dumpLine;
        }
        // The store goes out of scope right after the save, so the tool has nothing but the file
        // to read from.
        ASSERT_TRUE(store.Save());
    }
    std::string lines;
    for (const auto& [key, line] : expected) {
        lines += line + "\n";
    }
    const ToolResult result = RunTool({file.string(), "dump"});
    ASSERT_EQ(result.exitCode, 0);
    // The whole output is compared, so an extra, missing or misplaced line fails as well as a
    // wrong value.
    EXPECT_EQ(result.output, lines);
}

TEST_F(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string wellFormed;
    {
        PreferencesStore store(folder / "good.json");
        // Twenty rounds with one int and one text each make the 40 keys that the undamaged case
        // expects.
        for (int i = 0; i < 20; ++i) {
            store.SetInt("level" + std::to_string(i) + "stars", i % 4);
            store.SetString("text" + std::to_string(i), "value");
        }
        ASSERT_TRUE(store.Save());
        wellFormed = ReadFile(folder / "good.json");
    }
    struct Case {
        const char* name;
        std::string content;
        bool damaged;
        std::size_t keys;
    };
    // In a version 1 file one bad entry condemns the whole file, so these cases expect no keys at
    // all. The int limits are tested one step outside the range, at 2147483648 and -2147483649.
    // The garbage text is given its length of 11 because it begins with a zero byte, which would
    // otherwise end it.
    const std::vector<Case> cases = {
        {"garbage", std::string("\x00\xff not json", 11), true, 0},
        {"empty file", "", true, 0},
        {"cut off half way", wellFormed.substr(0, wellFormed.size() / 2), true, 0},
        {"one byte short", wellFormed.substr(0, wellFormed.size() - 2), true, 0},
        {"array", "[1,2,3]", true, 0},
        {"no version", R"({"ints":{"a":1}})", true, 0},
        {"version zero", R"({"version":0,"ints":{}})", true, 0},
        {"version as text", R"({"version":"1","ints":{}})", true, 0},
        {"int as text", R"({"version":1,"ints":{"a":"1"}})", true, 0},
        {"int too large", R"({"version":1,"ints":{"a":2147483648}})", true, 0},
        {"int too small", R"({"version":1,"ints":{"a":-2147483649}})", true, 0},
        {"fractional int", R"({"version":1,"ints":{"a":1.5}})", true, 0},
        {"float as bool", R"({"version":1,"floats":{"f":true}})", true, 0},
        {"float as unknown text", R"({"version":1,"floats":{"f":"fast"}})", true, 0},
        {"text as number", R"({"version":1,"texts":{"t":3}})", true, 0},
        {"section not an object", R"({"version":1,"texts":["a"]})", true, 0},
        {"key with two types", R"({"version":1,"ints":{"k":1},"texts":{"k":"x"}})", true, 0},
        {"broken UTF-8", "{\"version\":1,\"texts\":{\"t\":\"\xc3\x28\"}}", true, 0},
        {"saved file", wellFormed, false, 40},
    };
    // The names for files set aside are tried in turn: ".bad", then ".2.bad", then ".3.bad". An
    // occupied name is skipped, never overwritten.
    const fs::path bad = fs::path(file.string() + ".bad");
    const fs::path secondBad = fs::path(file.string() + ".2.bad");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with ".bad" taken and ".2.bad" free, so the damaged file must land on
        // the second name.
        fs::remove(secondBad);
        WriteFile(file, c.content);
        WriteFile(bad, "an older damaged file");
        Debug::ClearCapture();

        PreferencesStore store(file);
        EXPECT_EQ(store.size(), c.keys);
        if (c.damaged) {
            EXPECT_TRUE(LoggedAt(LogLevel::Warning, file.string()));
            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(ReadFile(bad), "an older damaged file") << "an earlier damaged file is kept";
            EXPECT_EQ(ReadFile(secondBad), c.content);
            // After the damaged file has been moved away, the path is free again and the store
            // must be able to save there as usual.
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(PreferencesStore(file).GetInt("fresh"), 1);
        } else {
            EXPECT_EQ(CountAt(LogLevel::Warning) + CountAt(LogLevel::Error), 0u);
            // Loading alone must leave a sound file byte for byte as it was.
            EXPECT_EQ(ReadFile(file), c.content);
        }
        fs::remove(file);
    }

    // Every damaged file keeps a name of its own.
    WriteFile(secondBad, "the second damaged file");
    WriteFile(file, "damaged again");
    // The loop has left ".bad" in place and ".2.bad" has just been written, so the third name is
    // the first free one.
    PreferencesStore third(file);
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".3.bad")), "damaged again");
    EXPECT_EQ(ReadFile(secondBad), "the second damaged file");
    EXPECT_EQ(ReadFile(bad), "an older damaged file");

    Debug::ClearCapture();
    // A file that does not exist is the normal first start, not damage: the store is empty,
    // nothing is logged and nothing is set aside.
    PreferencesStore missing(folder / "never-written.json");
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_TRUE(Debug::Captured().empty());
    EXPECT_FALSE(fs::exists(folder / "never-written.json.bad"));

    // Written by hand: whole numbers as floats and members this version does not know are accepted.
    WriteFile(file, R"({"version":1,"floats":{"f":1},"ints":{"i":-5},"note":"x"})");
    PreferencesStore handEdited(file);
    EXPECT_EQ(handEdited.size(), 2u);
    EXPECT_EQ(Bits(handEdited.GetFloat("f")), Bits(1.0f));
    EXPECT_EQ(handEdited.GetInt("i"), -5);
    EXPECT_TRUE(Debug::Captured().empty());
}

// Content p of prefs_tool's churn mode (see the tool's header comment).
void ExpectChurnContent(const PreferencesStore& store) {
    // The int "i0" tells which of the two contents this is. The fallback of -1 makes a missing key
    // fail the next check.
    const int phase = store.GetInt("i0", -1);
    ASSERT_TRUE(phase == 0 || phase == 1) << "i0 = " << phase;
    // Phase 0 has 800 keys of each type, 2400 in all, and phase 1 has 1200 of each, 3600 in all.
    // The counts and the values both differ, so a mixture of the two contents cannot pass.
    const int count = 800 + 400 * phase;
    ASSERT_EQ(store.size(), static_cast<std::size_t>(3 * count)) << "phase " << phase;
    const std::string text(100, static_cast<char>('A' + phase));
    // Gives 0.25 or 0.75, which a float holds exactly, so plain equality is enough below.
    const float number = 0.25f + 0.5f * static_cast<float>(phase);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_EQ(store.GetInt("i" + n, -1), phase) << n;
        ASSERT_EQ(store.GetFloat("f" + n, -1), number) << n;
        ASSERT_EQ(store.GetString("t" + n), text) << n;
    }
}

// While prefs_tool saves two large contents in turn, the file is read at random moments and the tool
// is then killed at a random moment: every read and whatever is left must be exactly one of the two.
TEST_F(PreferencesStoreTest, SaveKilledPartWayLeavesTheOldOrTheNewContents) {
    ASSERT_TRUE(ToolBuilt());
    std::random_device seeder;
    // The seed is part of the trace, so a failure message shows which random delays were drawn.
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMs(0, 60);
    std::uniform_int_distribution<int> pauseUs(0, 2000);
    const fs::path snapshot = folder / "snapshot.json";

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Child child = StartTool({file.string(), "churn"});
        ASSERT_GT(child.pid, 0);
        // Waits for the tool's first line. If the tool ends early, the pipe closes and the text
        // comes back without the newline, so this does not hang.
        const std::string ready = ReadOutput(child.out, '\n');
        int reads = 0;
        if (ready == "saving\n") {
            const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMs(random));
            // A failed ASSERT inside ExpectChurnContent leaves just that function, so the loop has
            // to ask for failures itself.
            while (std::chrono::steady_clock::now() < killAt && !::testing::Test::HasFailure()) {
                // The store is opened on a copy, because loading a damaged file moves it aside,
                // which would disturb the tool's own file. ReadFile opens the path once, so it
                // sees what was there at a single moment.
                WriteFile(snapshot, ReadFile(file));
                Debug::ClearCapture();
                const PreferencesStore seen(snapshot);
                EXPECT_TRUE(Debug::Captured().empty()) << "read " << reads;
                ExpectChurnContent(seen);
                ++reads;
                std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
            }
        }
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.out);
        // Checked only after the tool has been killed and waited for. A failed ASSERT leaves the
        // test at once and would otherwise leave the tool running.
        ASSERT_EQ(ready, "saving\n");
        ASSERT_FALSE(::testing::Test::HasFailure()) << "reads done: " << reads;
        // Death by SIGKILL shows that the tool was still running when it was stopped. Had it
        // exited earlier, the kill would have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        Debug::ClearCapture();
        // Now the tool's own file is opened, exactly as the kill left it. A load that logs nothing
        // and creates no ".bad" file means that it was complete.
        const PreferencesStore store(file);
        EXPECT_TRUE(Debug::Captured().empty());
        ASSERT_FALSE(fs::exists(file.string() + ".bad"));
        ExpectChurnContent(store);
    }
}

TEST_F(PreferencesStoreTest, TickSavesOneSecondAfterTheFirstChange) {
    PreferencesStore store(file);
    // SetInt is given no time, so a change counts from the latest Tick. This one sets the clock to
    // 100.0, which makes the first change due at 101.0.
    store.Tick(100.0);
    store.SetInt("a", 1);
    store.Tick(100.5);
    store.SetInt("b", 1); // a later change does not push the save back
    store.Tick(100.999);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(store.IsDirty());
    store.Tick(101.0);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferencesStore(file).GetInt("b"), 1);

    store.Tick(101.2);
    // Changed while the clock stands at 101.2, so the save is due at 102.2. At 102.19 the file
    // must still hold the old value.
    store.SetInt("a", 2);
    store.Tick(102.19);
    EXPECT_EQ(PreferencesStore(file).GetInt("a"), 1);
    store.Tick(102.2);
    EXPECT_EQ(PreferencesStore(file).GetInt("a"), 2);

    // Changed before the clock was ever seen: the second counts from the first frame after the change.
    const fs::path other = folder / "other.json";
    PreferencesStore fresh(other);
    fresh.SetFloat("v", 0.5f);
    fresh.Tick(5.0);
    fresh.Tick(5.99);
    EXPECT_FALSE(fs::exists(other));
    fresh.Tick(6.0);
    EXPECT_TRUE(fs::exists(other));

    const fs::path untouched = folder / "untouched.json";
    // A store without changes never creates its file, however much time passes.
    PreferencesStore clean(untouched);
    clean.Tick(0.0);
    clean.Tick(10.0);
    EXPECT_FALSE(fs::exists(untouched));
}

TEST_F(PreferencesStoreTest, FailedSaveReportsKeepsValuesAndTheOldFile) {
    wb::test::ExpectError("Could not save preferences to");
    // The folder cannot be created: its would-be parent is a regular file.
    WriteFile(folder / "blocker", "x");
    // The path leads through a regular file, so creating the folder fails with the system's "Not a
    // directory", which the log must pass on.
    const fs::path blocked = folder / "blocker" / "prefs.json";
    PreferencesStore store(blocked);
    store.SetInt("coins", 7);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(LoggedAt(LogLevel::Error, blocked.string()));
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "Not a directory"));
    EXPECT_EQ(store.GetInt("coins"), 7);
    // The change stays pending after the failure. That is what lets Tick try again later.
    EXPECT_TRUE(store.IsDirty());

    // Tick retries ever more slowly, and says nothing new while the reason stays the same: after the
    // failure at 1 s the next try is at 3 s, then 7 s.
    Debug::ClearCapture();
    store.Tick(0.0);
    for (double t = 0.5; t <= 7.0; t += 0.5) {
        store.Tick(t);
    }
    EXPECT_EQ(CountAt(LogLevel::Error), 0u) << "the reason was logged by the first Save already";
    fs::remove(folder / "blocker");
    // The waits double from 1 s to 2, 4 and 8, which puts the tries at 1, 3, 7 and 15 s. The
    // obstacle is already gone here, yet at 14.9 s nothing may be written.
    store.Tick(14.9);
    EXPECT_FALSE(fs::exists(blocked)) << "the try after 7 s waits 8 s";
    store.Tick(15.0);
    EXPECT_TRUE(fs::exists(blocked));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(LoggedAt(LogLevel::Info, "saved to '" + blocked.string() + "' again"));

    // Once saved, the next change is saved a second after it again.
    store.SetInt("coins", 8);
    // The change was made with the clock at 15.0, so it is due at 16.0 and must be in the file
    // after the tick at 16.5. Had the last wait of 8 s stayed in force, it would not be.
    store.Tick(15.5);
    store.Tick(16.5);
    EXPECT_EQ(PreferencesStore(blocked).GetInt("coins"), 8);

    // The file exists but the new contents cannot be written beside it.
    PreferencesStore existing(file);
    existing.SetInt("coins", 1);
    ASSERT_TRUE(existing.Save());
    const std::string before = ReadFile(file);
    const fs::path temp = file.string() + ".tmp";
    // A folder under the temporary file's name keeps the store from writing its new contents
    // there. The real file must then remain untouched.
    fs::create_directory(temp);
    existing.SetInt("coins", 2);
    Debug::ClearCapture();
    EXPECT_FALSE(existing.Save());
    EXPECT_TRUE(LoggedAt(LogLevel::Error, file.string()));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(existing.GetInt("coins"), 2);

    // The same reason is not logged again; another one is.
    Debug::ClearCapture();
    EXPECT_FALSE(existing.Save());
    EXPECT_EQ(CountAt(LogLevel::Error), 0u);
    // With the temporary name free again, writing succeeds and the failure moves on to the next
    // step, which gives a new reason to log.
    fs::remove(temp);
    const fs::path kept = folder / "kept.json";
    fs::rename(file, kept);
    // A folder that is not empty now stands where the file belongs, and a file cannot be renamed
    // over it.
    fs::create_directories(file / "in the way");
    existing.SetInt("coins", 3);
    EXPECT_FALSE(existing.Save());
    EXPECT_EQ(CountAt(LogLevel::Error), 1u);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "replacing the file"));

    // Once the old file is back in its place, the value 3 set during the failures must still be
    // pending and reach the file.
    fs::remove_all(file);
    fs::rename(kept, file);
    EXPECT_TRUE(existing.Save());
    EXPECT_EQ(PreferencesStore(file).GetInt("coins"), 3);
}

// Runs the check as a user who may not read the file. Root reads everything, so a root run forks and
// drops to "nobody" for the check; the check's result comes back as the exit status.
int AsUnprivileged(const std::function<int()>& check) {
    // An ordinary user is already denied by the file's permissions, so the check can run directly
    // in this process.
    if (::geteuid() != 0) {
        return check();
    }
    // The child works on a copy of the memory, so its captured log lines never reach the parent.
    // The check has to judge them itself and return a small number.
    const pid_t pid = ::fork();
    // In the child the groups go first and the user last, because giving up root also gives up the
    // right to change groups. A failed drop exits with 100. _exit is used so that the child does
    // not run the test program's own exit handlers.
    if (pid == 0) {
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(100);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 101 stands for a child that did not exit normally, which keeps it apart from the check's own
    // results 0 to 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A file that is there but cannot be read is the player's progress all the same: it is never replaced,
// set aside or waited on, and the log says so once.
TEST_F(PreferencesStoreTest, AnExistingFileThatCannotBeReadIsNeverReplaced) {
    const std::string progress = R"({"version":1,"ints":{"coins":900}})";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Opening a named pipe for reading normally blocks until a writer appears, so that case would
    // hang if the store opened the path without looking at its type first.
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directories(file / "inside"); }, "it is a folder"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
        {"no permission",
         [&] {
             WriteFile(file, progress);
             fs::permissions(file, fs::perms::none);
         },
         "Permission denied"},
    };
    // The folder itself is open to anyone, so only the store's own care keeps the file.
    fs::permissions(folder, fs::perms::all);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Asks for the type without opening the path, which matters for the pipe, and compares it
        // again after the check.
        const auto typeBefore = fs::symlink_status(file).type();
        const int result = AsUnprivileged([&] {
            Debug::ClearCapture();
            PreferencesStore store(file);
            store.SetInt("coins", 0);
            const bool saved = store.Save();
            // Five minutes at 30 ticks a second, long enough for many retries, so a late save or a
            // repeated log line would show up.
            for (double t = 0; t < 300; t += 1.0 / 30) {
                store.Tick(t);
            }
            // The store must still work in memory: the coin value set above is its single entry,
            // and readFailure keeps the reason for as long as the store lives.
            if (saved || store.size() != 1 || store.readFailure().find(c.reason) == std::string::npos) {
                return 1;
            }
            if (CountAt(LogLevel::Error) != 1 || !LoggedAt(LogLevel::Error, file.string()) ||
                !LoggedAt(LogLevel::Error, "saving nothing")) {
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(result, 0) << "1: saved or kept no reason, 2: not logged exactly once";
        EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
        if (typeBefore == fs::file_type::regular) {
            // The owner needs the read permission back before the content can be compared.
            fs::permissions(file, fs::perms::owner_read);
            EXPECT_EQ(ReadFile(file), progress);
        }
        EXPECT_FALSE(fs::exists(file.string() + ".bad"));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        fs::remove_all(file);
    }
    // Takes back the access that was opened to everyone for the check.
    fs::permissions(folder, fs::perms::owner_all);
}

// Going back a version keeps what the newer one wrote: its keys are read where they mean the same,
// and the rest goes back into the file as it was, under the newer version.
TEST_F(PreferencesStoreTest, AFileOfANewerVersionIsReadAndWhatIsNotUnderstoodIsKept) {
    // Version 7 holds three things this version cannot use: an int beyond the int range, an array
    // among the floats, and an unknown section. In a version 1 file the first two would count as
    // damage; here they are kept aside.
    WriteFile(file, R"({"version": 7,
        "ints": {"coins": 40, "huge": 5000000000},
        "floats": {"musicVolume": 0.5, "pair": [1, 2]},
        "texts": {"savedData": "{}"},
        "bools": {"hasSeenDemo": true}})");
    PreferencesStore store(file);
    // Lists just the keys that were understood. Kept entries such as "huge" do not appear as
    // values.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "musicVolume", "savedData"}));
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "file version 7"));
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));

    store.SetInt("coins", 41);
    store.SetFloat("pair", 3); // set here: replaces what the newer version kept under the key
    ASSERT_TRUE(store.Save());
    Debug::ClearCapture();
    PreferencesStore reread(file);
    EXPECT_EQ(reread.GetInt("coins"), 41);
    EXPECT_EQ(reread.GetFloat("pair"), 3);
    // The three keys read before and "pair", which is now an ordinary float.
    EXPECT_EQ(reread.size(), 4u);
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("\"version\": 7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"huge\": 5000000000"), std::string::npos) << text;
    // The kept section comes back without the space after its inner colon, so it is preserved as a
    // value and not as the original bytes.
    EXPECT_NE(text.find(R"("bools": {"hasSeenDemo":true})"), std::string::npos) << text;
    // Kept values are written in compact form, so this is how the old array would look if it had
    // survived beside the new float.
    EXPECT_EQ(text.find("[1,2]"), std::string::npos) << text;

    // Deleting everything deletes what was kept too.
    reread.DeleteAll();
    ASSERT_TRUE(reread.Save());
    // The file is read as text because kept entries do not show up in Keys or size.
    const std::string emptied = ReadFile(file);
    EXPECT_EQ(emptied.find("huge"), std::string::npos) << emptied;
    EXPECT_EQ(emptied.find("bools"), std::string::npos) << emptied;
}

} // namespace
} // namespace wb
