// dravik-cli eval: a position as the computer sees it, as one JSON object.
#include <iostream>

#include "app/cli/cli_command.h"
#include "app/cli/cli_moves.h"
#include "app/cli/cli_options.h"
#include "core/dravik_logic.h"
#include "model/json/json.h"

namespace DravikCli {
namespace {

using DravikCore::DravikLogic;
using DravikModel::Json;

// Cells become [row, column] pairs in the order of the list; an empty list gives [] and not null.
Json CellPairs(const DravikLogic::CellList& cells) {
    Json pairs = Json::array();
    for (const auto& cell : cells)
        pairs.push_back(Json::array({cell->Row, cell->Column}));
    return pairs;
}

// Copies the scores as they stand in the cells, so it has to run after the engine has scored them.
Json Candidates(const DravikLogic::CellList& cells) {
    Json list = Json::array();
    for (const auto& cell : cells) {
        list.push_back(Json::object({{"r", cell->Row},
                                     {"c", cell->Column},
                                     {"a", cell->Attack},
                                     {"d", cell->Defence},
                                     {"aP", cell->AttackPattern},
                                     {"dP", cell->DefencePattern},
                                     {"s", cell->Sum}}));
    }
    return list;
}

}  // namespace

int EvalCommand(const std::vector<std::string>& args) {
    const CliOptions options(args, {{"moves", true}, {"multiplier", true}});
    // Without the option the multiplier is 1; a value outside 0 to 1 throws before the engine is
    // set up.
    const float multiplier = options.Has("multiplier")
                                 ? ParseFloat(options.Required("multiplier"), "--multiplier", 0.0f, 1.0f)
                                 : 1.0f;

    DravikLogic logic;
    DravikModel::CurrGameSettings settings;
    settings.GoodStepMultiplier = multiplier;
    // The multiplier must be in the settings by now, and PlayMoves needs an initialised engine.
    logic.Init(settings);
    // "--moves=" is the empty board, while leaving the option out is an error. After 3,3,2 three
    // discs are down, so the second player is to move.
    const Json ended = PlayMoves(logic, options.Required("moves")).ended;

    Json out = Json::object();
    out["toMove"] = static_cast<int>(logic.SideToMove());
    out["ended"] = ended;
    // A finished game has no move to choose, so its object stops at "toMove" and "ended".
    if (ended.is_null()) {
        // Hints score the candidates for the side to move; the two sets the computer chooses
        // between come from the same scores.
        const DravikLogic::CellList hints = logic.GetGoodMoves(logic.PotentialSteps(), false);
        // Must follow GetGoodMoves, whose scores it uses.
        const DravikLogic::ChoiceSets sets = logic.GetChoiceSets(logic.PotentialSteps());
        out["candidates"] = Candidates(logic.PotentialSteps());
        out["best"] = CellPairs(sets.best);
        out["second"] = CellPairs(sets.second);
        out["hints"] = CellPairs(hints);
    }
    std::cout << DravikModel::DumpJson(out) << "\n";
    // A finished game is a normal result too; bad input leaves earlier as a UsageError.
    return 0;
}

}  // namespace DravikCli
