#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace wb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to stderr (and to a file when one is set) and into a capture that tests
// and the automation driver read. Pieces are streamed, so callers write Debug::Log("score=", score).
class Debug {
public:
    template <class... Parts> static void Log(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... Parts> static void LogWarning(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Parts> static void LogError(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    static void Write(LogLevel level, std::string text);

    // Every line since the last ClearCapture (or the start of the process).
    static const std::vector<LogLine>& Captured();
    static void ClearCapture();
    // True when a captured line contains the text.
    static bool Contains(const std::string& text);

    // Echo to stderr (on by default; tests switch it off to keep their output readable).
    static void SetEcho(bool echo);
    // Also append every line to this file; empty closes it.
    static bool SetLogFile(const std::string& path);

    // Hears every line as it is written (from any thread, so it must be quick and must not log);
    // null stops it. The test runner's error watch is the one listener.
    using Listener = void (*)(const LogLine& line, void* context);
    static void SetListener(Listener listener, void* context);

private:
    template <class... Parts> static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

} // namespace wb
