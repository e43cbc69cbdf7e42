/*
 * Plays a list of columns into a game and hands back the columns with a record of how the game
 * ended, null if it did not. The list is parsed in full before the first move, and the first move
 * that cannot be made stops play and is thrown as a UsageError.
 */
#include "app/cli/cli_moves.h"

#include "app/cli/cli_options.h"

namespace DravikCli {

using DravikCore::DravikLogic;
using DravikModel::Json;

PlayedMoves PlayMoves(DravikLogic& logic, const std::string& list) {
    PlayedMoves played;
    played.ended = nullptr;
    for (const std::string& item : SplitList(list)) {
        const std::string what = "move " + std::to_string(played.columns.size() + 1) + " of --moves";
        played.columns.push_back(ParseInt(item, what, 0, 6));
    }
    Engine::Subscription ending = logic.OnEndGame.Subscribe(
        [&](DravikCore::EndGameStatus status, const DravikLogic::WinLine& line, bool) {
            Json cells = Json::array();
            // An ending without a line gives an empty array.
            for (const auto& cell : line.value_or(std::vector<DravikCore::DravikCell>{}))
                cells.push_back(Json::array({cell.Row, cell.Column}));
            played.ended = Json::object({{"status", static_cast<int>(status)}, {"cells", cells}});
        });
    std::string problem;
    for (std::size_t i = 0; i < played.columns.size() && problem.empty(); ++i) {
        const std::string move =
            "move " + std::to_string(i + 1) + " (column " + std::to_string(played.columns[i]) + ")";
        // Asked before the move is tried, so that a late move is reported as late even if its
        // column is also full.
        if (logic.IsGameEnded()) {
            problem = move + " comes after the end of the game";
        } else if (logic.MoveUser(played.columns[i]) == -1) {
            problem = move + " goes into a full column";
        }
    }
    // The handler writes to the local `played`, so it is detached before the function leaves.
    ending.Reset();
    if (!problem.empty()) throw UsageError(problem);
    return played;
}

}  // namespace DravikCli
