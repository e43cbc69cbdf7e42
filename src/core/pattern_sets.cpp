// The seven pre-pattern sets: shapes of own discs (1) and empty cells (0) with their weights, in
// list order. The game plays with set 1; the others are kept for tuning the opponent.
#include <initializer_list>

#include "core/pattern_checker.h"

namespace DravikCore {
namespace {

using LinePattern = PatternChecker::LinePattern;

// Takes the size from the list itself, so the two cannot disagree.
LinePattern Pre(std::initializer_list<std::int32_t> line, std::int32_t weight) {
    return LinePattern(std::vector<std::int32_t>(line), weight, static_cast<std::int32_t>(line.size()));
}

}  // namespace

// Weights of nested shapes add up, so a listed weight is not the final score. A lone disc in {0,
// 9, 0} gets 200 + 100 + 100 = 400. {0, 1, 1, 1, 0} is listed twice, and both weights count: {0,
// 1, 9, 1, 0} gets 7000 + 2500 + 5000 + 5000 = 19500.
void PatternChecker::PrePattern1() {
    SetPrePatterns({Pre({1, 1, 1, 1}, 999999),  //
                    Pre({0, 1, 1, 1, 0}, 7000), Pre({0, 1, 1, 1}, 5000), Pre({1, 1, 1, 0}, 5000),
                    Pre({1, 0, 1, 1}, 5000), Pre({1, 1, 0, 1}, 5000), Pre({0, 1, 0, 1, 1}, 2500),
                    Pre({0, 1, 1, 0, 1}, 2500), Pre({0, 1, 1, 1, 0}, 2500), Pre({1, 0, 1, 0, 1}, 2500),
                    Pre({1, 1, 0, 1, 0}, 2500), Pre({0, 1, 0, 1}, 800), Pre({0, 1, 1, 0}, 800),
                    Pre({1, 0, 1, 0}, 800), Pre({0, 1, 0}, 200), Pre({0, 1}, 100), Pre({1, 0}, 100)},
                   999999);
}

// The smallest shapes here have two discs, so a lone disc scores nothing. A pair in {0, 9, 1, 0}
// gets 200 + 100 + 100 = 400. Four in a row is not repeated as a line pattern, unlike in set 1, so
// the bare line {1, 1, 9, 1} scores 999999.
void PatternChecker::PrePattern2() {
    SetPrePatterns(
        {Pre({0, 1, 1, 1, 1, 0}, 7000),  //
         Pre({0, 1, 1, 1, 1}, 4000),    Pre({1, 1, 1, 1, 0}, 4000),    Pre({1, 0, 1, 1, 1}, 3000),
         Pre({1, 1, 0, 1, 1}, 3000),    Pre({1, 1, 1, 0, 1}, 3000),    Pre({0, 1, 0, 1, 1, 1}, 2000),
         Pre({0, 1, 1, 0, 1, 1}, 2000), Pre({0, 1, 1, 1, 0, 1}, 2000), Pre({1, 1, 1, 0, 1, 0}, 2000),
         Pre({1, 1, 0, 1, 1, 0}, 2000), Pre({1, 0, 1, 1, 1, 0}, 2000), Pre({0, 1, 1, 1, 0}, 3000),
         Pre({0, 1, 1, 1}, 1500),       Pre({1, 1, 1, 0}, 1500),       Pre({0, 1, 1, 0, 1}, 800),
         Pre({0, 1, 0, 1, 1}, 800),     Pre({1, 1, 0, 1, 0}, 800),     Pre({1, 0, 1, 1, 0}, 800),
         Pre({0, 1, 1, 0}, 200),        Pre({0, 1, 1}, 100),           Pre({1, 1, 0}, 100)},
        999999);
}

// A pair counts only with an empty cell on both sides. The open three {0, 1, 9, 1, 0} gets 20 + 10
// + 10 = 40, far below the win weight of 5000.
void PatternChecker::PrePattern3() {
    SetPrePatterns({Pre({0, 1, 1, 1, 1, 0}, 160),  //
                    Pre({0, 1, 1, 1, 1}, 80), Pre({1, 1, 1, 1, 0}, 80), Pre({1, 0, 1, 1, 1}, 40),
                    Pre({1, 1, 0, 1, 1}, 40), Pre({1, 1, 1, 0, 1}, 40), Pre({0, 1, 1, 1, 0}, 20),
                    Pre({0, 1, 1, 1}, 10), Pre({1, 1, 1, 0}, 10), Pre({0, 1, 1, 0}, 5)},
                   5000);
}

// Rewards the empty space around a three through nested shapes: {0, 0, 1, 9, 1, 0, 0} gets 80 + 75
// + 75 + 50 + 50 + 50 = 380. A three with a single empty cell beside it matches no three-disc
// shape. The eight-position shapes need a line of at least eight positions.
void PatternChecker::PrePattern4() {
    SetPrePatterns({Pre({0, 1, 1, 1, 1, 0}, 1000),  //
                    Pre({0, 1, 1, 1, 1}, 500),
                    Pre({1, 1, 1, 1, 0}, 500),
                    Pre({1, 0, 1, 1, 1}, 400),
                    Pre({1, 1, 0, 1, 1}, 400),
                    Pre({1, 1, 1, 0, 1}, 400),
                    Pre({0, 0, 1, 1, 1, 0, 0, 0}, 100),
                    Pre({0, 0, 0, 1, 1, 1, 0, 0}, 100),
                    Pre({0, 0, 1, 1, 1, 0, 0}, 80),
                    Pre({0, 0, 1, 1, 1, 0}, 75),
                    Pre({0, 1, 1, 1, 0, 0}, 75),
                    Pre({0, 1, 1, 1, 0}, 50),
                    Pre({0, 0, 1, 1, 1}, 50),
                    Pre({1, 1, 1, 0, 0}, 50),
                    Pre({0, 1, 1, 0, 1}, 25),
                    Pre({0, 1, 0, 1, 1}, 25),
                    Pre({1, 1, 0, 1, 0}, 25),
                    Pre({1, 0, 1, 1, 0}, 25),
                    Pre({1, 0, 0, 1, 1}, 25),
                    Pre({1, 1, 0, 0, 1}, 25),
                    Pre({0, 0, 1, 1, 0, 0, 0}, 10),
                    Pre({0, 1, 1, 0}, 5)},
                   10000);
}

// Has the shapes and weights of set 3 without {1, 1, 0, 1, 1} and {0, 1, 1, 1, 0}, so the open
// three {0, 1, 9, 1, 0} gets 10 + 10 = 20 instead of 40.
void PatternChecker::PrePattern5() {
    SetPrePatterns(
        {Pre({0, 1, 1, 1, 1, 0}, 160),  //
         Pre({0, 1, 1, 1, 1}, 80), Pre({1, 1, 1, 1, 0}, 80), Pre({1, 0, 1, 1, 1}, 40),
         Pre({1, 1, 1, 0, 1}, 40), Pre({0, 1, 1, 1}, 10), Pre({1, 1, 1, 0}, 10), Pre({0, 1, 1, 0}, 5)},
        1000);
}

// Has the shapes of set 4 without its six wider ones for threes and pairs; {0, 0, 1, 9, 1, 0, 0}
// gets 50 + 50 + 50 = 150 here.
void PatternChecker::PrePattern6() {
    SetPrePatterns({Pre({0, 1, 1, 1, 1, 0}, 1000),  //
                    Pre({0, 1, 1, 1, 1}, 300), Pre({1, 1, 1, 1, 0}, 300), Pre({1, 0, 1, 1, 1}, 150),
                    Pre({1, 1, 0, 1, 1}, 150), Pre({1, 1, 1, 0, 1}, 150), Pre({0, 1, 1, 1, 0}, 50),
                    Pre({0, 0, 1, 1, 1}, 50), Pre({1, 1, 1, 0, 0}, 50), Pre({0, 1, 1, 0, 1}, 25),
                    Pre({0, 1, 0, 1, 1}, 25), Pre({1, 1, 0, 1, 0}, 25), Pre({1, 0, 1, 1, 0}, 25),
                    Pre({1, 0, 0, 1, 1}, 25), Pre({1, 1, 0, 0, 1}, 25), Pre({0, 1, 1, 0}, 10)},
                   10000);
}

// Keeps the weights of set 2 but leaves out the split threes and the six-position shapes with a
// gap: {0, 1, 9, 0, 1} gets 400 here and 1200 there.
void PatternChecker::PrePattern7() {
    SetPrePatterns({Pre({0, 1, 1, 1, 1, 0}, 7000),  //
                    Pre({0, 1, 1, 1, 1}, 4000), Pre({1, 1, 1, 1, 0}, 4000), Pre({1, 0, 1, 1, 1}, 3000),
                    Pre({1, 1, 0, 1, 1}, 3000), Pre({1, 1, 1, 0, 1}, 3000), Pre({0, 1, 1, 1, 0}, 3000),
                    Pre({0, 1, 1, 1}, 1500), Pre({1, 1, 1, 0}, 1500), Pre({0, 1, 1, 0}, 200),
                    Pre({0, 1, 1}, 100), Pre({1, 1, 0}, 100)},
                   999999);
}

}  // namespace DravikCore
