#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wb::e2e {

using namespace std::chrono_literals;

// The built game as a child process: arguments in, standard input and output as pipes, standard error
// into a file (a chatty game must never block on a full pipe). Every read has a deadline, so a game
// that hangs fails its test instead of stalling the run.
class GameProcess {
public:
    static constexpr auto DEFAULT_TIMEOUT = 30s;
    // How long a game still running when its GameProcess goes may take to quit.
    static constexpr auto EXIT_TIMEOUT = 15s;

    GameProcess() = default;
    // Ends a game still running (end of input, else killed) and fails the test on a sanitizer report
    // in its standard error.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts WB_GAME_BINARY with the arguments, in this process's environment plus `env` ("NAME=value"
    // entries, replacing variables of the same name). False with `error()` set when it cannot start.
    bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

    // Sends one line (the line end is added).
    bool Send(const std::string& line) { return SendRaw(line + "\n"); }
    // Sends the bytes as they are.
    bool SendRaw(const std::string& data);
    // The next line of standard output, or nothing when the deadline passes or the output ends.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
    // Sends a command and parses its reply; nothing when no reply came or it was not JSON (the raw
    // line is kept in lastLine()).
    std::optional<nlohmann::json> Request(const std::string& command,
                                          std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
    const std::string& lastLine() const { return lastLine_; }

    // Ends standard input (the game sees end of input).
    void CloseInput();
    // Sends a signal to the game; false when it is not running.
    bool Signal(int signal);
    // Waits for the exit; the exit status, or nothing after the deadline (the game is then killed). A
    // game ended by a signal it did not handle gives 128 + the signal, and killedBySignal() tells.
    std::optional<int> Wait(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
    bool killedBySignal() const { return killedBySignal_; }
    // Everything the game wrote to standard error so far.
    std::string Stderr() const;
    // Whatever is left on standard output once the game has ended.
    std::string RemainingStdout();
    const std::string& error() const { return error_; }

    // A run from start to exit, for command-line checks.
    struct Result {
        std::optional<int> status; // nothing when it did not end in time
        std::string out, err;
    };
    static Result Run(const std::vector<std::string>& args, const std::string& input = "",
                      std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::filesystem::path errFile_;
    std::string buffer_;
    std::string lastLine_;
    std::string error_;
    bool outEnded_ = false;
    bool killedBySignal_ = false;
};

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Leaves the consent choice in the preferences of a folder, as a player who has answered the consent
// question does, so the game's scenes start without the consent dialog. Keeps what else is stored.
void AnswerConsent(const std::filesystem::path& prefsDir, const std::string& choice = "pa");

} // namespace wb::e2e
