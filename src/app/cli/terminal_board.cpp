#include "app/cli/terminal_board.h"

namespace DravikCli {

using DravikCore::AiConstants;
using DravikCore::CellType;

char DiscSymbol(CellType cell) {
    switch (cell) {
        case CellType::PLAYER_1:
            return 'X';
        case CellType::PLAYER_2:
            return 'O';
        case CellType::EMPTY:
            break;
    }
    return '.';
}

std::string DrawBoard(const DravikCore::CellGrid& field) {
    std::string text = " ";
    for (int screen = 1; screen <= AiConstants::FIELD_SIZE_Y; ++screen) {
        text += ' ';
        text += std::to_string(screen);
    }
    text += '\n';
    for (int row = AiConstants::FIELD_SIZE_X - 1; row >= 0; --row) {
        text += " |";
        for (int screen = 1; screen <= AiConstants::FIELD_SIZE_Y; ++screen) {
            text += DiscSymbol(field[row][EngineColumn(screen)]);
            text += screen < AiConstants::FIELD_SIZE_Y ? ' ' : '|';
        }
        text += "\n";
    }
    text += " +";
    text.append(2 * AiConstants::FIELD_SIZE_Y - 1, '-');
    text += "+\n";
    return text;
}

}  // namespace DravikCli
