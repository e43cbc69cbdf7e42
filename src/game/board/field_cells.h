#pragma once

#include <vector>

#include "engine/object/component.h"
#include "game/board/base_field_cell.h"

namespace DravikGame {

// The cell views of a board, indexed [row, column] like the rules engine's field: row 0 at the
// bottom, column 0 at the right edge of the screen. Empty when there is no board.
class FieldCells {
public:
    FieldCells() = default;
    FieldCells(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool Empty() const { return cells_.empty(); }
    bool Contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    // The cell at [row, column]; null outside the board or once its object is gone.
    BaseFieldCell* At(int row, int column) const {
        return Contains(row, column) ? cells_[Index(row, column)].get() : nullptr;
    }
    void Set(int row, int column, BaseFieldCell* cell) { cells_[Index(row, column)] = cell; }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& cell : cells_)
            if (BaseFieldCell* c = cell.get()) f(*c);
    }

private:
    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * columns_ + column); }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<Engine::Ref<BaseFieldCell>> cells_;
};

}  // namespace DravikGame
