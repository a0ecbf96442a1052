/*
 * Turns SIGINT and SIGTERM into a stored number plus a byte in a pipe, so the main loop can either
 * poll for the request or wake on it.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace wb {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;
int wakePipe[2] = {-1, -1};

// Only async-signal-safe calls in here.
extern "C" void OnQuitSignal(int signal) {
    if (receivedSignal != 0) {
        // The signal is blocked while its handler runs, so the raised one takes its default action
        // on return.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    receivedSignal = signal;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
}

} // namespace

void QuitSignals::Install() {
    // A failed pipe leaves both ends at -1; signals are still recorded.
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes carry on; waits wake through the pipe instead.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::received() {
    return receivedSignal;
}

int QuitSignals::wakeFd() {
    return wakePipe[0];
}

} // namespace wb
