#pragma once

#include "engine/core/math.h"
#include "engine/core/sprite.h"

// The few pictures the shell paints itself: gradients and capsules for backgrounds and bars.
namespace DravikGame::App::Art {

// `height` rows from `top` to `bottom`, one pixel wide (stretched when drawn).
Engine::SpriteRef VerticalGradient(Engine::Color top, Engine::Color bottom, int height = 256);
// A capsule (a bar with round ends) of the given pixel size, lighter at its top edge.
Engine::SpriteRef Capsule(int width, int height, Engine::Color color);

}  // namespace DravikGame::App::Art
