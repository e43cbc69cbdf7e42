// What a frame of a game costs on the headless backend at 1080 x 1920: while a disc falls, and
// under the celebration of a won game; and how soon a tapped disc starts to fall.
#include <benchmark/benchmark.h>

#include "game/controller/dravik_controller.h"
#include "game_screen.h"
#include "ui/windows/windows_manager.h"

namespace {

using DravikGame::DravikController;

// A game between two people on the game screen, played by taps.
struct TwoPlayerGame : DravikBench::GameScreen {
    TwoPlayerGame() { Restart(); }

    DravikController& Game() { return *DravikController::Instance(); }
    void Restart() {
        if (auto* windows = DravikGame::UI::WindowsManager::Instance())
            for (auto type : std::vector(windows->WindowsStack()))
                windows->HideWindow(type);
        Game().Data().CurrGameSettings()->IsAI = false;
        Game().StartGame();
        Frame();
    }
    // Queues a tap on a screen column.
    void Tap(int screenColumn) {
        auto& area = Game().Screen().swipeChecker->GetRect();
        const Engine::Vector2 at = area.LocalToWorld({(screenColumn + 0.5f) * Game().CellWidth(), 0});
        app.world().QueueInput(Engine::PointerDown{at});
        app.world().QueueInput(Engine::PointerUp{at});
    }
    // A free column, changing from move to move so that the game lasts.
    int NextColumn() {
        for (int i = 0; i < 7; ++i) {
            const int column = (next_++ * 3) % 7;
            if (Game().Session().Rules().FindStepRow(6 - column) != -1) return column;
        }
        return -1;
    }
    bool Dropping() { return Game().Pointer()->IsDropping(); }

    int next_ = 0;
};

// Every measured frame animates a falling disc: a new disc is tapped whenever the last one landed.
void BM_DropFrame(benchmark::State& state) {
    TwoPlayerGame game;
    for (auto _ : state) {
        if (!game.Dropping()) {
            state.PauseTiming();
            while (!game.Game().Session().IsRunning() || game.Game().Session().FieldBlocked() ||
                   game.Game().Session().Rules().IsGameEnded()) {
                game.Restart();
            }
            game.Tap(game.NextColumn());
            state.ResumeTiming();
        }
        game.Frame();
        if (state.range(0)) game.Paint();
    }
}
BENCHMARK(BM_DropFrame)->Arg(0)->Arg(1)->ArgNames({"painted"})->Unit(benchmark::kMillisecond);

// Frames of the two-player result window with its confetti bursts.
void BM_CelebrationFrame(benchmark::State& state) {
    TwoPlayerGame game;
    for (int column : {0, 1, 0, 1, 0, 1, 0}) {
        while (game.Game().Session().FieldBlocked() || game.Dropping())
            game.Frame();
        game.Tap(column);
        game.Frame();
    }
    game.Frames(200);  // the line and the 2.25 s before the window
    for (auto _ : state) {
        game.Frame();
        if (state.range(0)) game.Paint();
    }
    state.counters["windows"] =
        static_cast<double>(DravikGame::UI::WindowsManager::Instance()->WindowsStack().size());
}
BENCHMARK(BM_CelebrationFrame)->Arg(0)->Arg(1)->ArgNames({"painted"})->Unit(benchmark::kMillisecond);

// The frame that takes the tap: the disc must already move in it.
void BM_TapToFall(benchmark::State& state) {
    TwoPlayerGame game;
    int moved = 0, taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (!game.Game().Session().IsRunning() || game.Game().Session().FieldBlocked() ||
               game.Dropping() || game.Game().Session().Rules().IsGameEnded()) {
            game.Frame();
            if (!game.Game().Session().IsRunning() || game.Game().Session().Rules().IsGameEnded())
                game.Restart();
        }
        const float before = game.Game().Pointer()->GetTransform().LocalPosition().y;
        game.Tap(game.NextColumn());
        state.ResumeTiming();
        game.Frame();
        state.PauseTiming();
        ++taps;
        if (game.Game().Pointer()->GetTransform().LocalPosition().y < before) ++moved;
        state.ResumeTiming();
    }
    state.counters["movedInTheTapFrame"] = taps ? static_cast<double>(moved) / taps : 0;
}
BENCHMARK(BM_TapToFall)->Unit(benchmark::kMicrosecond);

}  // namespace
