/*
 * Takes the board's size from the rules engine's constants, X giving the rows and Y the columns.
 */
#pragma once

#include "core/ai_constants.h"

namespace DravikGame {

inline constexpr int BOARD_ROWS = DravikCore::AiConstants::FIELD_SIZE_X;
inline constexpr int BOARD_COLUMNS = DravikCore::AiConstants::FIELD_SIZE_Y;

}  // namespace DravikGame
