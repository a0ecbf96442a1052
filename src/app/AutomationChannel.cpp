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

bool AutomationChannel::TakeLine(std::string& line) {
    const auto end = pending_.find('\n');
    if (end == std::string::npos)
        return false;
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

AutomationChannel::Read AutomationChannel::ReadLine(std::string& line, int timeoutMs) {
    if (TakeLine(line))
        return Read::Line;
    while (!ended_) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&fd, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return Read::Timeout;
        char buffer[4096];
        const ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ended_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(n));
        if (TakeLine(line))
            return Read::Line;
        if (pending_.size() > MAX_LINE) {
            // Not a command anyone typed; hand it over whole so it gets its error reply.
            line.swap(pending_);
            pending_.clear();
            return Read::Line;
        }
    }
    if (!pending_.empty()) {
        line.swap(pending_);
        pending_.clear();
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
