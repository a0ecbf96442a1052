#pragma once

#include <cstddef>
#include <string>

namespace wb {

// The automation session's lines: commands from standard input, replies to standard output. Opening it
// moves everything else that would print to standard output (SDL, a stray printf) over to standard
// error, so a client reading replies only ever sees JSON.
class AutomationChannel {
public:
    enum class Read { Line, Timeout, End };
    static constexpr size_t MAX_LINE = 1 << 20;

    AutomationChannel() = default;
    ~AutomationChannel();
    AutomationChannel(const AutomationChannel&) = delete;
    AutomationChannel& operator=(const AutomationChannel&) = delete;

    // False when standard output cannot be set aside (the session then cannot run).
    bool Open();
    // Waits up to `timeoutMs` (negative: for ever) for a whole line; the line comes without its end.
    // A last line without a line end still counts once the input ends.
    Read ReadLine(std::string& line, int timeoutMs);
    // Writes the reply and a line end. False once the reader has gone.
    bool Write(const std::string& reply);

private:
    bool TakeLine(std::string& line);

    int replyFd_ = -1;
    std::string pending_;
    bool ended_ = false;
};

} // namespace wb
