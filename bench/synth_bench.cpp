// Time to synthesise every sound effect and music loop, and what a step of a loop takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/media/synth/music.h"
#include "engine/media/synth/sound_effects.h"

using namespace Engine::Synth;

namespace {

// The effect is a template argument, so one body serves the functions that can be called with no
// argument; the disc drops and the music loops take an index and have benchmarks of their own.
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
// DenseRange includes both of its ends, hence the last index is the count less one.
BENCHMARK(BM_DiscDrop)->DenseRange(0, kDiscDropVariants - 1)->Unit(benchmark::kMillisecond);

// One iteration makes the whole set, with each disc drop variant once, so the time reported is
// that of the set and not of a single sound.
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

// A loop made a step at a time, as the game makes it over frames: how many steps, and the longest.
void BM_MusicLoopSteps(benchmark::State& state) {
    // The longest step is kept over the iterations of a run, while the step count starts again
    // with each loop made.
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        MusicLoopMaker maker(static_cast<int>(state.range(0)));
        steps = 0;
        // The count also goes up after the step that reports the end: a loop finished by its third
        // call gives 3 steps.
        for (bool done = false; !done; ++steps) {
            const auto started = std::chrono::steady_clock::now();
            done = maker.Step(1);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
        // The result is taken only once Step has reported that the loop is done.
        benchmark::DoNotOptimize(maker.Take());
    }
    state.counters["steps"] = steps;
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_MusicLoopSteps)->DenseRange(0, kMusicLoopCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
