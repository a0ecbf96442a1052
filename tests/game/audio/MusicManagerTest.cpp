/*
 * Checks the one music manager that lives across scenes: which track is current, whether it
 * sounds, and what is stored. Make builds the manager beside its audio source and steps once, so
 * tests begin after Start. From there they swap tracks, flip the switch, change the volume or
 * fade, and compare the manager's own view with the state of the source. Instance, switch and
 * begun flag belong to the class, so they have to be cleared between runs.
 */
#include "game/audio/AudioTestSupport.h"
#include "support/ErrorWatch.h"

#include <optional>

namespace wb::test {
namespace {

class MusicManagerTest : public AudioTest {
protected:
    // A manager on an object whose audio source holds the scene's track, created as a scene would
    // create it (Start on the next frame).
    MusicManager* Make(std::shared_ptr<AudioClip> track, bool withSource = true) {
        // Source and clip are in place before the manager is added, so it finds them when it wakes
        // and starts.
        GameObject* object = GameObject::Create("MusicManager");
        if (withSource) {
            source = object->AddComponent<AudioSource>();
            source->clip = std::move(track);
            source->loop = true;
        }
        MusicManager* manager = object->AddComponent<MusicManager>();
        Step();
        return manager;
    }

    // Set by Make only when a source is wanted. It belongs to the current run, so after Restart it
    // must not be used until Make has been called again.
    AudioSource* source = nullptr;
    // Twenty seconds is longer than the steps of any test here, so a position near zero means a
    // restart and not the end of a loop.
    std::shared_ptr<AudioClip> meadow = Clip("meadow", 20.0f);
    std::shared_ptr<AudioClip> burrow = Clip("burrow", 20.0f);
};

TEST_F(MusicManagerTest, StartPlaysTheScenesTrackAtTheStoredVolume) {
    Preferences::SetFloat("musicVolume", 0.6f);
    MusicManager* manager = Make(meadow);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(manager->IsPlaying());
    EXPECT_EQ(manager->GetPlayingAudioClip(), meadow);
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "true") << "the start stores the switch again";
    EXPECT_TRUE(Debug::Contains("MusicManager Assigning instance"));
}

TEST_F(MusicManagerTest, VolumeDefaultsToPointFourFive) {
    EXPECT_FLOAT_EQ(Make(meadow)->globalVolume, 0.45f);
    EXPECT_FLOAT_EQ(source->volume, 0.45f);
}

// The comparison is exact and case matters: "TRUE" and an empty string are off, while an absent
// key is on.
TEST_F(MusicManagerTest, StoredSwitchReadsOnOnlyForExactlyTrue) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    const Case cases[] = {
        {std::nullopt, true}, {"true", true}, {"false", false}, {"TRUE", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        Restart();
        if (c.stored)
            Preferences::SetString("musicIsOn", *c.stored);
        // The store already holds the case's value here, yet the switch is still on: it is class
        // state that Make's manager fills in later.
        EXPECT_EQ(MusicManager::IsOn(), true) << "on before any manager reads the store";
        MusicManager* manager = Make(meadow);
        EXPECT_EQ(MusicManager::IsOn(), c.on);
        EXPECT_EQ(manager->IsPlaying(), c.on);
        EXPECT_EQ(source->isPlaying(), c.on);
        EXPECT_TRUE(Debug::Contains("MusicManager musicIsOn=" + c.stored.value_or("true")));
    }
}

TEST_F(MusicManagerTest, StoredOffMakesANewTrackCurrentButSilentAndTheToggleStartsIt) {
    Preferences::SetString("musicIsOn", "false");
    MusicManager* manager = Make(meadow);

    // What a screen does when it names its track.
    if (manager->GetPlayingAudioClip() != burrow) {
        // With the switch off, the swap only makes the track current on the source and starts
        // nothing.
        manager->SwapMusic(burrow);
        // The second argument says whether to store the switch. Passing the present state with
        // false lets the track begin if music is on and leaves the preference as it was.
        manager->TurnOn(MusicManager::IsOn(), false);
    }
    EXPECT_EQ(source->clip, burrow);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false");

    // Time passes while silent, so the position near zero after TurnOn shows that the track did
    // not run on unheard.
    StepSeconds(2.0);
    manager->TurnOn(true, true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 0.01f) << "from the start";
    EXPECT_EQ(manager->GetPlayingAudioClip(), burrow);
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "true");
}

TEST_F(MusicManagerTest, SameTrackKeepsPlayingAcrossASceneLoad) {
    MusicManager* manager = Make(meadow);
    // Turns false if the manager is destroyed, so the check after the scene load comes before the
    // raw pointer is used again.
    Ref<MusicManager> ref(manager);
    StepSeconds(3.0);
    const float before = source->time();
    ASSERT_GT(before, 2.5f);

    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    GameObject* copy = GameObject::Create("MusicManager");
    // The copy carries a different track, so a takeover by the copy would show in the playing
    // clip.
    copy->AddComponent<AudioSource>()->clip = burrow;
    copy->AddComponent<MusicManager>();
    EXPECT_TRUE(Debug::Contains("MusicManager Destroying new instance"));
    // The copy logs its removal as it is created; this step lets the removal take place before the
    // first manager is checked.
    Step();
    ASSERT_TRUE(ref);
    EXPECT_EQ(MusicManager::GetInstance(), manager);

    // The next screen names the same track: the check against the playing clip leaves it alone.
    ASSERT_EQ(manager->GetPlayingAudioClip(), meadow);
    EXPECT_GT(source->time(), before);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicManagerTest, SwappingRestartsEvenTheSameTrackAndReplacesTheOldOne) {
    MusicManager* manager = Make(meadow);
    StepSeconds(2.0);
    manager->SwapMusic(burrow);
    EXPECT_EQ(source->clip, burrow);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 0.01f);
    StepSeconds(1.0);
    // SwapMusic does not compare tracks, so a second call with the same clip starts it over.
    // Callers that want it to play on have to compare with GetPlayingAudioClip first.
    manager->SwapMusic(burrow);
    EXPECT_NEAR(source->time(), 0.0f, 0.01f);
}

TEST_F(MusicManagerTest, OffThenOnRestartsTheTrackFromItsBeginning) {
    MusicManager* manager = Make(meadow);
    StepSeconds(2.0);
    manager->TurnOn(false, true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(manager->IsPlaying());
    // While switched off no clip counts as playing, but TurnOn below brings the track back without
    // being given one.
    EXPECT_EQ(manager->GetPlayingAudioClip(), nullptr);
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false");

    manager->TurnOn(true, false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 0.01f);
    // The "false" was stored by the earlier TurnOn(false, true); this call changed only the
    // running state.
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false") << "not saved when not asked";

    StepSeconds(1.0);
    manager->TurnOn(true, false); // already begun: no restart
    EXPECT_GT(source->time(), 0.9f);
}

TEST_F(MusicManagerTest, SetGlobalVolumeAppliesAtOnceAndStores) {
    MusicManager* manager = Make(meadow);
    manager->SetGlobalVolume(0.2f);
    // The source that is already playing takes the new volume at once, with no step or new track
    // in between.
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    EXPECT_FLOAT_EQ(manager->globalVolume, 0.2f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("musicVolume", -1), 0.2f);
}

TEST_F(MusicManagerTest, WithoutASourceTheSwitchIsStoredAndTheOldVolumeKept) {
    // Announced before the call that logs it, which is SwapToDefaultMusic at the end of the test
    // with its empty track list.
    ExpectError("MusicManager::SwapToDefaultMusic has no default tracks");
    MusicManager* manager = Make(nullptr, false);
    EXPECT_FALSE(manager->IsPlaying());
    manager->SetGlobalVolume(0.2f);
    EXPECT_FLOAT_EQ(manager->globalVolume, 0.45f);
    // The fallback of -1 would show a missing key, so 0.45 really is in the store and the refused
    // 0.2 is not.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("musicVolume", -1), 0.45f);
    manager->TurnOn(false, true);
    EXPECT_EQ(Preferences::GetString("musicIsOn"), "false");
    manager->SwapMusic(burrow);
    manager->SwapToDefaultMusic();
    EXPECT_EQ(manager->GetPlayingAudioClip(), nullptr);
}

TEST_F(MusicManagerTest, TrackBegunWithoutAClipIsSilentButBegun) {
    MusicManager* manager = Make(nullptr);
    // IsPlaying tells whether music has begun, not whether the source sounds, so the two differ
    // when there is no clip.
    EXPECT_TRUE(manager->IsPlaying());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(manager->GetPlayingAudioClip(), nullptr);
}

TEST_F(MusicManagerTest, SwapToDefaultMusicDrawsFromTheDefaultTracks) {
    MusicManager* manager = Make(meadow);
    // A list of one makes the random draw certain, so the track can be checked by name.
    manager->defaultMusicAudioClip = {burrow};
    StepSeconds(1.0);
    manager->SwapToDefaultMusic();
    EXPECT_EQ(manager->GetPlayingAudioClip(), burrow);
    EXPECT_TRUE(source->loop);
    EXPECT_NEAR(source->time(), 0.0f, 0.01f);

    manager->defaultMusicAudioClip = {meadow, burrow};
    int drawn[2] = {0, 0};
    for (int i = 0; i < 60; ++i) {
        manager->SwapToDefaultMusic();
        // Slot 0 counts meadow and slot 1 everything else. An even draw gives about 30 each in 60
        // rounds, and ten or fewer lies some five standard deviations below that, so a chance
        // failure is very unlikely.
        ++drawn[manager->GetPlayingAudioClip() == meadow ? 0 : 1];
    }
    EXPECT_GT(drawn[0], 10);
    EXPECT_GT(drawn[1], 10);
}

TEST_F(MusicManagerTest, SwapToDefaultMusicWithoutTracksLogsAndChangesNothing) {
    ExpectError("MusicManager::SwapToDefaultMusic has no default tracks");
    MusicManager* manager = Make(meadow);
    StepSeconds(1.0);
    manager->SwapToDefaultMusic();
    EXPECT_TRUE(Debug::Contains("MusicManager::SwapToDefaultMusic has no default tracks"));
    EXPECT_EQ(manager->GetPlayingAudioClip(), meadow);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.9f);
}

TEST_F(MusicManagerTest, FadeLowersAThousandthPerSecondThenStopsAndClears) {
    MusicManager* manager = Make(meadow);
    // The fade takes 0.001 off per second, so 0.004 lasts four seconds; the default 0.45 would
    // need 450. After 3.8 seconds 0.0002 is left, and 4.2 seconds are past the end.
    manager->SetGlobalVolume(0.004f);
    manager->FadeOutMusic();
    StepSeconds(3.8);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume, 0.0002f, 0.0001f);
    StepSeconds(0.4);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(source->clip, nullptr);
}

TEST_F(MusicManagerTest, NewTrackDuringAFadeIsNotFadedAway) {
    MusicManager* manager = Make(meadow);
    manager->SetGlobalVolume(0.004f);
    manager->FadeOutMusic();
    StepSeconds(1.0);
    manager->SwapMusic(burrow);
    // Seven seconds in all, well past the four the fade would have needed. The swap has to end the
    // fade and set the volume back from about 0.003 to the global 0.004.
    StepSeconds(6.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.004f);
    EXPECT_EQ(manager->GetPlayingAudioClip(), burrow);
}

TEST_F(MusicManagerTest, ClassStateStartsOverWithEveryRun) {
    Make(meadow);
    // Leaves the class switch off without storing it, so only a reset of the class state can turn
    // it on again after Restart.
    MusicManager::GetInstance()->TurnOn(false, false);
    Restart();
    EXPECT_EQ(MusicManager::GetInstance(), nullptr);
    EXPECT_TRUE(MusicManager::IsOn());
    EXPECT_FALSE(MusicManager::mAudioHasBegin.get());
}

} // namespace
} // namespace wb::test
