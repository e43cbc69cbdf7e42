/*
 * Gives a window type its name for text output, from a table indexed by the enumerator's number;
 * the table must therefore follow the enum's order.
 */
#include "game/windows/window_type.h"

#include <array>

namespace DravikGame::UI {
namespace {

// The size is the 24 window types plus NONE. An entry left out at the end would be a null pointer.
constexpr std::array<const char*, 25> NAMES = {
    "MENU",          "AI_SELECT",    "PLAYER_SELECT", "SETTINGS",  "RES_LOSE_VS_AI",
    "RES_WIN_VS_AI", "STATS",        "RATE",          "ALERT",     "INFO",
    "PAUSE",         "STORE",        "RES_HUMAN",     "RES_DRAW",  "COLOR_SEL",
    "HISTORY_LIST",  "HISTORY_VIEW", "SAVE_FOUND",    "TUTORIAL",  "LOADING",
    "LEADERBOARD",   "RATING_INFO",  "ABOUT_US",      "APP_PROMO", "NONE",
};

}  // namespace

std::string WindowTypeName(WindowType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(NAMES.size())) return std::to_string(index);
    return NAMES[static_cast<std::size_t>(index)];
}

}  // namespace DravikGame::UI
