#pragma once

#include <string>

#include "records/game_save.h"

namespace DravikCore {

// Why a saved game cannot be replayed, or an empty text when it can: every move must be a drop
// onto a column that is not full, the move pairs must be the history's moves in order (each the
// user's move and the computer's reply, the computer's opening move and one unanswered user move
// aside), and every stored hint and candidate must be a cell on the board. A file that was
// damaged or edited could otherwise make the replay or a later cancel write outside the board.
std::string RestoreProblem(const DravikModel::GameSave& save);

}  // namespace DravikCore
