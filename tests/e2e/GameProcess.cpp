#include "e2e/GameProcess.h"

#include "engine/PreferencesStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace wb::e2e {

namespace {
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// A sanitizer's report in the game's standard error is a fault of the game, whatever the test
// itself looks at.
void FailOnSanitizerReport(const std::string& err) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        if (const size_t at = err.find(mark); at != std::string::npos) {
            ADD_FAILURE() << "the game's sanitizer report:\n" << err.substr(at, 6000);
            return;
        }
    }
}
} // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wb-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        // The end of its input tells the game to quit as a player's quit does, so what it checks on
        // the way out (a sanitizer build's leak check) runs; only a game that does not go is killed.
        CloseInput();
        Wait(EXIT_TIMEOUT);
    }
    if (!errFile_.empty())
        FailOnSanitizerReport(Stderr());
    if (in_ >= 0)
        close(in_);
    if (out_ >= 0)
        close(out_);
    std::error_code ec;
    if (!errFile_.empty())
        std::filesystem::remove(errFile_, ec);
}

bool GameProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int inPipe[2], outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::string errPattern = (std::filesystem::temp_directory_path() / "wb-e2e-stderr-XXXXXX").string();
    const int errFd = mkstemp(errPattern.data());
    if (errFd < 0) {
        error_ = std::string("mkstemp: ") + std::strerror(errno);
        return false;
    }
    errFile_ = errPattern;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errFd}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }

    std::vector<std::string> argv_strings;
    argv_strings.emplace_back(WB_GAME_BINARY);
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings(env.begin(), env.end());
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& extra : env)
            replaced = replaced || extra.substr(0, extra.find('=')) == name;
        if (!replaced)
            envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    const int rc = posix_spawn(&pid_, WB_GAME_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errFd);
    in_ = inPipe[1];
    out_ = outPipe[0];
    if (rc != 0) {
        pid_ = -1;
        error_ = std::string("posix_spawn ") + WB_GAME_BINARY + ": " + std::strerror(rc);
        return false;
    }
    // A game that stops reading must give an error on write, not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

bool GameProcess::SendRaw(const std::string& data) {
    if (in_ < 0)
        return false;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(in_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (outEnded_ || out_ < 0)
            return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            outEnded_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<nlohmann::json> GameProcess::Request(const std::string& command,
                                                   std::chrono::milliseconds timeout) {
    lastLine_.clear();
    if (!Send(command))
        return std::nullopt;
    auto line = ReadLine(timeout);
    if (!line)
        return std::nullopt;
    lastLine_ = *line;
    auto parsed = nlohmann::json::parse(*line, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

void GameProcess::CloseInput() {
    if (in_ >= 0)
        close(in_);
    in_ = -1;
}

bool GameProcess::Signal(int signal) {
    return pid_ > 0 && kill(pid_, signal) == 0;
}

std::optional<int> GameProcess::Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            killedBySignal_ = WIFSIGNALED(status);
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
}

std::string GameProcess::Stderr() const {
    std::ifstream in(errFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GameProcess::RemainingStdout() {
    std::string rest;
    while (auto line = ReadLine(5s))
        rest += *line + "\n";
    rest += buffer_;
    buffer_.clear();
    return rest;
}

GameProcess::Result GameProcess::Run(const std::vector<std::string>& args, const std::string& input,
                                     std::chrono::milliseconds timeout) {
    GameProcess game;
    Result result;
    if (!game.Start(args)) {
        result.err = game.error();
        return result;
    }
    // Short inputs only: the pipe holds them whole, so the write cannot wait on the game.
    if (!input.empty())
        game.SendRaw(input);
    game.CloseInput();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (auto line = game.ReadLine(timeout))
        result.out += *line + "\n";
    result.out += game.buffer_;
    result.status = game.Wait(std::chrono::milliseconds(RemainingMs(deadline)));
    result.err = game.Stderr();
    return result;
}

void AnswerConsent(const std::filesystem::path& prefsDir, const std::string& choice) {
    PreferencesStore store(prefsDir / "preferences.json");
    store.SetString("GDPR_npa", choice);
    store.Save();
}

} // namespace wb::e2e
