/*
 * Checks the error watch from outside, by running a separate probe binary once per case and
 * judging its exit code and printed text. A separate process is needed because several probes are
 * meant to fail, which would fail this binary too if they ran inside it.
 */
#include "support/EngineFixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace wb::test {
namespace {

const std::string PROBE = WB_BINARY_DIR "/tests/error_watch_probe";

// The status stays -1 when the probe could not be started or did not exit normally, so such a run
// does not count as a pass.
struct ProbeRun {
    int status = -1;
    std::string output;
};

ProbeRun RunProbe(const std::string& name) {
    ProbeRun run;
    // Sends stderr into the same pipe, so messages from both streams can be searched.
    const std::string command = PROBE + " --gtest_filter=Probe." + name + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Reads until end of file before pclose, so the probe can finish writing and no output is
    // lost.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The watch at work in a real test binary: the probe's tests pass or fail as the watch judges them.
TEST(ErrorWatchTest, ATestFailsOnEveryErrorItDidNotDeclareAndOnEveryDeclaredErrorThatNeverCame) {
    const struct {
        const char* probe;
        bool passes;
        const char* message; // in the output of a failing probe
    } cases[] = {
        {"UnexpectedError", false,
         "does not expect:\n  Invoke: TRVGameController has no operation \"LevelUpp\""},
        {"ErrorClearedFromTheCapture", false, "does not expect:\n  Resources: no prefab"},
        {"DeclaredError", true, nullptr},
        {"DeclaredAfterTheError", true, nullptr},
        {"DeclaredErrorNeverLogged", false,
         "no error containing \"has no operation \"LevelUpp\"\" was logged"},
        {"OneDeclaredAndOneNot", false, "does not expect:\n  SceneManager: no scene \"Elsewhere\""},
        {"ReportedFromAnotherProcess", false, "does not expect:\n  SdlRenderer: cannot write screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        const ProbeRun run = RunProbe(c.probe);
        // A filter that matches no test can still exit with 0, so a misspelled probe name would
        // look like a pass. The RUN line proves that a test really started.
        ASSERT_NE(run.output.find("[ RUN      ] Probe."), std::string::npos) << run.output;
        EXPECT_EQ(run.status == 0, c.passes) << run.output;
        if (c.message != nullptr) {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

} // namespace
} // namespace wb::test
