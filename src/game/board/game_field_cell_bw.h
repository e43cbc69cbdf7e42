#pragma once

#include "engine/toolkit/widgets/text.h"
#include "game/board/base_field_cell.h"

namespace DravikGame {

// The cell the game's board is made of: a disc in one of the two sides' colours, with the number
// of the move that filled it when the player wants to see it.
class GameFieldCellBW : public BaseFieldCell {
public:
    Engine::Ref<Engine::Image> cellPin;
    Engine::Ref<Engine::Text> moveNumberText;
    DravikCore::CellType pinType = DravikCore::CellType::EMPTY;

    void SetState(DravikCore::CellType val, bool fullSetup) override;
    void ShowPin(bool show) override;
    ShownNumber ShownMoveNumber() const override;

private:
    void ShowMoveNumber();
};

}  // namespace DravikGame
