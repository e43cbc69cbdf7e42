#pragma once

#include <string>
#include <string_view>

#include "storage/player_store.h"

namespace DravikServer {

// The statements of the player store, written once for both databases. Parameters are $1, $2, … in
// order of first appearance.
enum class PlayerStatement {
    LoadPlayer,     // $1 uid -> gdata, curgame, history, stats
    SavePlayer,     // $1 uid, $2 gdata, $3 curgame, $4 history, $5 stats, $6 rating, $7 saved_at
    ReadHints,      // $1 uid -> hc
    ReadReverts,    // $1 uid -> rec
    ChangeHints,    // $1 uid, $2 delta -> hc, or no row when the change is refused
    ChangeReverts,  // $1 uid, $2 delta -> rec, or no row when the change is refused
    TopRatings,     // $1 count -> uid, rating
    Ping,           // -> 1: the database answers
};

inline constexpr int PLAYER_STATEMENT_COUNT = 8;

const std::string& PlayerStatementSql(PlayerStatement statement);
int PlayerStatementParamCount(PlayerStatement statement);

PlayerStatement ReadCounterStatement(Counter counter);
PlayerStatement ChangeCounterStatement(Counter counter);

// The table and its index; `uidType` is the column type that holds a 64-bit id in that database.
std::string PlayerSchemaSql(std::string_view uidType);

}  // namespace DravikServer
