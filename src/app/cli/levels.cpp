/*
 * Maps the level names typed on the command line to the game's levels or to the engine players,
 * and the levels to their shown titles and choice multipliers. Names and titles come from one
 * table, which the parsers and LevelTitle search from the top; the error messages spell the names
 * out separately and must be kept in step with it.
 */
#include "app/cli/levels.h"

#include <array>
#include <string>

#include "app/cli/cli_options.h"
#include "records/game_remote_settings.h"

namespace DravikCli {
namespace {

using DravikModel::DifficultyLevel;

struct LevelNames {
    DifficultyLevel level;
    std::string_view name;
    std::string_view title;
};

// The typed name and the shown title differ for some levels: "easy" is shown as "novice". The
// match is exact, so "Easy" is refused.
constexpr std::array<LevelNames, 5> kLevels = {{{DifficultyLevel::EASY, "easy", "novice"},
                                                {DifficultyLevel::MEDIUM, "medium", "amateur"},
                                                {DifficultyLevel::HARD, "hard", "experienced"},
                                                {DifficultyLevel::MASTER, "master", "master"},
                                                {DifficultyLevel::GRANDMASTER, "grandmaster", "grandmaster"}}};

}  // namespace

DifficultyLevel ParseLevel(std::string_view name, std::string_view what) {
    for (const auto& level : kLevels)
        if (level.name == name) return level.level;
    throw UsageError(std::string(what) + " must be easy, medium, hard, master or grandmaster, not '" +
                     std::string(name) + "'");
}

// The engine names are tested before the table, which also holds "grandmaster"; the other order
// would return the DifficultyLevel and give self-play a rules-engine player.
ComputerKind ParseComputer(std::string_view name, std::string_view what) {
    // Self-play runs the grandmaster on a count of positions, so that a seed repeats its games.
    if (name == "grandmaster") return EnginePlayer::GRANDMASTER;
    if (name == "perfect") return EnginePlayer::PERFECT;
    for (const auto& level : kLevels)
        if (level.name == name) return level.level;
    throw UsageError(std::string(what) + " must be easy, medium, hard, master, grandmaster or perfect, not '" +
                     std::string(name) + "'");
}

float LevelMultiplier(DifficultyLevel level) {
    // A default-constructed record supplies the built-in values.
    const DravikModel::GameRemoteSettings defaults;
    switch (level) {
        case DifficultyLevel::EASY:
            return defaults.EasyRandValue;
        case DifficultyLevel::MEDIUM:
            return defaults.MediumRandValue;
        case DifficultyLevel::HARD:
            return defaults.HardRandValue;
        case DifficultyLevel::MASTER:
        // Not a level of the evaluator: the tool plays the grandmaster as the engine player.
        case DifficultyLevel::GRANDMASTER:
            return defaults.MasterRandValue;
    }
    return defaults.MasterRandValue;
}

std::string_view LevelTitle(DifficultyLevel level) {
    for (const auto& l : kLevels)
        if (l.level == level) return l.title;
    // Used only for a level that has no row in the table.
    return "master";
}

}  // namespace DravikCli
