#include "app/AutomationChannel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace wb {

AutomationChannel::~AutomationChannel() {
    if (replyFd_ >= 0)
        close(replyFd_);
}

bool AutomationChannel::Open() {
    std::fflush(stdout);
    replyFd_ = dup(STDOUT_FILENO);
    if (replyFd_ < 0)
        return false;
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return false;
    // A client that closes its end must not kill the game with SIGPIPE before it has saved.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// One line out of what has been read; nothing while no whole line is there yet. An over-long line is
// thrown away as it arrives, so it costs no more memory than a command may take.
std::optional<AutomationChannel::Read> AutomationChannel::TakeLine(std::string& line) {
    const auto end = pending_.find('\n', searched_);
    if (end == std::string::npos) {
        searched_ = pending_.size();
        if (discarding_ || pending_.size() > MAX_LINE) {
            pending_.clear();
            searched_ = 0;
            discarding_ = true;
        }
        return std::nullopt;
    }
    searched_ = 0;
    if (discarding_ || end > MAX_LINE) {
        pending_.erase(0, end + 1);
        discarding_ = false;
        return Read::TooLong;
    }
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Read::Line;
}

AutomationChannel::Read AutomationChannel::ReadLine(std::string& line, int timeoutMs) {
    if (const auto taken = TakeLine(line))
        return *taken;
    while (!ended_) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = poll(fds, wakeFd_ >= 0 ? 2 : 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Read::Timeout;
        if (ready > 0 && wakeFd_ >= 0 && (fds[1].revents & POLLIN) != 0)
            return Read::Woken;
        char buffer[4096];
        const ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ended_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(n));
        if (const auto taken = TakeLine(line))
            return *taken;
    }
    // The input has ended; a last line without its line end still counts.
    if (discarding_ || pending_.size() > MAX_LINE) {
        discarding_ = false;
        pending_.clear();
        searched_ = 0;
        return Read::TooLong;
    }
    if (!pending_.empty()) {
        line.swap(pending_);
        pending_.clear();
        searched_ = 0;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return Read::Line;
    }
    return Read::End;
}

bool AutomationChannel::Write(const std::string& reply) {
    if (replyFd_ < 0)
        return false;
    std::string out = reply;
    out.push_back('\n');
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = write(replyFd_, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace wb
