#include "e2e/AutomationSession.h"

#include <csignal>
#include <fstream>
#include <thread>

namespace wb::e2e {
namespace {

// A supervisor stops the game with SIGTERM, a terminal with Ctrl-C (SIGINT). Either ends the run at the
// frame it arrives in, saves what the player did, and exits with 128 + the signal (143, 130), as a
// program that was asked to stop does; the game itself is not killed by it.
class SignalSession : public SceneSession {
protected:
    nlohmann::json SavedPreferences() {
        std::ifstream in(prefs / "preferences.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(SignalSession, SigtermStopsALongStepAtOnceAndTheChangeIsSaved) {
    Launch("Demo", "640x400", {"--seed", "3"});
    Ok("call SoundFxManager SoundFxManager.SetGlobalVolume 0.25");
    ASSERT_TRUE(game.Send("step 1000000"));
    std::this_thread::sleep_for(500ms); // well into the step, which runs for most of a minute
    ASSERT_TRUE(game.Signal(SIGTERM));
    const auto line = game.ReadLine();
    ASSERT_TRUE(line.has_value()) << "the step was not cut short";
    const auto reply = nlohmann::json::parse(*line);
    EXPECT_EQ(reply.value("quit", false), true) << *line;
    EXPECT_LT(reply.value("frame", 1000000), 1000000) << *line;
    EXPECT_EQ(game.Wait(), 143);
    EXPECT_FALSE(game.killedBySignal());
    EXPECT_EQ(game.RemainingStdout(), "");
    EXPECT_NE(game.Stderr().find("ended by signal 15"), std::string::npos);
    const auto saved = SavedPreferences();
    ASSERT_TRUE(saved.is_object()) << "no preferences were saved";
    EXPECT_EQ(saved["floats"].value("soundVolume", 0.0f), 0.25f) << saved.dump();
}

TEST_F(SignalSession, SigintEndsASessionWaitingForItsNextCommand) {
    Launch("AutomationProbe", "640x400", {"--assets", WB_TEST_FIXTURES});
    Ok("step 1");
    ASSERT_TRUE(game.Signal(SIGINT));
    EXPECT_EQ(game.Wait(), 130);
    EXPECT_FALSE(game.killedBySignal());
    EXPECT_EQ(game.RemainingStdout(), "");
}

TEST(HeadlessRun, BothSignalsEndARunOfFramesWithTheirOwnStatus) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir prefs;
        GameProcess game;
        ASSERT_TRUE(game.Start({"--headless", "--frames", "100000000", "--scene", "AutomationProbe",
                                "--assets", WB_TEST_FIXTURES, "--prefs-dir", prefs.path().string()}))
            << game.error();
        // Only once the game runs its frames is the signal its own to handle.
        const auto deadline = std::chrono::steady_clock::now() + GameProcess::DEFAULT_TIMEOUT;
        while (game.Stderr().find("loaded AutomationProbe") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(game.Signal(signal));
        EXPECT_EQ(game.Wait(), 128 + signal) << game.Stderr();
        EXPECT_FALSE(game.killedBySignal());
    }
}

} // namespace
} // namespace wb::e2e
