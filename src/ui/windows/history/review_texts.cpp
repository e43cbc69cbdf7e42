/*
 * Turns the review kept with a saved game into the replay's translated texts: who wins at a step,
 * the comment on a move and the next blunder to jump to. All steps count from 1, with step 0 the
 * empty board, and MoveOf turns them into indexes of the review. The functions read the record and
 * keep no state, so their order does not matter.
 */
#include "ui/windows/history/review_texts.h"

#include <array>

#include "core/solver/game_value.h"
#include "game/board/board_size.h"
#include "model/utils/composite_format.h"
#include "model/utils/text_format.h"
#include "ui/windows/history/history_texts.h"

namespace DravikGame::UI::ReviewTexts {
namespace {

using DravikCore::MoveMark;
using HistoryTexts::Translation;

// Move 1 is at index 0. Gives null without a review, for step 0 and for a step past the last
// reviewed move.
const DravikModel::MoveReview* MoveOf(const DravikModel::GameHistorySave& game, int step) {
    if (!game.Review || step < 1 || step > static_cast<int>(game.Review->size())) return nullptr;
    return &(*game.Review)[static_cast<std::size_t>(step - 1)];
}

// The pin's number is the index of its key, so the list must keep the order of PinType. A number
// outside the list gives an empty name.
std::string SideName(DravikModel::PinType pin) {
    static constexpr std::array<const char*, DravikModel::PIN_TYPE_COUNT> keys = {
        "side_grey", "side_black", "side_blue", "side_brown", "side_green",
        "side_light_blue", "side_light_green", "side_pink", "side_red", "side_yellow"};
    const auto index = static_cast<std::size_t>(pin);
    return index < keys.size() ? Translation(keys[index]) : std::string();
}

}  // namespace

std::string Evaluation(const DravikModel::GameHistorySave& game, int step, int language) {
    // Step 0 is allowed here, unlike in MoveOf, and reads the first move's value, hence the test
    // for an empty review. Past this line MoveOf cannot return null for a step from 1.
    if (!game.Review || game.Review->empty() || step < 0 || step > static_cast<int>(game.Review->size()))
        return {};
    // The value for the side to move after `step` moves: before the first move its own, after a
    // move the opposite of what the move left its maker.
    const int value = step == 0 ? game.Review->front().ValueBefore : -MoveOf(game, step)->ValueAfter;
    // If move 3 left its maker at -5, the value here is 5 for the other side. The step goes along
    // because the value is relative to the side to move, while the outcome names a player.
    const auto outcome = DravikCore::GameValue::OutcomeOf(value, step);
    if (outcome.winner == DravikCore::CellType::EMPTY) return Translation("eval_draw");
    const bool first = outcome.winner == DravikCore::CellType::PLAYER_1;
    return Utils::FormatComposite(Translation("eval_win"),
                                  {SideName(first ? game.PlayerOnePin : game.PlayerTwoPin),
                                   Utils::GetDiscOrdinalByLang(outcome.disc, language)});
}

std::string Comment(const DravikModel::GameHistorySave& game, int step) {
    const DravikModel::MoveReview* move = MoveOf(game, step);
    if (!move) return {};
    const std::string number = std::to_string(step);
    // Counted from the left of the screen: the board's column 0 is its rightmost.
    const std::string column = std::to_string(BOARD_COLUMNS - move->KeepingColumn);
    // What the mover had before the move picks the phrase. Without a win, an inaccuracy is worded
    // as a quicker loss and a blunder as a lost draw, so the marks must agree with ValueBefore.
    const auto result = DravikCore::GameValue::ResultOf(move->ValueBefore);
    switch (move->Mark) {
        case MoveMark::BEST:
            return Utils::FormatComposite(Translation("review_best"), {number});
        case MoveMark::GOOD:
            return Utils::FormatComposite(Translation("review_good"), {number});
        case MoveMark::INACCURACY:
            return Utils::FormatComposite(
                Translation(result == DravikCore::GameValue::Result::WIN ? "review_slower_win" : "review_quicker_loss"),
                {number, column});
        case MoveMark::BLUNDER:
            return Utils::FormatComposite(
                Translation(result == DravikCore::GameValue::Result::WIN ? "review_lost_win" : "review_lost_draw"),
                {number, column});
    }
    // Reached when the stored mark is none of the four.
    return {};
}

std::string Sign(MoveMark mark) {
    switch (mark) {
        case MoveMark::BEST:
            return "!!";
        case MoveMark::GOOD:
            return "!";
        case MoveMark::INACCURACY:
            return "?!";
        case MoveMark::BLUNDER:
            return "??";
    }
    return {};
}

// The search starts after `step`, so it can be repeated from its own result: with blunders at
// moves 5 and 12, step 0 gives 5, 5 gives 12 and 12 gives 0. `step` must not be negative, since
// MoveOf's result is used unchecked.
int NextBlunder(const DravikModel::GameHistorySave& game, int step) {
    if (!game.Review) return 0;
    for (int next = step + 1; next <= static_cast<int>(game.Review->size()); ++next)
        if (MoveOf(game, next)->Mark == MoveMark::BLUNDER) return next;
    return 0;
}

}  // namespace DravikGame::UI::ReviewTexts
