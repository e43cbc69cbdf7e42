#pragma once

#include <string_view>
#include <variant>

#include "records/enums.h"

namespace DravikCli {

// "easy", "medium", "hard" or "master"; anything else is a usage error naming `what`.
DravikModel::DifficultyLevel ParseLevel(std::string_view name, std::string_view what);
// The level's choice multiplier as the game uses it without remote tuning.
float LevelMultiplier(DravikModel::DifficultyLevel level);
// The level as the game shows it: "novice", "amateur", "experienced", "master".
std::string_view LevelTitle(DravikModel::DifficultyLevel level);

// The perfect-play engine as a player: the Grandmaster within its budget per move, or the engine
// without any budget.
enum class EnginePlayer { GRANDMASTER, PERFECT };
// A computer player of the tool: one of the game's four levels or one of the engine's two.
using ComputerKind = std::variant<DravikModel::DifficultyLevel, EnginePlayer>;

// The four level names, "grandmaster" or "perfect"; anything else is a usage error naming `what`.
ComputerKind ParseComputer(std::string_view name, std::string_view what);

}  // namespace DravikCli
