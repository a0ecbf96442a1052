/*
 * Passes each log line to stderr when echo is on, to the log file when one is open, to an
 * in-memory capture and to the listener if set. All of this lives in one LogState, reached through
 * State. Write holds its mutex throughout, so lines from different threads do not mix.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace wb {

namespace {

struct LogState {
    std::mutex mutex; // the audio thread may log a device failure
    std::vector<LogLine> captured;
    bool echo = true;
    std::ofstream file;
    Debug::Listener listener = nullptr;
    void* listenerContext = nullptr;
};

LogState& State() {
    // Built on the first call, so logging also works from the constructors of other static
    // objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void Debug::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::cerr << Prefix(level) << text << '\n';
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushed per line so that the last lines are not left in the stream's buffer if the
        // process crashes.
        s.file.flush();
    }
    // Keep the capture bounded: a long automation session must not grow without limit.
    constexpr size_t MAX_CAPTURED = 20000;
    if (s.captured.size() >= MAX_CAPTURED) {
        // Drops the oldest 10000 at once, so the vector is not shifted again for every new line.
        s.captured.erase(s.captured.begin(), s.captured.begin() + MAX_CAPTURED / 2);
    }
    s.captured.push_back({level, std::move(text)});
    // Runs with the mutex held, and std::mutex cannot be locked twice by one thread, which is why
    // a listener must not log.
    if (s.listener != nullptr)
        s.listener(s.captured.back(), s.listenerContext);
}

const std::vector<LogLine>& Debug::Captured() {
    return State().captured;
}

void Debug::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

bool Debug::Contains(const std::string& text) {
    for (const LogLine& line : State().captured) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Debug::SetEcho(bool echo) {
    State().echo = echo;
}

void Debug::SetListener(Listener listener, void* context) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = listener;
    s.listenerContext = context;
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first because open fails on a stream that is already open.
    if (s.file.is_open()) {
        s.file.close();
    }
    if (path.empty()) {
        return true;
    }
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

} // namespace wb
