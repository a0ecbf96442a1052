#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wb {

// The automation session's lines: commands from standard input, replies to standard output. Opening it
// moves everything else that would print to standard output (SDL, a stray printf) over to standard
// error, so a client reading replies only ever sees JSON.
class AutomationChannel {
public:
    // TooLong: a line longer than MAX_LINE was dropped, up to its line end, without being kept.
    enum class Read { Line, TooLong, Timeout, End, Woken };
    static constexpr size_t MAX_LINE = 1 << 20;

    AutomationChannel() = default;
    ~AutomationChannel();
    AutomationChannel(const AutomationChannel&) = delete;
    AutomationChannel& operator=(const AutomationChannel&) = delete;

    // False when standard output cannot be set aside (the session then cannot run).
    bool Open();
    // Waits up to `timeoutMs` (negative: for ever) for a whole line; the line comes without its end.
    // A last line without a line end still counts once the input ends. Woken: the descriptor given to
    // WakeOn became readable first.
    Read ReadLine(std::string& line, int timeoutMs);
    void WakeOn(int fd) { wakeFd_ = fd; }
    // Writes the reply and a line end. False once the reader has gone.
    bool Write(const std::string& reply);

private:
    std::optional<Read> TakeLine(std::string& line);

    int replyFd_ = -1;
    int wakeFd_ = -1;
    std::string pending_;
    size_t searched_ = 0;     // pending_ holds no line end before this
    bool discarding_ = false; // inside an over-long line, up to its end
    bool ended_ = false;
};

} // namespace wb
