#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/coord.h"
#include "records/enums.h"

namespace DravikModel {

// How one move of a reviewed game compares with perfect play. Values are exact game values for the
// side that made the move: 0 a draw, s > 0 a win with its (22 - s)-th disc, s < 0 a loss to the
// other side's (22 + s)-th disc.
struct MoveReview {
    DravikCore::MoveMark Mark = DravikCore::MoveMark::BEST;
    std::int32_t KeepingColumn = 0;  // the move itself when it kept ValueBefore, else one that would have
    std::int32_t ValueBefore = 0;    // what best play would have kept
    std::int32_t ValueAfter = 0;     // what the move left

    bool operator==(const MoveReview&) const = default;
};

// One game, finished or in progress: every move in order, the players and the result.
struct GameHistorySave {
    std::vector<Coord> AllMoves;
    DravikCore::EndGameStatus EndGameStatus = DravikCore::EndGameStatus::PLAYER_1_WON;
    std::string PlayerOneName;
    std::string PlayerTwoName;
    PinType PlayerOnePin = PinType::BLACK;
    PinType PlayerTwoPin = PinType::GREY;
    std::int64_t GameDate = 0;  // file time: 100-ns ticks since 1601-01-01 UTC
    bool IsWhite = false;
    Coord WinLineStart;  // set only for a game that ended with a line
    Coord WinLineEnd;
    float PlayerOneTime = 0.0f;
    float PlayerTwoTime = 0.0f;
    std::int32_t PlayerOneMoves = 0;
    std::int32_t PlayerTwoMoves = 0;
    // The review against perfect play, one entry per move, once it was made; files written before
    // there were reviews, and games never reviewed, have none.
    std::optional<std::vector<MoveReview>> Review;

    std::int32_t StepsCount() const { return PlayerOneMoves + PlayerTwoMoves; }
    float GameTime() const { return PlayerOneTime + PlayerTwoTime; }

    void Add(const Coord& move) { AllMoves.push_back(move); }
    // Removes the first move with the same row and column.
    void Remove(const Coord& move);
};

// The saved games, oldest first. The list has no size limit.
struct GameHistorySaveContainer {
    std::vector<std::shared_ptr<GameHistorySave>> GameHistory;

    void Add(std::shared_ptr<GameHistorySave> data) { GameHistory.push_back(std::move(data)); }
    // Removes that very record, not an equal one.
    void Remove(const std::shared_ptr<GameHistorySave>& data);
    std::shared_ptr<GameHistorySave> GetLastHistory() const;
};

}  // namespace DravikModel
