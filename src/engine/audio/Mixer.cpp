#include "engine/audio/Mixer.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wb {

namespace {

float CleanVolume(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

float CleanPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, Mixer::MIN_PITCH, Mixer::MAX_PITCH) : 1.0f;
}

float CleanPan(float p) {
    return std::isfinite(p) ? std::clamp(p, -1.0f, 1.0f) : 0.0f;
}

// Clip frames for a time in seconds: held to the clip, or wrapped into it when looping.
double PositionFor(const AudioClip& clip, double seconds, bool loop) {
    const double frames = static_cast<double>(clip.Samples());
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0.0;
    }
    double position = seconds * clip.Frequency();
    if (position >= frames) {
        position = loop ? std::fmod(position, frames) : frames;
    }
    return position;
}

// Below the knee the sum passes as it is; above, it follows a tanh curve that meets the straight line
// with the same slope and never reaches 1, so loud moments compress instead of clipping.
float Limit(float x) {
    constexpr float knee = Mixer::LIMITER_KNEE;
    constexpr float room = 1.0f - knee;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) {
        return x;
    }
    const float bent = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(bent, x);
}

} // namespace

Mixer::Mixer(int rate)
    : outputRate(rate > 0 ? rate : DEFAULT_OUTPUT_RATE) {
    constexpr std::size_t initialSlots = 64;
    voices.reserve(initialSlots);
    freeSlots.reserve(initialSlots);
}

Mixer::~Mixer() = default;

int Mixer::OutputRate() const {
    std::lock_guard lock(mutex);
    return outputRate;
}

void Mixer::SetOutputRate(int rate) {
    if (rate <= 0) {
        Debug::LogError("Mixer: ignoring output rate ", rate);
        return;
    }
    std::lock_guard lock(mutex);
    outputRate = rate;
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex);
    return masterVolume;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    masterVolume = CleanVolume(volume);
}

Mixer::Voice* Mixer::Find(VoiceHandle handle) {
    if (handle.id >= voices.size()) {
        return nullptr;
    }
    Voice& v = voices[handle.id];
    return v.state != VoiceState::Free && v.generation == handle.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle handle) const {
    return const_cast<Mixer*>(this)->Find(handle);
}

void Mixer::Release(std::uint32_t index) {
    Voice& v = voices[index];
    v.state = VoiceState::Free;
    if (++v.generation == 0) {
        v.generation = 1;
    }
    freeSlots.push_back(index);
    --activeCount;
}

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->Samples() == 0) {
        return {};
    }
    // Declared before the lock so that a clip this slot held is freed after the lock is let go.
    std::shared_ptr<const AudioClip> previous;
    std::lock_guard lock(mutex);
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(voices.size());
        voices.emplace_back();
        freeSlots.reserve(voices.capacity());
    }
    Voice& v = voices[index];
    previous = std::move(v.clip);
    v.position = PositionFor(*clip, settings.time, settings.loop);
    v.clip = std::move(clip);
    v.volume = CleanVolume(settings.volume);
    v.pitch = CleanPitch(settings.pitch);
    v.pan = CleanPan(settings.pan);
    v.loop = settings.loop;
    v.state = settings.paused ? VoiceState::Paused : VoiceState::Playing;
    v.pacedAt = v.position;
    ++activeCount;
    return {index, v.generation};
}

void Mixer::Stop(VoiceHandle handle) {
    std::shared_ptr<const AudioClip> previous;
    {
        std::lock_guard lock(mutex);
        if (Voice* v = Find(handle)) {
            previous = std::move(v->clip);
            Release(handle.id);
        }
    }
    // A track switched off gives its pages back now rather than when the system needs them.
    if (previous && previous->LengthSeconds() >= AudioClip::STREAMED_SECONDS) {
        previous->DonePlayingBefore(previous->Samples());
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex);
    for (std::uint32_t i = 0; i < voices.size(); ++i) {
        if (voices[i].state != VoiceState::Free) {
            Release(i);
        }
        voices[i].clip.reset();
    }
}

void Mixer::Collect() {
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.state == VoiceState::Free) {
            v.clip.reset();
        }
    }
}

void Mixer::PaceStreams() {
    struct Notice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t frame = 0;
    };
    std::array<Notice, 4> notices;
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex);
        for (Voice& v : voices) {
            if (v.state != VoiceState::Playing || count == notices.size())
                continue;
            const double second = v.clip->Frequency();
            if (v.clip->LengthSeconds() < AudioClip::STREAMED_SECONDS)
                continue;
            // A loop that came round starts over from its beginning.
            if (v.position >= v.pacedAt && v.position < v.pacedAt + second)
                continue;
            v.pacedAt = v.position;
            notices[count++] = {v.clip, static_cast<std::size_t>(v.position)};
        }
    }
    // The system calls happen outside the lock, so the audio thread never waits for them.
    const auto behind = [](const Notice& n) {
        const auto second = static_cast<std::size_t>(n.clip->Frequency());
        return n.frame > second ? n.frame - second : 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        notices[i].clip->DonePlayingBefore(behind(notices[i]));
        notices[i].clip->WillPlayFrom(notices[i].frame);
    }
}

void Mixer::Pause(VoiceHandle handle) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->state = VoiceState::Paused;
    }
}

void Mixer::Resume(VoiceHandle handle) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->state = VoiceState::Playing;
    }
}

void Mixer::SetVolume(VoiceHandle handle, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->volume = CleanVolume(volume);
    }
}

void Mixer::SetPitch(VoiceHandle handle, float pitch) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->pitch = CleanPitch(pitch);
    }
}

void Mixer::SetPan(VoiceHandle handle, float pan) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->pan = CleanPan(pan);
    }
}

void Mixer::SetLoop(VoiceHandle handle, bool loop) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->loop = loop;
    }
}

void Mixer::SetTime(VoiceHandle handle, double seconds) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(handle)) {
        v->position = PositionFor(*v->clip, seconds, v->loop);
    }
}

bool Mixer::IsActive(VoiceHandle handle) const {
    std::lock_guard lock(mutex);
    return Find(handle) != nullptr;
}

bool Mixer::IsPlaying(VoiceHandle handle) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(handle);
    return v && v->state == VoiceState::Playing;
}

bool Mixer::IsPaused(VoiceHandle handle) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(handle);
    return v && v->state == VoiceState::Paused;
}

double Mixer::GetTime(VoiceHandle handle) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(handle);
    return v ? v->position / v->clip->Frequency() : 0.0;
}

int Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(mutex);
    return activeCount;
}

namespace {

constexpr double FIXED_ONE = 4294967296.0; // 32.32 fixed point
constexpr float FIXED_FRACTION = 1.0f / 4294967296.0f;

std::uint64_t ToFixed(double frames) {
    return static_cast<std::uint64_t>(frames * FIXED_ONE);
}

// The hot loop: `count` output frames that all read inside the clip (frame i0 + 1 always exists). The
// position runs in 32.32 fixed point, which is cheaper to split into frame and fraction than a double.
// `S` is the clip's sample type; `left` and `right` carry its scale to -1..1.
template <bool STEREO, class S>
void MixInside(const S* __restrict data, float* __restrict out, int count, std::uint64_t position,
               std::uint64_t increment, float left, float right) {
    for (int k = 0; k < count; ++k) {
        const auto i0 = static_cast<std::size_t>(position >> 32);
        const float t = static_cast<float>(static_cast<std::uint32_t>(position)) * FIXED_FRACTION;
        if constexpr (STEREO) {
            const S* f = data + 2 * i0;
            const auto l0 = static_cast<float>(f[0]), r0 = static_cast<float>(f[1]);
            out[2 * k] += (l0 + (static_cast<float>(f[2]) - l0) * t) * left;
            out[2 * k + 1] += (r0 + (static_cast<float>(f[3]) - r0) * t) * right;
        } else {
            const auto s0 = static_cast<float>(data[i0]);
            const float s = s0 + (static_cast<float>(data[i0 + 1]) - s0) * t;
            out[2 * k] += s * left;
            out[2 * k + 1] += s * right;
        }
        position += increment;
    }
}

// The few frames of a pass that read the clip's last frame: a loop blends into its first frame, a
// one-shot holds its last.
template <class S>
void MixEdge(const S* data, std::size_t frames, bool stereo, float* out, int count, double start, double step,
             float left, float right, bool loop) {
    const std::size_t last = frames - 1;
    for (int k = 0; k < count; ++k) {
        const double position = start + k * step;
        const std::size_t i0 = std::min(static_cast<std::size_t>(position), last);
        const auto t = static_cast<float>(position - static_cast<double>(i0));
        const std::size_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
        if (stereo) {
            const auto l0 = static_cast<float>(data[2 * i0]), r0 = static_cast<float>(data[2 * i0 + 1]);
            out[2 * k] += (l0 + (static_cast<float>(data[2 * i1]) - l0) * t) * left;
            out[2 * k + 1] += (r0 + (static_cast<float>(data[2 * i1 + 1]) - r0) * t) * right;
        } else {
            const auto s0 = static_cast<float>(data[i0]);
            const float s = s0 + (static_cast<float>(data[i1]) - s0) * t;
            out[2 * k] += s * left;
            out[2 * k + 1] += s * right;
        }
    }
}

// One pass of a voice over samples of type S: `inside` frames of the hot loop, then the edge frames.
template <class S>
void MixRun(const S* data, const AudioClip& clip, float* out, int inside, int run, std::uint64_t start,
            std::uint64_t increment, double base, double step, float left, float right, bool loop) {
    if (clip.Channels() == 2) {
        MixInside<true>(data, out, inside, start, increment, left, right);
    } else {
        MixInside<false>(data, out, inside, start, increment, left, right);
    }
    MixEdge(data, clip.Samples(), clip.Channels() == 2, out + 2 * inside, run - inside, base + inside * step,
            step, left, right, loop);
}

} // namespace

bool Mixer::MixVoice(Voice& voice, float* out, int frames, double rateRatio) {
    // Positions are summed in double, so a voice can land a hair short of where exact arithmetic puts
    // it; without this slack a sound could last one frame longer than its clip over its pitch.
    constexpr double endSlack = 1e-6;
    const AudioClip& clip = *voice.clip;
    const double end = static_cast<double>(clip.Samples());
    const double last = end - 1.0;
    const double step = voice.pitch * rateRatio;
    const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan);
    const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan);
    const bool loop = voice.loop;
    const std::uint64_t increment = ToFixed(step);
    const std::uint64_t lastFixed = static_cast<std::uint64_t>(clip.Samples() - 1) << 32;
    double base = voice.position;

    // Output frames from `from` until the position reaches `limit`, at most `most`.
    auto framesUntil = [step](double from, double limit, int most) {
        const double n = std::ceil((limit - from) / step);
        return n <= 0.0 ? 0 : (n < most ? static_cast<int>(n) : most);
    };

    int i = 0;
    for (;;) {
        if (base >= end - endSlack) {
            if (!loop) {
                voice.position = end;
                return true;
            }
            base = std::fmod(base, end);
            if (base >= end - endSlack) {
                base = 0.0;
            }
        }
        if (i == frames) {
            break;
        }
        // This pass, up to the clip's end or the block's: first the frames with a next frame to blend
        // towards, then those that read the last frame.
        const int run = std::max(1, framesUntil(base, end - endSlack, frames - i));
        int inside = framesUntil(base, last, run);
        // The count above is worked out in floating point; the reads are bounded by the very fixed-point
        // sums the hot loop makes, so rounding can never take it past the last frame.
        const std::uint64_t start = ToFixed(base);
        while (inside > 0 && start + static_cast<std::uint64_t>(inside - 1) * increment >= lastFixed) {
            --inside;
        }
        if (const std::int16_t* ints = clip.Int16Samples()) {
            const float k = AudioClip::INT16_SCALE;
            MixRun(ints, clip, out + 2 * i, inside, run, start, increment, base, step, left * k, right * k,
                   loop);
        } else {
            MixRun(clip.FloatSamples(), clip, out + 2 * i, inside, run, start, increment, base, step, left,
                   right, loop);
        }
        base += run * step;
        i += run;
    }
    voice.position = base;
    return false;
}

void Mixer::Render(float* out, int frames) {
    if (!out || frames <= 0) {
        return;
    }
    const std::size_t count = 2 * static_cast<std::size_t>(frames);
    std::fill(out, out + count, 0.0f);
    float master;
    {
        std::lock_guard lock(mutex);
        master = masterVolume;
        for (std::uint32_t i = 0; i < voices.size(); ++i) {
            Voice& v = voices[i];
            if (v.state != VoiceState::Playing) {
                continue;
            }
            const double rateRatio = static_cast<double>(v.clip->Frequency()) / outputRate;
            if (MixVoice(v, out, frames, rateRatio)) {
                Release(i);
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = Limit(out[i] * master);
    }
}

} // namespace wb
