/*
 * Checks the sound and music switches as a player would use them: the toggle starts from the
 * stored setting, shows one of its two child objects, and passes a change on to its manager and to
 * Preferences. Both fixtures share one template that builds the toggle and takes the first step.
 * Each kind is also run without a manager, where the choice still has to reach the store.
 */
#include "audio/MusicToggleButton.h"
#include "audio/SoundToggleButton.h"
#include "game/audio/AudioTestSupport.h"

namespace wb::test {
namespace {

template <class Toggle> class ToggleFixture : public AudioTest {
protected:
    // The toggle is handed no reference to the two children, so they are created before it. Step
    // then lets it start, and a manager that should be present at that moment has to be made
    // before this call.
    Toggle* MakeToggle() {
        GameObject* object = GameObject::Create("Toggle");
        on = GameObject::Create("On", object);
        off = GameObject::Create("Off", object);
        Toggle* toggle = object->AddComponent<Toggle>();
        Step();
        return toggle;
    }
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

class SoundToggleButtonTest : public ToggleFixture<SoundToggleButton> {};

TEST_F(SoundToggleButtonTest, ShowsTheStoredSwitchAndStoresItAgainAtStart) {
    // Neither "true" nor "false": it reads as off, and the start writes it back as "false".
    Preferences::SetString("soundIsOn", "no");
    MakeSoundManager();
    SoundToggleButton* toggle = MakeToggle();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "false");
}

TEST_F(SoundToggleButtonTest, SwitchingOnIsHeardAndSwitchingOffIsNot) {
    SoundFxManager* manager = MakeSoundManager();
    manager->buttonClickSound = Clip("click", 0.1f);
    SoundToggleButton* toggle = MakeToggle();
    ASSERT_TRUE(toggle->IsOn());
    // Takes what has sounded so far off the list, so the checks below see only sounds started by
    // the key presses.
    Started();

    toggle->HandleKeyDownFromNonTouch();
    EXPECT_FALSE(manager->IsOn());
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "false");
    EXPECT_TRUE(off->activeSelf());
    // The click must not be played before the switch goes off, or it would be in this list.
    EXPECT_TRUE(Started().empty());

    toggle->HandleKeyDownFromNonTouch();
    EXPECT_TRUE(manager->IsOn());
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "true");
    EXPECT_TRUE(on->activeSelf());
    EXPECT_EQ(Names(Started()), std::vector<std::string>{"click"});
}

TEST_F(SoundToggleButtonTest, WithoutAManagerTheChoiceIsStillStored) {
    SoundToggleButton* toggle = MakeToggle();
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "false");
    // No Step is needed here: the manager reads the stored switch as soon as it is created.
    EXPECT_FALSE(MakeSoundManager()->mIsOn);
}

class MusicToggleButtonTest : public ToggleFixture<MusicToggleButton> {};

TEST_F(MusicToggleButtonTest, OffThenOnPlaysTheCurrentTrackFromTheStart) {
    Preferences::SetString("musicIsOn", "false");
    GameObject* object = GameObject::Create("MusicManager");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Clip("tune", 20.0f);
    MusicManager* music = object->AddComponent<MusicManager>();
    MusicToggleButton* toggle = MakeToggle();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(off->activeSelf());
    // MakeToggle took the step that starts the manager too, so the silence comes from the stored
    // "false".
    EXPECT_FALSE(source->isPlaying());

    toggle->HandleKeyDownFromNonTouch();
    EXPECT_TRUE(MusicManager::IsOn());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 0.01f);
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "true");
    EXPECT_TRUE(on->activeSelf());

    toggle->HandleKeyDownFromNonTouch();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false");
}

TEST_F(MusicToggleButtonTest, WithoutAManagerTheChoiceIsStillStored) {
    MusicToggleButton* toggle = MakeToggle();
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_FALSE(MusicManager::IsOn());
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false");
}

} // namespace
} // namespace wb::test
