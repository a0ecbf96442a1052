#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::shared_ptr<wb::AudioClip> Tone(int channels, double seconds, int rate) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.1f *
               static_cast<float>(std::sin(2.0 * std::numbers::pi * 523.25 * static_cast<double>(i) / rate));
    }
    return wb::AudioClip::FromSamples("tone", std::move(s), channels, rate);
}

// The game's worst case: every source of the 32-voice pool sounding at a random pitch from 0.9 to
// 1.65, mixed one second of 48 kHz stereo at a time in the 1024-frame blocks a sound card asks for.
// The args pick the clips: 1 = mono, 2 = stereo.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    wb::Mixer mixer(48000);
    auto clip = Tone(channels, 2.0, 44100);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pitch(0.9f, 1.65f);
    for (int i = 0; i < 32; ++i) {
        mixer.Play(clip, {.volume = 0.5f, .pitch = pitch(rng), .pan = 0.0f, .loop = true, .time = 0.05 * i});
    }
    constexpr int block = 1024;
    std::vector<float> out(2 * block);
    for (auto _ : state) {
        for (int done = 0; done < 48000; done += block) {
            mixer.Render(out.data(), std::min(block, 48000 - done));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(channels == 1 ? "mono clips" : "stereo clips");
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
