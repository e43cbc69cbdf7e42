/*
 * Turns a cell's value into a disc picture and a move number. SetState stores the side and
 * switches the disc before it refreshes the number, because ShowMoveNumber reads both.
 */
#include "game/board/game_field_cell_bw.h"

#include <string>

namespace DravikGame {

using DravikCore::CellType;

void GameFieldCellBW::SetState(CellType val, bool) {
    pinType = val;
    ShowPin(val != CellType::EMPTY);
    // An empty cell keeps the picture it had.
    if (val != CellType::EMPTY && cellPin && look) cellPin->SetSprite(look->Sprite(val));
    ShowMoveNumber();
}

void GameFieldCellBW::ShowPin(bool show) {
    if (cellPin) cellPin->SetEnabled(show);
    // An empty text stands for "no number", so showing the disc does not switch on a blank label.
    if (moveNumberText) moveNumberText->SetEnabled(show && !moveNumberText->GetText().empty());
}

BaseFieldCell::ShownNumber GameFieldCellBW::ShownMoveNumber() const {
    if (!moveNumberText || !moveNumberText->enabled() || moveNumberText->GetText().empty() || !look) return {};
    return {moveNumberText.get(), look->DiscColor(pinType)};
}

void GameFieldCellBW::ShowMoveNumber() {
    if (!moveNumberText) return;
    // An empty cell, or a look without a number source, counts as 0, which clears the text.
    const int number =
        pinType != CellType::EMPTY && look && look->moveNumber ? look->moveNumber(row, column) : 0;
    moveNumberText->SetText(number > 0 ? std::to_string(number) : std::string());
    if (number > 0) moveNumberText->color = look->NumberColor(pinType);
    // The number follows the disc's visibility; a cell without a disc image goes by the number
    // alone.
    moveNumberText->SetEnabled(number > 0 && (!cellPin || cellPin->enabled()));
}

}  // namespace DravikGame
