/*
 * Plays whole games of the computer against itself and compares the records, to show that the seed
 * fixes the game. PlayGame resets the shared clock and seeds the shared generator before creating
 * the logic, then calls MoveAI until the game ends. Without both steps a run would depend on what
 * ran before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/dravik_logic.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "logic_fixture.h"

namespace {

using DravikCore::DravikLogic;
using DravikTest::Cell;

struct GameRecord {
    std::vector<Cell> moves;
    std::vector<std::vector<Cell>> hints;
    std::vector<float> finalScores;
    int status = -1;
    // Member-wise comparison, so the float scores must match exactly and not within a tolerance.
    bool operator==(const GameRecord&) const = default;
};

// The computer against itself, the clock advancing by a drawn pause before each move as the game
// controller's does.
GameRecord PlayGame(int seed, float multiplier) {
    Engine::Time::Reset();
    Engine::Random::InitState(seed);
    DravikLogic logic;
    GameRecord record;
    logic.OnEndGame.AddListener([&](DravikCore::EndGameStatus status, const auto&, bool) {
        record.status = static_cast<int>(status);
    });
    logic.Init(DravikTest::SettingsWithMultiplier(multiplier));
    while (!logic.IsGameEnded()) {
        // The pause is drawn after seeding, so equal seeds also give equal clock times.
        Engine::Time::Advance(Engine::Random::Range(0.5f, 1.5f));
        const auto move = logic.MoveAI(logic.StepsCount());
        record.moves.emplace_back(move.r, move.c);
        record.hints.push_back(DravikTest::Cells(logic.GetHintMoves()));
    }
    for (const auto& cell : logic.PotentialSteps())
        record.finalScores.push_back(cell->Sum);
    Engine::Time::Reset();
    return record;
}

TEST(Determinism, TheSameSeedPlaysTheSameGameAtEveryLevel) {
    for (const float multiplier : {0.82f, 0.88f, 0.94f, 1.0f}) {
        const GameRecord first = PlayGame(7, multiplier);
        EXPECT_EQ(PlayGame(7, multiplier), first) << multiplier;
        EXPECT_NE(first.status, -1);
    }
}

TEST(Determinism, TheSeedDecidesTheGame) {
    std::set<std::vector<Cell>> games;
    for (int seed = 1; seed <= 10; ++seed)
        games.insert(PlayGame(seed, 0.82f).moves);
    // Two different games among the ten are enough, as some seeds may lead to the same moves.
    EXPECT_GT(games.size(), 1u);
}

}  // namespace
