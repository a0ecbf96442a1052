#include "e2e/AutomationSession.h"

#include "engine/PreferencesStore.h"

namespace wb::e2e {
namespace {

// The world list of the real game, with world 1 beaten and the consent question answered.
class WorldSelect : public SceneSession {
protected:
    void SetUp() override {
        {
            PreferencesStore store(prefs.path() / "preferences.json");
            store.SetInt("level1isBeaten", 1);
            store.SetInt("level1bestScore", 1840);
            store.SetInt("level1stars", 3);
            store.Save();
        }
        Launch("WorldSelectScene", "1280x800");
        Ok("step 45");
    }
    int Carrots() {
        return std::stoi(
            Get("WorldScrollingPlaneTopBar/Right/Carrots/CarrotCount TextMesh.text").get<std::string>());
    }
};

// Carrots given to the player buy world 2 from the list, which then opens through the relay.
TEST_F(WorldSelect, CarrotsGivenBuyWorldTwoAndItOpens) {
    EXPECT_EQ(Get("WorldScrollingPlane/Anchor1/2 WorldButton.isLocked"), true);
    EXPECT_EQ(Get("WorldScrollingPlane/Anchor1/1 WorldButton.isLocked"), false);
    EXPECT_EQ(Carrots(), 0);
    Ok("tap @WorldScrollingPlane/Anchor1/2");
    Ok("step 15");
    EXPECT_EQ(Get("WorldScrollingPlane/Anchor1/2 WorldButton.isLocked"), true) << "5 carrots short";
    EXPECT_TRUE(HasLine(Ok("log"), "cantPlayLevelDialog=CantPlayLevelDialog"));
    Ok("key Escape"); // closes the dialog
    Ok("step 20");
    EXPECT_EQ(Ok("scene")["scene"], "WorldSelectScene");

    Ok("call LevelManager LevelManager.AddCoins 5");
    Ok("step 2");
    EXPECT_EQ(Carrots(), 5);
    Ok("tap @WorldScrollingPlane/Anchor1/2");
    // Bought a little after the tap, and on its way once the lock has opened.
    bool bought = false;
    for (int frame = 0; frame < 10 && !bought; ++frame) {
        Ok("step 1");
        bought = Get("WorldScrollingPlane/Anchor1/2 WorldButton.isLocked") == false;
    }
    EXPECT_TRUE(bought);
    EXPECT_EQ(Carrots(), 0);
    Ok("step 5");
    EXPECT_EQ(Ok("scene")["scene"], "WorldSelectScene") << "the lock is still opening";
    Ok("step 30");
    const auto log = Ok("log");
    EXPECT_TRUE(HasLine(log, "WorldButton::PlayUnlockSequence levelNo=2"));
    EXPECT_TRUE(HasLine(log, "WorldButton::LaunchLevel Level2"));
    EXPECT_EQ(Ok("scene")["scene"], "LoadingScene");
}

// The carrot offer: yes on its question shows the rewarded card; watched to its end it pays 25
// carrots, closed early it pays nothing.
TEST_F(WorldSelect, TheRewardedOfferRaisesTheBalanceBy25) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        const int before = Carrots();
        Ok("tap @WorldScrollingPlaneTopBar/Right/MoreCarrotsButton");
        Ok("step 20");
        Ok("tap @ScreenYesNoDialog/YesNoDialog/YesButton");
        Ok("step 20");
        EXPECT_EQ(Get("HouseAdRewarded GameObject.activeSelf"), true);
        Ok(watched ? "step 180" : "step 100"); // the reward comes after 5 s; the close shows after 3
        Ok("tap @HouseAdRewarded/CloseButton");
        Ok("step 10");
        EXPECT_EQ(Carrots(), before + (watched ? 25 : 0));
        const auto log = Ok("log");
        EXPECT_TRUE(HasLine(log, watched ? "V4VC SUCCESS: name = carrots, amount = 25" : "V4VC FAILED!"));
        if (watched) {
            EXPECT_EQ(Get("MessageDialogs/MessageDialog/Text TextMesh.text"), "You received 25 carrots");
            Ok("tap @MessageDialogs/MessageDialog/OkButton");
            Ok("step 30");
        }
    }
}

} // namespace
} // namespace wb::e2e
