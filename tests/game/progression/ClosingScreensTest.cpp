#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "progression/GameWonScreenController.h"
#include "progression/LevelManager.h"
#include "progression/StarDisplayController.h"
#include "progression/WinGameScreenController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// The screens after the last world: the shipped "GameWonScene" and the won-game screen.
class ClosingScreensTest : public EngineTest {
protected:
    void SetUp() override { Prepare(); }
    void TearDown() override { UrlOpener::Set(nullptr); }

    // A new run, on an empty scene.
    void Restart() {
        NewRun();
        Prepare();
    }
    void Prepare() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        Preferences::SetString("GDPR_npa", "pa");
        UrlOpener::Set(nullptr); // a fresh recording opener
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static GameObject* At(const std::string& path) {
        GameObject* o = SceneManager::GetActiveScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    static float ScaleOf(const std::string& path) {
        GameObject* o = At(path);
        return o != nullptr ? o->transform().localScale().x : -1;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }
    GameWonScreenController* LoadGameWon() {
        EXPECT_TRUE(engine->scenes().LoadNow("GameWonScene")) << engine->scenes().lastError();
        Step(2);
        return FindObjectOfType<GameWonScreenController>();
    }
};

// Every world beaten: both win sounds at once, then the three stars come two seconds apart, each
// with its sound and a line of the player's totals under it, which goes with its star.
TEST_F(ClosingScreensTest, TheGameWonSceneCheersThenCountsOutTheTotalsStarByStar) {
    for (int n = 1; n <= LevelManager::numberOfLevels; ++n) {
        LevelManager::SetBeaten(n);
        LevelManager::SetNumberOfStars(n, n <= 20 ? 3 : 2);
        LevelManager::SaveIfHighScore(n, 100);
    }
    SoundsStarted();
    ASSERT_NE(LoadGameWon(), nullptr);
    const auto cheers = SoundsStarted();
    EXPECT_TRUE(Has(cheers, "victory"));
    EXPECT_TRUE(Has(cheers, "celebration"));

    auto* caption = At("Stage/Stars/Caption")->GetComponent<TextMesh>();
    EXPECT_EQ(ScaleOf("Stage/Stars/Star1"), 0) << "hidden until its turn";
    StepSeconds(1.9);
    EXPECT_EQ(caption->text, "");
    const struct {
        const char* star;
        const char* sound;
        std::string caption;
    } steps[] = {{"Stage/Stars/Star1", "star", "24 of 24 worlds beaten"},
                 {"Stage/Stars/Star2", "star_2", "68 of 72 stars"},
                 {"Stage/Stars/Star3", "star_3", "Total score 2,400"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.star);
        StepSeconds(0.2);
        EXPECT_TRUE(Has(SoundsStarted(), s.sound));
        EXPECT_EQ(caption->text, s.caption);
        StepSeconds(1.8);
        EXPECT_GT(ScaleOf(s.star), 0.9f * 0.5f) << "grown to its size";
    }
    StepSeconds(0.5);
    EXPECT_EQ(caption->text, "") << "the last line goes with its star";
}

// A world's stored stars that were damaged count as no more than the three a world can give, and never
// as fewer than none.
TEST_F(ClosingScreensTest, TheGameWonTotalsCountADamagedWorldAsAtMostThreeStars) {
    LevelManager::SetNumberOfStars(1, 99);
    LevelManager::SetNumberOfStars(2, -4);
    LevelManager::SetNumberOfStars(3, 2);
    EXPECT_EQ(GameWonScreenController::SummaryCaptions()[1], "5 of 72 stars");
}

// Each of its buttons leads on: the title directly, the studio's apps page, or out of the game.
TEST_F(ClosingScreensTest, TheGameWonScenesButtonsLeadToTheTitleTheAppsPageOrOut) {
    GameWonScreenController* screen = LoadGameWon();
    ASSERT_NE(screen, nullptr);
    auto& opened = dynamic_cast<RecordingUrlOpener&>(UrlOpener::Get());
    screen->HandleButtonClick(At("Stage/MoreGamesButton")->GetComponent<GenericButton>());
    EXPECT_EQ(opened.opened(), std::vector<std::string>{GameSettings::Get().appsPageUrl});
    screen->HandleButtonClick(At("Stage/QuitButton")->GetComponent<GenericButton>());
    EXPECT_TRUE(Debug::Contains("Util::CustomApplicationQuit"));
    screen->HandleButtonClick(At("Stage/BackButton")->GetComponent<GenericButton>());
    Step();
    EXPECT_EQ(ActiveScene(), "TitleScene");
}

// The star display shows at most three stars and none for a count below one.
TEST_F(ClosingScreensTest, TheStarDisplayKeepsItsCountBetweenNoneAndThree) {
    const struct { int asked, shown; } cases[] = {{-2, 0}, {0, 0}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        GameObject* o = GameObject::Create("Stars");
        auto* display = o->AddComponent<StarDisplayController>();
        for (int k = 0; k < 3; ++k) {
            GameObject* star = GameObject::Create("Star" + std::to_string(k));
            star->transform().SetParent(&o->transform());
            display->starObjs.emplace_back(star);
        }
        display->OnEnable();
        display->ShowStars(c.asked);
        StepSeconds(2 + 2 * 3 + 0.5);
        int grown = 0;
        for (const Ref<GameObject>& star : display->starObjs)
            grown += star->transform().localScale().x > 0.99f ? 1 : 0;
        EXPECT_EQ(grown, c.shown);
        EXPECT_EQ(display->numOfStars, c.shown);
        Destroy(o);
        Step();
    }
}

// The won-game screen: any of the back keys, or its back button, goes straight to the title; it
// starts with no dialog counted as open, so the screen it came from cannot hold its keys.
TEST_F(ClosingScreensTest, TheWonGameScreenGoesToTheTitleOnEveryBackKey) {
    enum class Way { Escape, PadB, Home, Menu, BackButton };
    for (const Way way : {Way::Escape, Way::PadB, Way::Home, Way::Menu, Way::BackButton}) {
        SCOPED_TRACE(static_cast<int>(way));
        Restart();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        GenericDialogController::isDialogVisible = true;
        GameObject* o = GameObject::Create("WonGame");
        auto* screen = o->AddComponent<WinGameScreenController>();
        GameObject* back = GameObject::Create("BackButton");
        auto* button = back->AddComponent<GenericButton>();
        Step(2);
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
        switch (way) {
        case Way::Escape:
            Key(KeyCode::Escape);
            break;
        case Way::Home:
            Key(KeyCode::Home);
            break;
        case Way::Menu:
            Key(KeyCode::Menu);
            break;
        case Way::PadB:
            Input::State().InjectPadButton(1, true);
            Step();
            Input::State().InjectPadButton(1, false);
            Step();
            break;
        case Way::BackButton:
            screen->HandleButtonClick(button);
            Step();
            break;
        }
        EXPECT_EQ(ActiveScene(), "TitleScene");
    }
}

} // namespace
} // namespace wb::test
