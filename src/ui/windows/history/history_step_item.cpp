#include "ui/windows/history/history_step_item.h"

#include "game/board/board_size.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

void HistoryStepItem::Init(int stepId, const std::string& playerName, DravikModel::PinType pinType, float,
                           const DravikModel::Coord& stepCoord) {
    stepID = stepId;
    if (parts_.stepNum) parts_.stepNum->SetText(std::to_string(stepId));
    if (parts_.playerName) parts_.playerName->SetText(playerName);
    // The board's column 0 is its rightmost.
    if (parts_.columnNum) parts_.columnNum->SetText(std::to_string(BOARD_COLUMNS - stepCoord.c));
    DravikController* game = GameAccess::Controller();
    if (parts_.playerPin && game && game->Pins())
        parts_.playerPin->SetSprite(game->Pins()->GetPinByType(pinType));
}

}  // namespace DravikGame::UI
