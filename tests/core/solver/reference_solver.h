#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace DravikTest {

// The board as a grid of characters, sharing no code with the engine.
struct PlainGrid {
    std::array<std::array<char, 7>, 6> cells = [] {
        std::array<std::array<char, 7>, 6> empty;
        for (auto& row : empty)
            row.fill('.');
        return empty;
    }();
    std::array<int, 7> heights{};
    int moves = 0;

    char Mover() const { return moves % 2 == 0 ? 'x' : 'o'; }
    bool Full(int col) const { return heights[col] == 6; }

    void Drop(int col) {
        cells[heights[col]++][col] = Mover();
        ++moves;
    }
    void Undo(int col) {
        cells[--heights[col]][col] = '.';
        --moves;
    }

    // The top disc of the column is part of four in a row.
    bool TopMakesFour(int col) const {
        const int row = heights[col] - 1;
        const char disc = cells[row][col];
        for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
            int run = 1;
            for (const int sign : {-1, 1}) {
                for (int r = row + sign * dr, c = col + sign * dc;
                     r >= 0 && r < 6 && c >= 0 && c < 7 && cells[r][c] == disc; r += sign * dr, c += sign * dc)
                    ++run;
            }
            if (run >= 4) return true;
        }
        return false;
    }

    bool MoverCanWin() {
        for (int col = 0; col < 7; ++col) {
            if (Full(col)) continue;
            Drop(col);
            const bool wins = TopMakesFour(col);
            Undo(col);
            if (wins) return true;
        }
        return false;
    }

    std::string Text() const {
        std::string text;
        for (const auto& row : cells)
            text.append(row.begin(), row.end());
        return text;
    }
};

// Plain minimax that remembers every position it met: the exact values of positions near the end
// of a game, to check the engine against. A value is the engine's: 22 - k when the side to move
// wins with its k-th disc, the negative for the opponent, 0 for a draw.
class ReferenceSolver {
public:
    explicit ReferenceSolver(const std::vector<int>& columns) {
        for (const int col : columns)
            grid_.Drop(col);
    }

    int Value() { return Search(); }

    // The value of playing each column, for the side to move; none for a full column.
    std::array<std::optional<int>, 7> ColumnValues() {
        std::array<std::optional<int>, 7> values;
        for (int col = 0; col < 7; ++col)
            if (!grid_.Full(col)) values[col] = MoveValue(col);
        return values;
    }

private:
    int MoveValue(int col) {
        const char mover = grid_.Mover();
        grid_.Drop(col);
        int value;
        if (grid_.TopMakesFour(col)) {
            int discs = 0;
            for (const auto& row : grid_.cells)
                discs += static_cast<int>(std::count(row.begin(), row.end(), mover));
            value = 22 - discs;
        } else {
            value = grid_.moves == 42 ? 0 : -Search();
        }
        grid_.Undo(col);
        return value;
    }

    int Search() {
        const std::string key = grid_.Text();
        if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
        int best = -100;
        for (int col = 0; col < 7; ++col)
            if (!grid_.Full(col)) best = std::max(best, MoveValue(col));
        memo_.emplace(key, best);
        return best;
    }

    PlainGrid grid_;
    std::unordered_map<std::string, int> memo_;
};

// The columns of a game of `discs` random moves in which neither side has completed four and the
// side to move cannot complete four at once.
inline std::vector<int> RandomGame(std::mt19937& random, int discs) {
    while (true) {
        PlainGrid grid;
        std::vector<int> columns;
        bool ended = false;
        while (grid.moves < discs && !ended) {
            int col;
            do {
                col = static_cast<int>(random() % 7);
            } while (grid.Full(col));
            grid.Drop(col);
            ended = grid.TopMakesFour(col);
            columns.push_back(col);
        }
        if (!ended && !grid.MoverCanWin()) return columns;
    }
}

}  // namespace DravikTest
