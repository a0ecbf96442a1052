/*
 * Runs the looping, random-delay and click sound components against a live SoundFxManager and
 * checks which pooled sources they take, hold and give back. The Make helpers fill in a
 * component's fields, then Step or StepSeconds moves the game clock on and the tests look at the
 * slots, the manager's pool or the sounds that began. Started hands over the sounds begun since
 * its previous call, so each call also starts a new counting window and the calls cannot be
 * reordered.
 */
#include "audio/LoopingSoundPlayback.h"
#include "audio/QvSoundPlayer.h"
#include "audio/RandomDelaySoundPlayback.h"
#include "game/audio/AudioTestSupport.h"

#include <algorithm>

namespace wb::test {
namespace {

class LoopingSoundPlaybackTest : public AudioTest {
protected:
    // Built the way a scene builds it: fields first, then the lifecycle.
    LoopingSoundPlayback* Make(std::vector<std::shared_ptr<AudioClip>> sounds, bool autostart) {
        GameObject* object = GameObject::Create("Ambience");
        // The object stays inactive while its fields are set and Awake is called by hand after
        // them, so Awake already sees the final clip list and autostart flag. Activation comes
        // last.
        object->SetActive(false);
        auto* playback = object->AddComponent<LoopingSoundPlayback>();
        playback->sounds = std::move(sounds);
        playback->shouldAutostart = autostart;
        playback->Awake();
        object->SetActive(true);
        return playback;
    }
};

TEST_F(LoopingSoundPlaybackTest, AutostartLoopsEveryClipAtFullVolume) {
    SoundFxManager* manager = MakeSoundManager();
    // Set away from 1 so that a loop following the manager's volume would show 0.3 and fail the
    // volume check below.
    manager->globalVolume = 0.3f;
    auto wind = Clip("wind", 1.0f);
    auto birds = Clip("birds", 1.0f);
    LoopingSoundPlayback* playback = Make({wind, birds}, true);
    Step();

    ASSERT_EQ(playback->audioSources.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        PooledAudioSource* s = playback->audioSources[i].get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->IsLooping());
        EXPECT_TRUE(s->audioSource->isPlaying());
        EXPECT_FLOAT_EQ(s->audioSource->volume, 1.0f) << "not globalVolume";
    }
    EXPECT_EQ(playback->audioSources[0]->audioSource->clip, wind);
    EXPECT_EQ(playback->audioSources[1]->audioSource->clip, birds);

    playback->Play(); // slots already filled: nothing more starts
    // Counts the sources in use across the whole pool, not just this component's slots. A second
    // Play that took two more sources would give 4 here even if the slots looked unchanged.
    EXPECT_EQ(std::count_if(manager->audioSources.begin(), manager->audioSources.end(),
                            [](const Ref<PooledAudioSource>& s) { return !s->isAvailable; }),
              2);

    // Stop has two duties, checked in turn: it empties the component's own slots, and it leaves
    // the sources marked available in the manager's pool.
    playback->Stop();
    for (const auto& slot : playback->audioSources)
        EXPECT_FALSE(slot);
    for (const auto& s : manager->audioSources)
        EXPECT_TRUE(s->isAvailable);
}

TEST_F(LoopingSoundPlaybackTest, LoopsStartHeldWhileEffectsAreOff) {
    // Stored before the manager is made, so the effects are already off when the loop starts.
    Preferences::SetString("soundIsOn", "false");
    SoundFxManager* manager = MakeSoundManager();
    LoopingSoundPlayback* playback = Make({Clip("wind", 1.0f)}, true);
    Step();
    PooledAudioSource* s = playback->audioSources[0].get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->audioSource->isPaused());
    // Nothing calls Play on the component again: turning the effects on has to resume the held
    // source by itself.
    manager->TurnOn(true);
    EXPECT_TRUE(s->audioSource->isPlaying());
}

TEST_F(LoopingSoundPlaybackTest, WithoutAutostartNothingSoundsUntilPlay) {
    MakeSoundManager();
    LoopingSoundPlayback* playback = Make({Clip("wind", 1.0f)}, false);
    Step();
    // The slot can be indexed before the first Play, so the list already has one entry per clip
    // and only its content is empty.
    EXPECT_FALSE(playback->audioSources[0]);
    playback->Play();
    EXPECT_TRUE(playback->audioSources[0]);
}

TEST_F(LoopingSoundPlaybackTest, EmptyListDoesNothing) {
    SoundFxManager* manager = MakeSoundManager();
    LoopingSoundPlayback* playback = Make({}, true);
    Step();
    playback->Play();
    playback->Stop();
    EXPECT_TRUE(playback->audioSources.empty());
    EXPECT_TRUE(Started().empty());
    // An index still at 0 shows that no source was asked for, not merely that none was heard.
    EXPECT_EQ(manager->currentAudioSourceIndex, 0);
}

TEST_F(LoopingSoundPlaybackTest, StopLeavesASourceThatAnotherSoundTookOver) {
    SoundFxManager* manager = MakeSoundManager();
    LoopingSoundPlayback* playback = Make({Clip("wind", 1.0f)}, true);
    Step();
    PooledAudioSource* s = playback->audioSources[0].get();
    // Every other source loops too, so the next one-shot takes the ambience's source.
    for (int i = 1; i < 32; ++i)
        manager->Loop(Clip("other", 1.0f));
    // With the index on the last source, the next choice wraps round to the ambience's source. The
    // check on the clip below confirms this before Stop is tried.
    manager->currentAudioSourceIndex = 31;
    auto shot = Clip("shot", 3.0f);
    manager->Play(shot);
    ASSERT_EQ(s->audioSource->clip, shot);

    // The slot still refers to the source, but the source now carries another clip. Stopping it on
    // the strength of the reference alone would cut off the shot.
    playback->Stop();
    EXPECT_TRUE(s->audioSource->isPlaying());
    EXPECT_FALSE(s->isAvailable);
}

class RandomDelaySoundPlaybackTest : public AudioTest {
protected:
    // Only the fields are set here. The first step comes afterwards, in the test, so the component
    // starts with these delays and clips.
    RandomDelaySoundPlayback* Make(std::vector<std::shared_ptr<AudioClip>> sounds, float minDelay,
                                   float maxDelay, float initialDelay) {
        auto* playback = GameObject::Create("Birds")->AddComponent<RandomDelaySoundPlayback>();
        playback->sounds = std::move(sounds);
        playback->minDelayInSeconds = minDelay;
        playback->maxDelayInSeconds = maxDelay;
        playback->initialDelayInSeconds = initialDelay;
        return playback;
    }
};

TEST_F(RandomDelaySoundPlaybackTest, OneChainPerClipPlusTheInitialOne) {
    MakeSoundManager();
    // Equal minimum and maximum delays take the chance out of the test: every repeat comes exactly
    // 2 s after the last.
    auto* playback = Make({Clip("a", 0.1f), Clip("b", 0.1f)}, 2.0f, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(RandomDelaySoundPlayback().minDelayInSeconds, 5.0f);
    EXPECT_FLOAT_EQ(RandomDelaySoundPlayback().maxDelayInSeconds, 5.0f);
    EXPECT_FLOAT_EQ(RandomDelaySoundPlayback().initialDelayInSeconds, 0.0f);

    StepSeconds(0.4);
    EXPECT_TRUE(Started().empty());
    StepSeconds(0.2);
    EXPECT_EQ(Started().size(), 1u) << "the initial chain";
    // The two clip chains are due at 2.0. The initial chain first played at 0.5 and is next due at
    // 0.5 + 2.0 = 2.5, so it stays out of this window.
    StepSeconds(1.5); // t = 2.1
    EXPECT_EQ(Started().size(), 2u) << "one chain per clip";
    StepSeconds(0.5); // t = 2.6: the initial chain again
    EXPECT_EQ(Started().size(), 1u);
    StepSeconds(2.0); // t = 4.6: all three chains once more
    for (const StartedSound& s : Started())
        EXPECT_TRUE(s.clip == "a" || s.clip == "b");
    static_cast<void>(playback);
}

TEST_F(RandomDelaySoundPlaybackTest, RespectsTheEffectsSwitchAndVolume) {
    SoundFxManager* manager = MakeSoundManager();
    manager->globalVolume = 0.4f;
    Make({Clip("a", 0.1f)}, 1.0f, 1.0f, 0.0f);
    // The initial chain plays at once, while the clip's own chain waits for 1.0 s, so a window of
    // 0.2 s holds exactly one sound.
    StepSeconds(0.2);
    auto started = Started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FLOAT_EQ(started[0].volume, 0.4f);

    manager->TurnOn(false);
    // Several repeats fall due within 3 s at a delay of 1 s, so the silence comes from the switch
    // and not from too short a wait.
    StepSeconds(3.0);
    EXPECT_TRUE(Started().empty());
}

TEST_F(RandomDelaySoundPlaybackTest, EmptyListPlaysNothingAndDoesNotFail) {
    MakeSoundManager();
    // With no clips and zero delays, a chain that kept rescheduling itself would still be pending
    // at the end, which the IsInvoking check rules out.
    auto* playback = Make({}, 0.0f, 0.0f, 0.0f);
    StepSeconds(1.0);
    playback->PlaySound();
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(playback->IsInvoking());
}

class QvSoundPlayerTest : public AudioTest {};

TEST_F(QvSoundPlayerTest, PlaysItsOwnClipElseTheClickSound) {
    SoundFxManager* manager = MakeSoundManager();
    manager->buttonClickSound = Clip("click", 0.1f);
    auto* withClip = GameObject::Create("A")->AddComponent<QvSoundPlayer>();
    withClip->soundEffect = Clip("pop", 0.1f);
    auto* plain = GameObject::Create("B")->AddComponent<QvSoundPlayer>();
    Step();
    EXPECT_EQ(plain->soundFXManager.get(), manager);

    withClip->PlayClickSound();
    plain->PlayClickSound();
    EXPECT_EQ(Names(Started()), (std::vector<std::string>{"pop", "click"}));
}

TEST_F(QvSoundPlayerTest, WithoutAManagerIsSilent) {
    auto* player = GameObject::Create("A")->AddComponent<QvSoundPlayer>();
    // The player has a clip of its own, so its silence can only come from the missing manager.
    player->soundEffect = Clip("pop", 0.1f);
    Step();
    player->PlayClickSound();
    EXPECT_TRUE(Started().empty());
}

} // namespace
} // namespace wb::test
