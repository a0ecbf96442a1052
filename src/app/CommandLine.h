#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// What the player (or a test) asked for on the command line.
struct AppOptions {
    bool headless = false;
    bool automation = false;
    std::optional<int> frames; // stop after this many frames; before the first command with --automation
    std::string screenshot;    // PNG written after the last of those frames
    int width = 1280, height = 800;
    std::optional<uint32_t> seed;
    std::string scene; // empty: the splash screen
    std::string prefsDir;
    std::optional<std::string> deviceModel;
    bool gameServices = true; // --game-service none: the base adapter, no game service
    std::string logFile;
    std::vector<std::string> assetDirs; // searched before the built-in roots, in the order given
    bool adsFail = false;               // every ad load fails
    std::string consentUrl;             // the consent configuration's address instead of the settings'
    bool help = false;
};

// Reads `wordburrow [options]`. Options take their value as the next argument or after '='
// ("--size 800x600", "--size=800x600").
class CommandLine {
public:
    static constexpr int MAX_SIDE = 16384;
    static constexpr int EXIT_USAGE = 2;

    // False with `error` set to what is wrong ("--size needs WxH, got \"12\"").
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage();
};

// A whole decimal number and nothing else ("12", "-3"; not "", "1.5" or "7x"), for options and
// automation commands.
bool ParseInt(const std::string& text, long long& out);

} // namespace wb
