// dravik-cli eval: a position as the computer sees it, as one JSON object.
#include <iostream>
#include <optional>

#include "app/cli/cli_command.h"
#include "app/cli/cli_options.h"
#include "core/dravik_logic.h"
#include "core/move_selection.h"
#include "model/json/json.h"

namespace DravikCli {
namespace {

using DravikCore::DravikLogic;
using DravikModel::Json;
namespace Select = DravikCore::MoveSelection;

std::vector<int> ParseColumns(const std::string& list) {
    std::vector<int> columns;
    for (const std::string& item : SplitList(list))
        columns.push_back(ParseInt(item, "move " + std::to_string(columns.size() + 1) + " of --moves", 0, 6));
    return columns;
}

Json CellPairs(const DravikLogic::CellList& cells) {
    Json pairs = Json::array();
    for (const auto& cell : cells)
        pairs.push_back(Json::array({cell->Row, cell->Column}));
    return pairs;
}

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
    const std::vector<int> columns = ParseColumns(options.Required("moves"));
    const float multiplier = options.Has("multiplier")
                                 ? ParseFloat(options.Required("multiplier"), "--multiplier", 0.0f, 1.0f)
                                 : 1.0f;

    DravikLogic logic;
    Json ended = nullptr;
    logic.OnEndGame.AddListener(
        [&](DravikCore::EndGameStatus status, const DravikLogic::WinLine& line, bool) {
            Json cells = Json::array();
            for (const auto& cell : line.value_or(std::vector<DravikCore::DravikCell>{}))
                cells.push_back(Json::array({cell.Row, cell.Column}));
            ended = Json::object({{"status", static_cast<int>(status)}, {"cells", cells}});
        });
    DravikModel::CurrGameSettings settings;
    settings.GoodStepMultiplier = multiplier;
    logic.Init(settings);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string move =
            "move " + std::to_string(i + 1) + " (column " + std::to_string(columns[i]) + ")";
        if (logic.IsGameEnded()) throw UsageError(move + " comes after the end of the game");
        if (logic.MoveUser(columns[i]) == -1) throw UsageError(move + " goes into a full column");
    }

    Json out = Json::object();
    out["toMove"] = static_cast<int>(logic.SideToMove());
    out["ended"] = ended;
    if (ended.is_null()) {
        // Hints score the candidates for the side to move; the two sets the computer chooses
        // between come from the same scores.
        const DravikLogic::CellList hints = logic.GetGoodMoves(logic.PotentialSteps(), false);
        const DravikLogic::CellList scored = Select::CloneCells(logic.PotentialSteps());
        out["candidates"] = Candidates(scored);
        out["best"] = CellPairs(Select::BestMoves(scored, logic.GoodStepMultiplier()));
        out["second"] = CellPairs(Select::SecondBestMoves(scored, logic.GoodStepMultiplier()));
        out["hints"] = CellPairs(hints);
    }
    std::cout << DravikModel::DumpJson(out) << "\n";
    return 0;
}

}  // namespace DravikCli
