/*
 * Drives a Mixer through a device whose clock moves only when Advance is called with a number of
 * seconds. Start connects the mixer and sets its output rate; each Advance on a running device
 * then renders the matching number of frames, and the device keeps the last block for inspection.
 * The tests compare frame counts, block contents and voice positions with the time passed in.
 */
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TestClips.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb {
namespace {

TEST(NullAudioDeviceTest, StartHandsItsRateToTheMixerAndStoppedDeviceRendersNothing) {
    Mixer mixer;
    NullAudioDevice device(44100);
    // The voice is created before Start sets the output rate, and its position must still advance
    // in real seconds afterwards.
    VoiceHandle voice = mixer.Play(Constant(0.5f, 1.0, 44100));

    device.Advance(0.5);
    EXPECT_FALSE(device.IsRunning());
    EXPECT_EQ(device.FramesRendered(), 0);
    EXPECT_EQ(mixer.GetTime(voice), 0.0);

    ASSERT_TRUE(device.Start(mixer));
    EXPECT_TRUE(device.IsRunning());
    EXPECT_EQ(mixer.OutputRate(), 44100);
    device.Advance(0.25);
    EXPECT_NEAR(mixer.GetTime(voice), 0.25, 1e-9);

    device.Stop();
    device.Advance(0.25);
    EXPECT_NEAR(mixer.GetTime(voice), 0.25, 1e-9);
}

// Sixty frames of 1/60 s must come to exactly one second of audio, or positions drift from the clock.
TEST(NullAudioDeviceTest, FractionsOfAFrameCarryOverBetweenAdvances) {
    Mixer mixer;
    NullAudioDevice device(44100);
    device.Start(mixer);
    // Each step is 735 frames, but 1/60 has no exact binary value, so the device must not lose a
    // frame to truncation.
    for (int i = 0; i < 60; ++i) {
        device.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(device.FramesRendered(), 44100);
    EXPECT_EQ(device.LastBlockFrames(), 735);

    for (int i = 0; i < 1000; ++i) {
        device.Advance(1.0 / 7.0);
    }
    EXPECT_NEAR(static_cast<double>(device.FramesRendered()), 44100 + 44100 * 1000 / 7.0, 1.0);
}

TEST(NullAudioDeviceTest, OneShotEndsOnTheGameClock) {
    Mixer mixer;
    NullAudioDevice device;
    device.Start(mixer);
    VoiceHandle voice = mixer.Play(Constant(0.8f, 0.5, 44100), {.volume = 0.5f, .pitch = 1.5f});
    // 0.5 s played 1.5 times faster ends after a third of a second: frame 10 at 30 frames a second.
    int endedAfter = 0;
    for (int frame = 1; frame <= 30 && !endedAfter; ++frame) {
        device.Advance(1.0 / 30.0);
        EXPECT_FLOAT_EQ(device.LastBlockPeak(), 0.4f) << "frame " << frame;
        if (!mixer.IsActive(voice)) {
            endedAfter = frame;
        }
    }
    // Ten steps of 1/30 s end exactly with the sound, so block 10 must still peak at 0.4 and
    // already leave the voice inactive.
    EXPECT_EQ(endedAfter, 10);
    device.Advance(1.0 / 30.0);
    EXPECT_EQ(device.LastBlockPeak(), 0.0f);
}

TEST(NullAudioDeviceTest, LastBlockHoldsWhatTheMixerMadeInTheLastAdvance) {
    Mixer mixer;
    NullAudioDevice device(8000);
    device.Start(mixer);
    // This first block is silent, so the values checked below can only come from the second
    // Advance: 80 frames, or 160 samples.
    device.Advance(0.01);
    mixer.Play(Constant(0.5f, 1.0, 8000), {.volume = 0.5f, .pan = 1.0f});
    device.Advance(0.01);
    ASSERT_EQ(device.LastBlockFrames(), 80);
    ASSERT_EQ(device.LastBlock().size(), 160u);
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(device.LastBlock()[2 * i], 0.0f);
        EXPECT_FLOAT_EQ(device.LastBlock()[2 * i + 1], 0.25f);
    }
    EXPECT_FLOAT_EQ(device.LastBlockPeak(), 0.25f);
}

// A long stall of the game loop still moves sounds on by the whole time but keeps the buffer bounded.
TEST(NullAudioDeviceTest, VeryLongAdvanceMovesVoicesOnWithABoundedBlock) {
    Mixer mixer;
    NullAudioDevice device(8000);
    device.Start(mixer);
    VoiceHandle loop = mixer.Play(Constant(0.1f, 1.0, 8000), {.loop = true});
    VoiceHandle shot = mixer.Play(Constant(0.1f, 90.0, 8000));
    // 100.25 s at 8000 Hz is 802000 frames, while the kept block stops at 60 s. The 90 s one-shot
    // ends only if the time beyond those 60 s reaches the mixer too, and the loop lands at 0.25 s
    // after 100 passes.
    device.Advance(100.25);
    EXPECT_EQ(device.FramesRendered(), 802000);
    EXPECT_EQ(device.LastBlockFrames(), 60 * 8000);
    EXPECT_NEAR(mixer.GetTime(loop), 0.25, 1e-6);
    EXPECT_FALSE(mixer.IsActive(shot));
}

} // namespace
} // namespace wb
