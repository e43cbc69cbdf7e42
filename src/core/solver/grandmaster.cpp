#include "core/solver/grandmaster.h"

#include <bit>

#include "engine/base/random.h"

namespace DravikCore {

Grandmaster::Grandmaster(GrandmasterOptions options) : options_(options), engine_(options.log2TableSlots) {}

int Grandmaster::ChooseColumn(const Bitboard& board) {
    analysis_ = engine_.AnalyzeMoves(board, {.nodes = options_.nodeBudget, .time = options_.timeBudget});
    // The best score ranks proven wins above every unproven move and those above proven losses.
    int pick = Engine::Random::Range(0, std::popcount(analysis_.best));
    for (int col = 0; col < Bitboard::WIDTH; ++col)
        if (((analysis_.best >> col) & 1u) != 0 && pick-- == 0) return col;
    return -1;
}

}  // namespace DravikCore
