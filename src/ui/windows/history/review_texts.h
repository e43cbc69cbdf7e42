#pragma once

#include <string>

#include "records/enums.h"
#include "records/game_history.h"

// The texts of a reviewed game in the replay: the evaluation at each step, the comment on each
// move and its mark.
namespace DravikGame::UI::ReviewTexts {

// Who wins with best play from the position after `step` moves of the reviewed game, and with
// which disc: "Black wins with its 19th disc", "Draw"; the side is named by the colour of its discs.
// Empty when the game has no review or the step is beyond it.
std::string Evaluation(const DravikModel::GameHistorySave& game, int step, int language);

// The comment on move `step` (from 1): "Move 12: a blunder, column 3 kept the win"; the column is
// counted from the left of the screen, as in the list of moves. Empty without a review.
std::string Comment(const DravikModel::GameHistorySave& game, int step);

// The mark a move gets in the list of moves: "!!" the only good move, "!" good, "?!" inaccurate,
// "??" a blunder.
std::string Sign(DravikCore::MoveMark mark);

// The step of the first blunder after `step`; none is 0.
int NextBlunder(const DravikModel::GameHistorySave& game, int step);

}  // namespace DravikGame::UI::ReviewTexts
