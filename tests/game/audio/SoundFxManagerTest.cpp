/*
 * Checks the sound manager's public calls: how switch and volume are read and stored, at which
 * volume and pitch a sound starts, and what the switch does to one-shots and loops. Tests play
 * clips through the manager's pool or on a source of their own, then look at the source or at the
 * list of started sounds. Reading that list empties it, so the order of reads matters. The last
 * tests cover the single instance, which outlives a scene but not a run.
 */
#include "game/audio/AudioTestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

namespace wb::test {
namespace {

class SoundFxManagerTest : public AudioTest {};

TEST_F(SoundFxManagerTest, StoredSwitchReadsOnOnlyForExactlyTrue) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    const Case cases[] = {{std::nullopt, true}, {"true", true}, {"false", false}, {"True", false},
                          {"1", false},         {"", false},    {" true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        Restart();
        if (c.stored)
            Preferences::SetString("soundIsOn", *c.stored);
        // Read without a Step, because the manager loads the switch when it is created. The
        // preference therefore has to be set before that.
        EXPECT_EQ(MakeSoundManager()->mIsOn, c.on);
    }
}

TEST_F(SoundFxManagerTest, VolumeDefaultsToFullAndReadsTheStoredValue) {
    EXPECT_FLOAT_EQ(MakeSoundManager()->globalVolume, 1.0f);

    Restart();
    Preferences::SetFloat("soundVolume", 0.3f);
    EXPECT_FLOAT_EQ(MakeSoundManager()->globalVolume, 0.3f);
}

TEST_F(SoundFxManagerTest, SetGlobalVolumeStoresButLeavesPlayingSoundsAlone) {
    SoundFxManager* manager = MakeSoundManager();
    auto clip = Clip("a", 5.0f);
    manager->Play(clip);
    manager->SetGlobalVolume(0.25f);

    EXPECT_FLOAT_EQ(manager->globalVolume, 0.25f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("soundVolume", -1), 0.25f);
    // A one-shot takes its volume when it starts, so this one stays at the earlier 1.0 and only
    // the next sound gets 0.25.
    EXPECT_FLOAT_EQ(manager->GetAudioSourcePlaying(clip)->audioSource->volume, 1.0f);
    manager->Play(Clip("b", 1.0f));
    EXPECT_FLOAT_EQ(Started().back().volume, 0.25f);
}

TEST_F(SoundFxManagerTest, VolumeBroadcastSetsTheVolumeWithoutStoringIt) {
    SoundFxManager* manager = MakeSoundManager();
    // The message carries a percentage: 40 becomes a volume of 0.4. The preference stays unset,
    // unlike after SetGlobalVolume.
    SceneManager::BroadcastToAll("OnSoundVolumeChanged", 40);
    EXPECT_FLOAT_EQ(manager->globalVolume, 0.4f);
    EXPECT_FALSE(Preferences::HasKey("soundVolume"));
}

// The overloads treat -1 differently. Playing a clip passes it through unchanged, while playing a
// caller's source or a random pitch replaces it with globalVolume.
TEST_F(SoundFxManagerTest, MinusOneMeansGlobalVolumeOnlyWhereItShould) {
    struct Case {
        const char* call;
        // Receives the manager and a source outside the pool; a case uses whichever its overload
        // needs.
        std::function<float(SoundFxManager&, AudioSource&)> play; // returns the volume it sounded at
        float expected;
    };
    auto clip = Clip("c", 1.0f);
    const Case cases[] = {
        {"Play(clip, -1) keeps -1",
         [&](SoundFxManager& m, AudioSource&) {
             m.Play(clip, -1.0f);
             return m.GetAudioSourcePlaying(clip)->audioSource->volume;
         },
         -1.0f},
        {"Play(clip, 0.3)",
         [&](SoundFxManager& m, AudioSource&) {
             m.Play(clip, 0.3f);
             return m.GetAudioSourcePlaying(clip)->audioSource->volume;
         },
         0.3f},
        {"Play(source, -1) uses globalVolume",
         [&](SoundFxManager& m, AudioSource& own) {
             m.Play(&own, -1.0f);
             return own.volume;
         },
         0.6f},
        {"Play(source) uses globalVolume",
         [&](SoundFxManager& m, AudioSource& own) {
             m.Play(&own);
             return own.volume;
         },
         0.6f},
        {"PlayRandomPitch(-1) uses globalVolume",
         [&](SoundFxManager& m, AudioSource&) {
             m.PlayRandomPitch(clip, false, -1.0f);
             return m.GetAudioSourcePlaying(clip)->audioSource->volume;
         },
         0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case needs an empty pool, since GetAudioSourcePlaying looks the source up by the
        // clip that all cases share.
        Restart();
        SoundFxManager* manager = MakeSoundManager();
        // Differs from the default of 1.0 and from the volumes passed in, so the result shows
        // where the volume came from.
        manager->globalVolume = 0.6f;
        auto* own = GameObject::Create("Own")->AddComponent<AudioSource>();
        own->clip = clip;
        EXPECT_FLOAT_EQ(c.play(*manager, *own), c.expected);
    }
}

TEST_F(SoundFxManagerTest, RandomPitchStaysBetweenPointNineAndOnePointSixFive) {
    SoundFxManager* manager = MakeSoundManager();
    auto clip = Clip("p", 0.1f);
    // Both start outside the pitch range, so the first draw replaces them.
    float low = 10, high = 0;
    for (int i = 0; i < 300; ++i) {
        manager->PlayRandomPitch(clip, true, 0.5f);
        // Started() hands over the list and clears it, so back() is the sound of this round.
        const StartedSound s = Started().back();
        EXPECT_FLOAT_EQ(s.volume, 0.5f);
        low = std::min(low, s.pitch);
        high = std::max(high, s.pitch);
    }
    // The small margin allows for float rounding at the ends of the range.
    EXPECT_GE(low, 0.9f - 1e-5f);
    EXPECT_LE(high, 1.65f + 1e-5f);
    // These two show that the draws spread over the range. A tenth at either end is about 13
    // percent of its 0.75 width, so 300 even draws would practically never miss it.
    EXPECT_LT(low, 1.0f);
    EXPECT_GT(high, 1.55f);

    manager->PlayRandomPitch(clip, false, 0.5f);
    EXPECT_FLOAT_EQ(Started().back().pitch, 1.0f);
    // The next ordinary one-shot on a pooled source plays at pitch 1 again.
    for (int i = 0; i < 40; ++i)
        manager->Play(clip);
    // No time has passed, so the pool is full and the cursor moves on by one for each play. Forty
    // plays therefore reach all 32 sources, including those that last had a random pitch.
    for (const StartedSound& s : Started())
        EXPECT_FLOAT_EQ(s.pitch, 1.0f);
}

TEST_F(SoundFxManagerTest, EffectsOffDropsOneShotsButStartsLoopsPaused) {
    Preferences::SetString("soundIsOn", "false");
    SoundFxManager* manager = MakeSoundManager();
    auto clip = Clip("shot", 1.0f);
    auto* own = GameObject::Create("Own")->AddComponent<AudioSource>();
    own->clip = clip;

    manager->Play(clip);
    manager->Play(clip, 0.5f);
    manager->PlayRandomPitch(clip, true, -1);
    manager->Play(own);
    manager->Play(own, 0.5f);
    // One-shots are dropped and not kept for later: neither the pool nor the caller's source has
    // started anything.
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(own->isPlaying());

    // A pooled loop is still given a source and waits there paused, so that switching on can
    // resume it.
    PooledAudioSource* loop = manager->Loop(Clip("loop", 1.0f));
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->audioSource->isPaused());
    EXPECT_TRUE(loop->IsLooping());

    // The manager's switch does not hold back a loop on a source that the caller owns; the caller
    // has to look after that.
    manager->Loop(own, 0.4f);
    EXPECT_TRUE(own->isPlaying()) << "a caller-owned loop starts whatever the switch";
    EXPECT_TRUE(own->loop);
}

TEST_F(SoundFxManagerTest, TurnOnResumesAndPausesLoopsAndStoresTheSwitch) {
    Preferences::SetString("soundIsOn", "false");
    SoundFxManager* manager = MakeSoundManager();
    PooledAudioSource* loop = manager->Loop(Clip("loop", 1.0f));
    ASSERT_NE(loop, nullptr);

    manager->TurnOn(true);
    EXPECT_TRUE(manager->IsOn());
    EXPECT_TRUE(loop->audioSource->isPlaying());
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "true");

    auto shot = Clip("shot", 5.0f);
    // Five seconds long, so it is still sounding when the switch goes off below.
    manager->Play(shot);
    PooledAudioSource* oneShot = manager->GetAudioSourcePlaying(shot);
    ASSERT_NE(oneShot, nullptr);

    manager->TurnOn(false);
    EXPECT_FALSE(manager->IsOn());
    // Paused, not stopped: the loop keeps its source and goes on when the switch returns.
    EXPECT_TRUE(loop->audioSource->isPaused());
    EXPECT_TRUE(oneShot->audioSource->isPlaying()) << "one-shots already sounding go on";
    EXPECT_EQ(Preferences::GetString("soundIsOn"), "false");

    manager->TurnOn(true);
    EXPECT_TRUE(loop->audioSource->isPlaying());
}

TEST_F(SoundFxManagerTest, AbsentClipsAndSourcesDoNothing) {
    SoundFxManager* manager = MakeSoundManager();
    const std::shared_ptr<AudioClip> none;
    manager->Play(none);
    manager->Play(none, 0.5f);
    // The casts select the AudioSource overloads, while none goes to those that take a clip.
    manager->Play(static_cast<AudioSource*>(nullptr));
    manager->Play(static_cast<AudioSource*>(nullptr), 0.5f);
    manager->PlayRandomPitch(none, true, -1);
    manager->PlayClickSound(); // no click clip in this scene
    manager->Loop(static_cast<AudioSource*>(nullptr), 1.0f);
    manager->FadeOut(none);
    EXPECT_EQ(manager->Loop(none), nullptr);
    EXPECT_EQ(manager->Loop(none, 1.0f), nullptr);
    EXPECT_FALSE(manager->IsPlaying(none));
    EXPECT_TRUE(Started().empty());
    // The cursor has not moved, so absent clips are turned away before a pool source is taken.
    EXPECT_EQ(manager->currentAudioSourceIndex, 0);
}

TEST_F(SoundFxManagerTest, PlayClickSoundPlaysTheButtonClickSlot) {
    SoundFxManager* manager = MakeSoundManager();
    manager->buttonClickSound = Clip("click", 0.1f);
    manager->globalVolume = 0.7f;
    manager->PlayClickSound();
    const auto started = Started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "click");
    // The click is given no volume of its own and sounds at globalVolume.
    EXPECT_FLOAT_EQ(started[0].volume, 0.7f);
}

TEST_F(SoundFxManagerTest, MusicSourceOnItsOwnObjectIsTakenAtStart) {
    GameObject* object = GameObject::Create("SoundFxManager");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Clip("tune", 3.0f);
    SoundFxManager* manager = object->AddComponent<SoundFxManager>();
    // The manager picks up the source beside it only when it starts, so the step has to come
    // before the check.
    Step();
    ASSERT_EQ(manager->musicAudioSource.get(), source);

    manager->globalVolume = 0.5f;
    manager->PlayMusic();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    manager->StopMusic();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundFxManagerTest, LaterCopyDeletesItselfAndTheFirstKeepsItsPool) {
    SoundFxManager* first = MakeSoundManager();
    Ref<SoundFxManager> firstRef(first);
    // A loop does not end by itself, so if it is silent after the scene change, the change has
    // stopped it.
    PooledAudioSource* loop = first->Loop(Clip("ambient", 1.0f));
    Step();

    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    ASSERT_TRUE(firstRef) << "the first manager survives the scene load";
    EXPECT_TRUE(loop->audioSource->isPlaying());

    Debug::ClearCapture();
    SoundFxManager* copy = MakeSoundManager("SoundFxManager (copy)");
    // Taken before the Step that destroys the copy; after that the raw pointer is no longer valid,
    // but the Ref can still be asked.
    Ref<GameObject> copyObject(copy->gameObject());
    EXPECT_TRUE(Debug::Contains("Destroying SoundFXManager"));
    EXPECT_EQ(SoundFxManager::GetInstance(), first);
    // The copy gives way while it is being created, before it has built sources that would have to
    // be removed again.
    EXPECT_TRUE(copy->audioSources.empty()) << "the copy builds no pool";
    Step();
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(SoundFxManager::GetInstance(), first);
    EXPECT_EQ(first->audioSources.size(), 32u);
}

TEST_F(SoundFxManagerTest, EveryRunStartsWithoutAManager) {
    MakeSoundManager();
    ASSERT_NE(SoundFxManager::GetInstance(), nullptr);
    Restart();
    EXPECT_EQ(SoundFxManager::GetInstance(), nullptr);
}

} // namespace
} // namespace wb::test
