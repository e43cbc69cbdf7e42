#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/windows/window_type.h"
#include "records/enums.h"
#include "records/game_history.h"
#include "records/game_save.h"

namespace DravikGame {
struct AppPromoInfo;
}

// What each type of window is opened with and what it reports back: one struct per window type,
// named after the window's data, with the type it opens. Every window reports its close through
// closeCb. Every member has an initializer, so that a designated initializer may leave any out.
// Describe lists a struct's fields by the names the state line shows them under.
namespace DravikGame::UI {

using WindowCallback = std::function<void()>;

// A window opened with nothing but its close callback.
template <WindowType T>
struct PlainWindowData {
    static constexpr WindowType TYPE = T;
    WindowCallback closeCb{};
};
using MenuData = PlainWindowData<WindowType::MENU>;
using AiSelectData = PlainWindowData<WindowType::AI_SELECT>;
using PlayerSelectData = PlainWindowData<WindowType::PLAYER_SELECT>;
using SettingsData = PlainWindowData<WindowType::SETTINGS>;
using PauseData = PlainWindowData<WindowType::PAUSE>;
using StoreData = PlainWindowData<WindowType::STORE>;
using HistoryListData = PlainWindowData<WindowType::HISTORY_LIST>;
using LoadingData = PlainWindowData<WindowType::LOADING>;
using LeaderboardData = PlainWindowData<WindowType::LEADERBOARD>;
using RatingInfoData = PlainWindowData<WindowType::RATING_INFO>;
using AboutUsData = PlainWindowData<WindowType::ABOUT_US>;

template <class V, WindowType T>
void Describe(V& v, const PlainWindowData<T>& x) {
    v("closeCb", x.closeCb);
}

// What every result window shows of the game: its time (already formatted), its moves, and the
// player's rating with the points just won or lost (none for a draw outside the statistics).
struct ResultFigures {
    std::string time{};
    int moves = 0;
    std::optional<int> rating{};
    std::optional<int> points{};
};

template <class V>
void Describe(V& v, const ResultFigures& x) {
    v("time", x.time);
    v("moves", x.moves);
    v("rating", x.rating);
    v("points", x.points);
}

// RES_WIN_VS_AI: the player beat the computer.
struct WinData {
    static constexpr WindowType TYPE = WindowType::RES_WIN_VS_AI;
    ResultFigures figures{};
    std::string difficulty{};  // the phrase key of the computer's name
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const WinData& x) {
    Describe(v, x.figures);
    v("difficulty", x.difficulty);
    v("closeCb", x.closeCb);
}

// RES_LOSE_VS_AI: the computer won. With a second attempt the window offers to take the game back
// after a rewarded video, and then runs watchedCb.
struct LoseData {
    static constexpr WindowType TYPE = WindowType::RES_LOSE_VS_AI;
    ResultFigures figures{};
    std::string difficulty{};
    bool withSecondAttempt = true;
    WindowCallback watchedCb{};
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const LoseData& x) {
    Describe(v, x.figures);
    v("difficulty", x.difficulty);
    v("withSecondAttempt", x.withSecondAttempt);
    v("watchedCb", x.watchedCb);
    v("closeCb", x.closeCb);
}

// RES_DRAW: a full board without a line.
struct DrawData {
    static constexpr WindowType TYPE = WindowType::RES_DRAW;
    ResultFigures figures{};
    bool withStatsBtn = true;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const DrawData& x) {
    Describe(v, x.figures);
    v("withStatsBtn", x.withStatsBtn);
    v("closeCb", x.closeCb);
}

// RES_HUMAN: the end of a game between two people.
struct HumanResultData {
    static constexpr WindowType TYPE = WindowType::RES_HUMAN;
    ResultFigures figures{};
    std::string name{};  // the winner's
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const HumanResultData& x) {
    Describe(v, x.figures);
    v("name", x.name);
    v("closeCb", x.closeCb);
}

// STATS: the statistics, on the tab of `diff` (the window's own choice when none); another
// player's, from the game server, when fromLeaderboards.
struct StatsData {
    static constexpr WindowType TYPE = WindowType::STATS;
    std::optional<DravikModel::DifficultyLevel> diff{};
    bool withReset = true;
    bool fromLeaderboards = false;
    std::string uid{};
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const StatsData& x) {
    v("diff", x.diff);
    v("withReset", x.withReset);
    v("fromLeaderboards", x.fromLeaderboards);
    v("uid", x.uid);
    v("closeCb", x.closeCb);
}

// RATE: the rate-the-app prompt.
struct RateData {
    static constexpr WindowType TYPE = WindowType::RATE;
    bool withoutNeverBtn = false;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const RateData& x) {
    v("withoutNeverBtn", x.withoutNeverBtn);
    v("closeCb", x.closeCb);
}

// ALERT: a yes/no question; yesCb runs on yes, closeCb after either answer closed it.
struct AlertData {
    static constexpr WindowType TYPE = WindowType::ALERT;
    std::string text{};  // the phrase key of the question
    WindowCallback yesCb{};
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const AlertData& x) {
    v("text", x.text);
    v("yesCb", x.yesCb);
    v("closeCb", x.closeCb);
}

// INFO: a message with one OK button, on a background of the given size; without a message of
// its own, the message that advertising is blocked.
struct InfoData {
    static constexpr WindowType TYPE = WindowType::INFO;
    std::string text = "ads_blocked";  // the phrase key of the message
    int width = 1360;
    int height = 670;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const InfoData& x) {
    v("text", x.text);
    v("width", x.width);
    v("height", x.height);
    v("closeCb", x.closeCb);
}

// COLOR_SEL: the disc colour of one player.
struct ColorSelData {
    static constexpr WindowType TYPE = WindowType::COLOR_SEL;
    bool isPlayerOne = true;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const ColorSelData& x) {
    v("isPlayerOne", x.isPlayerOne);
    v("closeCb", x.closeCb);
}

// HISTORY_VIEW: the replay of a saved game.
struct HistoryViewData {
    static constexpr WindowType TYPE = WindowType::HISTORY_VIEW;
    std::shared_ptr<DravikModel::GameHistorySave> save{};
    bool review = false;  // starts the review as the window opens
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const HistoryViewData& x) {
    v("save", x.save);
    v("review", x.review);
    v("closeCb", x.closeCb);
}

// SAVE_FOUND: the unfinished game found at start-up; isDraw when it has no free cell left.
struct SaveFoundData {
    static constexpr WindowType TYPE = WindowType::SAVE_FOUND;
    std::shared_ptr<DravikModel::GameSave> save{};
    bool isDraw = false;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const SaveFoundData& x) {
    v("save", x.save);
    v("isDraw", x.isDraw);
    v("closeCb", x.closeCb);
}

// TUTORIAL: the rules; without a close button until the last page on the first run.
struct TutorialData {
    static constexpr WindowType TYPE = WindowType::TUTORIAL;
    bool withoutClose = false;
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const TutorialData& x) {
    v("withoutClose", x.withoutClose);
    v("closeCb", x.closeCb);
}

// APP_PROMO: one of the maker's other games (the promotion list's entry, which the services keep).
struct AppPromoData {
    static constexpr WindowType TYPE = WindowType::APP_PROMO;
    std::shared_ptr<AppPromoInfo> data{};
    WindowCallback closeCb{};
};

template <class V>
void Describe(V& v, const AppPromoData& x) {
    v("closeCb", x.closeCb);
}

}  // namespace DravikGame::UI
