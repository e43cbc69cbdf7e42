#include "ui/windows/history/history_step_item.h"

#include "game/board/board_size.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/history/review_texts.h"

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

void HistoryStepItem::SetMark(DravikCore::MoveMark mark) {
    if (!parts_.mark) return;
    // Green for the moves that kept the value, amber for a slower result, red for a lost one.
    static constexpr Engine::Color colours[] = {Engine::Color::Hex(0x5BD68A), Engine::Color::Hex(0x9ED9B4),
                                                Engine::Color::Hex(0xFFC24D), Engine::Color::Hex(0xFF6B6B)};
    parts_.mark->SetText(ReviewTexts::Sign(mark));
    parts_.mark->color = colours[static_cast<int>(mark) & 3];
}

}  // namespace DravikGame::UI
