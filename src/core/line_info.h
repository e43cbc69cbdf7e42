#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/dravik_cell.h"

namespace DravikCore {

// One line through an examined cell: the board values of its positions in line order (the
// examined cell's position always holds PatternChecker::TARGET_MARK) and the positions as cells
// carrying only their row and column.
struct LineInfo {
    std::vector<std::int32_t> Line;
    std::vector<DravikCell> CellsLine;

    std::string ToString() const {
        std::string text = "LineInfo -> ";
        for (std::size_t i = 0; i < Line.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(Line[i]);
        }
        return text;
    }
};

}  // namespace DravikCore
