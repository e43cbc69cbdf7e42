#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/game_history.h"
#include "records/game_remote_settings.h"
#include "records/game_settings.h"
#include "records/game_stats.h"

namespace DravikGame {

// The checks of records that were read from outside (stored files, the game server). A game that
// cannot have been played is refused as a whole; a number outside its range is put back to its
// default with a warning, so that one bad value never costs the rest of the record.

// Why the game cannot be a real one (a move off the board, a result or colour that does not exist, a
// time that is not a time), or "" for a plausible game.
std::string ImpossibleGame(const DravikModel::GameHistorySave& game);

// A review that does not fit the game's moves (not one entry for each move the replay shows, a mark,
// column or value that cannot be) is dropped, so that the game is reviewed again: "" when it fits or there is none, else why.
std::string DropUnfitReview(DravikModel::GameHistorySave& game);

void CheckStatistics(std::vector<DravikModel::GameStats>& statistics);
void CheckRating(std::int32_t& rating);
void CheckGameSettings(DravikModel::CurrGameSettings& settings);
// The staged values as well as the active ones.
void CheckRemoteSettings(DravikModel::GameRemoteSettings& settings);

// The range of each remote tuning value, for the values fetched from the service as for the stored ones.
struct RemoteLimits {
    static constexpr float MIN_MULTIPLIER = 0.0f;  // the computer's choice multipliers
    static constexpr float MAX_MULTIPLIER = 1.0f;
    static constexpr std::int32_t MAX_RUNS = 100000;     // RemindRating, OtherAppRemindRating, RunPerPromo
    static constexpr std::int32_t MAX_ADS_DELAY = 86400;  // seconds
};

}  // namespace DravikGame
