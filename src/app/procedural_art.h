#pragma once

#include "engine/object/math.h"
#include "engine/object/sprite.h"

// The one picture the shell paints itself: the loading bar's capsule.
namespace DravikGame::App::Art {

// A capsule (a bar with round ends) of the given pixel size, lighter at its top edge.
Engine::SpriteRef Capsule(int width, int height, Engine::Color color);

}  // namespace DravikGame::App::Art
