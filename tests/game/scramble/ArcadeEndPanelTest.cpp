/*
 * Checks what the arcade's end panel shows and plays when a game ends. The fixture wires a panel
 * by hand; the tests call its methods and read the labels, the badge, the selected object and the
 * started sounds. Present fills the texts at once but holds the new-best cheer or popup back for
 * newBestSoundDelay, so time must be stepped past that delay before the effect can be seen.
 * Counting sounds also empties the list of started ones, so a count covers only the time since the
 * one before.
 */
#include "scramble/ArcadeEndPanel.h"
#include "audio/SoundFxManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/scramble/ArcadeFixture.h"
#include "util/QvParticlePopup.h"
#include "util/QvPopupManager.h"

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
    // The cheer comes late, so a count taken straight after Present would be zero even for a new
    // best; time has to pass first.
    StepSeconds(1);
    EXPECT_EQ(Cheers(), 0);
}

// With a burst to show, the cheer is that popup through the panel's queue: the burst and its sound.
TEST_F(EndPanelTest, ANewBestBurstsThroughThePopupQueue) {
    GameObject* root = story->gameObject();
    auto* queue = root->AddComponent<QvPopupManager>();
    GameObject* burst = GameObject::Create("Burst", root);
    auto* particles = burst->AddComponent<ParticleSystem>();
    // With no emission over time, the burst of 12 is the only source of particles. They live 0.3
    // seconds, so the one-second wait at the end outlasts them.
    particles->playOnAwake = false;
    particles->looping = false;
    particles->rateOverTime = 0;
    particles->bursts = {{0, 12}};
    particles->startLifetime = FloatRange(0.3f);
    particles->duration = 0.2f;
    GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
    auto* popup = burst->AddComponent<QvParticlePopup>();
    popup->sound = Clip("burst");
    // Hidden beforehand, so finding it active later shows that the popup was really opened.
    burst->SetActive(false);
    story->newBestPopup = popup;
    story->popupQueue = queue;
    Step();

    story->Present("CAT", {}, true);
    StepSeconds(story->newBestSoundDelay + 0.05f);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_GT(particles->particleCount(), 0);
    EXPECT_EQ(SoundsOf("burst"), 1);
    EXPECT_EQ(Cheers(), 0) << "the burst brings its own sound";
    StepSeconds(1);
    EXPECT_TRUE(popup->isCompleted) << "done once its particles are gone";
}

TEST_F(EndPanelTest, ALongGameListsItsFirstWordsAndCountsTheRest) {
    std::vector<std::string> solved;
    for (int i = 0; i < ArcadeEndPanel::MOST_WORDS_LISTED + 3; ++i)
        solved.push_back("W" + std::to_string(i));
    // The limit is 30, so the list holds W0 to W32: W29 is the last word named and W30, W31 and
    // W32 become "3 more". The rfind from position 0 tests that the line starts with the given
    // text.
    const std::string line = story->SolvedWordsLine(solved);
    EXPECT_EQ(line.rfind("Solved: W0, W1, ", 0), 0u) << line;
    EXPECT_NE(line.find("W29 and 3 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("W30"), std::string::npos) << line;
}

} // namespace
} // namespace wb::test
