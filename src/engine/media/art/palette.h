/*
 * Named compile-time colours that painters use directly or vary with Shade and WithAlpha, so a
 * change here carries over to the shades derived from it.
 */
#pragma once

#include "engine/media/art/paint/color.h"

// The game's colours, shared by every picture so that they match each other.
namespace Engine::Art::Palette {

inline constexpr Color kBackgroundTop = Color::Hex(0x0F2350);
inline constexpr Color kBackgroundBottom = Color::Hex(0x1B4F8A);
inline constexpr Color kBoard = Color::Hex(0x1565C0);
inline constexpr Color kBoardRim = Color::Hex(0x0D47A1);
inline constexpr Color kHole = Color::Hex(0x0A1A38);
inline constexpr Color kPopup = Color::Hex(0x17335F);
inline constexpr Color kPrimary = Color::Hex(0xFFB300);
// The fill of PanelStyle::PrimaryPressed, whose highlight is shaded from this colour and not from
// kPrimary.
inline constexpr Color kPrimaryPressed = Color::Hex(0xFFA000);
inline constexpr Color kTurnMarker = Color::Hex(0xFFE082);
inline constexpr Color kGold = Color::Hex(0xFFD54F);
inline constexpr Color kBadge = Color::Hex(0xD32F2F);
inline constexpr Color kShadow = Color::Hex(0x050B1A);

}  // namespace Engine::Art::Palette
