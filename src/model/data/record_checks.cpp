/*
 * Holds records against the ranges the game can work with, in two ways. ImpossibleGame and
 * DropUnfitReview judge a played game and answer with a reason, empty when nothing is wrong;
 * HistoryFile::Read calls them in that order and leaves out the game or just its review. The Check
 * functions repair a record in place instead: each passes a value, its bounds, a fallback and a
 * name for the warning to KeepInRange. The board's size comes from AiConstants, so the limits on
 * cells, moves and review values follow it.
 */
#include "model/data/record_checks.h"

#include <algorithm>

#include "core/ai_constants.h"
#include "model/data/value_checks.h"

namespace DravikGame {
namespace {

using DravikModel::Coord;

// The X size counts the rows and the Y size the columns, so a cell's r is held against
// FIELD_SIZE_X and its c against FIELD_SIZE_Y.
constexpr int ROWS = DravikCore::AiConstants::FIELD_SIZE_X;
constexpr int COLUMNS = DravikCore::AiConstants::FIELD_SIZE_Y;
constexpr int CELLS = ROWS * COLUMNS;
// Longer than any game: a clock that ran for a year is not a clock.
constexpr float MAX_SECONDS = 365.0f * 24 * 3600;
// Totals of many games.
constexpr float MAX_TOTAL_SECONDS = 3.4e38f;
constexpr std::int32_t MAX_RATING = 100000;

bool OnBoard(const Coord& cell) {
    return cell.r >= 0 && cell.r < ROWS && cell.c >= 0 && cell.c < COLUMNS;
}

bool IsTime(float seconds, float max) {
    return InRange(seconds, 0.0f, max);
}

}  // namespace

// Returns the first reason found and leaves the record as it is. The reason does not say which
// game it is about; Read puts the path in front.
std::string ImpossibleGame(const DravikModel::GameHistorySave& game) {
    if (game.AllMoves.size() > static_cast<std::size_t>(CELLS)) return "more moves than cells";
    for (const Coord& move : game.AllMoves)
        if (!OnBoard(move)) return "a move off the board (" + move.ToString() + ")";
    // Checked whatever the result is, so a game without a winner must hold cells on the board here
    // too.
    if (!OnBoard(game.WinLineStart) || !OnBoard(game.WinLineEnd)) return "a winning line off the board";
    // The enums are compared as numbers, because a value read from a file need not be one of the
    // enumerators.
    if (!InRange(static_cast<int>(game.EndGameStatus), 0, 2)) return "an unknown result";
    if (!InRange(static_cast<int>(game.PlayerOnePin), 0, DravikModel::PIN_TYPE_COUNT - 1) ||
        !InRange(static_cast<int>(game.PlayerTwoPin), 0, DravikModel::PIN_TYPE_COUNT - 1))
        return "an unknown disc colour";
    if (!IsTime(game.PlayerOneTime, MAX_SECONDS) || !IsTime(game.PlayerTwoTime, MAX_SECONDS))
        return "a time that is not a time";
    if (!InRange(game.PlayerOneMoves, 0, CELLS) || !InRange(game.PlayerTwoMoves, 0, CELLS))
        return "a move count beyond the board";
    return {};
}

// Changes the game when the review does not fit, so a text the game was read from no longer
// matches it afterwards; Read then writes the game anew.
std::string DropUnfitReview(DravikModel::GameHistorySave& game) {
    if (!game.Review) return {};
    // The largest game value: a win with the side's 1st disc, which no game reaches.
    constexpr int MAX_VALUE = CELLS / 2;
    std::string problem;
    // One entry a move of the replay, which shows no more moves than the record counts.
    const auto shown = static_cast<std::size_t>(std::clamp<std::int64_t>(
        std::int64_t{game.PlayerOneMoves} + game.PlayerTwoMoves, 0, static_cast<std::int64_t>(game.AllMoves.size())));
    if (game.Review->size() != shown) problem = "a review of another number of moves";
    for (const DravikModel::MoveReview& move : *game.Review) {
        if (!problem.empty()) break;
        // BLUNDER is taken as the highest mark: if a mark is added after it, this bound has to
        // move, or reviews that use the new mark are dropped.
        if (!InRange(static_cast<int>(move.Mark), 0, static_cast<int>(DravikCore::MoveMark::BLUNDER)) ||
            !InRange(move.KeepingColumn, 0, COLUMNS - 1) || !InRange(move.ValueBefore, -MAX_VALUE, MAX_VALUE) ||
            !InRange(move.ValueAfter, -MAX_VALUE, MAX_VALUE))
            problem = "a review with a mark, column or value that cannot be";
    }
    // The review is removed after the loop, since the loop still walks over its entries.
    if (!problem.empty()) game.Review.reset();
    return problem;
}

// Checks each field by itself, without comparing the counts or times with one another. The counts
// may go up to the largest value of their type, so what the check catches there is a negative
// number.
void CheckStatistics(std::vector<DravikModel::GameStats>& statistics) {
    constexpr std::int32_t MAX_COUNT = std::numeric_limits<std::int32_t>::max();
    const float noBestTime = static_cast<float>(DravikModel::GameStats::MAX_BEST_TIME);
    for (DravikModel::GameStats& s : statistics) {
        const std::string level = "statistics of level " + std::to_string(static_cast<int>(s.Level));
        KeepInRange(s.GameCount, 0, MAX_COUNT, 0, level + " game count");
        KeepInRange(s.GameWonCount, 0, MAX_COUNT, 0, level + " won count");
        KeepInRange(s.GameLoseCount, 0, MAX_COUNT, 0, level + " lost count");
        KeepInRange(s.GameDrawCount, 0, MAX_COUNT, 0, level + " draw count");
        // The fallback is the upper bound rather than 0, since no later time could be shorter than
        // a best time of 0.
        KeepInRange(s.BestTime, 0.0f, noBestTime, noBestTime, level + " best time");
        KeepInRange(s.AllTime, 0.0f, MAX_TOTAL_SECONDS, 0.0f, level + " total time");
        KeepInRange(s.AvgTime, 0.0f, MAX_TOTAL_SECONDS, 0.0f, level + " average time");
        KeepInRange(s.AllWinTime, 0.0f, MAX_TOTAL_SECONDS, 0.0f, level + " time of won games");
        KeepInRange(s.AllDrawTime, 0.0f, MAX_TOTAL_SECONDS, 0.0f, level + " time of drawn games");
    }
}

void CheckRating(std::int32_t& rating) {
    // A bad rating goes to 1400 and not to the nearer bound: -5 and 100001 both become 1400.
    KeepInRange(rating, 0, MAX_RATING, 1400, "the rating");
}

void CheckGameSettings(DravikModel::CurrGameSettings& settings) {
    using DravikModel::DifficultyLevel;
    // The range relies on EASY being the first and GRANDMASTER the last level of the enum.
    KeepInRange(settings.DiffLevel, DifficultyLevel::EASY, DifficultyLevel::GRANDMASTER, DifficultyLevel::EASY,
                "the difficulty level");
    KeepInRange(settings.GoodStepMultiplier, RemoteLimits::MIN_MULTIPLIER, RemoteLimits::MAX_MULTIPLIER, 0.0f,
                "the choice multiplier");
    // Players can be absent, and then there are no scores to check.
    if (settings.Players) {
        KeepInRange(settings.Players->PlayerOneScore, 0.0f, MAX_TOTAL_SECONDS, 0.0f, "player one's score");
        KeepInRange(settings.Players->PlayerTwoScore, 0.0f, MAX_TOTAL_SECONDS, 0.0f, "player two's score");
    }
}

void CheckRemoteSettings(DravikModel::GameRemoteSettings& s) {
    // Fallbacks come from a freshly made record. A bad staged value gets the staged default, not
    // the active value, which is what RemoteSettingsManager falls back to when it fetches.
    const DravikModel::GameRemoteSettings defaults;
    const auto multiplier = [](float& value, float fallback, const char* what) {
        KeepInRange(value, RemoteLimits::MIN_MULTIPLIER, RemoteLimits::MAX_MULTIPLIER, fallback, what);
    };
    const auto runs = [](std::int32_t& value, std::int32_t fallback, const char* what) {
        KeepInRange(value, 0, RemoteLimits::MAX_RUNS, fallback, what);
    };
    multiplier(s.EasyRandValue, defaults.EasyRandValue, "EasyRandValue");
    multiplier(s.MediumRandValue, defaults.MediumRandValue, "MediumRandValue");
    multiplier(s.HardRandValue, defaults.HardRandValue, "HardRandValue");
    multiplier(s.MasterRandValue, defaults.MasterRandValue, "MasterRandValue");
    multiplier(s.NewEasyRandValue, defaults.NewEasyRandValue, "the staged EasyRandValue");
    multiplier(s.NewMediumRandValue, defaults.NewMediumRandValue, "the staged MediumRandValue");
    multiplier(s.NewHardRandValue, defaults.NewHardRandValue, "the staged HardRandValue");
    multiplier(s.NewMasterRandValue, defaults.NewMasterRandValue, "the staged MasterRandValue");
    runs(s.RemindRating, defaults.RemindRating, "RemindRating");
    runs(s.OtherAppRemindRating, defaults.OtherAppRemindRating, "OtherAppRemindRating");
    runs(s.RunPerPromo, defaults.RunPerPromo, "RunPerPromo");
    runs(s.NewRemindRating, defaults.NewRemindRating, "the staged RemindRating");
    runs(s.NewOtherAppRemindRating, defaults.NewOtherAppRemindRating, "the staged OtherAppRemindRating");
    runs(s.NewRunPerPromo, defaults.NewRunPerPromo, "the staged RunPerPromo");
    KeepInRange(s.AdsDelay, 0, RemoteLimits::MAX_ADS_DELAY, defaults.AdsDelay, "AdsDelay");
    KeepInRange(s.NewAdsDelay, 0, RemoteLimits::MAX_ADS_DELAY, defaults.NewAdsDelay, "the staged AdsDelay");
}

}  // namespace DravikGame
