/*
 * Turns game records into diagnostic text and edits the lists of moves and saved games. The
 * ToString methods that print numbers build on FormatFloat, including the one in the other
 * namespace. Both Remove methods search from the front and change nothing when there is no match.
 */
#include <algorithm>
#include <charconv>

#include "model/records/dravik_cell.h"
#include "model/records/game_history.h"
#include "model/records/game_settings.h"
#include "model/records/record_text.h"

namespace DravikModel {

std::string FormatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer it returns sets the string's length.
    return std::string(buffer, result.ptr);
}

std::string PlayersPair::ToString() const {
    return PlayerOneName + " " + FormatFloat(PlayerOneScore) + " : " + FormatFloat(PlayerTwoScore) + " " +
           PlayerTwoName;
}

std::shared_ptr<CurrGameSettings> CurrGameSettings::Clone() const {
    // Starts from the defaults and copies field by field, so a field added to the struct keeps its
    // default in the clone until it is copied here too.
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
    const auto it =
        std::find_if(AllMoves.begin(), AllMoves.end(), [&](const Coord& m) { return m.Equals(move); });
    if (it != AllMoves.end()) AllMoves.erase(it);
}

void GameHistorySaveContainer::Remove(const std::shared_ptr<GameHistorySave>& data) {
    const auto it = std::find(GameHistory.begin(), GameHistory.end(), data);
    if (it != GameHistory.end()) GameHistory.erase(it);
}

std::shared_ptr<GameHistorySave> GameHistorySaveContainer::GetLastHistory() const {
    // An empty container gives null, so callers must check the result before using it.
    return GameHistory.empty() ? nullptr : GameHistory.back();
}

}  // namespace DravikModel

namespace DravikCore {

std::string DravikCell::ToString() const {
    return "r=" + std::to_string(Row) + " c= " + std::to_string(Column) +
           " A= " + DravikModel::FormatFloat(Attack);
}

}  // namespace DravikCore
