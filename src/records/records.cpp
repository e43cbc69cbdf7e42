/*
 * Turns the game's records into text and edits the saved move and game lists. The text methods
 * share FormatFloat, so scores and a cell's attack value are written in the same short form. The
 * removal methods look up one element and leave the list as it is when nothing matches.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "records/dravik_cell.h"
#include "records/game_history.h"
#include "records/game_settings.h"
#include "records/record_text.h"

namespace DravikModel {

std::string FormatFloat(float value) {
    // The shortest %g form that reads back to the same float (the browser build's library has no
    // floating-point std::to_chars).
    char buffer[32];
    // The precision counts significant digits, and nine are enough to tell any two floats apart,
    // so the last pass is exact even if no earlier one was. 0.1f stops at the first pass as 0.1,
    // while 16777216 needs eight digits, since seven read back as 16777220. A NaN equals nothing,
    // so it runs through all nine passes.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string PlayersPair::ToString() const {
    return PlayerOneName + " " + FormatFloat(PlayerOneScore) + " : " + FormatFloat(PlayerTwoScore) + " " +
           PlayerTwoName;
}

std::shared_ptr<CurrGameSettings> CurrGameSettings::Clone() const {
    auto clone = std::make_shared<CurrGameSettings>();
    clone->IsAI = IsAI;
    clone->IsWhite = IsWhite;
    clone->DiffLevel = DiffLevel;
    clone->Players = Players;
    return clone;
}

std::string CurrGameSettings::ToString() const {
    return "GS -> Is AI: " + FormatBool(IsAI) + " is white: " + FormatBool(IsWhite) + " players " +
           (Players ? Players->ToString() : std::string());
}

void GameHistorySave::Remove(const Coord& move) {
    // Only the first equal move goes; a later duplicate stays in the list.
    const auto it =
        std::find_if(AllMoves.begin(), AllMoves.end(), [&](const Coord& m) { return m.Equals(move); });
    if (it != AllMoves.end()) AllMoves.erase(it);
}

void GameHistorySaveContainer::Remove(const std::shared_ptr<GameHistorySave>& data) {
    // This compares pointers, not contents: another record with the same moves is not a match.
    const auto it = std::find(GameHistory.begin(), GameHistory.end(), data);
    if (it != GameHistory.end()) GameHistory.erase(it);
}

std::shared_ptr<GameHistorySave> GameHistorySaveContainer::GetLastHistory() const {
    return GameHistory.empty() ? nullptr : GameHistory.back();
}

}  // namespace DravikModel

namespace DravikCore {

std::string DravikCell::ToString() const {
    return "r=" + std::to_string(Row) + " c= " + std::to_string(Column) +
           " A= " + DravikModel::FormatFloat(Attack);
}

}  // namespace DravikCore
