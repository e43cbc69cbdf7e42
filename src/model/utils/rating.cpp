/*
 * Updates a rating by the Elo formula: the gap to the opponent's rating sets the expected score,
 * and the K factor scales the difference between the actual and expected scores.
 */
#include "model/utils/rating.h"

#include <cmath>
#include <limits>

namespace DravikGame::Utils {
namespace {

float OpponentRating(int level) {
    // Level 4 gives 2200; level 0 and levels out of range fall back to 1400.
    return level >= 1 && level < DravikModel::DIFFICULTY_LEVEL_COUNT ? 1400.0f + 200.0f * static_cast<float>(level) : 1400.0f;
}

float KFactor(int rating) {
    if (rating >= 2000) return 10.0f;
    if (rating >= 1800) return 20.0f;
    if (rating >= 1600) return 30.0f;
    return 40.0f;
}

float Score(DravikModel::GameResult result) {
    switch (result) {
        case DravikModel::GameResult::WIN:
            return 1.0f;
        case DravikModel::GameResult::DRAW:
            return 0.5f;
        case DravikModel::GameResult::LOSE:
            break;
    }
    return 0.0f;
}

}  // namespace

int CalculateRatingPoints(int level, DravikModel::GameResult result, int currRating) {
    const float rating = static_cast<float>(currRating);
    // At 1400 against level 1 (1600) this is about 0.24, so a win adds about 30.4 and gives 1430.
    const float expected = 1.0f / (std::pow(10.0f, (OpponentRating(level) - rating) / 400.0f) + 1.0f);
    // nearbyint rounds half to even in the default rounding mode. A rating at the ends of int stays there.
    const float next = std::nearbyint(KFactor(currRating) * (Score(result) - expected) + rating);
    // INT_MAX becomes 2^31 as a float, which a cast back to int cannot hold.
    if (!(next < 2147483648.0f)) return std::numeric_limits<int>::max();
    if (next < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(next);
}

}  // namespace DravikGame::Utils
