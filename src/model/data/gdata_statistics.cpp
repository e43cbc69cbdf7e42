// The statistics and rating operations of GData.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "model/data/gdata.h"
#include "model/data/value_checks.h"
#include "model/utils/rating.h"

namespace DravikGame {
namespace {

constexpr int LEVEL_COUNT = DravikModel::DIFFICULTY_LEVEL_COUNT;
// The levels every statistics file holds; a file written before the grandmaster lacks it.
constexpr int FIRST_LEVEL_COUNT = 4;

// The entry of the current game's level; a level outside the five has none, and a game at such a
// level (only a damaged save can hold one) is not recorded.
DravikModel::GameStats* StatsOfLevel(GData& data, DravikModel::DifficultyLevel level) {
    // Null tells the caller to skip its bookkeeping; the warning is given here so that the callers
    // need none.
    auto* stats = data.GetCurrentGameStats(level);
    if (stats == nullptr) {
        Engine::Log::Warning("No statistics for the difficulty level " +
                             std::to_string(static_cast<int>(level)) + "; the game is not recorded");
    }
    return stats;
}

}  // namespace

// Drops the whole former list and makes one zero-based entry per level, so pointers got earlier
// from GetCurrentGameStats are no longer valid. The rating is not touched.
void GData::InitStatistics() {
    st.emplace();
    for (int level = 0; level < LEVEL_COUNT; ++level)
        st->emplace_back(static_cast<DravikModel::DifficultyLevel>(level));
}

// Entries are found by their Level and not by position, so the stored order does not matter and
// absent levels can simply go at the end. A list with levels 0, 1 and 3 gets 2 with a warning, and
// then 4 without one, since older files rightly lack it.
void GData::TakeStatistics(std::vector<DravikModel::GameStats> statistics) {
    if (statistics.empty()) {
        InitStatistics();
        return;
    }
    st = std::move(statistics);
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const auto diff = static_cast<DravikModel::DifficultyLevel>(level);
        if (GetCurrentGameStats(diff) != nullptr) continue;
        if (level < FIRST_LEVEL_COUNT)
            Engine::Log::Warning("The statistics lack the level " + std::to_string(level) + "; it starts afresh");
        st->emplace_back(diff);
    }
}

// Counts the game at its start, apart from the win, loss and draw counts, which change only when a
// result comes in.
void GData::SetGameStarted() {
    if (auto* stats = StatsOfLevel(*this, CurrGameSettings()->DiffLevel))
        stats->GameCount = SaturatingAdd(stats->GameCount, 1);
}

void GData::SetGameResults(float time, DravikModel::GameResult gameResult) {
    const DravikModel::DifficultyLevel level = CurrGameSettings()->DiffLevel;
    auto* stats = StatsOfLevel(*this, level);
    // Leaves before the rating is computed, so a game at an unknown level changes neither
    // PlayerRating nor LastPts.
    if (stats == nullptr) return;

    // The time goes into running sums that are saved, so a negative or infinite value is replaced
    // before it can spoil them for good.
    KeepInRange(time, 0.0f, std::numeric_limits<float>::max(), 0.0f, "the game's time");

    // The old rating is kept to work out the change: from 1400 to 1412 gives LastPts 12. The
    // subtraction is done in 64 bits because two extreme 32-bit ratings could overflow it.
    const std::int32_t before = PlayerRating;
    PlayerRating = Utils::CalculateRatingPoints(static_cast<int>(level), gameResult, before);
    LastPts = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{PlayerRating} - before, INT32_MIN,
                                                                 INT32_MAX));

    switch (gameResult) {
        case DravikModel::GameResult::WIN:
            stats->GameWonCount = SaturatingAdd(stats->GameWonCount, 1);
            stats->AllWinTime += time;
            break;
        case DravikModel::GameResult::LOSE:
            stats->GameLoseCount = SaturatingAdd(stats->GameLoseCount, 1);
            break;
        case DravikModel::GameResult::DRAW:
            stats->GameDrawCount = SaturatingAdd(stats->GameDrawCount, 1);
            stats->AllDrawTime += time;
            break;
    }
    // A loss never sets the best time, however short, but a draw can. AllTime takes in all three
    // results.
    if (gameResult != DravikModel::GameResult::LOSE && time < stats->BestTime) stats->BestTime = time;
    stats->AllTime += time;
    // The average covers wins and draws only. Wins of 40 and 50 and a draw of 30 give 120 / 3 =
    // 40; with losses alone it is 0, which avoids a division by zero.
    const std::int32_t counted = stats->GameWonCount + stats->GameDrawCount;
    stats->AvgTime =
        counted == 0 ? 0.0f : (stats->AllWinTime + stats->AllDrawTime) / static_cast<float>(counted);
}

// Takes back what a loss added to the statistics, its count and its time in AllTime. AvgTime needs
// no update because losses are not part of it. The scores are written first, even if the level has
// no entry.
void GData::RemoveLastLose(float time, float pOneScore, float pTwoScore) {
    const auto& settings = CurrGameSettings();
    if (!settings->Players) settings->Players = std::make_shared<DravikModel::PlayersPair>();
    settings->Players->PlayerOneScore = pOneScore;
    settings->Players->PlayerTwoScore = pTwoScore;
    if (auto* stats = StatsOfLevel(*this, settings->DiffLevel)) {
        // Only a recorded loss is taken back: the counts never go below none.
        stats->GameLoseCount = std::max(0, stats->GameLoseCount - 1);
        // A time that is not finite would turn the sum into NaN or infinity, so it is left out.
        // The sum stops at zero: 20 less 35 gives 0.
        if (std::isfinite(time)) stats->AllTime = std::max(0.0f, stats->AllTime - time);
    }
}

// The pointer leads into the vector in st and holds only until entries are added or the list is
// replaced. Null means no list or no entry for that level.
DravikModel::GameStats* GData::GetCurrentGameStats(DravikModel::DifficultyLevel diff) {
    if (!st) return nullptr;
    const auto it = std::find_if(st->begin(), st->end(), [diff](const auto& s) { return s.Level == diff; });
    return it == st->end() ? nullptr : &*it;
}

// Returns a copy, with an empty list if there are no statistics, so changing it does not affect
// the stored entries.
DravikModel::StatsContainer GData::GetAllStatistics() const {
    return DravikModel::StatsContainer(st.value_or(std::vector<DravikModel::GameStats>{}), PlayerRating);
}

// Only the entries start again; PlayerRating and LastPts keep their values.
void GData::ResetGameStats() {
    if (st) st->clear();
    InitStatistics();
}

// Copies the level's multiplier into the current settings, so it has to run again after the level
// or the remote values change. Both accessors create a missing record, which makes the
// dereferences valid. A level outside the enum matches no case and keeps the old multiplier.
void GData::UpdateDifficulty() {
    const auto& remote = *RemoteSettings();
    auto& settings = *CurrGameSettings();
    switch (settings.DiffLevel) {
        case DravikModel::DifficultyLevel::EASY:
            settings.GoodStepMultiplier = remote.EasyRandValue;
            break;
        case DravikModel::DifficultyLevel::MEDIUM:
            settings.GoodStepMultiplier = remote.MediumRandValue;
            break;
        case DravikModel::DifficultyLevel::HARD:
            settings.GoodStepMultiplier = remote.HardRandValue;
            break;
        case DravikModel::DifficultyLevel::MASTER:
            settings.GoodStepMultiplier = remote.MasterRandValue;
            break;
        case DravikModel::DifficultyLevel::GRANDMASTER:
            // The grandmaster chooses by the perfect-play engine; the multiplier only shapes the
            // hints, which are the evaluator's best cells alone.
            settings.GoodStepMultiplier = 1.0f;
            break;
    }
}

}  // namespace DravikGame
