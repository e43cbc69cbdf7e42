// What the tutorial costs on the headless backend at 1080 x 1920: opening it (its six pages and
// their pictures are built at once) up to its first painted frame, and a painted frame while it is
// open beside one under the game mode window.
#include <benchmark/benchmark.h>

#include "game_screen.h"
#include "ui/windows/windows_manager.h"

namespace {

using DravikGame::UI::WindowConfig;
using DravikGame::UI::WindowsManager;
using DravikGame::UI::WindowType;

void BM_OpenTutorial(benchmark::State& state) {
    DravikBench::GameScreen screen;
    for (auto _ : state) {
        WindowsManager::Instance()->ShowWindow(DravikGame::UI::TutorialData{});
        screen.Frame();
        screen.Paint();
        state.PauseTiming();
        WindowsManager::Instance()->HideWindow(WindowType::TUTORIAL);
        screen.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTutorial)->Unit(benchmark::kMillisecond);

// A painted frame with a window open: the tutorial (0), or the game mode window (1) to compare.
void BM_WindowFrame(benchmark::State& state) {
    DravikBench::GameScreen screen;
    const WindowType type = state.range(0) == 0 ? WindowType::TUTORIAL : WindowType::MENU;
    WindowsManager::Instance()->ShowWindow(WindowConfig::OfType(type));
    screen.Frames(30);
    for (auto _ : state) {
        screen.Frame();
        screen.Paint();
    }
    state.SetLabel(type == WindowType::TUTORIAL ? "tutorial" : "game mode window");
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
