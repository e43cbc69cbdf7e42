#pragma once

#include <string_view>

#include "records/enums.h"

namespace DravikCli {

// "easy", "medium", "hard" or "master"; anything else is a usage error naming `what`.
DravikModel::DifficultyLevel ParseLevel(std::string_view name, std::string_view what);
// The level's choice multiplier as the game uses it without remote tuning.
float LevelMultiplier(DravikModel::DifficultyLevel level);
// The level as the game shows it: "novice", "amateur", "experienced", "master".
std::string_view LevelTitle(DravikModel::DifficultyLevel level);

}  // namespace DravikCli
