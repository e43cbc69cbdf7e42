#pragma once

#include "engine/core/math.h"

// The colours of the game's look.
namespace DravikGame::UI::Palette {

using Engine::Color;

inline constexpr Color BACKGROUND_TOP = Color::Hex(0x0F2350);
inline constexpr Color BACKGROUND_BOTTOM = Color::Hex(0x1B4F8A);
inline constexpr Color BOARD = Color::Hex(0x1565C0);
inline constexpr Color BOARD_RIM = Color::Hex(0x0D47A1);
inline constexpr Color HOLE = Color::Hex(0x0A1A38);
inline constexpr Color PANEL = Color::Hex(0xFFFFFF, 0.12f);
inline constexpr Color PANEL_BORDER = Color::Hex(0xFFFFFF, 0.25f);
inline constexpr Color POPUP = Color::Hex(0x17335F);
inline constexpr Color BACKDROP = Color::Hex(0x000000, 0.55f);
inline constexpr Color PRIMARY = Color::Hex(0xFFB300);
inline constexpr Color PRIMARY_TEXT = Color::Hex(0x1A1A1A);
inline constexpr Color SECONDARY = Color::Hex(0xFFFFFF, 0.15f);
inline constexpr Color TEXT = Color::Hex(0xFFFFFF);
inline constexpr Color TEXT_SECONDARY = Color::Hex(0xB3C7E6);
inline constexpr Color WARNING = Color::Hex(0xFF8A80);
inline constexpr Color TURN_RING = Color::Hex(0xFFE082);

}  // namespace DravikGame::UI::Palette
