#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "progression/CountingText.h"
#include "progression/EndLevelDialogController.h"
#include "progression/LevelManager.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// The shipped results dialog over a bare scene with the sound service, playing a level's end.
class EndLevelDialogTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>();
        GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
        GameObject* root = SceneManager::Instantiate("prefabs/dialogs/EndLevelDialog");
        ASSERT_NE(root, nullptr);
        dialog =
            root->transform().Find("EndLevelDialog")->gameObject()->GetComponent<EndLevelDialogController>();
        ASSERT_NE(dialog, nullptr);
        Step();
        LevelManager::levelNo = 7;
    }

    // Shows the dialog as the game screen does and starts the sequence.
    void Play(int score, int best, int stars, int minimum) {
        dialog->minimumScoreToContinue = minimum;
        dialog->Show(true, false);
        Step();
        SoundsStarted();
        dialog->StartCounting(score, best, 0, stars);
    }

    GameObject* Child(const std::string& path) const {
        Transform* t = dialog->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Child(path);
        if (o == nullptr || !o->activeInHierarchy())
            return false;
        const auto renderers = o->GetComponents<Renderer>();
        return renderers.empty() || std::any_of(renderers.begin(), renderers.end(),
                                                [](const Renderer* r) { return r->enabled(); });
    }
    std::string TextOf(const std::string& path) const {
        GameObject* o = Child(path);
        auto* mesh = o != nullptr ? o->GetComponent<TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "(none)";
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static long Count(const std::vector<std::string>& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    }
    GenericButton* Button(const std::string& name) const {
        GameObject* o = Child(name);
        return o != nullptr ? o->GetComponent<GenericButton>() : nullptr;
    }
    int StarsShown() const {
        int n = 0;
        for (int k = 1; k <= 3; ++k)
            n += Shown("Stars/EndLevelStar" + std::to_string(k)) ? 1 : 0;
        return n;
    }

    EndLevelDialogController* dialog = nullptr;
};

// 120 of best 150 with three stars: the stars come half a second apart with their sounds, the
// score counts up for a second and a half, the ding rings, a quarter second later the old best
// glows, the next level opens and the three buttons show.
TEST_F(EndLevelDialogTest, AScoreUnderTheBestRevealsStarsCountsRingsAndShowsTheOldBest) {
    EXPECT_FALSE(LevelManager::IsUnlocked(8));
    dialog->Show(true, false);
    Step();
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(Shown("ContinueButton"));
    EXPECT_FALSE(Shown("RestartButton"));
    EXPECT_FALSE(Shown("QuitButton"));

    Play(120, 150, 3, 100);
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"star"}));
    StepSeconds(0.5);
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"star_2"}));
    StepSeconds(0.5);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"star_3"}));
    EXPECT_EQ(TextOf("ScoreText"), "0");

    StepSeconds(0.5 + 0.75); // the count is half way
    const int halfWay = std::stoi(TextOf("ScoreText"));
    EXPECT_GT(halfWay, 40);
    EXPECT_LT(halfWay, 80);
    EXPECT_FALSE(dialog->isCountingDone);
    EXPECT_TRUE(Has(SoundsStarted(), "count_tick"));

    StepSeconds(0.75 + 0.05);
    EXPECT_EQ(TextOf("ScoreText"), "120");
    EXPECT_TRUE(dialog->isCountingDone);
    EXPECT_TRUE(Has(SoundsStarted(), "ding"));
    EXPECT_EQ(TextOf("BestScoreText"), "");
    EXPECT_FALSE(Shown("ContinueButton"));

    StepSeconds(0.25);
    EXPECT_EQ(TextOf("BestScoreText"), "BEST: 150");
    EXPECT_FALSE(Child("NewHighScoreMessage")->activeSelf());
    EXPECT_TRUE(Shown("Text"));
    EXPECT_TRUE(LevelManager::IsUnlocked(8));
    EXPECT_TRUE(Shown("ContinueButton"));
    EXPECT_TRUE(Shown("RestartButton"));
    EXPECT_TRUE(Shown("QuitButton"));
}

TEST_F(EndLevelDialogTest, AScoreOverTheBestShowsTheNewHighScoreMessageWithItsSound) {
    Play(200, 150, 2, 100);
    StepSeconds(1.0 + 1.5 + 0.3);
    EXPECT_EQ(TextOf("ScoreText"), "200");
    EXPECT_TRUE(Child("NewHighScoreMessage")->activeSelf());
    EXPECT_TRUE(Has(SoundsStarted(), "new_high_score"));
    EXPECT_EQ(TextOf("BestScoreText"), "");
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_TRUE(Shown("ContinueButton"));
}

// Under the minimum: no "Text", no ding, no continue; the next level opens all the same, and the
// keyboard's highlight goes to a button that shows.
TEST_F(EndLevelDialogTest, AScoreUnderTheMinimumOffersOnlyRestartAndQuitButStillUnlocks) {
    Play(50, 150, 0, 100);
    EXPECT_FALSE(Shown("Text"));
    StepSeconds(1.5 + 0.3);
    EXPECT_EQ(TextOf("ScoreText"), "50");
    const auto sounds = SoundsStarted();
    EXPECT_FALSE(Has(sounds, "ding"));
    EXPECT_FALSE(Has(sounds, "star"));
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_TRUE(LevelManager::IsUnlocked(8));
    EXPECT_FALSE(Shown("ContinueButton"));
    EXPECT_TRUE(Shown("RestartButton"));
    EXPECT_TRUE(Shown("QuitButton"));
    EXPECT_TRUE(dialog->isCountingDone);
}

TEST_F(EndLevelDialogTest, ClicksDuringTheCountDoNothing) {
    Play(120, 150, 3, 100);
    StepSeconds(2.0);
    ASSERT_FALSE(dialog->isCountingDone);
    for (const char* name : {"ContinueButton", "RestartButton", "QuitButton"})
        dialog->HandleButtonClick(Button(name));
    EXPECT_EQ(LevelManager::levelNo.get(), 7);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "GameScene")
        << "the relay's destination as it was";

    StepSeconds(1.5);
    ASSERT_TRUE(dialog->isCountingDone);
    dialog->HandleButtonClick(Button("QuitButton"));
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "TitleScene");
}

// A tap and Return landing in one frame make one choice: the first. Two continues would skip a world.
TEST_F(EndLevelDialogTest, OnlyTheFirstChoiceOfAFrameCounts) {
    Play(120, 150, 3, 100);
    StepSeconds(3.5);
    ASSERT_TRUE(dialog->isCountingDone);
    for (const char* name : {"ContinueButton", "ContinueButton", "QuitButton"})
        dialog->HandleButtonClick(Button(name));
    EXPECT_EQ(LevelManager::levelNo.get(), 8);
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level8");
}

// Continue goes on to the next world through the loading relay; past the last one, to the game-won
// scene directly.
TEST_F(EndLevelDialogTest, ContinueLoadsTheNextLevelOrAfterTheLastTheGameWonScene) {
    const struct {
        int level;
        const char* scene;
        const char* relayTo;
    } cases[] = {{7, "LoadingScene", "Level8"}, {24, "GameWonScene", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LoadingScreenController::nextSceneName = "";
        LevelManager::levelNo = c.level;
        dialog->isCountingDone = true;
        dialog->HandleButtonClick(Button("ContinueButton"));
        EXPECT_EQ(LevelManager::levelNo.get(), c.level + 1);
        EXPECT_EQ(LoadingScreenController::nextSceneName.get(), c.relayTo);
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.scene);
        // A new run with a dialog of its own for the next case.
        NewRun();
        SetUp();
    }
}

} // namespace
} // namespace wb::test
