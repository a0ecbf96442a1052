#include "SdlTestSupport.h"
#include "support/ErrorWatch.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

namespace wb::test {
namespace {

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::ClearCapture();
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    // Waits, a while at most, for the audio thread to have played the voice on.
    static bool Advances(Mixer& mixer, VoiceHandle voice) {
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
    const double before = mixer.GetTime(voice);
    const VoiceHandle second = other.Play(clip, {.loop = true});
    EXPECT_TRUE(Advances(other, second));
    EXPECT_EQ(mixer.GetTime(voice), before);

    device.Stop();
    EXPECT_FALSE(device.IsRunning());
    const double stopped = other.GetTime(second);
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

} // namespace
} // namespace wb::test
