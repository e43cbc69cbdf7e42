#pragma once

#include <cstdint>
#include <string>

namespace DravikGame::UI {

enum class WindowType : std::int32_t {
    MENU = 0,
    AI_SELECT = 1,
    PLAYER_SELECT = 2,
    SETTINGS = 3,
    RES_LOSE_VS_AI = 4,
    RES_WIN_VS_AI = 5,
    STATS = 6,
    RATE = 7,
    ALERT = 8,
    INFO = 9,
    PAUSE = 10,
    STORE = 11,
    RES_HUMAN = 12,
    RES_DRAW = 13,
    COLOR_SEL = 14,
    HISTORY_LIST = 15,
    HISTORY_VIEW = 16,
    SAVE_FOUND = 17,
    TUTORIAL = 18,
    LOADING = 19,
    LEADERBOARD = 20,
    RATING_INFO = 21,
    ABOUT_US = 22,
    APP_PROMO = 23,
    NONE = 24,
};

// The enumerator's name ("RATING_INFO"); a value outside the list is written as its number.
std::string WindowTypeName(WindowType type);

}  // namespace DravikGame::UI
