/*
 * Plays fixed columns on a board and checks what the computer makes of the position: the score of
 * each playable cell, the best and second-best sets taken from those scores, and the cell it then
 * plays. Scores combine base values with line patterns and have to be calculated before they are
 * read. The move also depends on a random roll seeded with the clock's whole seconds, so the tests
 * set the clock and often repeat the roll to know which set to expect. The recording of moves, the
 * hints and the candidate lists are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "core/dravik_logic.h"
#include "core/move_selection.h"
#include "core/pattern_checker.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "logic_fixture.h"
#include "support/test_support.h"

namespace {

using DravikCore::CellType;
using DravikCore::DravikCell;
using DravikCore::DravikLogic;
using DravikCore::EndGameStatus;
namespace Select = DravikCore::MoveSelection;
using DravikTest::Cell;

struct Scored {
    int r;
    int c;
    float s;
    // Exact comparison of floats is fine here: the scores are whole numbers below 16777216, which
    // a float holds without rounding.
    bool operator==(const Scored&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Scored; failed
// lists then print as cells instead of bytes.
void PrintTo(const Scored& x, std::ostream* os) {
    *os << "(" << x.r << "," << x.c << ") " << x.s;
}

std::vector<Scored> Scores(const DravikLogic::CellList& cells) {
    std::vector<Scored> result;
    for (const auto& cell : cells)
        result.push_back({cell->Row, cell->Column, cell->Sum});
    return result;
}

// The computer's play time decides its random draws; every test starts from the same clock.
class AiTest : public testing::Test {
protected:
    void SetUp() override { Engine::Time::Reset(); }
    // The clock is global: it is reset afterwards as well, so that a time set here does not reach
    // the next test.
    void TearDown() override { Engine::Time::Reset(); }

    // Starts over from an empty board each time it is called. The sides take turns, the first
    // player first, so an odd number of columns leaves the second player to move.
    void Start(float multiplier, const std::vector<int>& columns) {
        logic.Init(DravikTest::SettingsWithMultiplier(multiplier));
        DravikTest::PlayColumns(logic, columns);
    }

    DravikLogic logic;
};

TEST_F(AiTest, ScoresAndChoiceSetsOfKnownPositions) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        float multiplier;
        std::vector<Scored> scores;
        std::vector<Cell> best;
        std::vector<Cell> second;
    };
    const std::vector<Scored> empty = {{0, 0, 301},  {0, 1, 1201}, {0, 2, 1202}, {0, 3, 1203},
                                       {0, 4, 1202}, {0, 5, 1201}, {0, 6, 301}};
    const std::vector<Scored> afterCentre = {{0, 0, 301},  {0, 1, 2801}, {0, 2, 1102}, {0, 4, 1102},
                                             {0, 5, 2801}, {0, 6, 301},  {1, 3, 303}};
    // The first player holds (0,3), (0,4) and (0,5), and the second is to move. Both ends of the
    // three call for a block, which lifts (0,2) and (0,6) far above the 10303 of the next cell.
    const std::vector<Scored> threat = {{0, 0, 1},   {0, 2, 2000000}, {0, 6, 1999999}, {1, 3, 303},
                                        {1, 4, 303}, {2, 1, 10303},   {1, 5, 303}};
    const std::vector<Cell> all = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}};
    // The multiplier widens the best set. At 0.82 the mark is 0.82 of 2000000, or 1640000, so
    // 1999999 joins the best; at 1.0 only the highest score is left and 1999999 becomes second
    // best. At 0 each candidate passes and both sets hold the whole row.
    const std::vector<Case> cases = {
        {"empty board", {}, 1.0f, empty, {{0, 3}}, {{0, 1}, {0, 2}, {0, 4}, {0, 5}}},
        {"empty board, any candidate at multiplier 0", {}, 0.0f, empty, all, all},
        {"after the centre", {3}, 1.0f, afterCentre, {{0, 1}, {0, 5}}, {{0, 2}, {0, 4}}},
        {"after the centre, easy", {3}, 0.82f, afterCentre, {{0, 1}, {0, 5}}, {{0, 2}, {0, 4}}},
        {"open three", {3, 1, 4, 1, 5}, 1.0f, threat, {{0, 2}}, {{0, 6}}},
        {"open three, easy", {3, 1, 4, 1, 5}, 0.82f, threat, {{0, 2}, {0, 6}}, {{2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.multiplier, c.columns);
        // Fills in the totals; Scores and the sets below read them.
        logic.CalculateMovePattern(logic.PotentialSteps());
        EXPECT_EQ(Scores(logic.PotentialSteps()), c.scores);
        const auto copies = Select::CloneCells(logic.PotentialSteps());
        EXPECT_EQ(DravikTest::Cells(Select::BestMoves(copies, c.multiplier)), c.best);
        EXPECT_EQ(DravikTest::Cells(Select::SecondBestMoves(copies, c.multiplier)), c.second);
        // Hints are the best set, without randomness.
        EXPECT_EQ(DravikTest::Cells(logic.GetGoodMoves(logic.PotentialSteps(), false)), c.best);
    }
}

// Positions where the side to move can complete four and a cell that blocks several of the
// opponent's lines outscores the winning cell: the winning cells alone are the best set, for the
// computer and for the hints, and the second-best set comes from the other candidates.
TEST_F(AiTest, AnImmediateWinIsTheWholeBestSet) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        std::vector<Cell> best;
        std::vector<Cell> second;
    };
    // Choosing by score alone would miss these wins. In the second position 0.82 of 6000297 is
    // about 4920243, above the win's 4015899, so not even the easy level's wider set would hold
    // it; in the first the block would share that set.
    const std::vector<Case> cases = {
        {"a block of 4010899 against the win's 4010299",
         {5, 2, 6, 6, 2, 1, 0, 5, 6, 0, 3, 4, 5, 1, 2, 2, 2, 2, 6, 4, 3, 1, 3},
         {{3, 1}},
         {{2, 4}}},
        {"a block of 6000297 against the win's 4015899",
         {0, 4, 5, 2, 1, 5, 3, 6, 6, 4, 5, 0, 6, 3, 3, 1},
         {{2, 4}},
         {{1, 2}}},
        {"two winning cells, one of them below the other's score",
         {2, 2, 3, 4, 3, 6, 3, 2, 2, 0, 4, 0, 4, 0},
         {{0, 5}, {3, 3}},
         {{3, 0}}},
        {"the last two candidates of a nearly full board",
         {4, 2, 5, 6, 2, 4, 0, 3, 3, 2, 6, 4, 0, 3, 4, 5, 4, 0, 6, 2, 0, 0, 5, 2, 1, 1, 3, 4, 2, 3, 6, 5, 0, 5, 5, 3},
         {{4, 6}},
         {{2, 1}}},
    };
    for (const Case& c : cases) {
        for (const float multiplier : {1.0f, 0.82f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", multiplier " << multiplier);
            Start(multiplier, c.columns);
            EXPECT_EQ(DravikTest::Cells(logic.GetGoodMoves(logic.PotentialSteps(), false)), c.best);
            // The computer takes the win unless its roll sends it to the second-best set.
            for (int seconds = 0; seconds < 60; ++seconds) {
                Engine::Random::InitState(seconds);
                // Repeats the roll the computer is about to make, from the same seed and range. At
                // multiplier 1 the threshold is 0, and a roll of at least 1 never falls within it.
                const bool secondBest = Engine::Random::Range(1, 101) <= Select::SecondBestThreshold(multiplier);
                Start(multiplier, c.columns);
                Engine::Time::time = static_cast<float>(seconds);
                const auto move = logic.MoveAI(static_cast<int>(c.columns.size()));
                const auto& expected = secondBest ? c.second : c.best;
                // Only membership is checked: within a set the pick is random.
                EXPECT_NE(std::find(expected.begin(), expected.end(), Cell{move.r, move.c}), expected.end())
                    << "second " << seconds << " chose (" << move.r << "," << move.c << ")";
            }
        }
    }
}

TEST_F(AiTest, ScoreSplitsIntoBaseValuesAttackAndDefence) {
    Start(1.0f, {3});
    logic.CalculateMovePattern(logic.PotentialSteps());
    const DravikCell& above = *logic.PotentialSteps().back();  // (1, 3), above the first disc
    EXPECT_EQ(std::make_pair(above.Row, above.Column), std::make_pair(1, 3));
    // The one disc belongs to the opponent of the side to move, so its weight of 3 counts as
    // defence.
    EXPECT_EQ(above.Attack, 0.0f);
    EXPECT_EQ(above.Defence, 3.0f);
    // The attack pattern counts double: 0 + 3 + 100 * 2 + 100 = 303.
    EXPECT_EQ(above.Sum, above.Attack + above.Defence + above.AttackPattern * 2.0f + above.DefencePattern);
    // Only the vertical line is four long: [1, 9, 0, 0] scores [1,0] for either side.
    EXPECT_EQ(above.AttackPattern, 100.0f);
    EXPECT_EQ(above.DefencePattern, 100.0f);
    EXPECT_EQ(above.Sum, 303.0f);
}

TEST(MoveSelection, SecondBestChanceFollowsTheMultiplier) {
    struct Case {
        float multiplier;
        int percent;
    };
    // The chance is what the multiplier lacks to 1, in percent: 0.82 gives 18. Since 0.88 and 0.94
    // have no exact float, the equality also checks the rounding.
    for (const Case& c : {Case{0.82f, 18}, Case{0.88f, 12}, Case{0.94f, 6}, Case{1.0f, 0}, Case{0.0f, 100}})
        EXPECT_EQ(Select::SecondBestThreshold(c.multiplier), c.percent) << c.multiplier;
}

// Without line patterns the centre stands alone and the six others, edge columns included, form
// the second set; in the table of full scores the edges drop out of it.
TEST(MoveSelection, OpeningSetsUseTheBaseAttackOnly) {
    DravikLogic logic;
    logic.Init(DravikTest::SettingsWithMultiplier(0.82f));
    const auto& row = logic.PotentialSteps();
    EXPECT_EQ(DravikTest::Cells(Select::BestOpeningMoves(row, 0.82f)), (std::vector<Cell>{{0, 3}}));
    EXPECT_EQ(DravikTest::Cells(Select::SecondBestOpeningMoves(row, 0.82f)),
              (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}}));
    // At multiplier 0 nothing lies below the mark: clones of every candidate.
    const auto all = Select::SecondBestOpeningMoves(row, 0.0f);
    ASSERT_EQ(all.size(), 7u);
    // Compares pointers, not contents: the result must be separate objects.
    EXPECT_NE(all[0], row[0]);
}

// The computer re-seeds the generator with the whole seconds of play before each decision, rolls
// 1..100 and takes a second-best move when the roll does not exceed the level's percentage.
TEST_F(AiTest, SecondBestMoveIsTakenExactlyWhenTheRollIsWithinTheChance) {
    const std::vector<Cell> best = {{0, 2}, {0, 6}};
    const std::vector<Cell> second = {{2, 1}};
    int secondBestCount = 0;
    for (int seconds = 0; seconds < 200; ++seconds) {
        Engine::Random::InitState(seconds);
        const bool expectSecondBest = Engine::Random::Range(1, 101) <= 18;
        // Both 7.0 and 7.75 seconds seed with 7; 0.75 would show a clock rounded to the nearest
        // second.
        for (const float fraction : {0.0f, 0.75f}) {
            Start(0.82f, {3, 1, 4, 1, 5});
            Engine::Time::time = static_cast<float>(seconds) + fraction;
            const auto move = logic.MoveAI(5);
            const Cell cell{move.r, move.c};
            const auto& expectedSet = expectSecondBest ? second : best;
            EXPECT_NE(std::find(expectedSet.begin(), expectedSet.end(), cell), expectedSet.end())
                << "second " << seconds << " chose (" << move.r << "," << move.c << ")";
        }
        secondBestCount += expectSecondBest ? 1 : 0;
    }
    // Both branches were exercised.
    EXPECT_GT(secondBestCount, 0);
    EXPECT_LT(secondBestCount, 200);
}

TEST_F(AiTest, DecisionsWithinTheSameSecondAreTheSame) {
    std::set<std::pair<int, int>> openings;
    for (int second = 0; second < 60; ++second) {
        std::pair<int, int> first;
        for (const float fraction : {0.1f, 0.9f}) {
            Start(0.0f, {});  // every column is in the best set: the pick shows the generator state
            Engine::Time::time = static_cast<float>(second) + fraction;
            const auto move = logic.MoveAI(0);
            if (fraction == 0.1f) first = {move.r, move.c};
            EXPECT_EQ(std::make_pair(move.r, move.c), first) << second;
        }
        openings.insert(first);
    }
    // A pick that ignored the clock would pass the check above; the seconds must give at least two
    // different openings.
    EXPECT_GT(openings.size(), 1u);
}

TEST_F(AiTest, MasterNeverTakesASecondBestMove) {
    for (int second = 0; second < 100; ++second) {
        Engine::Time::time = static_cast<float>(second);
        Start(1.0f, {3, 1, 4, 1, 5});
        const auto block = logic.MoveAI(5);
        EXPECT_EQ(std::make_pair(block.r, block.c), std::make_pair(0, 2)) << second;
        Start(1.0f, {});
        EXPECT_EQ(logic.MoveAI(0).c, 3) << second;
    }
}

TEST_F(AiTest, EasyOpeningLeavesTheCentreWithItsChance) {
    DravikTest::LogCapture log;
    std::set<int> otherColumns;
    int centre = 0;
    for (int second = 0; second < 200; ++second) {
        Engine::Time::time = static_cast<float>(second);
        Start(0.82f, {});
        const int col = logic.MoveAI(0).c;
        if (col == 3) {
            ++centre;
        } else {
            otherColumns.insert(col);
        }
    }
    // At 18 percent about 164 of the 200 openings should stay in the centre, so 100 is a loose
    // bound.
    EXPECT_GT(centre, 100);
    EXPECT_FALSE(otherColumns.empty());
    EXPECT_FALSE(otherColumns.contains(3));
    EXPECT_GE(log.Count("!!! 0.82 18 "), 200);
}

TEST_F(AiTest, ComputerMoveRecordsThePairWithItsSnapshotAndHints) {
    Start(1.0f, {3});
    const auto move = logic.MoveAI(1);
    ASSERT_EQ(logic.GetMovesHistorySize(), 1);
    const auto& pair = logic.GetGameMoves()->AllMoves.back();
    EXPECT_EQ(std::make_pair(pair.UserMoveRow, pair.UserMoveCol), std::make_pair(0, 3));
    EXPECT_EQ(std::make_pair(pair.AiMoveRow, pair.AiMoveCol), std::make_pair(move.r, move.c));
    // The snapshot is a new list holding the candidate objects themselves.
    EXPECT_EQ(pair.PotentialSteps, logic.PotentialSteps());
    // Compared by position, unlike the snapshot, where equal lists mean the same shared objects.
    EXPECT_EQ(DravikTest::Cells(pair.PotentialHints), DravikTest::Cells(logic.GetHintMoves()));
    EXPECT_FALSE(logic.GetHintMoves().empty());
    EXPECT_EQ(DravikTest::Cells(logic.GetGameHistorySave()->AllMoves),
              (std::vector<Cell>{{0, 3}, {move.r, move.c}}));
    // The data of the current move is emptied for the next pair. Column 0 is also a real column,
    // so the empty candidate list is the clearer sign.
    EXPECT_EQ(logic.CurrMoveData().UserMoveCol, 0);
    EXPECT_TRUE(logic.CurrMoveData().PotentialSteps.empty());
    EXPECT_EQ(logic.SideToMove(), CellType::PLAYER_1);
}

TEST_F(AiTest, OpeningMoveFormsNoPair) {
    Start(1.0f, {});
    const auto move = logic.MoveAI(0);
    EXPECT_EQ(std::make_pair(move.r, move.c), std::make_pair(0, 3));
    // A pair needs a move of the opponent before it; the opening has none, yet it goes into the
    // game's history and hints follow it.
    EXPECT_EQ(logic.GetMovesHistorySize(), 0);
    EXPECT_EQ(logic.GetGameHistorySave()->AllMoves.size(), 1u);
    EXPECT_FALSE(logic.GetHintMoves().empty());
}

TEST_F(AiTest, AWinBeatsABlockAndIsStillRecorded) {
    // Created before Start, so what it listens to has to outlast Init.
    DravikTest::EndGameRecorder recorder(logic);
    // Six moves leave the first player to move: (3,0) completes its own column, (3,6) would only
    // block.
    Start(1.0f, {0, 6, 0, 6, 0, 6});  // both sides have three in a column
    const auto move = logic.MoveAI(6);
    EXPECT_EQ(std::make_pair(move.r, move.c), std::make_pair(3, 0));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].status, EndGameStatus::PLAYER_1_WON);
    ASSERT_EQ(logic.GetMovesHistorySize(), 1);
    const auto& pair = logic.GetGameMoves()->AllMoves.back();
    EXPECT_EQ(std::make_pair(pair.UserMoveRow, pair.UserMoveCol), std::make_pair(2, 6));
    // The opponent's hints were still computed: its own win is the best cell left.
    EXPECT_EQ(DravikTest::Cells(logic.GetHintMoves()), (std::vector<Cell>{{3, 6}}));
    EXPECT_EQ(logic.GetGameHistorySave()->AllMoves.back().r, 3);
}

TEST_F(AiTest, PatternValuesGoToTheSideThatIsAskedFor) {
    Start(1.0f, {});
    const std::vector<int> line = {1, 1, 9, 0};
    const int forOne = DravikCore::PatternChecker::CalcWeightSum(line, 1);
    const int forTwo = DravikCore::PatternChecker::CalcWeightSum(line, 2);
    // With equal values, attack and defence swapped would go unnoticed.
    ASSERT_NE(forOne, forTwo);
    DravikCell cell(0, 0);
    logic.FillPatternValues(cell, line, true);
    logic.FillPatternValues(cell, line, false);
    EXPECT_EQ(cell.AttackPattern, static_cast<float>(forOne));  // the first player is to move
    EXPECT_EQ(cell.DefencePattern, static_cast<float>(forTwo));
    // The move passes the turn, so the same line asked as attack now gives the second player's
    // value.
    logic.MoveUser(6);
    // A new cell, because the pattern values of successive lines add up in it.
    DravikCell after(0, 0);
    logic.FillPatternValues(after, line, true);
    EXPECT_EQ(after.AttackPattern, static_cast<float>(forTwo));
    // Lines shorter than four positions never count, although [0,1,0] would match.
    DravikCell shortLine(0, 0);
    logic.FillPatternValues(shortLine, std::vector<int>{0, 9, 0}, true);
    EXPECT_EQ(shortLine.AttackPattern, 0.0f);
}

TEST_F(AiTest, MultiplierIsClampedToZeroToOne) {
    struct Case {
        float given;
        float used;
        bool warned;
    };
    // Not a number fails each comparison with the bounds, so it needs its own row: it ends as 0.
    const std::vector<Case> cases = {
        {1.5f, 1.0f, true},    {-0.3f, 0.0f, true}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
        {0.94f, 0.94f, false}, {1.0f, 1.0f, false}, {0.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        DravikTest::LogCapture log;
        Start(c.given, {3, 1, 4, 1, 5});
        EXPECT_EQ(logic.GoodStepMultiplier(), c.used);
        EXPECT_EQ(log.Contains("is outside 0..1"), c.warned);
    }
    // Above 1 the computer would have had no move at all.
    Start(1.5f, {3, 1, 4, 1, 5});
    // Unclamped, the mark would be 1.5 times 2000000, which no candidate's score reaches.
    const auto move = logic.MoveAI(5);
    EXPECT_EQ(std::make_pair(move.r, move.c), std::make_pair(0, 2));
}

TEST_F(AiTest, CandidateUpdateAddsOnlyNewPlayableCells) {
    Start(1.0f, {3});
    auto list = logic.PotentialSteps();
    EXPECT_EQ(logic.AddPotentialStep(1, 3, list), nullptr);  // already a candidate
    EXPECT_EQ(logic.AddPotentialStep(0, 3, list), nullptr);  // occupied
    EXPECT_EQ(logic.AddPotentialStep(2, 3, list), nullptr);  // hangs over an empty cell
    logic.MoveUser(4);
    DravikLogic::CellList fresh;
    // CalculateMove is given no position; it works from the one set here.
    logic.SetRowCol(0, 4);
    logic.CalculateMove(fresh, true);
    // Of the cells around the move, (0,3) is missing as occupied and (1,5) as hanging over an
    // empty cell.
    ASSERT_EQ(DravikTest::Cells(fresh), (std::vector<Cell>{{0, 2}, {0, 5}, {0, 6}, {1, 3}, {1, 4}}));
    // Each cell takes the weight of its offset from the move, here as attack value.
    std::vector<float> attack;
    for (const auto& cell : fresh) {
        attack.push_back(cell->Attack);
        EXPECT_EQ(cell->Defence, 0.0f);
    }
    // Cells at distance 1 weigh 3 and those at distance 2 weigh 2: (0,2) lies two columns from
    // (0,4) and takes 2, (0,5) takes 3.
    EXPECT_EQ(attack, (std::vector<float>{2, 3, 2, 3, 3}));
}

// The scoring uses compact lines; over whole games it must give exactly what the named line and
// pattern operations give, and the candidates must always be exactly the playable cells.
TEST_F(AiTest, FastScoringMatchesTheLineOperationsThroughWholeGames) {
    for (int game = 0; game < 40; ++game) {
        // The multiplier runs from 0.70 to 1.00 in steps of 0.01 and starts again with the game of
        // index 31.
        Start(0.7f + 0.01f * static_cast<float>(game % 31), {});
        for (int step = 0; !logic.IsGameEnded(); ++step) {
            ASSERT_EQ(DravikTest::SortedCells(DravikTest::Cells(logic.PotentialSteps())),
                      DravikTest::PlayableCells(logic))
                << "game " << game << " step " << step;
            logic.CalculateMovePattern(logic.PotentialSteps());
            for (const auto& cell : logic.PotentialSteps()) {
                // Only the base values are copied; the patterns start from zero and are summed
                // over the four lines, first as attack, then as defence.
                DravikCell expected(cell->Row, cell->Column);
                expected.Attack = cell->Attack;
                expected.Defence = cell->Defence;
                DravikLogic::LineInfo lines[4];
                logic.GetLines(*cell, lines[0], lines[1], lines[2], lines[3], 3);
                for (const bool attack : {true, false})
                    for (const auto& line : lines)
                        logic.FillPatternValues(expected, line.Line, attack);
                // The grouping matters: float additions in another order may round differently,
                // and the comparison is exact.
                const float sum = expected.Attack + expected.Defence +
                                  (expected.AttackPattern * 2.0f + expected.DefencePattern);
                ASSERT_EQ(cell->AttackPattern, expected.AttackPattern) << "game " << game << " step " << step;
                ASSERT_EQ(cell->DefencePattern, expected.DefencePattern)
                    << "game " << game << " step " << step;
                ASSERT_EQ(cell->Sum, sum) << "game " << game << " step " << step;
            }
            // A game has at most 42 moves, so multiples of 43 give each move of the 40 games its
            // own second and seed.
            Engine::Time::time = static_cast<float>(game * 43 + step);
            logic.MoveAI(step);
        }
    }
}

}  // namespace
