// Time to synthesise every sound effect and music loop.
#include <benchmark/benchmark.h>

#include "engine/media/synth/music.h"
#include "engine/media/synth/sound_effects.h"

using namespace Engine::Synth;

namespace {

template <auto Make>
void BM_Effect(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Make());
}
BENCHMARK(BM_Effect<Click>)->Name("BM_Click")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect<Win>)->Name("BM_Win")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect<Lose>)->Name("BM_Lose")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect<Draw>)->Name("BM_Draw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect<Hint>)->Name("BM_Hint")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Effect<Revert>)->Name("BM_Revert")->Unit(benchmark::kMillisecond);

void BM_DiscDrop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DiscDrop(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DiscDrop)->DenseRange(0, kDiscDropVariants - 1)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Click());
        for (int i = 0; i < kDiscDropVariants; ++i)
            benchmark::DoNotOptimize(DiscDrop(i));
        benchmark::DoNotOptimize(Win());
        benchmark::DoNotOptimize(Lose());
        benchmark::DoNotOptimize(Draw());
        benchmark::DoNotOptimize(Hint());
        benchmark::DoNotOptimize(Revert());
    }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MusicLoop(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MusicLoop)->DenseRange(0, kMusicLoopCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
