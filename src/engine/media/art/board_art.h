#pragma once

#include "engine/base/bitmap.h"
#include "engine/media/art/paint/geometry.h"

namespace Engine::Art {

// Where the board picture of a given size puts its rim and its 6 x 7 holes, in the picture's pixels.
// The holes follow the cell grid that the board view builds over the picture: columns a cell apart,
// rows 1.06 cells apart, a cell being 0.827 of a seventh of the board's width, so cells laid out
// over a board of the picture's width land on the holes.
struct BoardLayout {
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    int width = 0;
    int height = 0;
    RectF body;     // the board without its shadow
    float rim = 0;  // width of the darker rim
    float cornerRadius = 0;
    float pitchX = 0;  // distance between the centres of neighbouring columns
    float pitchY = 0;  // ... and rows
    float holeRadius = 0;
    Point gridCenter;  // middle of the 42 holes

    // Row 0 is the bottom row, column 0 the leftmost column on screen.
    Point HoleCenter(int row, int column) const;
};

// `scale` is pixels per reference unit (the 1080 x 1920 canvas); the rim is 12 units wide.
BoardLayout LayoutBoard(int width, int height, float scale);

Bitmap PaintBoard(const BoardLayout& layout);

}  // namespace Engine::Art
