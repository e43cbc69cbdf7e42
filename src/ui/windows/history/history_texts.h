#pragma once

#include <string>

#include "records/enums.h"
#include "records/game_history.h"

// The texts both history screens write about a saved game.
namespace DravikGame::UI::HistoryTexts {

// The score of the game: "1:0" when player one won, "0:1" when player two won, else "0.5:0.5".
std::string Points(DravikCore::EndGameStatus status);

// The date of the game as the culture of the language writes it ("23 December 2026 18:05").
std::string Date(const DravikModel::GameHistorySave& record, int language);

// The translation of a phrase, empty without one.
std::string Translation(const std::string& phrase);

}  // namespace DravikGame::UI::HistoryTexts
