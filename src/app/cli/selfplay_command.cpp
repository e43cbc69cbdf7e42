// dravik-cli selfplay: the computer against itself, one JSON line per game and a summary.
#include <array>
#include <iostream>
#include <limits>

#include "app/cli/cli_command.h"
#include "app/cli/cli_options.h"
#include "app/cli/levels.h"
#include "core/dravik_logic.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "model/json/json.h"

namespace DravikCli {
namespace {

using DravikCore::DravikLogic;
using DravikCore::EndGameStatus;
using DravikModel::Json;

struct GameResult {
    std::vector<int> columns;
    EndGameStatus status = EndGameStatus::DRAW;
};

// Each side is its own rules engine at its own level; the other side's moves reach it as the
// opponent's moves, as they would in a game against a person.
GameResult PlayGame(const std::array<float, 2>& multipliers) {
    std::array<DravikLogic, 2> sides;
    GameResult result;
    sides[0].OnEndGame.AddListener([&](EndGameStatus status, const auto&, bool) { result.status = status; });
    for (std::size_t i = 0; i < sides.size(); ++i) {
        DravikModel::CurrGameSettings settings;
        settings.GoodStepMultiplier = multipliers[i];
        sides[i].Init(settings);
    }
    for (int step = 0; !sides[0].IsGameEnded(); ++step) {
        // The game waits half a second to a second and a half before each computer move; the
        // computer's randomness follows the clock.
        Engine::Time::Advance(Engine::Random::Range(0.5f, 1.5f));
        const auto move = sides[step % 2].MoveAI(step);
        sides[1 - step % 2].MoveUser(move.c);
        result.columns.push_back(move.c);
    }
    return result;
}

}  // namespace

int SelfplayCommand(const std::vector<std::string>& args) {
    const CliOptions options(args, {{"levels", true}, {"games", true}, {"seed", true}});
    const auto levels = SplitList(options.Required("levels"));
    if (levels.size() != 2) {
        throw UsageError("--levels needs two levels separated by a comma, not '" +
                         options.Required("levels") + "'");
    }
    const std::array<float, 2> multipliers = {LevelMultiplier(ParseLevel(levels[0], "--levels")),
                                              LevelMultiplier(ParseLevel(levels[1], "--levels"))};
    const int games = ParseInt(options.Required("games"), "--games", 1, 1000000);
    const int seed = ParseInt(options.ValueOr("seed", "0"), "--seed", std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());

    Engine::Time::Reset();
    Engine::Random::InitState(seed);
    std::array<int, 3> outcomes{};  // indexed by EndGameStatus
    for (int game = 0; game < games; ++game) {
        const GameResult result = PlayGame(multipliers);
        ++outcomes[static_cast<std::size_t>(result.status)];
        std::cout << DravikModel::DumpJson(Json::object(
                         {{"moves", result.columns}, {"status", static_cast<int>(result.status)}}))
                  << "\n";
    }
    std::cout << DravikModel::DumpJson(Json::object(
                     {{"firstWins", outcomes[0]}, {"secondWins", outcomes[1]}, {"draws", outcomes[2]}}))
              << "\n";
    return 0;
}

}  // namespace DravikCli
