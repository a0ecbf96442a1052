#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace wb {

class AudioClip;

// Names one voice of a Mixer. The handle goes stale when its voice ends (stopped, or a one-shot that
// reached its end), and from then on every call made with it does nothing and every query answers as for
// a silent voice, even after the mixer has reused the slot for another sound. A default handle is stale.
struct VoiceHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

// How a voice starts. Written with designated initialisers: mixer.Play(clip, {.volume = 0.5f, .loop = true}).
struct VoiceSettings {
    // Gain, 0 and up; above 1 amplifies.
    float volume = 1.0f;
    // Speed ratio: 2 plays an octave up in half the time. Values are held to [MIN_PITCH, MAX_PITCH].
    float pitch = 1.0f;
    // -1 full left, 0 centre, 1 full right. A centred voice plays at full volume on both sides.
    float pan = 0.0f;
    bool loop = false;
    // Where playback begins, in seconds of the clip.
    double time = 0.0;
    // Starts held; Resume makes it sound.
    bool paused = false;
};

// The software mixer: any number of voices, each playing one clip, summed into interleaved stereo float
// at the output rate. The game thread starts, changes and stops voices while the audio thread calls
// Render; all of it goes through one mutex that Render holds only for one block. Render allocates
// nothing and never frees a clip: the clip of a voice that ended by itself stays referenced until the
// game thread reuses the slot or calls Collect (Stop and StopAll let go of it at once).
class Mixer {
public:
    static constexpr int DEFAULT_OUTPUT_RATE = 48000;
    static constexpr float MIN_PITCH = 1.0f / 64.0f;
    static constexpr float MAX_PITCH = 64.0f;
    // Mixed sums below this pass untouched; above it they bend smoothly towards 1 instead of clipping.
    static constexpr float LIMITER_KNEE = 0.8f;

    explicit Mixer(int outputRate = DEFAULT_OUTPUT_RATE);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Output frames per second. A device that opened at another rate than asked sets the rate it got;
    // playing voices keep their place in their clips.
    int OutputRate() const;
    void SetOutputRate(int rate);

    float MasterVolume() const;
    void SetMasterVolume(float volume);

    // Starts a voice. A null or empty clip gives a stale handle and no voice.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings = {});

    // Ends the voice at once; its handle goes stale.
    void Stop(VoiceHandle voice);
    // Ends every voice.
    void StopAll();
    // A paused voice stays alive, keeps its place and sounds nothing.
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);

    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetPan(VoiceHandle voice, float pan);
    // Turning loop off lets a looping voice finish its current pass and end.
    void SetLoop(VoiceHandle voice, bool loop);
    // Moves playback to this many seconds into the clip (held to the clip, wrapped when looping).
    void SetTime(VoiceHandle voice, double seconds);

    // True while the voice lives: playing or paused.
    bool IsActive(VoiceHandle voice) const;
    // True while the voice lives and is not paused.
    bool IsPlaying(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // Seconds into the clip where the voice will read next; 0 for a stale handle.
    double GetTime(VoiceHandle voice) const;
    // Voices alive, playing or paused.
    int ActiveVoiceCount() const;

    // Drops the clip references that ended voices still hold (the game thread's job; Render never
    // frees). Play does this for the slot it takes, so calling it is only needed to free memory early.
    void Collect();
    // Tells the clips of long voices where the voices have got to, so that a clip played from its file
    // reads ahead of them and gives back the pages behind (the game thread, once a frame; the clips
    // hear of it about once a second).
    void PaceStreams();

    // Mixes `frames` frames of stereo into `out` (2 * frames floats, overwritten) and moves every voice
    // on. Called from the audio thread, or by a null device on the game thread.
    void Render(float* out, int frames);

private:
    enum class VoiceState : std::uint8_t { Free, Playing, Paused };

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0; // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        VoiceState state = VoiceState::Free;
        std::uint32_t generation = 1;
        double pacedAt = -1; // the position PaceStreams last told the clip, in clip frames
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    // Marks a slot free and makes its handles stale; the clip stays until the game thread collects it.
    void Release(std::uint32_t index);
    // Adds one voice into a block; true when a one-shot has played its last frame.
    static bool MixVoice(Voice& voice, float* out, int frames, double rateRatio);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    // Free slot indices; capacity always covers every slot, so Render can push without allocating.
    std::vector<std::uint32_t> freeSlots;
    int outputRate;
    float masterVolume = 1.0f;
    int activeCount = 0;
};

} // namespace wb
