#include "scramble/ArcadeEndPanel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/scramble/ArcadeFixture.h"

namespace wb::test {
namespace {

// An end panel with every label, a cheer and a first button, over an event system.
class EndPanelTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* root = GameObject::Create("GameOverPanel");
        story = root->AddComponent<ArcadeEndPanel>();
        story->missedWordText = Label("MissedWord", root);
        story->solvedWordsText = Label("SolvedWords", root);
        story->newBestBadge = GameObject::Create("NewBest", root);
        story->firstButton = GameObject::Create("RestartButton", root);
        story->newBestSound = Clip("cheer");
        Step();
    }
    int Cheers() { return SoundsOf("cheer"); }

    EventSystem* events = nullptr;
    ArcadeEndPanel* story = nullptr;
};

TEST_F(EndPanelTest, ItTellsTheMissedWordTheSolvedOnesAndCheersANewBest) {
    story->Present("CAT", {"DOG", "OWL"}, true);
    EXPECT_EQ(TextOf(story->missedWordText.get()), "The word was CAT");
    EXPECT_EQ(TextOf(story->solvedWordsText.get()), "Solved: DOG, OWL");
    EXPECT_TRUE(story->newBestBadge->activeSelf());
    EXPECT_EQ(events->currentSelectedGameObject(), story->firstButton.get()) << "the keyboard starts there";
    EXPECT_EQ(Cheers(), 0) << "the cheer follows the panel's own sound";
    StepSeconds(story->newBestSoundDelay + 0.1f);
    EXPECT_EQ(Cheers(), 1);

    // A victory misses no word; a game that beats nothing is not cheered.
    story->Present("", {}, false);
    EXPECT_FALSE(story->missedWordText->activeSelf());
    EXPECT_EQ(TextOf(story->solvedWordsText.get()), "No words solved this time");
    EXPECT_FALSE(story->newBestBadge->activeSelf());
    StepSeconds(1);
    EXPECT_EQ(Cheers(), 0);
}

TEST_F(EndPanelTest, ALongGameListsItsFirstWordsAndCountsTheRest) {
    std::vector<std::string> solved;
    for (int i = 0; i < ArcadeEndPanel::MOST_WORDS_LISTED + 3; ++i)
        solved.push_back("W" + std::to_string(i));
    const std::string line = story->SolvedWordsLine(solved);
    EXPECT_EQ(line.rfind("Solved: W0, W1, ", 0), 0u) << line;
    EXPECT_NE(line.find("W29 and 3 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("W30"), std::string::npos) << line;
}

} // namespace
} // namespace wb::test
