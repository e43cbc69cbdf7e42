#pragma once

#include <functional>
#include <memory>

#include "game/board/pins_data.h"
#include "records/enums.h"

namespace DravikGame {

// What the cells of one board show for a cell value: the picture of the side's disc colour, and
// the number of the move that filled a cell. Whoever builds a board gives its cells one look.
struct CellLook {
    std::shared_ptr<const PinsData> pins;
    // The disc colour of each side (PLAYER_1 is black, PLAYER_2 white), read when a cell changes,
    // so that a colour chosen in the settings shows at the next refresh.
    std::function<DravikModel::PinType(DravikCore::CellType)> pinOf;
    // The number written on the disc at [row, column]; 0 writes none.
    std::function<int(int row, int column)> moveNumber;

    Engine::SpriteRef Sprite(DravikCore::CellType side) const {
        return pins && pinOf ? pins->GetPinByType(pinOf(side)) : nullptr;
    }
    Engine::Color DiscColor(DravikCore::CellType side) const {
        return pins && pinOf ? pins->GetColor(pinOf(side)) : Engine::Color{};
    }
    Engine::Color NumberColor(DravikCore::CellType side) const {
        return pins && pinOf ? pins->GetNumberColor(pinOf(side)) : Engine::Color{};
    }
};

}  // namespace DravikGame
