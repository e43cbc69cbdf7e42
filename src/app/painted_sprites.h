#pragma once

#include "ui/kit/game_art.h"

// Sprites of the game screen's own pictures, painted once for the screen's pixels.
namespace DravikGame::App {

using UI::GameArt::Painted;
using UI::GameArt::PaintedSlices;

}  // namespace DravikGame::App
