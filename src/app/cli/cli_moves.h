#pragma once

#include <string>
#include <vector>

#include "core/dravik_logic.h"
#include "model/json/json.h"

namespace DravikCli {

// The end of a game played from --moves: {"status", "cells"} (the winning four, none for a draw),
// or null while the game runs.
struct PlayedMoves {
    std::vector<int> columns;
    DravikModel::Json ended;
};

// Plays a --moves list (comma-separated engine columns 0 to 6, alternately from the empty board;
// an empty list is the empty board) on `logic`, which the caller has initialised. A column out
// of range, a full column and a move after the end of the game are usage errors.
PlayedMoves PlayMoves(DravikCore::DravikLogic& logic, const std::string& list);

}  // namespace DravikCli
