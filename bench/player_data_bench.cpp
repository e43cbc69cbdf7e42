// Cost of saving and loading the player data as the history grows (it has no size limit). The
// settings toggle and the game kept in the history measure what the caller's frame pays for a save
// with the desktop's writer thread on; the writer's own work is waited for between iterations, out of
// the measured time.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>

#include "engine/base/log.h"
#include "engine/platform/storage/commit_writer.h"
#include "model/data/gdata.h"

namespace {

std::shared_ptr<DravikModel::GameHistorySave> SampleGame() {
    auto game = std::make_shared<DravikModel::GameHistorySave>();
    for (int m = 0; m < 30; ++m)
        game->Add(DravikModel::Coord(m / 7 % 6, m % 7));
    game->PlayerOneName = "Player 1";
    game->PlayerTwoName = "Player 2";
    return game;
}

// A data folder with `games` saved games of 30 moves each.
class Folder {
public:
    explicit Folder(int games) {
        std::string pattern = (std::filesystem::temp_directory_path() / "dravik-bench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Engine::Log::SetConsoleEnabled(false);
        DravikGame::GData data{Engine::DataFolder(root_)};
        data.Load();
        data.GameHistory();
        for (int g = 0; g < games; ++g)
            data.GameHistory()->Add(SampleGame());
        data.Save();
    }
    ~Folder() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

void BM_Save(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    DravikGame::GData data{Engine::DataFolder(folder.Root())};
    data.Load();
    for (auto _ : state)
        data.Save();
    state.counters["history_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.Root() / "history.dat"));
}

// Runs the saves of `save` on the writer thread and measures what they cost the caller.
template <class Save>
void MeasureFrameCost(benchmark::State& state, Save save) {
    const Folder folder(static_cast<int>(state.range(0)));
    DravikGame::GData data{Engine::DataFolder(folder.Root())};
    data.Load();
    data.Save();
    Engine::CommitWriter::SetBackground(true);
    for (auto _ : state) {
        save(data);
        state.PauseTiming();
        Engine::CommitWriter::WaitUntilIdle();
        state.ResumeTiming();
    }
    Engine::CommitWriter::SetBackground(false);
    if (!data.WaitForSaves()) state.SkipWithError("a save failed");
}

// A settings toggle: the main data change, and the settings window saves them.
void BM_SettingsToggle(benchmark::State& state) {
    MeasureFrameCost(state, [](DravikGame::GData& data) {
        data.SoundOn = !data.SoundOn;
        data.Save(true, false, true, false, false);
    });
}

// A finished game kept in the history, as the result window does it.
void BM_SaveGameToHistory(benchmark::State& state) {
    MeasureFrameCost(state, [](DravikGame::GData& data) {
        data.GameHistory()->Add(SampleGame());
        data.Save(false, false, false, true, false);
    });
}

void BM_Load(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DravikGame::GData data{Engine::DataFolder(folder.Root())};
        data.Load();
        benchmark::DoNotOptimize(data.GameHistory()->GameHistory.size());
    }
}

}  // namespace

BENCHMARK(BM_Save)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsToggle)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameToHistory)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
