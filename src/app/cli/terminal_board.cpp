/*
 * Draws the board as text, each cell followed by one separator or the right border. DrawBoard goes
 * through the screen columns from the left and turns each into an engine column before it reads
 * the grid or compares marks, so the mirroring stays out of the cell data. Marks change only how a
 * disc is written: escape codes in colour, punctuation and '*' in plain text. Both forms take the
 * same width on screen.
 */
#include "app/cli/terminal_board.h"

#include <algorithm>

namespace DravikCli {

using DravikCore::AiConstants;
using DravikCore::CellType;

namespace {

bool Has(const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// One disc in the terminal's colours: bold red X, bold yellow O, underlined when it was the last move
// and inverted in the winning four.
std::string Coloured(CellType cell, bool last, bool winning) {
    // Leaves before any styling, so an empty cell carries no escape codes. A first player's disc
    // that is both the last move and in the winning four gets the style "1;31;4;7".
    if (cell == CellType::EMPTY) return ".";
    std::string style = cell == CellType::PLAYER_1 ? "1;31" : "1;33";
    if (last) style += ";4";
    if (winning) style += ";7";
    return "\x1b[" + style + "m" + DiscSymbol(cell) + "\x1b[0m";
}

}  // namespace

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

std::string DrawBoard(const DravikCore::CellGrid& field, const BoardMarks& marks) {
    std::string text = " ";
    for (int screen = 1; screen <= AiConstants::FIELD_SIZE_Y; ++screen) {
        text += ' ';
        text += std::to_string(screen);
    }
    text += '\n';
    for (int row = AiConstants::FIELD_SIZE_X - 1; row >= 0; --row) {
        text += " |";
        for (int screen = 1; screen <= AiConstants::FIELD_SIZE_Y; ++screen) {
            const Cell cell{row, EngineColumn(screen)};
            const CellType disc = field[row][cell.second];
            // With no last move the optional is empty and equals no cell.
            const bool last = marks.lastMove == cell, winning = Has(marks.winningFour, cell);
            if (marks.colour)
                text += Coloured(disc, last, winning);
            else
                text += winning ? '*' : DiscSymbol(disc);
            // The separators beside a plain last move become its parentheses.
            const bool nextIsLast =
                screen < AiConstants::FIELD_SIZE_Y && marks.lastMove == Cell{row, EngineColumn(screen + 1)};
            // The border wins over the parentheses: a plain last move in screen column 1 reads
            // "|X)" and one in column 7 "(X|".
            if (screen == AiConstants::FIELD_SIZE_Y)
                text += '|';
            else if (!marks.colour && last)
                text += ')';
            else if (!marks.colour && nextIsLast)
                text += '(';
            else
                text += ' ';
        }
        text += "\n";
    }
    text += " +";
    // Seven discs and the six separators between them make 13 dashes.
    text.append(2 * AiConstants::FIELD_SIZE_Y - 1, '-');
    text += "+\n";
    return text;
}

std::vector<Cell> CellsBetween(Cell from, Cell to) {
    const auto step = [](int a, int b) { return (b > a) - (b < a); };
    // Each difference shrinks to -1, 0 or 1: (0,0) to (3,3) steps by (1,1) and gives four cells.
    const int dr = step(from.first, to.first), dc = step(from.second, to.second);
    std::vector<Cell> cells{from};
    // The size bound ends the walk when the steps never meet `to`, as for ends that share no line;
    // with seven columns it stops at eight cells. Equal ends give one cell.
    while (cells.back() != to && cells.size() <= AiConstants::FIELD_SIZE_Y)
        cells.push_back({cells.back().first + dr, cells.back().second + dc});
    return cells;
}

bool UseColour(bool outputIsTerminal, const char* noColor) {
    return outputIsTerminal && (noColor == nullptr || *noColor == '\0');
}

}  // namespace DravikCli
