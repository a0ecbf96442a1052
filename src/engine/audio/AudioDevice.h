#pragma once

#include <cstdint>
#include <vector>

namespace wb {

class Mixer;

// Where a Mixer's output goes. A device pulls blocks from the mixer it was started with until Stop; a
// sound-card device does so from its own audio thread, the null device when the game clock moves.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Begins pulling audio from `mixer` and tells the mixer the rate the device runs at. Returns false
    // (with a logged error) when no output could be opened; the game then runs silent. Starting an
    // already started device moves it to the new mixer.
    virtual bool Start(Mixer& mixer) = 0;
    // Stops pulling; after it returns, the device no longer touches the mixer.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // Frames per second the device plays.
    virtual int OutputRate() const = 0;
    // The game loop calls this every frame with the real time that passed. A device driven by a sound
    // card has nothing to do; the null device renders that much audio.
    virtual void Advance(double seconds) { static_cast<void>(seconds); }
};

// A device without a sound card: audio advances exactly with the time given to Advance, so voices
// move and end on the game clock, and tests can read what was mixed.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int outputRate = 48000);
    ~NullAudioDevice() override;

    bool Start(Mixer& mixer) override;
    void Stop() override;
    bool IsRunning() const override { return mixer != nullptr; }
    int OutputRate() const override { return outputRate; }

    // Renders `seconds` of audio (nothing while stopped). Fractions of a frame carry over to the next
    // call, so sixty calls of 1/60 s render exactly one second of frames.
    void Advance(double seconds) override;

    // The interleaved stereo audio of the last Advance that rendered anything (its first minute, should
    // one call ever cover more).
    const std::vector<float>& LastBlock() const { return lastBlock; }
    // Frames in LastBlock.
    int LastBlockFrames() const { return static_cast<int>(lastBlock.size() / 2); }
    // The largest absolute sample of LastBlock.
    float LastBlockPeak() const;
    // Every frame rendered since Start.
    std::int64_t FramesRendered() const { return framesRendered; }

private:
    // Long advances are mixed in pieces of this many frames, the size a sound card asks for.
    static constexpr int BLOCK_FRAMES = 1024;

    Mixer* mixer = nullptr;
    int outputRate;
    double pendingFrames = 0.0;
    std::int64_t framesRendered = 0;
    std::vector<float> lastBlock;
};

} // namespace wb
