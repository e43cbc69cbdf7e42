#pragma once

#include "records/enums.h"

namespace DravikGame::Utils {

// The player's new Elo-style rating after a game against the computer at `level` (opponent rating
// 1400 + 200 x level for levels 1 to 3, else 1400; K factor 40, 30, 20 or 10 by the current rating),
// computed in single precision and rounded half to even.
int CalculateRatingPoints(int level, DravikModel::GameResult result, int currRating);

}  // namespace DravikGame::Utils
