#pragma once

#include <chrono>
#include <cstdint>

#include "core/solver/bitboard.h"
#include "core/solver/perfect_engine.h"

namespace DravikCore {

// How long the Grandmaster may think about a move.
struct GrandmasterOptions {
    // Wall-clock time per move; zero leaves the node budget alone in charge, which makes the
    // choice depend on the position and the generator only (tests, replays, self-play). 8 ms keeps
    // a desktop move under 10 ms; the browser build can afford more.
    std::chrono::microseconds timeBudget{8000};
    // Positions searched per move, at most. About what 8 ms searches on a desktop.
    std::uint64_t nodeBudget = 100'000;
    // The engine's memory, kept from move to move: 2^20 slots of 8 bytes.
    int log2TableSlots = PerfectEngine::DEFAULT_LOG2_TABLE_SLOTS;
};

// The fifth level of the computer opponent. It plays by the perfect-play engine within a budget
// per move: the opening book's moves, then the best moves of the deepest search it completes.
// It never gives up a win or a draw that the search proves, takes the quickest win and the
// longest loss it finds, and chooses at random among moves of equal value, drawing from the
// process-wide generator, so that games differ.
class Grandmaster {
public:
    explicit Grandmaster(GrandmasterOptions options = {});

    // The column to play in a running game (the position has legal moves and no four in a row).
    int ChooseColumn(const Bitboard& board);
    // What the latest choice was based on.
    const PerfectEngine::MoveAnalysis& LastAnalysis() const { return analysis_; }

private:
    GrandmasterOptions options_;
    PerfectEngine engine_;
    PerfectEngine::MoveAnalysis analysis_;
};

}  // namespace DravikCore
