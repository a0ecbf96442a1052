/*
 * Takes the program from its arguments to an exit status. Main parses the options and hands them
 * to Run, which applies the process-wide settings, starts the platform, builds the engine and
 * loads a first scene. One of three loops then runs the frames: automation if asked for, else
 * headless, else a window. A quit request or a signal ends whichever loop is running, and Run then
 * takes things down in reverse, the engine before the platform.
 */
#include "app/App.h"

#include "app/AutomationChannel.h"
#include "app/AutomationDriver.h"
#include "app/QuitSignals.h"
#include "app/SceneRegistry.h"
#include "app/SdlAppPlatform.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/IdleWait.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SystemMemory.h"
#include "engine/Time.h"
#include "engine/sdl/SdlServices.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesProxy.h"
#include "platform/GameSettings.h"
#include "platform/HouseAdsSdk.h"
#include "platform/UrlOpener.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

namespace wb {

namespace {

// Goes to standard error, because in an automation session a client reads standard output for
// replies. With `usage` set, the message also points to the help text.
void Complain(const std::string& what, bool usage) {
    std::cerr << "wordburrow: " << what << (usage ? " (see --help)" : "") << std::endl;
}

uint32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Both halves of the 64-bit clock count go in, and seed_seq mixes them into the single 32-bit
    // value the engine takes.
    std::seed_seq seq{static_cast<uint32_t>(now), static_cast<uint32_t>(static_cast<uint64_t>(now) >> 32)};
    uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

// Captured log lines feed the automation's `log`; elsewhere nobody reads them, so they must not pile up.
void DropCapturedLog() {
    if (!Debug::Captured().empty())
        Debug::ClearCapture();
}

} // namespace

int App::Main(int argc, char** argv) {
    // Leaves out the program name; the test keeps the range valid when argc is 0 and there is no
    // name to skip.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    AppOptions options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        Complain(error, true);
        return CommandLine::EXIT_USAGE;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return App(std::move(options)).Run();
}

// The candidates keep their order, and a folder reached by two routes stays at its first place
// only.
std::vector<std::filesystem::path> App::AssetRoots(const std::vector<std::string>& extra) {
    std::vector<std::filesystem::path> candidates(extra.begin(), extra.end());
#ifdef WB_ASSET_DIR
    candidates.emplace_back(WB_ASSET_DIR);
#endif
#ifdef WB_GENERATED_ASSET_DIR
    candidates.emplace_back(WB_GENERATED_ASSET_DIR);
#endif
    std::error_code ec;
    // With the executable at /opt/wb/bin/game this adds /opt/wb/bin/assets, /opt/wb/assets and
    // /opt/wb/share/wordburrow/assets. If the link cannot be read, these three are left out.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "wordburrow" / "assets");
    }
    std::vector<std::filesystem::path> roots;
    for (const auto& c : candidates) {
        if (!std::filesystem::is_directory(c, ec))
            continue;
        // Resolves links and dots so that two spellings of one folder compare equal below; if that
        // fails, the path is used as given.
        const auto canonical = std::filesystem::weakly_canonical(c, ec);
        const auto& root = ec ? c : canonical;
        bool seen = false;
        for (const auto& r : roots)
            seen = seen || r == root;
        if (!seen)
            roots.push_back(root);
    }
    return roots;
}

std::filesystem::path App::PreferencesFile(const std::string& prefsDir) {
    std::filesystem::path dir;
    if (!prefsDir.empty()) {
        dir = prefsDir;
    } else if (const char* env = std::getenv("WB_PREFS_DIR"); env != nullptr && *env != '\0') {
        // Reached only when the variable holds text; set but empty, it falls through to the user's
        // data folder.
        dir = env;
    } else {
        dir = SdlPrefPath();
    }
    if (dir.empty())
        return {};
    std::error_code ec;
    // A failure here is logged and the path is still returned. Only an unknown folder gives the
    // empty path that makes Run warn that preferences last for this run only.
    std::filesystem::create_directories(dir, ec);
    if (ec)
        Debug::LogError("wordburrow: cannot make the preferences folder ", dir.string(), ": ", ec.message());
    return dir / "preferences.json";
}

int App::Run() {
    const AppOptions& o = options_;
    KeepLargeBlocksApart();
    ShareHeapsBetweenThreads();

    // The loops ask received() between frames, and the exit status is worked out from it once they
    // have ended.
    QuitSignals::Install();
    // Before anything can print: in a session standard output carries replies only.
    if (o.automation && !channel_.Open()) {
        Complain("cannot set standard output aside for the automation replies", false);
        return EXIT_FAILURE_TO_START;
    }
    if (!o.logFile.empty() && !Debug::SetLogFile(o.logFile)) {
        Complain("cannot write the log file \"" + o.logFile + "\"", true);
        return CommandLine::EXIT_USAGE;
    }
    if (o.deviceModel)
        DeviceInfo::SetModel(*o.deviceModel);
    if (o.adsFail)
        HouseAdsSdk::SetFailAll(true);
    if (!o.consentUrl.empty())
        GameSettings::SetConsentUrlOverride(o.consentUrl);

    RegisterAllComponents(TypeRegistry::Global());
    // A name no scene has is a bad argument like any other, not a reason to start something else.
    if (!o.scene.empty() && !SceneExists(o.scene, AssetRoots(o.assetDirs))) {
        Complain("--scene: no scene is called \"" + o.scene + "\"", true);
        return CommandLine::EXIT_USAGE;
    }

    // Lives outside the engine's block, so the engine is gone before the platform is shut down.
    SdlAppPlatform platform;
    PlatformConfig config;
    config.headless = o.headless;
    config.width = o.width;
    config.height = o.height;
    std::string error;
    if (!platform.Init(config, error)) {
        Complain(error, false);
        return EXIT_FAILURE_TO_START;
    }

    EngineOptions engineOptions;
    engineOptions.preferencesFile = PreferencesFile(o.prefsDir);
    if (engineOptions.preferencesFile.empty()) {
        Debug::LogWarning("wordburrow: no folder for saved data; preferences last for this run only");
    }
    engineOptions.assetRoots = AssetRoots(o.assetDirs);
    // A seed from the command line wins over the clock; the log line below names the one in use.
    const uint32_t seed = o.seed.value_or(ClockSeed());
    engineOptions.seed = seed;

    int status = 0;
    {
        Engine engine(engineOptions);
        // Input first: its frame edges must be fresh for every system after it and cleared after them.
        engine.System<InputSystem>();
        engine.System<ScreenSystem>();
        // Only the window loop paces itself by this rate; the other two step by FIXED_STEP
        // whatever it is.
        Time::SetTargetFrameRate(30);
        GameServicesProxy::SetServicesEnabled(o.gameServices);
        RegisterSceneAliases();
        platform.Attach(engine);
        platform.onPause = [&engine, &platform](bool paused) {
            engine.ApplicationPause(paused);
            if (!paused)
                platform.ResetPacing();
        };
        platform.onFocus = [&engine](bool hasFocus) { engine.ApplicationFocus(hasFocus); };
        // Only a player at a window wants links to open a browser; every scripted run records them.
        if (!o.headless && !o.automation)
            UrlOpener::Set(std::make_unique<FunctionUrlOpener>(SdlOpenUrl));

        Debug::Log("wordburrow: seed ", seed, ", device \"", DeviceInfo::model(), "\", preferences ",
                   engineOptions.preferencesFile.empty() ? std::string("in memory")
                                                         : engineOptions.preferencesFile.string());
        if (!LoadFirstScene(engine)) {
            status = EXIT_FAILURE_TO_START;
        } else if (o.automation) {
            status = RunAutomation(engine, platform);
        } else if (o.headless) {
            status = RunHeadless(engine, platform);
        } else {
            status = RunWindow(engine, platform);
        }
        // The automation loop returns with its drawing hook still set, so it is taken off here,
        // before the shutdown.
        engine.SetRenderHook(nullptr);
        // A signal decides the status even when the loop returned one of its own, such as that of
        // a failed screenshot.
        if (const int signal = QuitSignals::received()) {
            Debug::Log("wordburrow: ended by signal ", signal);
            status = QuitSignals::ExitStatus(signal);
        }
        // Done while the platform is still up and the log file still open, so that what is logged
        // on the way out reaches the file.
        engine.Shutdown();
        platform.onPause = nullptr;
    }
    UrlOpener::Set(nullptr);
    platform.Shutdown();
    Debug::SetLogFile("");
    return status;
}

bool App::LoadFirstScene(Engine& engine) {
    const std::string first = options_.scene.empty() ? FIRST_SCENE : options_.scene;
    if (engine.scenes().LoadNow(first))
        return true;
    // Copied before the second try, which may leave an error of its own; the final complaint then
    // gives the reason for the scene that was tried first.
    const std::string why = engine.scenes().lastError();
    // When the fallback was itself the first choice, it is not tried twice.
    if (first != FALLBACK_SCENE) {
        Debug::LogWarning("wordburrow: cannot start in scene \"", first, "\" (", why, "); starting \"",
                          FALLBACK_SCENE, "\" instead");
        if (engine.scenes().LoadNow(FALLBACK_SCENE))
            return true;
    }
    Complain("no scene to start in: \"" + first + "\": " + why, false);
    return false;
}

bool App::WriteScreenshot(Platform& platform, const std::string& file) {
    int w = 0, h = 0;
    std::string error;
    if (platform.SaveScreenshot(file, w, h, error))
        return true;
    Complain("screenshot \"" + file + "\" not written: " + error, false);
    return false;
}

// Runs a set number of fixed steps with no wait between them, so the default 300 frames are 10
// seconds of game time however long they take to compute.
int App::RunHeadless(Engine& engine, Platform& platform) {
    const int frames = options_.frames.value_or(DEFAULT_HEADLESS_FRAMES);
    const bool wantShot = !options_.screenshot.empty();
    bool drawnLast = false;
    for (int i = 0; i < frames && !engine.quitRequested() && !QuitSignals::received(); ++i) {
        // Only the frame the screenshot shows is drawn: the rest cost only their logic.
        const bool last = i == frames - 1;
        if (wantShot && last)
            engine.SetRenderHook([&platform] { platform.Draw(); });
        platform.Pump(engine);
        engine.Frame(FIXED_STEP);
        drawnLast = wantShot && last;
        DropCapturedLog();
    }
    engine.SetRenderHook(nullptr);
    if (!wantShot)
        return 0;
    // True when a quit or a signal ended the loop before its last frame, or when the count was 0.
    // No frame was drawn then, so the state as it stands is drawn once for the picture.
    if (!drawnLast)
        platform.Draw();
    return WriteScreenshot(platform, options_.screenshot) ? 0 : EXIT_FAILURE_TO_START;
}

// Each turn pumps events, runs one frame and then waits; what the wait returns becomes the length
// of the next frame. Only the first frame uses FIXED_STEP.
int App::RunWindow(Engine& engine, Platform& platform) {
    // From the first draw on, the hook keeps the result of Draw here, and SleepFor weighs it when
    // deciding whether the loop may sleep.
    bool changing = true;
    engine.SetRenderHook([&platform, &changing] { changing = platform.Draw(); });
    double dt = FIXED_STEP;
    int frame = 0;
    const std::optional<int> limit = options_.frames;
    while (!engine.quitRequested() && !QuitSignals::received()) {
        const bool events = platform.Pump(engine);
        if (platform.closeRequested())
            break;
        // Tested after the pump, so a limit of 0 still handles events once but runs no frame.
        if (limit && frame >= *limit)
            break;
        // The engine holds a long stall to its maximum step; the real time still counts as real time.
        engine.Frame(dt);
        ++frame;
        DropCapturedLog();
        // Nothing moving and nothing coming: sleep until something is due instead of drawing the same.
        const double sleep = IdleWait::SleepFor(engine, changing, events);
        dt = sleep > 0 ? platform.Idle(sleep) : platform.Pace(Time::targetFrameRate());
    }
    // The hook writes to a local variable of this function, so it must not outlive the call.
    engine.SetRenderHook(nullptr);
    if (!options_.screenshot.empty() && !WriteScreenshot(platform, options_.screenshot)) {
        return EXIT_FAILURE_TO_START;
    }
    return 0;
}

int App::RunAutomation(Engine& engine, Platform& platform) {
    const bool window = !options_.headless;
    if (window)
        engine.SetRenderHook([&platform] { platform.Draw(); });

    AutomationDriver::Hooks hooks;
    // The start-up frames below and the driver's commands share this hook, so a frame has the same
    // length in both.
    hooks.step = [&engine, &platform] {
        platform.Pump(engine);
        engine.Frame(FIXED_STEP);
        // A signal ends the command at this frame, as the game asking to quit would.
        if (QuitSignals::received())
            engine.RequestQuit();
    };
    // Draws first, so the picture shows the state after the latest command even in a headless
    // session, whose frames draw nothing.
    hooks.screenshot = [&platform](const std::string& file, int& w, int& h, std::string& error) {
        platform.Draw();
        return platform.SaveScreenshot(file, w, h, error);
    };
    AutomationDriver driver(engine, hooks);

    // Runs the frames asked for on the command line before any command is read; with none given
    // the loop is skipped.
    for (int i = 0; i < options_.frames.value_or(0) && !engine.quitRequested(); ++i) {
        hooks.step();
        driver.AbsorbLog();
    }
    if (!options_.screenshot.empty()) {
        platform.Draw();
        // A failure is reported, but it does not end the session.
        WriteScreenshot(platform, options_.screenshot);
    }

    // With a window the game keeps showing (and the window keeps answering) between commands; frames
    // only advance on commands, so a session plays the same with or without one.
    const int waitMs = window ? static_cast<int>(1000 * FIXED_STEP) : -1;
    // Without a window ReadLine waits with no time limit and starts again when a signal interrupts
    // it, so it takes this descriptor for a signal to end the wait. With a window each wait lasts
    // 33 ms at most.
    channel_.WakeOn(QuitSignals::wakeFd());
    std::string line;
    // These are checked after the previous reply has been written, so the command that ends the
    // session still gets its answer.
    while (!driver.finished() && !engine.quitRequested() && !QuitSignals::received()) {
        const auto read = channel_.ReadLine(line, waitMs);
        if (read == AutomationChannel::Read::End || read == AutomationChannel::Read::Woken)
            break;
        if (read == AutomationChannel::Read::TooLong) {
            const std::string error = "the line is longer than " +
                                      std::to_string(AutomationChannel::MAX_LINE) +
                                      " bytes; it was dropped up to its end";
            // A dropped line gets a reply too, so a client that expects one reply for each line
            // stays in step.
            if (!channel_.Write(AutomationDriver::ErrorReply(error)))
                break;
            continue;
        }
        if (read == AutomationChannel::Read::Timeout) {
            // Handles events and redraws below without calling Frame, so the game clock stands
            // still while the client is silent.
            platform.Pump(engine);
            if (platform.closeRequested())
                break;
            platform.Draw();
            continue;
        }
        // A client that has gone cannot read replies any more; end as if its input had ended.
        if (!channel_.Write(driver.Execute(line)))
            break;
        if (window && platform.closeRequested())
            break;
    }
    return 0;
}

} // namespace wb
