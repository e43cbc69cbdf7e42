/*
 * Checks how lines of cell values, with 9 marking the examined cell, are matched against the
 * weighted patterns of `PatternChecker`. `InitPatterns` selects a pattern set that is shared
 * static state, and the later calls work on whichever set was chosen last. The fixture therefore
 * selects set 1 before each of its tests, while the tests of the sets themselves choose their own.
 * The last test compares the packed scoring with the plain matcher, which the earlier tests pin
 * down with worked lines.
 */
#include "core/pattern_checker.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"

namespace {

using DravikCore::PatternChecker;
using Line = std::vector<int>;

std::vector<Line> PatLines(const std::vector<PatternChecker::LinePattern>& patterns) {
    std::vector<Line> lines;
    for (const auto& p : patterns)
        lines.push_back(p.PatLine);
    return lines;
}

class PatternCheckerTest : public testing::Test {
protected:
    // Selected anew for each test, because another test may have left a different set active.
    void SetUp() override { PatternChecker::InitPatterns(1); }
};

TEST_F(PatternCheckerTest, SetOneGeneratesOnePatternPerOwnDiscInListOrder) {
    for (int val : {1, 2}) {
        // Players are numbered 1 and 2, but their tables are indexed from 0.
        const auto& lines = PatternChecker::AllLinePatterns(val - 1);
        const auto& wins = PatternChecker::AllWinLinePatterns(val - 1);
        ASSERT_EQ(lines.size(), 43u);
        const int v = val;
        // Each own disc of a listed pattern takes its turn as the mark: [v,v,v,v] yields the first
        // four entries and [0,v,v,v,0] the next three, its empty ends never being marked.
        const std::vector<Line> expectedStart = {{9, v, v, v},   {v, 9, v, v},    {v, v, 9, v},
                                                 {v, v, v, 9},   {0, 9, v, v, 0}, {0, v, 9, v, 0},
                                                 {0, v, v, 9, 0}};
        const std::vector<Line> all = PatLines(lines);
        EXPECT_EQ(std::vector<Line>(all.begin(), all.begin() + 7), expectedStart);
        // Only the patterns made from four own discs count as wins, hence the first four entries.
        EXPECT_EQ(PatLines(wins), std::vector<Line>(expectedStart.begin(), expectedStart.begin() + 4));
        // A generated pattern carries the weight of the one it came from; entry 4 is the first
        // made from [0,v,v,v,0].
        EXPECT_EQ(lines[4].Weight, 7000);
        EXPECT_EQ(lines[4].Size(), 5);
        EXPECT_EQ(lines.back().PatLine, (Line{9, 0}));
        EXPECT_EQ(lines.back().Weight, 100);
    }
}

TEST(PatternSets, EachSetHasItsPatternCountAndWinWeight) {
    struct Case {
        int id;
        size_t patterns;
        int winWeight;
    };
    for (const Case& c : {Case{1, 43, 999999}, Case{2, 75, 999999}, Case{3, 35, 5000}, Case{4, 70, 10000},
                          Case{5, 28, 1000}, Case{6, 53, 10000}, Case{7, 39, 999999}}) {
        // Each call must replace the previous tables: if it appended, set 2 would show 43 + 75 =
        // 118 patterns after set 1.
        PatternChecker::InitPatterns(c.id);
        EXPECT_EQ(PatternChecker::AllLinePatterns(0).size(), c.patterns) << "set " << c.id;
        EXPECT_EQ(PatternChecker::AllLinePatterns(1).size(), c.patterns) << "set " << c.id;
        // Fatal, because the next check reads element 0.
        ASSERT_EQ(PatternChecker::WinLinePrePatterns().size(), 1u);
        EXPECT_EQ(PatternChecker::WinLinePrePatterns()[0].Weight, c.winWeight) << "set " << c.id;
        EXPECT_EQ(PatternChecker::AllWinLinePatterns(1).size(), 4u);
    }
}

TEST(PatternSets, UnknownIdFallsBackToSetOneWithAWarning) {
    // The nearest ids on either side of the valid range 1 to 7.
    for (int id : {0, 8}) {
        // The capture has to exist before `InitPatterns` runs, or the warning would be missed.
        DravikTest::LogCapture log;
        PatternChecker::InitPatterns(id);
        EXPECT_TRUE(log.Contains("Unknown pattern ID. Initialized pattern #1")) << id;
        EXPECT_EQ(PatternChecker::AllLinePatterns(0).size(), 43u) << id;
    }
}

TEST_F(PatternCheckerTest, WeightSumCountsEveryMatchingPattern) {
    struct Case {
        Line line;
        int val;
        int score;
    };
    // Weights are added up, not reduced to the highest one. In the first case [0,1,0] gives 200
    // and the two short patterns 100 each; in the second, 999999 counts twice.
    const std::vector<Case> cases = {
        // [0,1,0], [0,1] and [1,0] around an empty row.
        {{0, 0, 0, 9, 0, 0, 0}, 1, 400},
        // The win pattern and the pre-pattern [1,1,1,1] both count.
        {{1, 1, 1, 9}, 1, 1999998},
        {{1, 1, 1, 9}, 2, 0},
        // [0,1,1,1,0] is listed twice (7000 and 2500); [0,1,1,1], [1,1,1,0] and [0,1] match too.
        {{0, 9, 1, 1, 0}, 1, 7000 + 2500 + 5000 + 5000 + 100},
        // A line without the examined cell matches nothing.
        {{0, 1, 1, 1, 0}, 1, 0},
        // Opponent discs break own patterns: only [1,0] with the mark on 1 is left.
        {{2, 9, 0}, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(PatternChecker::CalcWeightSum(c.line, c.val), c.score);
    }
}

TEST_F(PatternCheckerTest, WinNeedsTheMarkToCompleteFourOwnDiscs) {
    struct Case {
        Line line;
        int val;
        bool wins;
    };
    // The mark is read as a disc of `val`: {2,9,2,2} becomes four in a row for 2, while the 1 in
    // {2,9,1,2,2} splits the run. {1,1,1,1} is no win because the question is what a disc on the
    // mark would complete, and there is no mark.
    const std::vector<Case> cases = {
        {{2, 9, 2, 2}, 2, true},     {{2, 9, 1, 2, 2}, 2, false}, {{0, 1, 1, 1, 9, 0}, 1, true},
        {{1, 1, 9, 0, 1}, 1, false}, {{2, 2, 2, 9}, 1, false},    {{1, 1, 1, 1}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternChecker::CheckForWin(c.line, c.val), c.wins) << testing::PrintToString(c.line);
}

TEST_F(PatternCheckerTest, DrawPatternsAreFourRawDiscs) {
    // Unlike the win check, the mark does not stand in for a disc here: the four must already lie
    // side by side, anywhere in the line.
    EXPECT_TRUE(PatternChecker::CheckForDraw(Line{0, 2, 2, 2, 2}, 2));
    EXPECT_FALSE(PatternChecker::CheckForDraw(Line{2, 2, 9, 2}, 2));
    EXPECT_FALSE(PatternChecker::CheckForDraw(Line{2, 2, 2, 2}, 1));
}

TEST(LinePattern, CompareArrFindsAContiguousEqualRun) {
    using LP = PatternChecker::LinePattern;
    EXPECT_TRUE(LP::CompareArr(Line{0, 1, 9, 1}, Line{9, 1}));
    EXPECT_FALSE(LP::CompareArr(Line{9, 1}, Line{0, 9, 1}));  // pattern longer than the line
    EXPECT_TRUE(LP::CompareArr(Line{9}, Line{}));             // an empty pattern matches anything
    EXPECT_TRUE(LP::CompareArr(Line{}, Line{}));
    // Both values occur in the right order, but the 0 between them breaks the run.
    EXPECT_FALSE(LP::CompareArr(Line{1, 0, 9}, Line{1, 9}));
    // The text prints the last two constructor arguments in reverse: the third as s, then the
    // second as w.
    EXPECT_EQ(LP(Line{0, 9, 1}, 800, 3).ToString(), "0,9,1\n s=3 w=800");
}

// The rules engine scores lines in a compact form; it must agree with the matcher on every line
// the board can produce (up to three positions on either side of the examined cell), for every
// pattern set and both players.
TEST(PackedPatterns, AgreeWithTheMatcherOnEveryBoardLine) {
    // The list grows while it is being walked: every side shorter than three is extended by each
    // of the three values, giving 1 + 3 + 9 + 27 = 40 sides. Pairing them makes 1600 lines per
    // set.
    std::vector<Line> sides = {{}};
    for (size_t i = 0; i < sides.size() && sides[i].size() < 3; ++i)
        for (int v : {0, 1, 2}) {
            // A copy is extended, so the shorter side stays in the list as a case of its own, like
            // a line cut off by the board's edge.
            Line longer = sides[i];
            longer.push_back(v);
            sides.push_back(longer);
        }
    ASSERT_EQ(sides.size(), 40u);
    for (int id = 1; id <= 7; ++id) {
        PatternChecker::InitPatterns(id);
        for (const Line& before : sides) {
            for (const Line& after : sides) {
                Line line = before;
                line.push_back(PatternChecker::TARGET_MARK);
                line.insert(line.end(), after.begin(), after.end());
                // Packing depends on neither player nor set, so one packed line serves both values
                // of `val`.
                const auto packed = DravikCore::PackLineValues(line);
                for (int val : {1, 2}) {
                    // Fatal, so that a disagreement stops at the first line instead of being
                    // reported for thousands.
                    ASSERT_EQ(PatternChecker::PackedWeightSum(packed, val),
                              PatternChecker::CalcWeightSum(line, val))
                        << "set " << id << " val " << val << " line " << testing::PrintToString(line);
                    ASSERT_EQ(PatternChecker::PackedWin(packed, val), PatternChecker::CheckForWin(line, val))
                        << "set " << id << " val " << val << " line " << testing::PrintToString(line);
                }
            }
        }
    }
    // Puts set 1 back for tests that run later in this process without choosing a set.
    PatternChecker::InitPatterns(1);
}

}  // namespace
