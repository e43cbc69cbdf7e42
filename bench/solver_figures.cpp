// The perfect-play engine's figures, as one JSON object, for the desktop and the browser build
// alike (bench/solver_figures.sh runs both):
//   "move"   the Grandmaster's time per move (50th and 99th percentile, the longest) over whole
//            games against each of the four levels and against itself, with the game's budget;
//   "search" positions per second solving positions of the middle game from scratch;
//   "review" the review of a 40-move game in slices of at most 4 ms, as the game runs it.
// Usage: dravik_solver_figures [GAMES_PER_OPPONENT] (default 40).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/dravik_logic.h"
#include "core/solver/game_review.h"
#include "core/solver/grandmaster.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"

namespace {

using Clock = std::chrono::steady_clock;
using DravikCore::Bitboard;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Grandmaster (first or second, alternately) against a level of the game (multiplier 0 means
// another Grandmaster); every Grandmaster move's time.
void PlayGames(float multiplier, int games, DravikCore::Grandmaster& grandmaster, std::vector<double>& times) {
    for (int game = 0; game < games; ++game) {
        DravikCore::DravikLogic level;
        DravikModel::CurrGameSettings settings;
        settings.GoodStepMultiplier = multiplier;
        level.Init(settings);
        Bitboard board;
        const bool grandmasterFirst = game % 2 == 0;
        for (int step = 0; !level.IsGameEnded(); ++step) {
            Engine::Time::Advance(1.0f);
            int col;
            if ((step % 2 == 0) == grandmasterFirst || multiplier == 0.0f) {
                const auto start = Clock::now();
                col = grandmaster.ChooseColumn(board);
                times.push_back(Milliseconds(Clock::now() - start));
                level.MoveUser(col);
            } else {
                col = level.MoveAI(step).c;
            }
            board.Play(col);
        }
    }
}

std::string MoveFigures(int games) {
    DravikCore::Grandmaster grandmaster;
    std::vector<double> times;
    for (const float multiplier : {0.82f, 0.88f, 0.94f, 1.0f, 0.0f})
        PlayGames(multiplier, games, grandmaster, times);
    char text[200];
    std::snprintf(text, sizeof text, "{\"moves\":%zu,\"p50Ms\":%.2f,\"p99Ms\":%.2f,\"maxMs\":%.2f}", times.size(),
                  Percentile(times, 0.5), Percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
    return text;
}

std::string SearchFigures() {
    // Positions with eight discs, just beyond the book, each solved by an engine of its own
    // without the book.
    const std::vector<std::vector<int>> games = {
        {3, 1, 5, 4, 5, 5, 3, 3}, {5, 6, 6, 1, 1, 4, 6, 1}, {0, 3, 2, 1, 2, 3, 3, 3}, {3, 2, 0, 3, 3, 3, 1, 5},
    };
    std::uint64_t nodes = 0;
    double seconds = 0.0;
    for (const auto& columns : games) {
        DravikCore::PerfectEngine engine(DravikCore::PerfectEngine::DEFAULT_LOG2_TABLE_SLOTS + 2, nullptr);
        const auto start = Clock::now();
        engine.Solve(*Bitboard::FromColumns(columns));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        nodes += engine.Nodes();
    }
    char text[160];
    std::snprintf(text, sizeof text, "{\"positions\":%llu,\"seconds\":%.3f,\"positionsPerSecond\":%.0f}",
                  static_cast<unsigned long long>(nodes), seconds, static_cast<double>(nodes) / seconds);
    return text;
}

std::string ReviewFigures() {
    // Experienced against master, white winning with the 40th disc.
    const std::vector<int> game = {3, 1, 5, 4, 5, 5, 3, 3, 4, 4, 4, 1, 1, 3, 3, 1, 1, 5, 5, 4,
                                   3, 1, 5, 4, 2, 2, 2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0};
    const auto start = Clock::now();
    auto review = DravikCore::GameReview::Of(game);
    std::vector<double> slices;
    bool done = false;
    while (!done) {
        const auto sliceStart = Clock::now();
        done = review->Step({.time = std::chrono::milliseconds(4)});
        slices.push_back(Milliseconds(Clock::now() - sliceStart));
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "{\"moves\":%zu,\"seconds\":%.3f,\"slices\":%zu,\"p99SliceMs\":%.2f,\"longestSliceMs\":%.2f}",
                  game.size(), std::chrono::duration<double>(Clock::now() - start).count(), slices.size(),
                  Percentile(slices, 0.99), *std::max_element(slices.begin(), slices.end()));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Random::InitState(1);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    // The book is read once, before anything is timed.
    const auto bookStart = Clock::now();
    const auto& book = DravikCore::OpeningBook::Builtin();
    const double bookMs = Milliseconds(Clock::now() - bookStart);
    std::printf("{\"book\":{\"positions\":%zu,\"loadMs\":%.1f},\"move\":%s,\"search\":%s,\"review\":%s}\n",
                book.Size(), bookMs, MoveFigures(games).c_str(), SearchFigures().c_str(), ReviewFigures().c_str());
    return 0;
}
