// What the saved games cost on the headless backend at 1080 x 1920: opening the list of 1,000
// games, a frame of the list while it scrolls, and a frame of the replay while it plays itself.
#include <benchmark/benchmark.h>

#include "game/controller/dravik_controller.h"
#include "game_screen.h"
#include "ui/windows/history/history_list_screen.h"
#include "ui/windows/history/history_view_screen.h"
#include "ui/windows/windows_manager.h"

namespace {

using DravikGame::UI::HistoryListData;
using DravikGame::UI::WindowsManager;
using DravikGame::UI::WindowType;

// The game screen with `games` saved games of 42 moves each, a full board.
struct SavedGames : DravikBench::GameScreen {
    explicit SavedGames(int games) {
        auto& history = *DravikGame::DravikController::Instance()->Data().GameHistory();
        for (int g = 0; g < games; ++g) {
            auto game = std::make_shared<DravikModel::GameHistorySave>();
            for (int m = 0; m < 42; ++m)
                game->Add(DravikModel::Coord(m / 7, m % 7));
            game->PlayerOneMoves = game->PlayerTwoMoves = 21;
            game->PlayerOneName = "Player " + std::to_string(2 * g + 1);
            game->PlayerTwoName = "Player " + std::to_string(2 * g + 2);
            game->EndGameStatus = static_cast<DravikCore::EndGameStatus>(g % 3);
            game->WinLineStart = {0, 0};
            game->WinLineEnd = {0, 3};
            history.Add(game);
        }
    }
    WindowsManager& Windows() { return *WindowsManager::Instance(); }
    // Opens a window and lets it fade in: the frames measured are those of the window at rest.
    void Open(const DravikGame::UI::WindowConfig& cfg) {
        Windows().ShowWindow(cfg);
        Frames(30);
    }
    template <class T>
    T& Screen(WindowType type) {
        return *Windows().OpenedWindows().at(type)->GetComponent<T>();
    }
};

// From the request to the end of the list's first frame, painted or not.
void BM_OpenHistoryList(benchmark::State& state) {
    SavedGames screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.Windows().ShowWindow(HistoryListData{});
        screen.Frame();
        if (state.range(1)) screen.Paint();
        state.PauseTiming();
        screen.Windows().HideWindow(WindowType::HISTORY_LIST);
        screen.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryList)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"games", "painted"})
    ->Unit(benchmark::kMillisecond);

// Every measured frame scrolls the list by a third of a row, as a fast fling does, end to end.
void BM_HistoryListScrollFrame(benchmark::State& state) {
    SavedGames screen(1000);
    screen.Open(HistoryListData{});
    auto& list = screen.Screen<DravikGame::UI::HistoryListScreen>(WindowType::HISTORY_LIST);
    float row = 0;
    for (auto _ : state) {
        row = row >= 990 ? 0 : row + 0.33f;
        list.ScrollTo(static_cast<int>(row));
        screen.Frame();
        if (state.range(0)) screen.Paint();
    }
    state.counters["rows"] = static_cast<double>(list.Rows().size());
}
BENCHMARK(BM_HistoryListScrollFrame)->Arg(0)->Arg(1)->ArgNames({"painted"})->Unit(benchmark::kMillisecond);

// Frames of the replay of a full board playing itself, restarted from the first move at the end.
void BM_ReplayFrame(benchmark::State& state) {
    SavedGames screen(1);
    screen.Open(HistoryListData{});
    auto& list = screen.Screen<DravikGame::UI::HistoryListScreen>(WindowType::HISTORY_LIST);
    list.OnItemClick(*list.Rows().at(0));
    list.OnOKButtonClick();
    screen.Frames(30);
    auto& viewer = screen.Screen<DravikGame::UI::HistoryViewScreen>(WindowType::HISTORY_VIEW);
    for (auto _ : state) {
        if (!viewer.IsAutoPlaying()) {
            state.PauseTiming();
            viewer.OnToStartButtonClick();
            viewer.OnPlayStopClick();
            state.ResumeTiming();
        }
        screen.Frame();
        if (state.range(0)) screen.Paint();
    }
}
BENCHMARK(BM_ReplayFrame)->Arg(0)->Arg(1)->ArgNames({"painted"})->Unit(benchmark::kMillisecond);

}  // namespace
