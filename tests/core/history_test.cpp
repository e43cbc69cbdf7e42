/*
 * Checks cancelling moves and restoring saved games. Moves are cancelled in pairs, the user's move
 * with the computer's reply, and each test compares LogicState values taken before and after. A
 * save combines the move history, the stored pairs with their hints and candidate snapshots, and
 * the settings; UpdateStateFromSave turns it back into a running game. Saves whose moves
 * contradict the rules are refused and leave an empty game, while a bad candidate snapshot is
 * repaired from the moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/dravik_logic.h"
#include "engine/base/time.h"
#include "logic_fixture.h"
#include "model/json/record_json.h"
#include "support/test_support.h"

namespace {

using DravikCore::DravikLogic;
using DravikModel::Coord;
using DravikModel::GameSave;
using DravikTest::Cell;
using DravikTest::LogicState;

// Games against the computer at the master level, whose choices do not depend on the clock but
// on the position: the tests can replay them.
class HistoryTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    }

    // Plays the user's move and the computer's reply, which together form one stored pair. The
    // helper must stay void because ASSERT_NE returns from it on failure; a refused column
    // therefore skips the reply.
    static void Pair(DravikLogic& game, int userColumn) {
        ASSERT_NE(game.MoveUser(userColumn), -1);
        game.MoveAI(game.StepsCount());
    }
    void Pair(int userColumn) { Pair(logic, userColumn); }

    // The history in the save is a copy, but GameMoves is the container the game goes on writing
    // to. A pair played later would show up in the save too, unless the save has gone through
    // ThroughJson.
    GameSave SaveOf(const DravikLogic& game) const {
        GameSave save;
        save.isSaved = true;
        save.CurrHistory = game.GetGameHistorySave();
        save.GameMoves = game.GetGameMoves();
        save.CurrGameSettings =
            std::make_shared<DravikModel::CurrGameSettings>(DravikTest::SettingsWithMultiplier(1.0f));
        return save;
    }

    // The save as it comes back from its file: no object is shared with the running game.
    static GameSave ThroughJson(const GameSave& save) {
        auto read = DravikModel::FromJson<GameSave>(DravikModel::ToJson(save));
        EXPECT_TRUE(read.ok()) << read.error;
        return *read.value;
    }

    DravikLogic logic;
};

TEST_F(HistoryTest, RevertBringsBackThePositionAfterTheFirstPair) {
    Pair(3);
    const LogicState afterFirst = LogicState::Of(logic);
    Pair(2);
    const auto& pair = logic.GetGameMoves()->AllMoves.back();
    // The computer's cell is copied out before the cancel, since RevertMove drops the last pair
    // and the reference to it must not be used afterwards.
    const Cell ai{pair.AiMoveRow, pair.AiMoveCol};
    const auto cancelled = logic.RevertMove();
    ASSERT_TRUE(cancelled.has_value());
    // The returned cell is the user's half of the cancelled pair, here the disc in column 2.
    EXPECT_EQ((Cell{cancelled->r, cancelled->c}), (Cell{0, 2}));
    DravikTest::ExpectSameState(LogicState::Of(logic), afterFirst);
    EXPECT_EQ(logic.GetStepNum(0, 2), 0);
    EXPECT_EQ(logic.GetStepNum(ai.first, ai.second), 0);
    EXPECT_EQ(logic.GetMovesHistorySize(), 1);
}

TEST_F(HistoryTest, RevertWithoutAPairChangesNothing) {
    logic.MoveUser(3);
    const LogicState before = LogicState::Of(logic);
    // The user's move has no reply yet, so there is no complete pair to cancel and the disc stays
    // on the board.
    EXPECT_FALSE(logic.RevertMove().has_value());
    DravikTest::ExpectSameState(LogicState::Of(logic), before);
}

TEST_F(HistoryTest, ASnapshotSurvivesTheMovesAfterIt) {
    Pair(3);
    Pair(3);
    const LogicState afterSecond = LogicState::Of(logic);
    // The number of pairs goes 2, 3, 2, 3, 4, 3, 2, so the final position comes from the snapshot
    // of the second pair after three other pairs were played on top of it. A snapshot altered by
    // those later moves would fail the comparison.
    Pair(4);
    logic.RevertMove();
    Pair(0);
    Pair(6);
    logic.RevertMove();
    logic.RevertMove();
    DravikTest::ExpectSameState(LogicState::Of(logic), afterSecond);
    EXPECT_EQ(DravikTest::SortedCells(DravikTest::Cells(logic.PotentialSteps())),
              DravikTest::PlayableCells(logic));
}

TEST_F(HistoryTest, RevertAfterTheComputerWonResumesTheGame) {
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    // Five discs leave the second side to move, so the user plays second here. The first side has
    // three discs in column 0, and the computer wins for it by taking row 3.
    DravikTest::PlayColumns(logic, {0, 6, 0, 6, 0});
    const LogicState before = LogicState::Of(logic);
    logic.MoveUser(5);  // ignores the threat
    logic.MoveAI(logic.StepsCount());
    ASSERT_TRUE(logic.IsGameEnded());
    logic.RevertMove();
    EXPECT_FALSE(logic.IsGameEnded());
    EXPECT_EQ(LogicState::Of(logic).field, before.field);
}

// When the computer opened, the only pair has no snapshot before it: the cancel must still leave
// exactly the position after the opening move.
TEST_F(HistoryTest, CancellingTheOnlyPairRestoresThePositionBeforeIt) {
    logic.MoveAI(0);
    const LogicState afterOpening = LogicState::Of(logic);
    // Taking the first candidate's column gives a playable move wherever the computer opened.
    Pair(logic.PotentialSteps().front()->Column);
    logic.RevertMove();
    DravikTest::ExpectSameState(LogicState::Of(logic), afterOpening);

    // The user opened: back to the empty board, with the hints of that position.
    logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
    LogicState empty = LogicState::Of(logic);
    Pair(2);
    logic.RevertMove();
    // Init keeps the hints of the previous game, so the captured state holds outdated ones. The
    // cancel is expected to work out the hint for the empty board: column 3, the opening cell with
    // the highest weight.
    empty.hints = {{0, 3}};
    DravikTest::ExpectSameState(LogicState::Of(logic), empty);
}

TEST_F(HistoryTest, RestoringAnEmptyGameKeepsTheOpeningRow) {
    const LogicState fresh = LogicState::Of(logic);
    GameSave save = SaveOf(logic);
    // Puts a disc on the board after the save was made, so the restore has something to remove.
    logic.MoveUser(5);
    EXPECT_TRUE(logic.UpdateStateFromSave(save));
    EXPECT_EQ(LogicState::Of(logic).candidates, fresh.candidates);
    EXPECT_EQ(std::make_pair(logic.CurrRow(), logic.CurrCol()), std::make_pair(0, 3));
    // The logic adopts the saved records themselves.
    EXPECT_EQ(logic.GetGameMoves(), save.GameMoves);
}

TEST_F(HistoryTest, ARestoredGameContinuesAsTheSavedOne) {
    // Who opened changes how moves and pairs line up: after an opening by the computer, three
    // pairs make seven moves instead of six.
    for (const bool computerOpens : {false, true}) {
        SCOPED_TRACE(computerOpens ? "computer opened" : "user opened");
        logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
        if (computerOpens) logic.MoveAI(0);
        for (int col : {3, 2, 4})
            Pair(col);
        // Init is not called on this logic, so the board, the candidates and the multiplier must
        // all come from the save.
        DravikLogic restored;
        ASSERT_TRUE(restored.UpdateStateFromSave(ThroughJson(SaveOf(logic))));
        DravikTest::ExpectSameState(LogicState::Of(restored), LogicState::Of(logic));
        Pair(logic, 5);
        Pair(restored, 5);
        DravikTest::ExpectSameState(LogicState::Of(restored), LogicState::Of(logic));
        // The first cancel removes the pair played after the restore. The second goes behind the
        // point of saving and removes a pair that was read from JSON, which shows that the older
        // snapshots were restored as well.
        logic.RevertMove();
        restored.RevertMove();
        logic.RevertMove();
        restored.RevertMove();
        DravikTest::ExpectSameState(LogicState::Of(restored), LogicState::Of(logic));
    }
}

// The computer's opening move stores no pair, so its save holds no hints: the restore works them out.
TEST_F(HistoryTest, ARestoredOpeningMoveHasItsHints) {
    logic.MoveAI(0);
    const LogicState afterOpening = LogicState::Of(logic);
    // Without this check, two empty hint lists would compare equal and the test would prove
    // nothing.
    ASSERT_FALSE(afterOpening.hints.empty());
    DravikLogic restored;
    ASSERT_TRUE(restored.UpdateStateFromSave(ThroughJson(SaveOf(logic))));
    DravikTest::ExpectSameState(LogicState::Of(restored), afterOpening);
}

// A save taken after the user's move and before the computer's reply.
TEST_F(HistoryTest, AnUnansweredUserMoveIsCancelledWithTheReplyThatFollows) {
    Pair(3);
    Pair(4);
    const LogicState beforeUserMove = LogicState::Of(logic);
    const int userRow = logic.MoveUser(1);
    DravikLogic restored;
    ASSERT_TRUE(restored.UpdateStateFromSave(ThroughJson(SaveOf(logic))));
    // The last stored pair is older than the user's move, so its candidates still include the
    // played cell. The restore has to take that cell out and add the one above it.
    const auto candidates = DravikTest::Cells(restored.PotentialSteps());
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), Cell{userRow + 1, 1}), candidates.end());
    EXPECT_EQ(std::find(candidates.begin(), candidates.end(), Cell{userRow, 1}), candidates.end());
    EXPECT_EQ(LogicState::Of(restored).candidates, LogicState::Of(logic).candidates);

    restored.MoveAI(restored.StepsCount());
    const auto& pair = restored.GetGameMoves()->AllMoves.back();
    // The reply completes a pair whose user half was played before the save, so the restore must
    // have recovered that move from the history.
    EXPECT_EQ((Cell{pair.UserMoveRow, pair.UserMoveCol}), (Cell{userRow, 1}));
    restored.RevertMove();
    DravikTest::ExpectSameState(LogicState::Of(restored), beforeUserMove);
}

TEST_F(HistoryTest, ASaveWhoseMovesCannotHaveBeenPlayedIsRefused) {
    struct Case {
        const char* name;
        std::function<void(GameSave&)> damage;
    };
    // Each entry damages a save of four moves in two pairs. Some touch the first pair or a move in
    // the middle, so checking the end of the lists would not be enough.
    const std::vector<Case> cases = {
        {"a move off the board", [](GameSave& s) { s.CurrHistory->AllMoves[2] = Coord(7, 2); }},
        {"a move hanging over an empty cell",
         [](GameSave& s) { s.CurrHistory->AllMoves.push_back(Coord(5, 6)); }},
        {"a cell played twice",
         [](GameSave& s) { s.CurrHistory->AllMoves.push_back(s.CurrHistory->AllMoves[0]); }},
        {"pairs that are not the history's moves",
         [](GameSave& s) {
             // The swap changes the pair because the computer answered in another column than the
             // user; with equal columns the save would stay intact.
             std::swap(s.GameMoves->AllMoves[0].AiMoveCol, s.GameMoves->AllMoves[0].UserMoveCol);
         }},
        {"more pairs than moves",
         [](GameSave& s) { s.GameMoves->AllMoves.push_back(s.GameMoves->AllMoves[0]); }},
        {"a hint off the board",
         [](GameSave& s) { s.GameMoves->AllMoves[1].PotentialHints.push_back(Coord(0, 9)); }},
        {"a candidate off the board",
         [](GameSave& s) {
             s.GameMoves->AllMoves[1].PotentialSteps.push_back(
                 std::make_shared<DravikCore::DravikCell>(-1, 0));
         }},
        {"a missing candidate",
         [](GameSave& s) { s.GameMoves->AllMoves[0].PotentialSteps.push_back(nullptr); }},
    };
    DravikTest::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic.Init(DravikTest::SettingsWithMultiplier(1.0f));
        Pair(3);
        Pair(3);
        GameSave save = ThroughJson(SaveOf(logic));
        // Differs from the 1.0 the game was played with, so the last check shows that the save's
        // settings are applied even when its moves are refused.
        save.CurrGameSettings->GoodStepMultiplier = 0.88f;
        c.damage(save);
        // Drops the messages of the earlier cases; otherwise their refusal text would satisfy the
        // Contains check below.
        log.Clear();
        DravikLogic restored;
        EXPECT_FALSE(restored.UpdateStateFromSave(save));
        EXPECT_TRUE(log.Contains("cannot be continued"));
        EXPECT_EQ(restored.StepsCount(), 0);
        EXPECT_EQ(restored.GetMovesHistorySize(), 0);
        EXPECT_EQ(restored.PotentialSteps().size(), 7u);
        EXPECT_EQ(restored.GoodStepMultiplier(), 0.88f);
    }
}

// An on-board candidate that cannot be played costs the save its snapshot but not the game: the
// moves are sound, and the candidates can be worked out from them. A candidate off the board, by
// contrast, refuses the whole save.
TEST_F(HistoryTest, ADamagedCandidateSnapshotIsRebuiltFromTheMoves) {
    Pair(3);
    Pair(2);
    const LogicState saved = LogicState::Of(logic);
    GameSave save = ThroughJson(SaveOf(logic));
    // A cell high up in the empty corner column: on the board, but no disc could land there.
    save.GameMoves->AllMoves.back().PotentialSteps.push_back(std::make_shared<DravikCore::DravikCell>(5, 6));
    DravikTest::LogCapture log;
    DravikLogic restored;
    ASSERT_TRUE(restored.UpdateStateFromSave(save));
    EXPECT_TRUE(log.Contains("rebuilt"));
    EXPECT_EQ(DravikTest::SortedCells(DravikTest::Cells(restored.PotentialSteps())),
              DravikTest::PlayableCells(restored));
    EXPECT_EQ(LogicState::Of(restored).field, saved.field);
}

TEST_F(HistoryTest, ASaveWithoutRecordsIsAnEmptyGame) {
    GameSave save;
    save.isSaved = true;
    EXPECT_TRUE(logic.UpdateStateFromSave(save));
    EXPECT_EQ(logic.StepsCount(), 0);
    EXPECT_EQ(logic.PotentialSteps().size(), 7u);
    EXPECT_EQ(logic.GetMovesHistorySize(), 0);
    // The save has no settings, so the 1.0 set in SetUp does not survive the restore.
    EXPECT_EQ(logic.GoodStepMultiplier(), 0.0f);
}

TEST_F(HistoryTest, HistorySaveIsACopyAndTheMovesContainerIsShared) {
    Pair(3);
    auto copy = logic.GetGameHistorySave();
    copy->AllMoves.clear();
    copy->PlayerOneName = "Ann";
    EXPECT_EQ(logic.GetGameHistorySave()->AllMoves.size(), 2u);
    auto moves = logic.GetGameMoves();
    Pair(4);
    // The pointer was taken when there was one pair and now counts two, so it is the live
    // container and not a copy.
    EXPECT_EQ(moves->Count(), 2);
}

}  // namespace
