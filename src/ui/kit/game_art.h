#pragma once

#include "engine/media/art/disc_art.h"
#include "engine/media/art/icon_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/object/math.h"
#include "engine/object/sprite.h"

// The game's pictures as sprites, painted by code at the screen's pixel size so that they are drawn
// one to one, kept for reuse and painted again when that size changes (Engine::Art::Pictures). Sizes
// are reference units.
namespace DravikGame::UI::GameArt {

// Pixels per reference unit of the screen (1 for the headless canvas); set before building screens.
// A later change paints every picture again.
void SetPixelsPerUnit(float pixelsPerUnit);
float PixelsPerUnit();

// The screen's background, painted small and stretched over the canvas.
Engine::SpriteRef Background(Engine::Vector2 canvas);
// The board picture with its holes laid out for the cells of a board of this size.
Engine::SpriteRef Board(Engine::Vector2 size);
Engine::SpriteRef Icon(Engine::Art::Icon icon, float size);
Engine::SpriteRef RoundButton(Engine::Art::PanelStyle style, float size);
Engine::SpriteRef Disc(Engine::Art::DiscColor color, float size);

// The game screen's board is built for the layout of the start and scaled to the width of another;
// the pictures on it are painted for the size they are drawn at, `scale` times their size in units.
// A change paints them again.
void SetBoardScale(float scale);
Engine::SpriteRef BoardPicture(Engine::Vector2 size);
Engine::SpriteRef BoardDisc(Engine::Art::DiscColor color, float size);

// A panel or button face, sliced to stretch over any rectangle; the picture reaches `outset` units
// beyond the rectangle (its shadow).
struct SlicedPanel {
    Engine::SpriteRef sprite;
    float outset = 0.0f;
};
SlicedPanel Panel(Engine::Art::PanelStyle style);

// The keyboard's focus ring around a control whose corners are rounded by `radius` units; the
// outset is how far it reaches beyond the control.
SlicedPanel FocusRing(float radius);

// The winning line's stroke, `thickness` units across with its glow; it stretches along its length.
Engine::SpriteRef WinLine(float thickness);
// The glowing ring around the disc of the side to move, `size` units across.
Engine::SpriteRef TurnRing(float size);
// The counter badge of the hint and cancel buttons.
Engine::SpriteRef Badge(float size);
// Overlays of one board cell `size` units across whose hole's radius is `holeFraction` of it, white
// for tinting: the column highlight and a hint's mark.
Engine::SpriteRef CellHighlight(float size, float holeFraction);
Engine::SpriteRef HintMark(float size, float holeFraction);

}  // namespace DravikGame::UI::GameArt
