/*
 * Turns the argument list into an AppOptions, or into one error message. Parse builds two tables
 * keyed by option name, one of setters for options that take a value and one of member pointers
 * for flags, then walks the arguments from left to right. Each setter checks its own value and
 * writes to the caller's struct straight away, so the first bad argument ends the walk with the
 * earlier options already stored. ParseInt does the strict number reading underneath and is also
 * visible outside through the header.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

namespace wb {

// std::from_chars accepts no leading space and no plus sign, and a number too large for long long
// comes back as an error. The end check refuses trailing text, but by then the leading digits are
// already stored: "7x" returns false with 7 in out. Callers may use out only after true.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Splits at the first x in either case, so "800x600" gives 800 and 600, while "800x600x2" fails
// because "600x2" is not a whole number. Both outputs are written only once everything has passed,
// so a refused size leaves them as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b))
        return false;
    // The range is tested while the numbers are still long long, since a huge value could turn
    // into an acceptable one when cast to int.
    if (a < 1 || b < 1 || a > CommandLine::MAX_SIDE || b > CommandLine::MAX_SIDE)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

// After false, out can be partly filled and should not be used. A help flag does not end the walk,
// so a mistake after it is still reported. When an option is repeated the last value wins, except
// for --assets, which collects them.
bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    using Setter = std::function<bool(const std::string& option, const std::string& value)>;
    // Returns false so that a check can set the message and leave in one statement. Copies of this
    // lambda inside the setters still write to the caller's error string.
    auto fail = [&error](std::string what) {
        error = std::move(what);
        return false;
    };
    // Makes a setter for a plain string option. The member pointer and fail are captured by value
    // because the setter outlives this call; out can be a reference because the table is gone
    // before Parse returns.
    auto text = [&](std::string AppOptions::*member) -> Setter {
        return [&out, member, fail](const std::string& option, const std::string& value) {
            if (value.empty())
                return fail(option + " needs a value that is not empty");
            out.*member = value;
            return true;
        };
    };

    const std::map<std::string, Setter> valued = {
        {"--frames",
         [&](const std::string& option, const std::string& value) {
             long long n = 0;
             // The upper limit keeps the number within int for the cast below.
             if (!ParseInt(value, n) || n < 0 || n > 100000000) {
                 return fail(option + " needs a number of frames (0 or more), got " + Quoted(value));
             }
             out.frames = static_cast<int>(n);
             return true;
         }},
        {"--size",
         [&](const std::string& option, const std::string& value) {
             if (!ParseSize(value, out.width, out.height)) {
                 return fail(option + " needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(MAX_SIDE) +
                             "), got " + Quoted(value));
             }
             return true;
         }},
        {"--seed",
         [&](const std::string& option, const std::string& value) {
             long long n = 0;
             // Reading into a long long lets the whole 32-bit range through and still catches what
             // lies outside it: 4294967295 is accepted, while -1 and 4294967296 are refused
             // instead of wrapping.
             if (!ParseInt(value, n) || n < 0 || n > 0xffffffffLL) {
                 return fail(option + " needs a whole number from 0 to 4294967295, got " + Quoted(value));
             }
             out.seed = static_cast<uint32_t>(n);
             return true;
         }},
        {"--device-model",
         [&](const std::string&, const std::string& value) {
             // Empty text is accepted here, unlike in the other text options: the member is
             // optional, so "--device-model=" stores an empty model, which differs from not giving
             // the option.
             out.deviceModel = value;
             return true;
         }},
        {"--game-service",
         [&](const std::string& option, const std::string& value) {
             if (value != "local" && value != "none")
                 return fail(option + " needs \"local\" or \"none\", got " + Quoted(value));
             out.gameServices = value == "local";
             return true;
         }},
        {"--assets",
         [&](const std::string& option, const std::string& value) {
             std::error_code ec;
             // The error_code overload makes a path that cannot be examined count as no folder
             // instead of throwing.
             if (value.empty() || !std::filesystem::is_directory(value, ec)) {
                 return fail(option + ": no folder " + Quoted(value));
             }
             out.assetDirs.push_back(value);
             return true;
         }},
        {"--screenshot", text(&AppOptions::screenshot)},
        {"--scene", text(&AppOptions::scene)},
        {"--prefs-dir", text(&AppOptions::prefsDir)},
        {"--log", text(&AppOptions::logFile)},
        {"--consent-url",
         [&](const std::string& option, const std::string& value) {
             if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                 return fail(option + " needs an http:// or https:// address, got " + Quoted(value));
             out.consentUrl = value;
             return true;
         }},
    };
    // A flag can only be switched on; repeating it changes nothing.
    const std::map<std::string, bool AppOptions::*> flags = {
        {"--headless", &AppOptions::headless},
        {"--automation", &AppOptions::automation},
        {"--help", &AppOptions::help},
        {"--ads-fail", &AppOptions::adsFail},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            out.help = true;
            continue;
        }
        // A bare word or any single-dash argument other than -h stops here.
        if (arg.rfind("--", 0) != 0)
            return fail("unexpected argument " + Quoted(arg));
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first '=' separates name from value, so "--log=a=b.txt" gives the value
        // "a=b.txt".
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (auto flag = flags.find(name); flag != flags.end()) {
            if (inlineValue)
                return fail(name + " takes no value");
            out.*(flag->second) = true;
            continue;
        }
        auto option = valued.find(name);
        if (option == valued.end())
            return fail("unknown option " + Quoted(name));
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // A following option is never taken as the value: "--scene --headless" is a forgotten name.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return fail(name + " needs a value");
            // Stepping i past the value keeps the loop from reading it as an option. A single dash
            // does get through, so "--frames -3" reaches the setter, which refuses it for its
            // range. A value that starts with two dashes has to be written with '='.
            value = args[++i];
        }
        // The setter has already filled in error.
        if (!option->second(name, value))
            return false;
    }
    return true;
}

// This text is separate from the tables in Parse and the defaults in AppOptions, so a new option
// or a changed default must be entered here by hand.
std::string CommandLine::Usage() {
    return "Usage: wordburrow [options]\n"
           "\n"
           "Options:\n"
           "  --headless            run without a window (SDL's dummy drivers), at a fixed 1/30 s per frame\n"
           "  --automation          read commands from standard input, one per line, and answer each\n"
           "                        with one line of JSON on standard output\n"
           "  --frames N            stop after N frames (headless default 300); with --automation,\n"
           "                        run N frames before the first command\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --size WxH            window (or headless screen) size in pixels, default 1280x800\n"
           "  --seed S              seed of the random numbers (default: from the clock)\n"
           "  --scene NAME          start in this scene instead of the splash screen\n"
           "  --prefs-dir DIR       keep preferences.json in DIR (default: $WB_PREFS_DIR, else the\n"
           "                        user's data folder)\n"
           "  --device-model TEXT   the device model the game sees (TV layouts and the like)\n"
           "  --game-service NAME   \"local\" (default: leaderboards and achievements kept on this\n"
           "                        computer) or \"none\" (no game service)\n"
           "  --log FILE            also append the log to FILE\n"
           "  --assets DIR          look for assets in DIR first (may be given more than once)\n"
           "  --ads-fail            every ad load fails (also: WB_ADS_FAIL=1 in the environment)\n"
           "  --consent-url URL     fetch the consent dialog's configuration from URL (http or https)\n"
           "  --help                show this text\n"
           "\n"
           "Automation commands: step N | tap X Y | tap @Path | down X Y | move X Y | up X Y |\n"
           "  key NAME | keydown NAME | keyup NAME | axis NAME VALUE | button N | dump |\n"
           "  get PATH Component.field | call PATH Component.Operation [ARG] | log | sounds |\n"
           "  screenshot FILE | scene | load NAME | quit\n"
           "  Screen positions are pixels from the top-left corner.\n";
}

} // namespace wb
