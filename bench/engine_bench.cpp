#include <benchmark/benchmark.h>

#include "engine/object/draw_list.h"
#include "game_screen.h"

namespace {

using MainScreen = DravikBench::GameScreen;

void BM_MainScreenFrameLogic(benchmark::State& state) {
    MainScreen screen;
    for (auto _ : state)
        screen.app.headless().Frame(screen.app.world());
}
BENCHMARK(BM_MainScreenFrameLogic);

// What an unchanged desktop frame costs: the frame and the draw list compared with the last one.
void BM_MainScreenFrameUnchanged(benchmark::State& state) {
    MainScreen screen;
    Engine::DrawList previous, current;
    screen.app.world().Draw(previous);
    for (auto _ : state) {
        screen.app.headless().Frame(screen.app.world());
        current.Reset();
        screen.app.world().Draw(current);
        benchmark::DoNotOptimize(current == previous);
    }
}
BENCHMARK(BM_MainScreenFrameUnchanged);

// A frame painted by the software renderer at 1080 x 1920 as the desktop paints it: only where it
// changed (on the idle game screen, nothing).
void BM_MainScreenFramePainted(benchmark::State& state) {
    MainScreen screen;
    for (auto _ : state) {
        screen.app.headless().Frame(screen.app.world());
        screen.app.headless().Paint(screen.app.world());
    }
}
BENCHMARK(BM_MainScreenFramePainted)->Unit(benchmark::kMillisecond);

// A frame painted whole (the first one, or after the window was covered or resized).
void BM_MainScreenFramePaintedWhole(benchmark::State& state) {
    MainScreen screen;
    for (auto _ : state) {
        screen.app.headless().Frame(screen.app.world());
        screen.app.headless().Invalidate();
        screen.app.headless().Paint(screen.app.world());
    }
}
BENCHMARK(BM_MainScreenFramePaintedWhole)->Unit(benchmark::kMillisecond);

}  // namespace
