#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "records/enums.h"

namespace DravikModel {

// The statistics of one difficulty level.
struct GameStats {
    // Stored in a float, the largest int32 becomes 2^31: "no best time yet".
    static constexpr std::int32_t MAX_BEST_TIME = std::numeric_limits<std::int32_t>::max();

    DifficultyLevel Level = DifficultyLevel::EASY;
    std::int32_t GameCount = 0;
    std::int32_t GameWonCount = 0;
    std::int32_t GameLoseCount = 0;
    std::int32_t GameDrawCount = 0;
    float BestTime = static_cast<float>(MAX_BEST_TIME);
    float AllTime = 0.0f;
    float AvgTime = 0.0f;
    float AllWinTime = 0.0f;
    float AllDrawTime = 0.0f;

    GameStats() = default;
    explicit GameStats(DifficultyLevel level) : Level(level) {}
    GameStats(DifficultyLevel level, float bestTime) : Level(level), BestTime(bestTime) {}
};

// The statistics file and the statistics sent to the game server.
struct StatsContainer {
    std::string Status;
    std::vector<GameStats> Statistics;
    std::int32_t PlayerRating = 0;

    StatsContainer() = default;
    StatsContainer(std::vector<GameStats> stats, std::int32_t rating)
        : Status("ok"), Statistics(std::move(stats)), PlayerRating(rating) {}
};

}  // namespace DravikModel
