// The engine runs on the frame loop: once made, it must search without allocating. This test
// binary counts every allocation through the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/solver/game_review.h"
#include "core/solver/grandmaster.h"
#include "core/solver/perfect_engine.h"

namespace {

// Atomic, so that allocations made on other threads are counted correctly too.
std::atomic<std::size_t> allocations{0};

}  // namespace

// Replaces the operator for the whole binary, test framework included, so only the difference
// between two readings means anything.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a non-null pointer even for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, so an array allocation is counted exactly once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms need replacing as well, since memory from malloc must go back through free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using DravikCore::Bitboard;

TEST(PerfectEngine, SearchesWithoutAllocating) {
    const Bitboard board = *Bitboard::FromColumns(std::vector<int>{3, 3, 3, 2, 4, 2, 1, 3, 1, 1, 2, 4});
    const Bitboard opening = *Bitboard::FromColumns(std::vector<int>{3, 2});
    DravikCore::PerfectEngine engine;
    DravikCore::GrandmasterOptions options;
    options.timeBudget = {};
    DravikCore::Grandmaster grandmaster(options);
    auto review = DravikCore::GameReview::Of({3, 3, 3, 3, 2, 2, 4, 4, 0, 1, 1, 0, 6, 5, 6, 1, 4, 5});
    ASSERT_TRUE(review.has_value());

    // The engines and the review are built before this reading, so their own setup may allocate.
    // Results are held in locals and checked after the second reading, which keeps the assertions
    // out of the count.
    const std::size_t before = allocations.load();
    const auto value = engine.Solve(board);
    const auto columns = engine.SolveColumns(board);
    const auto analysis = engine.AnalyzeMoves(board, {.nodes = 100000});
    const auto openingAnalysis = engine.AnalyzeMoves(opening, {.nodes = 10000});
    const int choice = grandmaster.ChooseColumn(board);
    const bool reviewed = review->Step({});
    const std::size_t after = allocations.load();

    EXPECT_EQ(after, before);
    // These checks show that the searches produced results; calls that gave up at once would also
    // leave the counter unchanged.
    EXPECT_TRUE(value.has_value());
    EXPECT_TRUE(columns.has_value());
    EXPECT_NE(analysis.best, 0);
    EXPECT_NE(openingAnalysis.best, 0);
    EXPECT_TRUE(choice >= 0 && choice < 7);
    EXPECT_TRUE(reviewed);
}

}  // namespace
