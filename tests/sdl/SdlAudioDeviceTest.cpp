/*
 * Runs the audio device against SDL's dummy driver and against a driver name that does not exist,
 * so no sound card is needed. A looping clip is played in a Mixer, and the voice's time shows who
 * is moving it on: the audio thread, the game clock through Advance, or nobody. Both ways of
 * starting are covered, the one that waits for the outcome and the one that opens in the
 * background.
 */
#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace wb::test {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }
    // The hint holds for the whole process, so it is reset to keep one test's driver choice from
    // reaching the next.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    // Waits, a while at most, for the audio thread to have played the voice on.
    static bool Advances(Mixer& mixer, VoiceHandle voice) {
        // At most 200 waits of 10 ms, about two seconds, before giving up.
        for (int i = 0; i < 200; ++i) {
            if (mixer.GetTime(voice) > 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(SdlAudioDeviceTest, TheCallbackPullsFromTheMixer) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Mixer mixer(22050);
    // 48000 samples in one channel at 48000 a second make a clip of one second. It is looped so
    // that the voice cannot end during the waits.
    auto clip = AudioClip::FromSamples("hum", std::vector<float>(48000, 0.1f), 1, 48000);
    ASSERT_NE(clip, nullptr);
    const VoiceHandle voice = mixer.Play(clip, {.loop = true});

    SdlAudioDevice device;
    ASSERT_TRUE(device.Start(mixer));
    EXPECT_TRUE(device.IsRunning());
    EXPECT_EQ(device.driverName(), "dummy");
    EXPECT_GT(device.OutputRate(), 0);
    EXPECT_EQ(mixer.OutputRate(), device.OutputRate()) << "the mixer runs at the device's rate";
    EXPECT_TRUE(Advances(mixer, voice));

    // Moving to another mixer leaves the first one alone.
    Mixer other;
    ASSERT_TRUE(device.Start(other));
    // Read after the switch, so from here on any pull from the first mixer would show as a changed
    // time.
    const double before = mixer.GetTime(voice);
    const VoiceHandle second = other.Play(clip, {.loop = true});
    EXPECT_TRUE(Advances(other, second));
    EXPECT_EQ(mixer.GetTime(voice), before);

    device.Stop();
    EXPECT_FALSE(device.IsRunning());
    const double stopped = other.GetTime(second);
    // Long enough for a callback that was still running to move the voice.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(other.GetTime(second), stopped) << "after Stop the device no longer touches the mixer";
}

TEST_F(SdlAudioDeviceTest, NoOutputMeansALoggedErrorAndSilence) {
    ExpectError("SdlAudioDevice: no sound");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-audio", SDL_HINT_OVERRIDE);
    Mixer mixer;
    SdlAudioDevice device;
    EXPECT_FALSE(device.Start(mixer));
    EXPECT_FALSE(device.IsRunning());
    EXPECT_TRUE(Debug::Contains("the game runs silent"));
    device.Stop();
    device.Advance(1.0); // a silent device takes the game loop's calls all the same
}

// The game's own start opens the card in the background. Until it plays, and for good when none opens,
// the game clock drives the mixer, so sounds started meanwhile still move on and end.
TEST_F(SdlAudioDeviceTest, OpeningInTheBackgroundKeepsSoundsOnTheGameClock) {
    const struct {
        const char* driver;
        bool plays;
    } cases[] = {{"dummy", true}, {"no-such-audio", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        Debug::ClearCapture();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, c.driver, SDL_HINT_OVERRIDE);
        Mixer mixer;
        auto clip = AudioClip::FromSamples("hum", std::vector<float>(48000, 0.1f), 1, 48000);
        const VoiceHandle voice = mixer.Play(clip, {.loop = true});

        SdlAudioDevice device(SdlAudioDevice::Opening::InBackground);
        ASSERT_TRUE(device.Start(mixer)) << "the outcome is not waited for";
        EXPECT_TRUE(device.IsRunning());
        // Polls for up to 500 times 10 ms, about five seconds, until the opening has succeeded or
        // failed.
        for (int i = 0; i < 500 && !device.settled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(device.settled());
        EXPECT_FALSE(Debug::Contains("SdlAudioDevice")) << "nothing is logged off the game thread";
        if (!c.plays) {
            ExpectError("the game runs silent");
        }
        // The first Advance after the outcome is known reports it, on the thread that calls it.
        device.Advance(0.25);
        EXPECT_TRUE(Debug::Contains(c.plays ? "sound on dummy" : "the game runs silent"));
        EXPECT_EQ(device.driverName(), c.plays ? "dummy" : "");
        // Unlike a start that waits, a background one stays running without a card, because the
        // game clock then does the driving.
        EXPECT_TRUE(device.IsRunning());
        if (c.plays) {
            EXPECT_TRUE(Advances(mixer, voice)) << "the card plays it";
        } else {
            const double before = mixer.GetTime(voice);
            device.Advance(0.5);
            // The looped clip lasts one second, so the expected time wraps: a voice at 0.7 would
            // stand at 1.2 - 1.0 = 0.2.
            EXPECT_NEAR(mixer.GetTime(voice), std::fmod(before + 0.5, 1.0), 1e-3)
                << "the game clock plays it";
        }
        device.Stop();
        EXPECT_FALSE(device.IsRunning());
    }
}

} // namespace
} // namespace wb::test
