#pragma once

#include <cstdint>

// The enumerations shared by the rules engine and the stored records. Stored files and the game
// server carry them as their integer values, so the numbers never change.

namespace DravikCore {

enum class CellType : std::int32_t { EMPTY = 0, PLAYER_1 = 1, PLAYER_2 = 2 };

enum class EndGameStatus : std::int32_t { PLAYER_1_WON = 0, PLAYER_2_WON = 1, DRAW = 2 };

// How a move compares with perfect play.
enum class MoveMark : std::int32_t {
    BEST = 0,        // the only move that kept the position's value
    GOOD = 1,        // kept the value, as another move would have
    INACCURACY = 2,  // kept the result (win, draw or loss) but not the value: a slower win or a quicker loss
    BLUNDER = 3,     // lost the result: a win to a draw or a loss, or a draw to a loss
};

}  // namespace DravikCore

namespace DravikModel {

// GRANDMASTER, the perfect-play engine, came after the first four: files written before it know four.
enum class DifficultyLevel : std::int32_t { EASY = 0, MEDIUM = 1, HARD = 2, MASTER = 3, GRANDMASTER = 4 };

inline constexpr int DIFFICULTY_LEVEL_COUNT = 5;

enum class GameResult : std::int32_t { DRAW = 0, WIN = 1, LOSE = 2 };

enum class ScreenMode : std::int32_t { NON_FULLSCREEN = 0, FULLSCREEN = 1 };

// Disc colours; the catalogue of their pictures (PinsData) belongs to the view.
enum class PinType : std::int32_t {
    GREY = 0,
    BLACK = 1,
    BLUE = 2,
    BROWN = 3,
    GREEN = 4,
    LIGHT_BLUE = 5,
    LIGHT_GREEN = 6,
    PINK = 7,
    RED = 8,
    YELLOW = 9,
};

inline constexpr int PIN_TYPE_COUNT = 10;

}  // namespace DravikModel
