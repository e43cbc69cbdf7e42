#pragma once

#include <cstdint>

// The enumerations shared by the rules engine and the stored records. Stored files and the game
// server carry them as their integer values, so the numbers never change.

namespace DravikCore {

enum class CellType : std::int32_t { EMPTY = 0, PLAYER_1 = 1, PLAYER_2 = 2 };

enum class EndGameStatus : std::int32_t { PLAYER_1_WON = 0, PLAYER_2_WON = 1, DRAW = 2 };

}  // namespace DravikCore

namespace DravikModel {

enum class DifficultyLevel : std::int32_t { EASY = 0, MEDIUM = 1, HARD = 2, MASTER = 3 };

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
