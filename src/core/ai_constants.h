#pragma once

#include <cstdint>

namespace DravikCore {

// The board geometry and the tuning of the computer opponent. The player data object repeats
// these for the rest of the game; this is their single source.
struct AiConstants {
    static constexpr std::int32_t FIELD_SIZE_X = 6;  // rows
    static constexpr std::int32_t FIELD_SIZE_Y = 7;  // columns
    static constexpr std::int32_t FIELD_CELLS = FIELD_SIZE_X * FIELD_SIZE_Y;
    static constexpr std::int32_t WIN_LINE_LEN = 4;

    // The pre-pattern set the game plays with.
    static constexpr std::int32_t CURRENT_PATTERN = 1;
    // How much more the computer values building its own lines than blocking the opponent's.
    static constexpr float ATTACK_MULT = 2.0f;

    // Every line is cut with this reach on each side of the examined cell.
    static constexpr std::int32_t LINE_REACH = 3;
    // The board bounds keep any line within seven positions, whatever its reach.
    static constexpr std::int32_t MAX_LINE_LEN = 7;
};

}  // namespace DravikCore
