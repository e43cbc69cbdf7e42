// dravik-cli analyze: the exact value of every move of a position, as one JSON object.
#include <iostream>

#include "app/cli/cli_command.h"
#include "app/cli/cli_moves.h"
#include "app/cli/cli_options.h"
#include "core/dravik_logic.h"
#include "core/solver/game_value.h"
#include "core/solver/perfect_engine.h"
#include "model/json/json.h"

namespace DravikCli {
namespace {

using DravikModel::Json;
namespace GameValue = DravikCore::GameValue;

// A value with the side it means a win for and the disc that wins, for the position with `moves`
// discs whose side to move it is for.
Json Valued(Json object, int value, int moves) {
    const GameValue::Outcome outcome = GameValue::OutcomeOf(value, moves);
    object["value"] = value;
    object["winner"] = static_cast<int>(outcome.winner);
    object["disc"] = outcome.disc;
    return object;
}

}  // namespace

int AnalyzeCommand(const std::vector<std::string>& args) {
    const CliOptions options(args, {{"moves", true}});
    DravikCore::DravikLogic logic;
    logic.Init({});
    const PlayedMoves played = PlayMoves(logic, options.Required("moves"));

    Json out = Json::object();
    out["toMove"] = static_cast<int>(logic.SideToMove());
    out["ended"] = played.ended;
    if (played.ended.is_null()) {
        const auto board = DravikCore::Bitboard::FromColumns(played.columns);
        DravikCore::PerfectEngine engine(24);
        const auto values = *engine.SolveColumns(*board);
        const int moves = board->Moves();
        int best = -GameValue::LATEST_DISC;
        for (const auto& value : values)
            best = std::max(best, value.value_or(best));
        Json columns = Json::array();
        Json bestColumns = Json::array();
        for (int col = 0; col < DravikCore::Bitboard::WIDTH; ++col) {
            if (!values[col]) continue;
            columns.push_back(Valued(Json::object({{"c", col}}), *values[col], moves));
            if (*values[col] == best) bestColumns.push_back(col);
        }
        out = Valued(std::move(out), best, moves);
        out["columns"] = columns;
        out["best"] = bestColumns;
    }
    std::cout << DravikModel::DumpJson(out) << "\n";
    return 0;
}

}  // namespace DravikCli
