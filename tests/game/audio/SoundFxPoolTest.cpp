/*
 * Checks the fixed pool of 32 sources behind the sound manager: which source the next sound gets,
 * when a source becomes free again, and how fades and loops end. The cursor on the manager decides
 * where the search begins and is moved past the source that was chosen. Some tests go through the
 * manager, others play on one pooled source directly. Sources are reused, so a completion or fade
 * left over from an earlier sound must not touch the next one.
 */
#include "game/audio/AudioTestSupport.h"

#include <map>

namespace wb::test {
namespace {

class SoundFxPoolTest : public AudioTest {
protected:
    void SetUp() override {
        manager = MakeSoundManager();
        // Thirty seconds outlasts the steps in these tests, so a source playing it stays busy
        // until it is stopped, faded or reused.
        longClip = Clip("long", 30.0f);
    }

    PooledAudioSource* At(int i) { return manager->audioSources[static_cast<size_t>(i)].get(); }

    // 'f' free, 'b' a one-shot sounding, 'l' looping.
    void Arrange(char fill, const std::map<int, char>& except) {
        for (int i = 0; i < SoundFxManager::POOL_SIZE; ++i) {
            auto it = except.find(i);
            const char state = it != except.end() ? it->second : fill;
            PooledAudioSource* s = At(i);
            // The cases share one manager, so what the previous case left on the source is cleared
            // first.
            s->Stop();
            if (state == 'b')
                s->Play(longClip);
            if (state == 'l')
                s->Loop(longClip, 1.0f);
        }
    }

    SoundFxManager* manager = nullptr;
    std::shared_ptr<AudioClip> longClip;
};

TEST_F(SoundFxPoolTest, ManagerBuildsThirtyTwoSilentSourcesUnderItself) {
    ASSERT_EQ(manager->audioSources.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        PooledAudioSource* s = At(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "PooledAudioSource");
        EXPECT_EQ(s->gameObject()->parent(), manager->gameObject());
        EXPECT_TRUE(s->isAvailable);
        ASSERT_TRUE(s->audioSource);
        EXPECT_FALSE(s->audioSource->playOnAwake);
    }
    EXPECT_EQ(manager->currentAudioSourceIndex, 0);
}

TEST_F(SoundFxPoolTest, CursorPrefersFreeThenOldestOneShotThenLoop) {
    struct Case {
        const char* what;
        char fill;
        std::map<int, char> except;
        int cursor;
        int expectedSource;
        int expectedCursor;
    };
    // The search goes from the cursor round the pool for a free source, then for a one-shot, and
    // with only loops left takes the slot after the cursor. With loops everywhere but a one-shot
    // at 2 and the cursor at 30, it passes 30, 31, 0 and 1, takes 2 and leaves the cursor at 3.
    const Case cases[] = {
        {"all free: the source under the cursor", 'f', {}, 5, 5, 6},
        {"busy ones are passed over for a free one", 'b', {{9, 'f'}}, 3, 9, 10},
        {"the search for a free one wraps", 'b', {{1, 'f'}}, 30, 1, 2},
        {"all busy: the one-shot under the cursor is cut", 'b', {}, 7, 7, 8},
        {"all busy at the last slot: the cursor wraps to 0", 'b', {}, 31, 31, 0},
        {"a free source beats looping ones", 'l', {{20, 'f'}}, 4, 20, 21},
        {"loops under the cursor give way to the next one-shot", 'b', {{7, 'l'}, {8, 'l'}}, 7, 9, 10},
        {"loops at the end give way to a one-shot after the wrap", 'l', {{2, 'b'}}, 30, 2, 3},
        {"all looping: the one after the cursor", 'l', {}, 7, 8, 9},
        {"all looping at the last slot: slot 0", 'l', {}, 31, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange(c.fill, c.except);
        manager->currentAudioSourceIndex = c.cursor;
        PooledAudioSource* chosen = manager->GetFreeAudioSource();
        // IndexOf gives -1 for a source outside the pool, which no case expects.
        EXPECT_EQ(IndexOf(*manager, chosen), c.expectedSource);
        EXPECT_EQ(manager->currentAudioSourceIndex, c.expectedCursor);
    }
}

TEST_F(SoundFxPoolTest, ThirtyThirdOneShotReusesTheSourceUnderTheCursor) {
    auto other = Clip("other", 1.0f);
    for (int i = 0; i < 32; ++i)
        manager->Play(longClip);
    // Thirty-two plays used slots 0 to 31 in turn and brought the cursor back to 0, so the next
    // play cuts the oldest sound.
    EXPECT_EQ(manager->currentAudioSourceIndex, 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_FALSE(At(i)->isAvailable) << i;

    manager->Play(other);

    EXPECT_EQ(At(0)->audioSource->clip, other);
    EXPECT_TRUE(At(0)->audioSource->isPlaying());
    EXPECT_EQ(At(1)->audioSource->clip, longClip);
    EXPECT_EQ(manager->currentAudioSourceIndex, 1);
}

TEST_F(SoundFxPoolTest, EveryLoopingTakesTheNextSourceAndEndsThatLoop) {
    for (int i = 0; i < 32; ++i)
        ASSERT_NE(manager->Loop(longClip), nullptr);
    auto shot = Clip("shot", 0.5f);
    // With only loops in the pool the slot under the cursor is spared: cursor 4 gives slot 5, and
    // the cursor moves to 6.
    manager->currentAudioSourceIndex = 4;

    manager->Play(shot);

    EXPECT_EQ(At(5)->audioSource->clip, shot);
    EXPECT_FALSE(At(5)->IsLooping());
    EXPECT_TRUE(At(4)->IsLooping());
    EXPECT_EQ(manager->currentAudioSourceIndex, 6);
}

TEST_F(SoundFxPoolTest, OneShotFreesItsSourceHalfASecondAfterTheClipEnds) {
    auto clip = Clip("second", 1.0f);
    manager->Play(clip);
    PooledAudioSource* s = At(0);
    ASSERT_FALSE(s->isAvailable);
    EXPECT_TRUE(manager->IsPlaying(clip));
    EXPECT_EQ(manager->GetAudioSourcePlaying(clip), s);

    // The release is due at 1.0 + 0.5 = 1.5 seconds. The checks fall at 1.1, 1.4 and 1.6, on both
    // sides of that moment.
    StepSeconds(1.1);
    EXPECT_FALSE(s->audioSource->isPlaying()) << "the clip itself has ended";
    EXPECT_FALSE(s->isAvailable) << "but the source waits out the margin";

    StepSeconds(0.3);
    EXPECT_FALSE(s->isAvailable);

    StepSeconds(0.2);
    EXPECT_TRUE(s->isAvailable);
    // Clip, loop flag and pitch go back to their defaults on release, so the next sound does not
    // inherit them.
    EXPECT_EQ(s->audioSource->clip, nullptr);
    EXPECT_FALSE(s->audioSource->loop);
    EXPECT_FLOAT_EQ(s->audioSource->pitch, 1.0f);
    EXPECT_FALSE(manager->IsPlaying(clip));
    EXPECT_EQ(manager->GetAudioSourcePlaying(clip), nullptr);
}

TEST_F(SoundFxPoolTest, ReusedSourceIsNotFreedByTheEarlierOneShotsCompletion) {
    PooledAudioSource* s = At(0);
    s->Play(Clip("first", 1.0f));
    StepSeconds(1.0);
    auto second = Clip("second", 2.0f);
    // The first completion is due at 1.5 seconds, the second at 1.0 + 2.5 = 3.5. The checks at 1.7
    // and 3.7 show that only the second one frees the source.
    s->Play(second);

    StepSeconds(0.7); // past the first clip's completion time
    EXPECT_FALSE(s->isAvailable);
    EXPECT_EQ(s->audioSource->clip, second);
    EXPECT_TRUE(s->audioSource->isPlaying());

    StepSeconds(2.0); // past 2.5 s after the second started
    EXPECT_TRUE(s->isAvailable);
}

TEST_F(SoundFxPoolTest, LoopOnASourceWithAPendingCompletionKeepsLooping) {
    PooledAudioSource* s = At(0);
    s->Play(Clip("shot", 0.2f));
    auto loop = Clip("loop", 0.5f);
    s->Loop(loop, 0.7f);

    // The one-shot's completion would have come at 0.2 + 0.5 = 0.7 seconds; starting the loop has
    // to make it void.
    StepSeconds(3.0);

    EXPECT_FALSE(s->isAvailable);
    EXPECT_TRUE(s->IsLooping());
    EXPECT_TRUE(s->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(s->audioSource->volume, 0.7f);
}

TEST_F(SoundFxPoolTest, FadeFromHalfVolumeStopsAfterAboutFourSeconds) {
    At(0)->Play(longClip, 0.5f);
    At(1)->Loop(longClip, 0.5f);
    auto other = Clip("other", 30.0f);
    At(2)->Play(other, 0.5f);

    // The fade goes by clip, so it takes both the one-shot and the loop playing longClip and
    // leaves the other clip alone.
    manager->FadeOut(longClip);

    // Half volume fades in about four seconds, roughly 0.125 per second, so about 0.025 is left
    // after 3.8.
    StepSeconds(3.8);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(At(i)->isAvailable);
        EXPECT_GT(At(i)->audioSource->volume, 0.0f);
        EXPECT_LT(At(i)->audioSource->volume, 0.05f);
    }
    StepSeconds(0.4);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(At(i)->isAvailable);
        EXPECT_FALSE(At(i)->audioSource->isPlaying());
        EXPECT_FLOAT_EQ(At(i)->audioSource->volume, 0.0f) << "the volume is not restored";
    }
    EXPECT_FLOAT_EQ(At(2)->audioSource->volume, 0.5f);
    EXPECT_TRUE(At(2)->audioSource->isPlaying());
}

TEST_F(SoundFxPoolTest, NewSoundOnAFadingSourceIsNotFadedAway) {
    PooledAudioSource* s = At(0);
    s->Play(longClip, 1.0f);
    s->FadeOut();
    StepSeconds(2.0);
    ASSERT_LT(s->audioSource->volume, 1.0f);

    // A full pool cuts the fading one-shot off and reuses its source.
    s->Play(Clip("next", 30.0f), 0.8f);
    // A fade from full volume takes about eight seconds, so the old one would have ended within
    // these nine and stopped the new sound.
    StepSeconds(9.0);

    EXPECT_FALSE(s->isAvailable);
    EXPECT_TRUE(s->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(s->audioSource->volume, 0.8f);
}

TEST_F(SoundFxPoolTest, StopAllSoundsFreesOneShotsAndLoops) {
    manager->Play(longClip);
    manager->Loop(longClip);
    manager->StopAllSounds();
    // All slots are checked, so the unused ones must come through the stop still free as well.
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(At(i)->isAvailable);
        EXPECT_FALSE(At(i)->audioSource->isPlaying());
        EXPECT_FALSE(At(i)->IsLooping());
    }
}

} // namespace
} // namespace wb::test
