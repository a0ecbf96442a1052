// Tests that the error watch must fail or pass, run one at a time by ErrorWatchTest in a process of
// their own (a failing probe is the point, so it cannot sit in a test binary of the suite).
#include "engine/Log.h"
#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

namespace wb::test {
namespace {

TEST(Probe, UnexpectedError) {
    Debug::LogError("Invoke: TRVGameController has no operation \"LevelUpp\"");
}

TEST(Probe, ErrorClearedFromTheCapture) {
    Debug::LogError("Resources: no prefab \"prefabs/Nothing\"");
    Debug::ClearCapture();
}

TEST(Probe, DeclaredError) {
    ExpectError("has no operation \"LevelUpp\"");
    Debug::LogError("Invoke: TRVGameController has no operation \"LevelUpp\"");
    Debug::LogWarning("a warning is never judged");
}

TEST(Probe, DeclaredAfterTheError) {
    Debug::LogError("SceneManager: no scene \"Nowhere\"");
    ExpectError("no scene \"Nowhere\"");
}

TEST(Probe, DeclaredErrorNeverLogged) {
    ExpectError("has no operation \"LevelUpp\"");
}

TEST(Probe, OneDeclaredAndOneNot) {
    ExpectError("no scene \"Nowhere\"");
    Debug::LogError("SceneManager: no scene \"Nowhere\"");
    Debug::LogError("SceneManager: no scene \"Elsewhere\"");
}

TEST(Probe, ReportedFromAnotherProcess) {
    ReportError("SdlRenderer: cannot write screenshot /no/such/folder/shot.png");
}

} // namespace
} // namespace wb::test
