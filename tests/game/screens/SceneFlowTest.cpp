#include "consent/GDPRDialogController.h"
#include "screens/FirstScreenController.h"
#include "screens/LoadingScreenController.h"
#include "support/AdsFixture.h"
#include "support/ErrorWatch.h"

#include <filesystem>
#include <fstream>

using namespace wb;

namespace {

namespace fs = std::filesystem;

// Small scenes in a scratch folder: the relay, a splash, and plain destinations.
class SceneFlowTest : public test::AdsTest {
protected:
    SceneFlowTest()
        : scratch(fs::temp_directory_path() / ("wb-scene-flow-" + std::to_string(::getpid()))) {
        fs::create_directories(scratch / "scenes");
        Write("LoadingScene", R"({ "type": "LoadingScreenController" })");
        Write("Splash", R"({ "type": "FirstScreenController" })");
        for (const char* plain : {"Alpha", "Beta", "GameScene", "Title"})
            Write(plain, "");
        Roots();
        SceneManager::SetAlias("Game", "Title");
        StoreConsent("pa");
    }
    ~SceneFlowTest() override { fs::remove_all(scratch); }

    void Roots() { engine->resources().SetRoots({scratch, WB_ASSET_DIR, WB_GENERATED_ASSET_DIR}); }
    void Write(const std::string& name, const std::string& screen) {
        std::ofstream(scratch / "scenes" / (name + ".json")) << R"({ "name": ")" << name << R"(", "objects": [
                 { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
                 { "name": "ScreenController", "components": [ )"
                                                             << screen << " ] } ] }";
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
    // Frames until the scene changes (at most `limit`); the number of frames it took.
    int FramesUntilLoad(int limit = 100) {
        const std::string from = Active();
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (Active() != from)
                return frame;
        }
        return -1;
    }
    int Count(const std::string& text) {
        int n = 0;
        for (const LogLine& line : Debug::Captured())
            n += line.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    fs::path scratch;
};

TEST_F(SceneFlowTest, TheRelayCollectsOnItsSeventhFrameAndLoadsOnItsEighth) {
    LoadingScreenController::nextSceneName = "Alpha";
    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    Step(6);
    EXPECT_TRUE(Debug::Contains("LoadingScreenController nextSceneName=Alpha"));
    EXPECT_EQ(Count("LoadingScreenController freed"), 0);
    Step();
    EXPECT_EQ(Count("LoadingScreenController freed"), 1) << "the 7th frame";
    EXPECT_EQ(Active(), "LoadingScene");
    Step();
    EXPECT_EQ(Active(), "Alpha") << "the 8th frame";
}

TEST_F(SceneFlowTest, TheRelaysDestinationSticksAndDefaultsToGameScene) {
    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    EXPECT_EQ(FramesUntilLoad(), 8);
    EXPECT_EQ(Active(), "GameScene") << "nothing set the destination in this run";

    LoadingScreenController::nextSceneName = "Beta";
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
        EXPECT_EQ(FramesUntilLoad(), 8);
        EXPECT_EQ(Active(), "Beta") << "visit " << visit;
    }
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Beta");
}

// A destination that cannot be loaded (a missing or damaged scene file) is tried once; the relay then
// takes the player to the title instead of holding the loading screen for good. Should the title
// fail too, the relay stays: there is nowhere else to go.
TEST_F(SceneFlowTest, TheRelayTriesItsDestinationOnceThenGoesToTheTitle) {
    wb::test::ExpectError("SceneManager: no scene \"Nowhere\"");
    LoadingScreenController::nextSceneName = "Nowhere";
    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    Step(40);
    EXPECT_EQ(Active(), "Title");
    EXPECT_EQ(Count("no scene \"Nowhere\""), 1);
    EXPECT_EQ(Count("LoadingScreenController: \"Nowhere\" did not load; to the title"), 1);

    fs::remove(scratch / "scenes" / "Title.json");
    wb::test::ExpectError("SceneManager: no scene \"Game\"");
    ASSERT_TRUE(engine->scenes().LoadNow("LoadingScene"));
    Step(40);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_EQ(Count("no scene \"Nowhere\""), 2);
    EXPECT_EQ(Count("no scene \"Game\""), 1) << "tried once, not every frame";
}

TEST_F(SceneFlowTest, TheSplashLoadsGameOnItsThirtiethFrameInFullScreen) {
    ASSERT_TRUE(engine->scenes().LoadNow("Splash"));
    EXPECT_EQ(FramesUntilLoad(), 30);
    EXPECT_EQ(Active(), "Title");
    EXPECT_TRUE(Debug::Contains("FirstScreenController"));
    EXPECT_TRUE(Screen::State().fullScreenRequested);
}

TEST_F(SceneFlowTest, TheSplashWaitsWhileTheConsentDialogIsPendingOrShowing) {
    Preferences::DeleteKey("GDPR_npa");
    // A dialog that cannot fetch its texts (no such scheme) and so shows its own half a second later.
    GameObject* dialog = GameObject::Create("GDPRDialogController");
    auto* controller = dialog->AddComponent<GDPRDialogController>();
    controller->url = "nowhere://config";
    GDPRDialogController::instance = Ref<GDPRDialogController>(controller);
    DontDestroyOnLoad(dialog); // it would belong to the splash scene; here it is made before it

    ASSERT_TRUE(engine->scenes().LoadNow("Splash"));
    EXPECT_EQ(FramesUntilLoad(120), -1) << "held while the dialog waits and then shows";
    EXPECT_TRUE(GDPRDialogController::isVisible.get());

    controller->OnGDPRYes();
    EXPECT_EQ(Preferences::GetString("GDPR_npa"), "pa");
    // Removed a second after the choice; the count goes on from there.
    const int frames = FramesUntilLoad(200);
    EXPECT_GT(frames, 30);
    EXPECT_LE(frames, 30 + 32);
    EXPECT_EQ(Active(), "Title");
}

} // namespace
