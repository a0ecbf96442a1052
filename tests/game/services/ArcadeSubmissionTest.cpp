/*
 * Plays an arcade round to its end while signed in and checks what reaches the services adapter,
 * and when: nothing as the time runs out, then the score and its achievement after a further wait.
 */
#include "game/scramble/ArcadeFixture.h"
#include "game/services/ServicesTestSupport.h"

namespace wb::test {
namespace {

class ArcadeSubmissionTest : public ArcadeTest {
protected:
    void BuildRound() {
        WritePlayable(DistinctWords(3, 12));
        WriteAcceptance("");
        Build(3);
        BuildHud();
    }
};

TEST_F(ArcadeSubmissionTest, TheFinalScoreGoesToTheArcadeLeaderboardAndItsAchievementsAtGameOver) {
    // The round runs without a list of other words; only the dealt words count.
    ExpectError("holds no word");
    RecordingProxy* adapter = SignedInRecorder();
    BuildRound();
    StartGame(3);
    controller->ChangeScore(12);
    StepSeconds(controller->time * controller->GetTimeLimitMultiplier() + 0.5);
    ASSERT_TRUE(controller->isGameOver);
    EXPECT_TRUE(adapter->calls.empty()) << "not before the game-over panel";
    StepSeconds(1.3);
    // The 12 points reach the first achievement but not the second, so one unlock follows the
    // score.
    EXPECT_EQ(adapter->calls,
              (std::vector<std::string>{"SubmitScore 12 #0",
                                        "Unlock " + GameServicesSettings::Get().achievements[0].id}));
}

} // namespace
} // namespace wb::test
