// What a frame of a game costs on the headless backend at 1080 x 1920: while a disc falls, and
// under the celebration of a won game; how soon a tapped disc starts to fall; the frames in which
// the grandmaster chooses its move; and the frames of the replay while it reviews a game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "core/solver/bitboard.h"
#include "core/solver/grandmaster.h"
#include "game/controller/dravik_controller.h"
#include "game_screen.h"
#include "ui/windows/history/history_view_screen.h"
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

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

// Games against the grandmaster, the human moving first by taps; every frame is measured, and the
// frames in which the grandmaster chose its move are counted apart.
void BM_GrandmasterMoveFrame(benchmark::State& state) {
    TwoPlayerGame game;
    auto start = [&game] {
        if (auto* windows = DravikGame::UI::WindowsManager::Instance())
            for (auto type : std::vector(windows->WindowsStack()))
                windows->HideWindow(type);
        auto& settings = *game.Game().Data().CurrGameSettings();
        settings.IsAI = true;
        settings.IsWhite = false;
        settings.DiffLevel = DravikModel::DifficultyLevel::GRANDMASTER;
        game.Game().Data().UpdateDifficulty();
        game.Game().StartGame();
        game.Frame();
    };
    start();
    std::mt19937 random(1);
    DravikCore::Grandmaster opponent;
    std::vector<double> moveFrames, otherFrames;
    for (auto _ : state) {
        const auto& session = game.Game().Session();
        if (!session.IsRunning() || session.Rules().IsGameEnded()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        } else if (session.IsFirstPlayer() && !session.FieldBlocked() && !game.Dropping()) {
            // A strong opponent, the engine too, with a random column one move in ten so that the
            // games vary: the grandmaster meets the hard positions of a close game.
            std::vector<int> played;
            for (const auto& move : session.Rules().GetGameHistorySave()->AllMoves)
                played.push_back(move.c);
            int column = 6 - opponent.ChooseColumn(*DravikCore::Bitboard::FromColumns(played));
            if (random() % 10 == 0) column = static_cast<int>(random() % 7);
            while (session.Rules().FindStepRow(6 - column) == -1)
                column = (column + 1) % 7;
            game.Tap(column);
        }
        const std::size_t before = session.Rules().GetGameHistorySave()->AllMoves.size();
        const auto frameStart = Clock::now();
        game.Frame();
        const double ms = Milliseconds(Clock::now() - frameStart);
        const std::size_t after = session.Rules().GetGameHistorySave()->AllMoves.size();
        // The human moves first: the computer's moves leave an even count.
        (after > before && after % 2 == 0 ? moveFrames : otherFrames).push_back(ms);
    }
    state.counters["moves"] = static_cast<double>(moveFrames.size());
    state.counters["moveFrameP50Ms"] = Percentile(moveFrames, 0.5);
    state.counters["moveFrameP99Ms"] = Percentile(moveFrames, 0.99);
    state.counters["moveFrameMaxMs"] = moveFrames.empty() ? 0 : *std::max_element(moveFrames.begin(), moveFrames.end());
    state.counters["moveFrameP90Ms"] = Percentile(moveFrames, 0.9);
    state.counters["otherFrameP99Ms"] = Percentile(otherFrames, 0.99);
}
BENCHMARK(BM_GrandmasterMoveFrame)->Iterations(200000)->Unit(benchmark::kMillisecond);

// The replay reviewing a 40-move game: each measured iteration is a frame of the game with its
// slice of the review; the review starts again whenever it ends. The frames run back to back here,
// so the review's time on a display is its frame count at the display's rate.
void BM_ReviewFrame(benchmark::State& state) {
    using namespace DravikGame::UI;
    TwoPlayerGame game;
    // Experienced against master, white winning with the 40th disc.
    const std::vector<int> columns = {3, 1, 5, 4, 5, 5, 3, 3, 4, 4, 4, 1, 1, 3, 3, 1, 1, 5, 5, 4,
                                      3, 1, 5, 4, 2, 2, 2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0};
    auto record = std::make_shared<DravikModel::GameHistorySave>();
    std::vector<int> height(7, 0);
    for (int column : columns)
        record->AllMoves.emplace_back(height[static_cast<std::size_t>(column)]++, column);
    record->PlayerOneMoves = record->PlayerTwoMoves = 20;
    WindowsManager& windows = *WindowsManager::Instance();
    HistoryViewScreen* viewer = nullptr;
    Clock::time_point started;
    std::vector<double> reviews, frames;
    int reviewFrames = 0, firstReviewFrames = 0;
    auto open = [&] {
        windows.HideWindow(WindowType::HISTORY_VIEW);
        game.Frame();
        windows.ShowWindow(HistoryViewData{.save = std::make_shared<DravikModel::GameHistorySave>(*record),
                                           .review = true});
        game.Frame();
        viewer = windows.OpenedWindows().at(WindowType::HISTORY_VIEW)->GetComponent<HistoryViewScreen>();
        started = Clock::now();
    };
    open();
    for (auto _ : state) {
        const auto frameStart = Clock::now();
        game.Frame();
        frames.push_back(Milliseconds(Clock::now() - frameStart));
        ++reviewFrames;
        if (!viewer->IsReviewing()) {
            state.PauseTiming();
            reviews.push_back(std::chrono::duration<double>(Clock::now() - started).count());
            if (reviews.size() == 1) firstReviewFrames = reviewFrames;
            reviewFrames = 0;
            open();
            state.ResumeTiming();
        }
    }
    state.counters["reviews"] = static_cast<double>(reviews.size());
    // Frames come no faster than the display refreshes: at 60 Hz a review takes its frame count / 60.
    state.counters["reviewSeconds"] = reviews.empty() ? 0 : reviews.front();
    state.counters["reviewFrames"] = firstReviewFrames;
    state.counters["secondsAt60Hz"] = firstReviewFrames / 60.0;
    state.counters["frameP99Ms"] = Percentile(frames, 0.99);
    state.counters["frameMaxMs"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_ReviewFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
