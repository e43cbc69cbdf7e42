// The game on the board without any view: turns, clocks, counters, pauses and results.
#include "game/session/game_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "model/gdata_fixture.h"

using DravikCore::CellType;
using DravikCore::EndGameStatus;
using DravikGame::GameSession;
using DravikGame::PauseReason;
using DravikModel::DifficultyLevel;
using DravikModel::GameResult;

namespace {

// Fixture that plays the part of the view. A game goes through Start and BeginTurns, then for each
// disc a commit and a landed call, and after the last disc EndShown. The helpers wrap this order,
// so a test that calls the session directly has to keep to it.
class Session : public DravikTest::GDataTest {
protected:
    // The session works on the player data by reference, so data is declared before game: it is
    // built first and destroyed last. The mobile platform is chosen because the plain web refills
    // the hint and cancel counters at every start.
    Session() : data(NewData()), game(std::make_unique<GameSession>(*data)) {
        device->SetMobilePlatform(true);
        data->InitStatistics();
    }

    // Looked up again on each call because restoring a game can put another settings object in
    // place.
    DravikModel::CurrGameSettings& Settings() { return *data->CurrGameSettings(); }
    DravikModel::PlayersPair& Players() { return *Settings().Players; }
    // The record belongs to the difficulty set at the moment of the call, so changing DiffLevel
    // changes which one is read.
    const DravikModel::GameStats& Stats() { return *data->GetCurrentGameStats(Settings().DiffLevel); }

    void StartTwoPlayers(bool isWhite = false) {
        Settings().IsAI = false;
        // Black moves first, and IsWhite gives the colour of player one. With false, player one
        // therefore opens the game.
        Settings().IsWhite = isWhite;
        game->Start();
        game->BeginTurns();
    }
    void StartAgainstTheComputer(DifficultyLevel level, bool humanFirst) {
        Settings().IsAI = true;
        // Black opens, so a human who is to move first gets black.
        Settings().IsWhite = !humanFirst;
        Settings().DiffLevel = level;
        // Comes before Start so that the new game is played at the chosen level.
        data->UpdateDifficulty();
        game->Start();
        // BeginTurns answers true when the computer has the first move. It is played at once, so
        // the human is to move when the helper returns.
        if (game->BeginTurns()) ComputerMove();
    }
    // Each rules column in turn, by whichever human is to move, each disc landing at once.
    void PlayTwoPlayers(const std::vector<int>& columns) {
        for (int column : columns) {
            // A fatal failure leaves this helper but not the test that called it, so tests check
            // the end state themselves.
            ASSERT_NE(game->CommitHumanMove(column), -1) << "column " << column;
            // A disc that ends the game passes no turn, so its landing is not reported; the test
            // goes on with EndShown.
            if (!game->GameEnded()) game->HumanMoveLanded();
        }
    }
    // Does without the pause and the fall: the first call places the disc, the second hands the
    // turn back and opens the board.
    void ComputerMove() {
        game->MakeComputerMove();
        game->ComputerMoveLanded();
    }
    // The human's column of each turn, each answered by the computer, until the game ends.
    void PlayAgainstTheComputer(const std::function<int()>& humanColumn) {
        // The board has 42 cells, so the human has at most 21 turns. The limit ends the loop even
        // if the game does not report its end.
        for (int turn = 0; turn < 21 && !game->GameEnded(); ++turn) {
            ASSERT_NE(game->CommitHumanMove(humanColumn()), -1);
            if (game->GameEnded()) return;
            // True means that the computer is to answer, which must hold while the game goes on.
            ASSERT_TRUE(game->HumanMoveLanded());
            ComputerMove();
        }
    }
    // The search runs from the highest rules column down, so the leftmost column is the one with
    // the highest index. A full board gives -1.
    int LeftmostFreeColumn() const {
        for (int column = DravikGame::GData::FIELD_SIZE_Y - 1; column >= 0; --column)
            if (game->Rules().FindStepRow(column) != -1) return column;
        return -1;
    }
    // Counts the discs on the board itself, which makes it a check on the move counters kept
    // elsewhere.
    int Discs() const {
        int count = 0;
        for (const auto& row : game->Rules().GameField())
            for (CellType cell : row)
                count += cell != CellType::EMPTY;
        return count;
    }

    std::unique_ptr<DravikGame::GData> data;
    std::unique_ptr<GameSession> game;
};

// Black stacks column 0 while white stacks column 1: black's fourth disc wins.
const std::vector<int> BLACK_WINS = {0, 1, 0, 1, 0, 1, 0};
// Black strays to column 6 before its fourth disc, and white's fourth wins.
const std::vector<int> WHITE_WINS = {0, 1, 0, 1, 0, 1, 6, 1};

}  // namespace

TEST_F(Session, BetweenGamesTheClocksStandStillAndInAGameTheSideToMoveIsCharged) {
    EXPECT_TRUE(game->IsPausedBy(PauseReason::NoGame));
    // The result says whether the time was charged; without a game it is dropped.
    EXPECT_FALSE(game->AdvanceClock(1));
    StartTwoPlayers();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_TRUE(game->AdvanceClock(1.5f));
    // This disc passes the turn, so the 1.5 seconds before it belong to player one and the 2 after
    // it to player two.
    PlayTwoPlayers({3});
    EXPECT_TRUE(game->AdvanceClock(2));
    EXPECT_FLOAT_EQ(game->PlayerOneGameTime(), 1.5f);
    EXPECT_FLOAT_EQ(game->PlayerTwoGameTime(), 2.0f);
    {
        // The pause lasts as long as this object. It ends with the block, with no call to resume,
        // and the 5 seconds inside are not charged.
        DravikGame::PauseHold settings = game->Pause(PauseReason::Settings);
        EXPECT_FALSE(game->AdvanceClock(5));
    }
    EXPECT_TRUE(game->AdvanceClock(1));
    // 1.5 + 2 + 1, without the 5 seconds of the pause.
    EXPECT_FLOAT_EQ(game->TotalTime(), 4.5f);
    game->Clear();
    EXPECT_FALSE(game->IsRunning());
    EXPECT_TRUE(game->IsPausedBy(PauseReason::NoGame));
}

TEST_F(Session, TwoHumansTakeTurnsAndAFullColumnChangesNothing) {
    StartTwoPlayers();
    EXPECT_FALSE(game->FieldBlocked());
    // The result is the row the disc lands in, counted from 0 at the bottom, or -1 for a full
    // column.
    EXPECT_EQ(game->CommitHumanMove(3), 0);
    EXPECT_TRUE(game->FieldBlocked()) << "while the disc falls";
    EXPECT_TRUE(game->IsBlack()) << "the turn passes when the disc has landed";
    EXPECT_FALSE(game->HumanMoveLanded()) << "no computer moves";
    EXPECT_FALSE(game->FieldBlocked());
    EXPECT_FALSE(game->IsBlack());
    // Six discs in turn fill column 3. The colours alternate, so there are three of each and no
    // four in a line.
    PlayTwoPlayers({3, 3, 3, 3, 3});
    EXPECT_EQ(game->PlayerOneMoves(), 3);
    EXPECT_EQ(game->PlayerTwoMoves(), 3);
    // The refused move must leave the counters, the side to move and the open board as they were.
    EXPECT_EQ(game->CommitHumanMove(3), -1);
    EXPECT_EQ(game->TotalMoves(), 6);
    EXPECT_FALSE(game->FieldBlocked());
    EXPECT_TRUE(game->IsBlack());
}

TEST_F(Session, AgainstTheComputerTheBoardWaitsForItsMove) {
    for (bool humanFirst : {true, false}) {
        SCOPED_TRACE(humanFirst ? "the human moves first" : "the computer moves first");
        Settings().IsAI = true;
        Settings().IsWhite = !humanFirst;
        game->Start();
        EXPECT_EQ(game->IsFirstPlayer(), humanFirst);
        // The same answer decides both whether the caller has to make the computer move and
        // whether the board is blocked for the human.
        EXPECT_EQ(game->BeginTurns(), !humanFirst);
        EXPECT_EQ(game->FieldBlocked(), !humanFirst);
        if (!humanFirst) ComputerMove();
        EXPECT_TRUE(game->IsFirstPlayer());
        EXPECT_FALSE(game->FieldBlocked());
        ASSERT_NE(game->CommitHumanMove(3), -1);
        // Against the computer the first player's turn is over as soon as the disc is committed,
        // before it has landed.
        EXPECT_FALSE(game->IsFirstPlayer());
        EXPECT_TRUE(game->HumanMoveLanded());
        EXPECT_TRUE(game->FieldBlocked()) << "during the computer's pause";
        // Marked here so that the computer's move below can be seen to clear it.
        game->MarkHintTaken();
        ComputerMove();
        EXPECT_TRUE(game->IsFirstPlayer());
        EXPECT_FALSE(game->FieldBlocked());
        EXPECT_FALSE(game->HintPressed()) << "a new turn, a new hint";
        // One disc from each side, plus the opening disc when the computer began.
        EXPECT_EQ(Discs(), humanFirst ? 2 : 3);
    }
    // Neither game was finished, so the count has to come from the start and not from a result.
    EXPECT_EQ(Stats().GameCount, 2) << "each game against the computer counts as started";
}

// The grandmaster moves by the perfect-play engine through the same records as the other levels.
TEST_F(Session, TheGrandmasterOpensInTheCentreWinsAndCountsAtItsOwnLevel) {
    StartAgainstTheComputer(DifficultyLevel::GRANDMASTER, false);
    // The helper has already played the opening move, so the record holds exactly one.
    ASSERT_EQ(game->Rules().GetGameHistorySave()->AllMoves.size(), 1u);
    EXPECT_EQ(game->Rules().GetGameHistorySave()->AllMoves[0].c, 3) << "the only winning first move";
    PlayAgainstTheComputer([this] { return LeftmostFreeColumn(); });
    ASSERT_TRUE(game->GameEnded());
    EXPECT_EQ(static_cast<int>(game->Rules().GetGameHistorySave()->AllMoves.size()), game->TotalMoves());
    game->EndShown();
    // True means that the human lost. Black won and the human has white, so this is a loss.
    EXPECT_TRUE(game->RecordComputerGame(true, false)) << "the grandmaster moved first, with black";
    EXPECT_EQ(Stats().GameLoseCount, 1);
    // The game must go to the grandmaster's own record and leave the master's untouched.
    EXPECT_EQ(data->GetCurrentGameStats(DifficultyLevel::MASTER)->GameCount, 0);
    EXPECT_EQ(data->PlayerRating, 1400) << "a loss to a far stronger opponent costs next to nothing";
}

TEST_F(Session, TheSessionScoreCountsTheEndOfEachGameForTheSideThatWon) {
    struct Case {
        const char* name;
        bool isWhite;
        std::vector<int> moves;
        float one, two;  // PlayerOneScore is the side IsWhite describes
    };
    const Case cases[] = {
        {"black wins", false, BLACK_WINS, 1, 0},
        {"white wins", false, WHITE_WINS, 0, 1},
        {"black wins against IsWhite", true, BLACK_WINS, 0, 1},
        {"white wins for IsWhite", true, WHITE_WINS, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scores live in the settings and add up from game to game, so each case starts from
        // zero.
        Players().PlayerOneScore = Players().PlayerTwoScore = 0;
        StartTwoPlayers(c.isWhite);
        PlayTwoPlayers(c.moves);
        ASSERT_TRUE(game->GameEnded());
        game->EndShown();
        EXPECT_FALSE(game->IsRunning());
        EXPECT_FLOAT_EQ(Players().PlayerOneScore, c.one);
        EXPECT_FLOAT_EQ(Players().PlayerTwoScore, c.two);
    }

    // The pause window's draw: half a point each.
    StartTwoPlayers();
    PlayTwoPlayers({3});
    game->DrawEnd();
    ASSERT_TRUE(game->GameEnded());
    EXPECT_FALSE(game->WithStats()) << "a draw between two humans stays out of the statistics";
    game->EndShown();
    // The last case left the score at 1 to 0, and half a point for each side makes 1.5 to 0.5.
    EXPECT_FLOAT_EQ(Players().PlayerOneScore, 1.5f);
    EXPECT_FLOAT_EQ(Players().PlayerTwoScore, 0.5f);
}

TEST_F(Session, AResultCountsInTheStatisticsOnceWhicheverPathRecordsIt) {
    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    // The unfinished-game window records the loss itself before the loss window opens.
    game->SetGameEnded(42, GameResult::LOSE);
    // The call says that black, the human, won, but the recorded loss stands: the answer is a loss
    // and the count stays at 1.
    EXPECT_TRUE(game->RecordComputerGame(true, true));
    EXPECT_EQ(Stats().GameLoseCount, 1);
    EXPECT_EQ(Stats().GameWonCount, 0);

    // A new start allows a result to be recorded again. The statistics go on from the game before,
    // so the draw is checked in its own counter.
    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    game->RecordDraw(true);
    // A second call for the same game must add nothing.
    game->RecordDraw(true);
    EXPECT_EQ(Stats().GameDrawCount, 1);

    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    EXPECT_FALSE(game->RecordComputerGame(true, false)) << "black won and the human plays black";
    EXPECT_EQ(Stats().GameWonCount, 1);
}

TEST_F(Session, AGameIsRecordedAndNoLongerUnfinishedFromItsLastDisc) {
    StartAgainstTheComputer(DifficultyLevel::MASTER, true);
    ASSERT_NE(game->CommitHumanMove(LeftmostFreeColumn()), -1);
    ASSERT_TRUE(game->HumanMoveLanded());
    // One full round is played so that there is a running game to save as unfinished.
    ComputerMove();
    game->FillSave("You", "AI Master");  // the app lost the focus during the game
    data->Save(false, false, true, false, true);
    ASSERT_NE(Read("currGame.dat").find("\"isSaved\":true"), std::string::npos);

    PlayAgainstTheComputer([this] { return LeftmostFreeColumn(); });
    ASSERT_TRUE(game->GameEnded());
    // The winning disc still falls and no window is shown: the loss is in all the same.
    EXPECT_TRUE(game->IsRunning());
    // EndShown has not been called yet, so the loss was counted by the disc that ended the game.
    EXPECT_EQ(Stats().GameLoseCount, 1);
    // The files may be read once the pending saves are done; before that they could still hold the
    // older state.
    ASSERT_TRUE(data->WaitForSaves());
    EXPECT_NE(Read("currGame.dat").find("\"isSaved\":false"), std::string::npos);
    EXPECT_NE(Read("stats.dat").find("\"lc\":1"), std::string::npos);
    const float time = game->TotalTime();
    EXPECT_FALSE(game->AdvanceClock(1)) << "the clocks stopped with the last disc";
    EXPECT_FLOAT_EQ(Stats().AllTime, time);
    // A late save, such as one on losing the focus, must not bring the ended game back as
    // unfinished.
    game->FillSave("You", "AI Master");
    EXPECT_FALSE(data->CurrGameSave->isSaved) << "an ended game is not unfinished";

    // The result window finds the loss recorded, whatever it is asked.
    game->EndShown();
    // Asked as if black, the human, had won. The loss recorded with the last disc still decides
    // the answer, and nothing is counted twice.
    EXPECT_TRUE(game->RecordComputerGame(true, true));
    EXPECT_EQ(Stats().GameLoseCount, 1);
    EXPECT_EQ(Stats().GameWonCount, 0);

    // Between two humans the end forgets the unfinished game too, and a draw by agreement stays out
    // of the statistics.
    StartTwoPlayers();
    PlayTwoPlayers({3});
    game->FillSave("A", "B");
    game->DrawEnd();
    EXPECT_FALSE(data->CurrGameSave->isSaved);
    EXPECT_EQ(Stats().GameDrawCount, 0);
}

TEST_F(Session, AGameBetweenPeopleLeavesTheStatisticsAndTheRatingAloneOnEveryPath) {
    // Fixes the level whose record Stats reads, so the test watches the same counters on every
    // path.
    Settings().DiffLevel = DifficultyLevel::MASTER;
    struct Case {
        const char* path;
        std::function<void()> end;
    };
    // Each path is a function run after a fresh two-player start. Nothing is reset between the
    // paths, so a count that slipped in on one would still show on the next.
    const Case cases[] = {
        {"a full board",
         [&] {
             // Black and white fill the board column by column without four in a row.
             PlayTwoPlayers({0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 2, 3, 2, 3, 2, 3, 3, 2, 3,
                             2, 3, 2, 4, 5, 4, 5, 4, 5, 5, 4, 5, 4, 5, 4, 6, 6, 6, 6, 6, 6});
             ASSERT_TRUE(game->GameEnded());
             ASSERT_EQ(game->EndStatus(), EndGameStatus::DRAW);
             EXPECT_FALSE(game->WithStats());
             game->RecordDraw(true);
         }},
        {"a draw from the pause window",
         [&] {
             game->DrawEnd();
             game->RecordDraw(true);
         }},
        {"a saved game given up", [&] { game->SetGameEnded(42, GameResult::LOSE); }},
        {"a saved game ended as a draw", [&] { game->SetGameEnded(42, GameResult::DRAW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StartTwoPlayers();
        c.end();
        const DravikModel::GameStats& stats = Stats();
        // The counters do not go below zero, so a sum of zero means that all four are zero.
        EXPECT_EQ(stats.GameCount + stats.GameWonCount + stats.GameLoseCount + stats.GameDrawCount, 0);
        EXPECT_EQ(data->PlayerRating, DravikGame::GData::INITIAL_RATING);
        EXPECT_EQ(data->LastPts, 0);
    }
}

TEST_F(Session, TheSecondAttemptTakesTheLostGameBackToTheHumansMove) {
    // Taken before the game, so that the rating after the take-back can be compared with an
    // untouched one.
    const int rating = data->PlayerRating;
    StartAgainstTheComputer(DifficultyLevel::MASTER, true);
    PlayAgainstTheComputer([this] { return LeftmostFreeColumn(); });
    ASSERT_TRUE(game->GameEnded());
    ASSERT_EQ(game->EndStatus(), EndGameStatus::PLAYER_2_WON) << "the master wins";
    game->EndShown();
    // White won and the human has black, so the answer is a loss.
    ASSERT_TRUE(game->RecordComputerGame(false, false));
    ++data->GamePlayed;  // the loss window counts the game as it opens
    // The state just after the loss, against which the take-back is measured.
    const int discs = Discs();
    const int moves = game->TotalMoves();
    const float time = game->TotalTime();
    EXPECT_FLOAT_EQ(Players().PlayerTwoScore, 1);
    EXPECT_EQ(Stats().GameLoseCount, 1);
    EXPECT_LT(data->PlayerRating, rating);

    // Removes the computer's winning disc and the human's disc before it, so the human is to move
    // again. What the loss changed has to go back with them: the score, the lost game, the count
    // of games played and the rating.
    game->TakeBackLoss();
    EXPECT_TRUE(game->IsRunning());
    EXPECT_FALSE(game->GameEnded());
    EXPECT_FALSE(game->RulesEnded());
    EXPECT_TRUE(game->IsFirstPlayer());
    EXPECT_FALSE(game->FieldBlocked());
    EXPECT_EQ(Discs(), discs - 2);
    EXPECT_EQ(game->TotalMoves(), moves - 2);
    EXPECT_FLOAT_EQ(game->TotalTime(), time) << "the clocks go on from where they stood";
    EXPECT_FLOAT_EQ(Players().PlayerTwoScore, 0);
    EXPECT_EQ(Stats().GameLoseCount, 0);
    EXPECT_EQ(data->GamePlayed, 0);
    EXPECT_EQ(data->PlayerRating, rating);
}

TEST_F(Session, HintsAndCancelsComeOutOfThePlayersCountersAndNeverBelowZero) {
    // One hint and no cancels, so the first SpendHint succeeds and the next two calls are refused
    // with the counters still at 0.
    data->HintCount = 1;
    data->RevertCount = 0;
    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    EXPECT_TRUE(game->SpendHint());
    EXPECT_FALSE(game->SpendHint());
    EXPECT_FALSE(game->SpendRevert());
    EXPECT_EQ(data->HintCount, 0);
    EXPECT_EQ(data->RevertCount, 0);

    // Off the mobile platform the start itself sets the counters, which replaces the zeros left
    // above.
    device->SetMobilePlatform(false);
    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    EXPECT_EQ(data->HintCount, 3) << "every game on the plain web starts with three of each";
    EXPECT_EQ(data->RevertCount, 3);
}

TEST_F(Session, HintAndCancelAreAllowedOnTheHumansTurnsTheirRulesName) {
    struct Case {
        bool humanFirst;
        // Whether a hint and a cancel are allowed on the human's first three turns.
        std::vector<std::pair<bool, bool>> turns;
    };
    // In discs on the board, the human's turns come at 0, 2 and 4 when moving first and at 1, 3
    // and 5 otherwise. In this table a hint is open from 1 disc on and a cancel from 3.
    const Case cases[] = {
        {true, {{false, false}, {true, false}, {true, true}}},
        {false, {{true, false}, {true, true}, {true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.humanFirst ? "human first" : "computer first");
        StartAgainstTheComputer(DifficultyLevel::EASY, c.humanFirst);
        for (std::size_t turn = 0; turn < c.turns.size(); ++turn) {
            EXPECT_EQ(game->HintAllowed(), c.turns[turn].first) << "turn " << turn + 1;
            EXPECT_EQ(game->RevertAllowed(), c.turns[turn].second) << "turn " << turn + 1;
            ASSERT_NE(game->CommitHumanMove(LeftmostFreeColumn()), -1);
            ASSERT_TRUE(game->HumanMoveLanded());
            ComputerMove();
        }
        // After three rounds both are open, so the refusal below comes from the mark alone.
        game->MarkHintTaken();
        EXPECT_FALSE(game->HintAllowed()) << "one hint a turn";
        ASSERT_TRUE(game->RevertMove());
        EXPECT_TRUE(game->HintAllowed()) << "a cancel brings the hint of the earlier turn back";
    }
}

TEST_F(Session, ACancelTakesBackTheLastMoveOfEachSide) {
    StartAgainstTheComputer(DifficultyLevel::EASY, true);
    EXPECT_FALSE(game->RevertMove()) << "nothing to take back yet";
    // Two rounds put four discs on the board. The cancel removes one of each side, which leaves
    // two discs and one move for each player.
    for (int column : {3, 3}) {
        ASSERT_NE(game->CommitHumanMove(column), -1);
        game->HumanMoveLanded();
        ComputerMove();
    }
    game->MarkHintTaken();
    // A copy of the board, so the cancel cannot change it and the comparison at the end means
    // something.
    const auto field = game->Rules().GameField();
    ASSERT_TRUE(game->RevertMove());
    EXPECT_EQ(Discs(), 2);
    EXPECT_EQ(game->PlayerOneMoves(), 1);
    EXPECT_EQ(game->PlayerTwoMoves(), 1);
    EXPECT_FALSE(game->HintPressed());
    EXPECT_TRUE(game->IsFirstPlayer());
    EXPECT_FALSE(game->OnlyDraw());
    EXPECT_NE(game->Rules().GameField(), field);
}

TEST_F(Session, AnUnfinishedGameComesBackExactlyAsItWasSaved) {
    // The computer opens as player one, which is why its name comes first in the save below.
    StartAgainstTheComputer(DifficultyLevel::EASY, false);
    ASSERT_NE(game->CommitHumanMove(3), -1);
    // The turn has passed to the computer but it has not moved, so the game is saved while its
    // move is due.
    game->HumanMoveLanded();
    game->AdvanceClock(2.5f);
    game->FillSave("AI Novice", "You");
    ASSERT_TRUE(data->CurrGameSave && data->CurrGameSave->isSaved);
    const auto field = game->Rules().GameField();

    // A second session on the same player data, so it can be compared with the first one, which is
    // still in the saved position.
    GameSession restored(*data);
    restored.Restore(*data->CurrGameSave);
    EXPECT_EQ(restored.Rules().GameField(), field);
    EXPECT_TRUE(restored.IsRunning());
    EXPECT_FALSE(restored.IsPaused());
    EXPECT_TRUE(restored.FieldBlocked()) << "until the turns begin";
    EXPECT_EQ(restored.PlayerOneMoves(), 1);
    EXPECT_EQ(restored.PlayerTwoMoves(), 1);
    EXPECT_FLOAT_EQ(restored.TotalTime(), 2.5f);
    EXPECT_EQ(restored.IsBlack(), game->IsBlack());
    EXPECT_FALSE(restored.IsFirstPlayer()) << "the computer was to move";
    // The answer is the same as at a fresh start with the computer to move, so the caller needs no
    // special path for a restored game.
    EXPECT_TRUE(restored.BeginTurns()) << "and moves again after its pause";
    ASSERT_NE(data->CurrGameSave->CurrHistory, nullptr);
    EXPECT_EQ(data->CurrGameSave->CurrHistory->PlayerOneName, "AI Novice");
}

TEST_F(Session, ARecordThatCannotBeReplayedStartsItsGameAfresh) {
    // Marked as saved and given settings, but no moves are put in to replay.
    DravikModel::GameSave save;
    save.isSaved = true;
    save.CurrGameSettings = std::make_shared<DravikModel::CurrGameSettings>();
    save.CurrGameSettings->IsAI = false;
    game->Restore(save);
    EXPECT_TRUE(game->IsRunning());
    EXPECT_EQ(game->TotalMoves(), 0);
    EXPECT_TRUE(game->IsBlack());
    // The session takes over the record's own settings object, not a copy with equal values.
    EXPECT_EQ(data->CurrGameSettings(), save.CurrGameSettings) << "the record's settings are the game's";
}

TEST_F(Session, TheHistoryRecordHasTheWinningLineOnlyOnceAWinIsShown) {
    // A coordinate left at its defaults stands for no line.
    const DravikModel::Coord none;
    StartTwoPlayers();
    // Three discs for each side, so the next one in column 2 completes black's four.
    PlayTwoPlayers({2, 3, 2, 3, 2, 3});
    EXPECT_EQ(game->PrepareGameHistory("A", "B")->WinLineStart, none) << "while the game runs";
    PlayTwoPlayers({2});
    game->EndShown();
    const auto record = game->PrepareGameHistory("A", "B");
    EXPECT_EQ(record->WinLineStart.c, 2);
    EXPECT_EQ(record->WinLineEnd.c, 2);
    // Four discs in one column span three rows. The absolute value leaves open which end is the
    // start.
    EXPECT_EQ(std::abs(record->WinLineEnd.r - record->WinLineStart.r), 3);
    EXPECT_EQ(record->EndGameStatus, EndGameStatus::PLAYER_1_WON);
    // Black's four discs out of the seven played.
    EXPECT_EQ(record->PlayerOneMoves, 4);
    EXPECT_EQ(record->PlayerOneName, "A");

    StartTwoPlayers();
    PlayTwoPlayers({3});
    game->DrawEnd();
    game->EndShown();
    EXPECT_EQ(game->PrepareGameHistory("A", "B")->WinLineEnd, none) << "a draw has no line";
}
