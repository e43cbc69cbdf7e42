#pragma once

#include "engine/object/game_object.h"
#include "engine/object/math.h"
#include "engine/object/sprite.h"
#include "game/board/win_line.h"

// The parts every board on screen is made of, shared by the game screen and the replay viewer:
// the measures of a board of a given width, the cell template that the controller's CreateField
// lays out, and the winning line's template.
namespace DravikGame::UI::BoardPieces {

// The board's measures for its width: the cell side of the cells' formula, the disc size that fits
// a hole, and the place of the cells' parent relative to the board picture's middle. The picture's
// holes follow the cells' formula for a field root as wide as the board, whose columns are centred
// 8 units left of its pivot and whose rows 0.15 cells above it, less 7 units; the holes' grid sits
// 0.66 % of the width above the picture's middle (its shadow takes room below).
struct BoardGeometry {
    Engine::Vector2 size;
    float cell = 0;
    float disc = 0;
    float holeRadius = 0;
    Engine::Vector2 fieldPosition;

    explicit BoardGeometry(float width);
};

// One cell: its disc, the move number on it and the highlight over the hole.
Engine::Template CellTemplate(const BoardGeometry& board);

// The line over four in a row: a 4-unit rectangle growing from its left end, drawn as a glowing
// stroke `glow` units wide.
Engine::Template WinLineTemplate(float glow);

// Under `parent`, centred on `centre`: the board picture `picture`, the cells' parent ("BoardField") and the
// winning line's overlay ("WinLineOverlay") with the same origin, drawn over the cells and carrying
// the line.
struct BoardObjects {
    Engine::GameObject* board = nullptr;
    Engine::GameObject* field = nullptr;
    WinLine* winLine = nullptr;
};
BoardObjects MakeBoard(Engine::GameObject& parent, const BoardGeometry& geometry, Engine::Vector2 centre,
                       Engine::SpriteRef picture);

}  // namespace DravikGame::UI::BoardPieces
