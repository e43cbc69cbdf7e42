#pragma once

#include <memory>

#include "records/game_history.h"
#include "records/game_settings.h"
#include "records/move_records.h"

namespace DravikModel {

// The unfinished game, stored when the app loses focus during a game.
struct GameSave {
    bool isSaved = false;
    std::shared_ptr<GameHistorySave> CurrHistory;
    std::shared_ptr<GameMovesContainer> GameMoves;
    std::shared_ptr<DravikModel::CurrGameSettings> CurrGameSettings;
    bool IsFirstPlayer = false;
    bool IsBlack = false;
    bool OnlyDraw = false;

    // Forgets the game but keeps its settings.
    void Clear() {
        isSaved = IsFirstPlayer = IsBlack = OnlyDraw = false;
        CurrHistory.reset();
        GameMoves.reset();
    }
};

}  // namespace DravikModel
