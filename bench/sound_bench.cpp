// The mixer's cost per buffer the audio device asks for (1024 stereo frames at 44.1 kHz, about
// 43 a second): silence, the music alone, the music with an effect, and a clip at another rate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/toolkit/sound/mixer.h"

using namespace Engine;

namespace {

constexpr int RATE = 44100;
constexpr std::size_t BUFFER_FRAMES = 1024;

SoundRef Tone(int rate, float seconds) {
    AudioClip clip{rate, 1, {}};
    clip.samples.resize(static_cast<std::size_t>(static_cast<float>(rate) * seconds));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(12000 * std::sin(0.05 * static_cast<double>(i)));
    return Sound::FromClip("tone", std::move(clip));
}

// range(0): voices besides the music — 0 silence, 1 the music, 2 the music and an effect;
// range(1): the rate of the clips.
void BM_MixBuffer(benchmark::State& state) {
    Mixer mixer(RATE);
    const int rate = static_cast<int>(state.range(1));
    const SoundRef music = Tone(rate, 30.0f);
    const SoundRef effect = Tone(rate, 60.0f);
    if (state.range(0) >= 1) mixer.Play(music, 0.15f, true);
    if (state.range(0) >= 2) mixer.Play(effect, 1.0f, true);
    std::vector<std::int16_t> out(BUFFER_FRAMES * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), BUFFER_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->ArgsProduct({{0, 1, 2}, {RATE}})->Args({1, 22050})->Unit(benchmark::kMicrosecond);

}  // namespace
