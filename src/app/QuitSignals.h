#pragma once

namespace wb {

// SIGINT and SIGTERM end a run the way closing the window does: the loop finishes the frame it is in,
// the game saves and quits, and the process exits with 128 + the signal's number (130, 143), as a shell
// or a supervisor expects of a program that was asked to stop. A second signal while the first is being
// handled ends the process at once.
class QuitSignals {
public:
    // Takes over both signals for the rest of the process (SDL is told to leave them alone).
    static void Install();
    // The signal that asked the run to end, or 0.
    static int received();
    // Readable once a signal has arrived, so a wait for input can wake on it; -1 before Install.
    static int wakeFd();
    // The exit status for a run that a signal ended.
    static int ExitStatus(int signal) { return 128 + signal; }
};

} // namespace wb
