#pragma once

#include "engine/object/math.h"

// The colours of texts and of what the shell draws itself; the pictures have their own palette.
namespace DravikGame::UI::Palette {

using Engine::Color;

inline constexpr Color PRIMARY = Color::Hex(0xFFB300);
inline constexpr Color PRIMARY_TEXT = Color::Hex(0x1A1A1A);
inline constexpr Color TEXT = Color::Hex(0xFFFFFF);
inline constexpr Color TEXT_SECONDARY = Color::Hex(0xB3C7E6);
// The chosen row of a list: the primary colour, light enough for white text over it.
inline constexpr Color SELECTION = Color::Hex(0xFFB300, 0.28f);

}  // namespace DravikGame::UI::Palette
