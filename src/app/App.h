#pragma once

#include "app/AutomationChannel.h"
#include "app/CommandLine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wb {

class Engine;
class Platform;

// One run of the game from the command line to the exit status: sets the engine up, opens the first
// scene and runs the loop the options ask for (a window paced at the game's frame rate, a headless
// run of fixed 1/30 s frames, or an automation session).
class App {
public:
    static constexpr double FIXED_STEP = 1.0 / 30.0;
    static constexpr int DEFAULT_HEADLESS_FRAMES = 300;
    static constexpr int EXIT_FAILURE_TO_START = 1;
    static constexpr const char* FIRST_SCENE = "Splash";
    static constexpr const char* FALLBACK_SCENE = "Demo";

    // The whole program: parses the arguments and runs. Returns the exit status (0 fine, 1 the game
    // could not start, 2 a bad command line).
    static int Main(int argc, char** argv);

    explicit App(AppOptions options)
        : options_(std::move(options)) {}
    int Run();

    // Where the game looks for assets: the --assets folders, then the build's folders, then an
    // installed build's folder next to the executable. Only folders that exist.
    static std::vector<std::filesystem::path> AssetRoots(const std::vector<std::string>& extra);
    // <dir>/preferences.json with dir from --prefs-dir, else $WB_PREFS_DIR, else the user's data
    // folder; empty when none is known.
    static std::filesystem::path PreferencesFile(const std::string& prefsDir);

private:
    bool LoadFirstScene(Engine& engine);
    int RunWindow(Engine& engine, Platform& platform);
    int RunHeadless(Engine& engine, Platform& platform);
    int RunAutomation(Engine& engine, Platform& platform);
    bool WriteScreenshot(Platform& platform, const std::string& file);

    AppOptions options_;
    AutomationChannel channel_;
};

} // namespace wb
