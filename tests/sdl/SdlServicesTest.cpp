/*
 * Checks the SDL services for the user's data folder, for opening links and for pacing frames. The
 * folder test points XDG_DATA_HOME at a temporary folder for the one call it tests. The pacer test
 * adds up the reported frame times and compares them with a steady clock.
 */
#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/sdl/SdlFramePacer.h"
#include "engine/sdl/SdlServices.h"

#include <chrono>
#include <cstdlib>

namespace wb::test {
namespace {

TEST(SdlPrefPathTest, IsTheGamesOwnFolderUnderTheUsersData) {
    TempFolder folder;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const std::filesystem::path path = SdlPrefPath();
    // Put back before the first assertion, since a failing ASSERT_FALSE leaves the test there.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::weakly_canonical(path),
              std::filesystem::weakly_canonical(folder.path() / "WordBurrow"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(SdlOpenUrlTest, AnEmptyLinkIsAnErrorNotACall) {
    ExpectError("SdlOpenUrl: no link to open");
    Debug::SetEcho(false);
    Debug::ClearCapture();
    EXPECT_FALSE(SdlOpenUrl(""));
    EXPECT_TRUE(Debug::Contains("SdlOpenUrl"));
}

TEST(SdlFramePacerTest, FramesLastAtLeastTheirShareAndReportTheRealTime) {
    SdlFramePacer pacer;
    EXPECT_NEAR(pacer.Pace(30), 1.0 / 30, 1e-9) << "the first frame counts as one period";
    const auto start = std::chrono::steady_clock::now();
    double reported = 0;
    for (int i = 0; i < 6; ++i) {
        reported += pacer.Pace(30);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sleeping wakes a little late, never early by more than the millisecond a sleep is rounded down.
    EXPECT_GE(reported, 6.0 / 30 - 0.002);
    EXPECT_NEAR(reported, wall, 0.005);

    // After a Reset the next frame again counts as one period, 1/60 here.
    pacer.Reset();
    EXPECT_NEAR(pacer.Pace(60), 1.0 / 60, 1e-9);
}

} // namespace
} // namespace wb::test
