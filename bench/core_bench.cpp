// The rules engine's hot paths: scoring a position, one computer move at each level and a whole
// game of the computer against itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/dravik_logic.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace {

using DravikCore::DravikLogic;

constexpr float kLevelMultipliers[] = {0.82f, 0.88f, 0.94f, 1.0f};  // easy, medium, hard, master

DravikModel::CurrGameSettings Settings(float multiplier) {
    DravikModel::CurrGameSettings settings;
    settings.GoodStepMultiplier = multiplier;
    return settings;
}

void Quiet() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Time::Reset();
}

// Sixteen moves into a game: seven candidates, lines of every length.
void BM_CalculateMovePattern(benchmark::State& state) {
    Quiet();
    DravikLogic logic;
    logic.Init(Settings(1.0f));
    for (const int col : {3, 3, 2, 4, 4, 2, 1, 5, 3, 3, 0, 6, 2, 4, 5, 1})
        logic.MoveUser(col);
    for (auto _ : state)
        benchmark::DoNotOptimize(logic.CalculateMovePattern(logic.PotentialSteps()));
}
BENCHMARK(BM_CalculateMovePattern);

// One computer move, averaged over every phase of whole games; a new game starts (untimed) when
// one ends.
void BM_MoveAI(benchmark::State& state) {
    Quiet();
    const float multiplier = kLevelMultipliers[state.range(0)];
    DravikLogic logic;
    logic.Init(Settings(multiplier));
    for (auto _ : state) {
        if (logic.IsGameEnded()) {
            state.PauseTiming();
            logic.Init(Settings(multiplier));
            state.ResumeTiming();
        }
        Engine::Time::Advance(1.0f);
        benchmark::DoNotOptimize(logic.MoveAI(logic.StepsCount()));
    }
    Engine::Time::Reset();
}
BENCHMARK(BM_MoveAI)->DenseRange(0, 3)->ArgName("level");

// A whole game from Init to the end, the computer playing both sides.
void BM_WholeGame(benchmark::State& state) {
    Quiet();
    const float multiplier = kLevelMultipliers[state.range(0)];
    DravikLogic logic;
    std::int64_t moves = 0;
    for (auto _ : state) {
        logic.Init(Settings(multiplier));
        while (!logic.IsGameEnded()) {
            Engine::Time::Advance(1.0f);
            logic.MoveAI(logic.StepsCount());
            ++moves;
        }
    }
    state.counters["moves/game"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    Engine::Time::Reset();
}
BENCHMARK(BM_WholeGame)->DenseRange(0, 3)->ArgName("level");

}  // namespace
