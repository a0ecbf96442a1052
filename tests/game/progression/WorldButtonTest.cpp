#include "game/progression/SelectionTestSupport.h"

#include "ads/AdsController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "progression/LevelManager.h"
#include "progression/WorldButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"

namespace wb {
namespace {

using test::SelectionTest;

class WorldButtonTest : public SelectionTest {
protected:
    // The shipped world button for world n, on a list named as the screens name theirs; started.
    WorldButton* World(int n) {
        if (list == nullptr) {
            list = GameObject::Create("WorldScrollingPlane");
            list->transform().SetPosition({0, 3.25f, 0});
        }
        GameObject* o = SceneManager::Instantiate("prefabs/worlds/WorldButton", list);
        o->SetName(std::to_string(n));
        o->transform().SetLocalPosition({0, -3, 0});
        auto* world = o->GetComponent<WorldButton>();
        world->mButtonHandler = handler;
        Step(1, STEP);
        return world;
    }
    // The shipped message dialog as the can't-play dialog.
    MessageDialogController* CantPlayDialog() {
        GameObject* root = SceneManager::Instantiate("prefabs/dialogs/ScreenMessageDialog");
        GameObject* dialog = root->transform().Find("MessageDialog")->gameObject();
        WorldButton::cantPlayLevelDialog = dialog;
        Step(1, STEP);
        return dialog->GetComponent<MessageDialogController>();
    }
    // A tap and the 0.15 s to its effect. The scene change a chosen world starts is held back (it
    // would take the test's objects away); whether it was coming is returned.
    bool TapWorld(WorldButton* w) {
        Tap(w);
        StepSeconds(0.17, 0.01); // the effect comes 0.15 s after the release, the launch 0.05 s later
        const bool launching = w->IsInvoking("LaunchLevel");
        w->CancelInvoke("LaunchLevel");
        return launching;
    }
    static std::string Text(const Component* c, const std::string& child) {
        Transform* t = c->transform().Find(child);
        return t != nullptr ? t->gameObject()->GetComponent<TextMesh>()->text : "(none)";
    }
    static std::string DialogText(const MessageDialogController* d) { return Text(d, "Text"); }
    static void Beat(int level) {
        LevelManager::SetUnlocked(level);
        LevelManager::SetBeaten(level);
    }

    GameObject* list = nullptr;
};

// The button shows the stored progress: the best score in full up to a million and in the short
// form above it, and of the three star pictures only the one for the star count.
TEST_F(WorldButtonTest, ShowsTheBestScoreAndTheStarPictureForTheStarCount) {
    const struct {
        int best;
        int stars;
        const char* score;
        const char* starShown; // null: none
    } cases[] = {
        {0, 0, "", nullptr},
        {1000000, 2, "1000000", "EndLevelStar2"},
        {1000001, 3, "1 M", "EndLevelStar3"},
        {250, 4, "250", nullptr},
        {-4, 1, "", "EndLevelStar1"},
    };
    int n = 1;
    for (const auto& c : cases) {
        Beat(n);
        Preferences::SetInt(LevelManager::LevelKey(n, "bestScore"), c.best);
        LevelManager::SetNumberOfStars(n, c.stars);
        WorldButton* world = World(n);
        EXPECT_EQ(Text(world, "ScoreText"), c.score) << c.best;
        for (const char* star : {"EndLevelStar1", "EndLevelStar2", "EndLevelStar3"}) {
            const bool shown = c.starShown != nullptr && std::string(star) == c.starShown;
            EXPECT_EQ(ChildActive(world, std::string("Stars/") + star), shown) << c.stars << " " << star;
        }
        EXPECT_EQ(Text(world, "Text"), std::to_string(n));
        ++n;
    }
}

// World 1 is open whatever is stored; any other world only when its flag is exactly 1. A locked
// world shows the lock and its price instead of its number and stars.
TEST_F(WorldButtonTest, WorldOneIsNeverLocked) {
    for (int stored : {0, 2, -1})
        Preferences::SetInt(LevelManager::LevelKey(1, "isUnlocked"), stored);
    Preferences::SetInt(LevelManager::LevelKey(2, "isUnlocked"), 2);
    WorldButton* first = World(1);
    WorldButton* second = World(2);
    EXPECT_FALSE(first->isLocked);
    EXPECT_FALSE(ChildActive(first, "LockIcon"));
    EXPECT_TRUE(ChildActive(first, "Text"));
    EXPECT_TRUE(second->isLocked);
    EXPECT_TRUE(ChildActive(second, "LockIcon"));
    EXPECT_FALSE(ChildActive(second, "Text"));
    EXPECT_FALSE(ChildActive(second, "Stars"));
    EXPECT_EQ(Text(second, "LockIcon/PriceText"), "5");
}

// A locked world after a beaten one: a balance that covers the price buys it at once (no dialog)
// and starts it; one carrot short, the dialog names the price and nothing is spent. After a world
// that is not beaten, the dialog asks to finish it first, whatever the balance.
TEST_F(WorldButtonTest, BuyingWithCarrotsOrBeingToldWhyNot) {
    const std::string finish = WorldButton::FINISH_PREVIOUS_MESSAGE;
    const struct {
        bool previousBeaten;
        int balance;
        bool bought;
        int balanceAfter;
        std::string message;
    } cases[] = {
        {true, 25, true, 0, ""},
        {true, 40, true, 15, ""},
        {true, 24, false, 24, WorldButton::PriceMessage(25)},
        {false, 0, false, 0, finish},
        {false, 1000, false, 1000, finish},
    };
    MessageDialogController* dialog = CantPlayDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        for (int k = 1; k <= 7; ++k)
            Preferences::DeleteKey(LevelManager::LevelKey(k, "isUnlocked"));
        if (c.previousBeaten)
            Beat(6);
        else
            Preferences::DeleteKey(LevelManager::LevelKey(6, "isBeaten"));
        LevelManager::SetAvailableCoins(c.balance);
        WorldButton* world = World(7); // price 25
        ASSERT_TRUE(world->isLocked);
        EXPECT_EQ(TapWorld(world), c.bought);
        EXPECT_EQ(LevelManager::GetAvailableCoins(), c.balanceAfter);
        EXPECT_EQ(LevelManager::IsUnlocked(7), c.bought);
        EXPECT_EQ(world->isLocked, !c.bought);
        EXPECT_EQ(GenericDialogController::isDialogVisible.get(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(Preferences::GetInt("lastUnlockedLevelNumber"), 7);
            EXPECT_FALSE(ChildActive(world, "LockIcon/Price")) << "the lock opens";
        } else {
            EXPECT_EQ(DialogText(dialog), c.message);
            dialog->HideWithoutAnimation();
        }
        Destroy(world->gameObject());
        Step(1, STEP);
    }
}

// A bought world opens in front of the player before it starts: the relay comes once the lock's
// opening has played, not the moment after the purchase.
TEST_F(WorldButtonTest, ABoughtWorldStartsOnceItsLockHasOpened) {
    CantPlayDialog();
    Beat(6);
    LevelManager::SetAvailableCoins(25);
    WorldButton* world = World(7);
    Tap(world);
    StepSeconds(0.15 + 0.6, 0.01); // the effect after the release, then the lock's opening
    EXPECT_FALSE(world->isLocked);
    EXPECT_TRUE(ChildActive(world, "Text")) << "its number shows where the lock was";
    EXPECT_TRUE(world->IsInvoking("LaunchLevel")) << "the world waits while its lock opens";
    EXPECT_FALSE(Debug::Contains("WorldButton::LaunchLevel"));
    // The rest of the wait, stopping before the relay moves on to the level itself.
    StepSeconds(0.15 + WorldButton::UNLOCK_LAUNCH_DELAY - 0.75 + 0.03, 0.01);
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level7");
}

// The sixth tap on a button opens its world whatever the lock and the balance, and marks every
// world below it unlocked and beaten; the five before only explain (or ignore the tap when the scene
// has no can't-play dialog). The list's position is stored for the next visit.
TEST_F(WorldButtonTest, TheSixthTapOpensAnyWorld) {
    for (const bool withDialog : {true, false}) {
        SCOPED_TRACE(withDialog);
        WorldButton::cantPlayLevelDialog = Ref<GameObject>();
        MessageDialogController* dialog = withDialog ? CantPlayDialog() : nullptr;
        WorldButton* world = World(5);
        for (int tap = 1; tap <= 5; ++tap) {
            TapWorld(world);
            EXPECT_EQ(GenericDialogController::isDialogVisible.get(), withDialog) << tap;
            if (dialog != nullptr)
                dialog->HideWithoutAnimation();
        }
        EXPECT_FALSE(LevelManager::IsUnlocked(5));
        EXPECT_TRUE(TapWorld(world));
        EXPECT_EQ(world->clickCount, 6);
        EXPECT_EQ(LevelManager::levelNo.get(), 5);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(LevelManager::IsUnlocked(k)) << k;
            EXPECT_EQ(LevelManager::IsBeaten(k), k < 5) << k;
        }
        EXPECT_EQ(LevelManager::GetAvailableCoins(), 0);
        EXPECT_FLOAT_EQ(Preferences::GetFloat(ScrollingPlane::STORED_POSITION_KEY), 3.25f);
        Preferences::DeleteAll();
        Destroy(world->gameObject());
        Step(1, STEP);
    }
}

// An open world starts at once, by touch or by key; a tap while an advertisement covers the screen
// is ignored.
TEST_F(WorldButtonTest, AnOpenWorldStartsThroughTheRelayUnlessAnAdCoversIt) {
    WorldButton* world = World(1);
    DontDestroyOnLoad(handler->gameObject()); // read after the relay's scene change
    AdsController::isAdVisible = true;
    EXPECT_FALSE(TapWorld(world));
    EXPECT_EQ(world->clickCount, 0);
    AdsController::isAdVisible = false;
    // It tells what it heard after the scene has changed.
    DontDestroyOnLoad(handler->gameObject());
    world->HandleKeyDownFromNonTouch();
    StepSeconds(0.3);
    EXPECT_EQ(LevelManager::levelNo.get(), 1);
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "Level1");
    EXPECT_TRUE(Debug::Contains("WorldButton::LaunchLevel Level1"));
    for (const std::string& e : handler->events)
        EXPECT_EQ(e.rfind("click:", 0), std::string::npos) << "the screen never hears the click: " << e;
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");
}

// The keyboard highlight fades in over a second and out again; the highlighter stays on the button.
TEST_F(WorldButtonTest, TheHighlightFades) {
    WorldButton* world = World(3);
    auto* ring = world->highlighter->GetComponent<SpriteRenderer>();
    world->Highlight();
    StepSeconds(0.5);
    EXPECT_GT(world->highlighterAlpha, 0.5f);
    EXPECT_LT(world->highlighterAlpha, 1);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(world->highlighterAlpha, 1);
    world->Unhighlight();
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(world->highlighterAlpha, 0);
    EXPECT_FLOAT_EQ(ring->color.a, 0);
    EXPECT_TRUE(world->highlighter->activeSelf());
}

} // namespace
} // namespace wb
