#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/dravik_logic.h"
#include "core/solver/grandmaster.h"
#include "game/session/pause.h"
#include "model/data/gdata.h"
#include "records/enums.h"
#include "records/game_history.h"

namespace DravikGame {

// The game on the board without its view: the rules engine in play, whose turn it is, the two
// clocks and move counters, the pauses, the hint and cancel counters of the player's data, and the
// end of a game with its result in the statistics and the session score.
//
// Player one is always the black side, which moves first (the rules engine's PLAYER_1); player two
// is white. In a game against the computer, IsWhite of the settings says the human plays white.
// The settings are always the player data's current ones.
class GameSession {
public:
    using EndGameStatus = DravikCore::EndGameStatus;
    using WinLine = DravikCore::DravikLogic::WinLine;

    // The data must outlive the session.
    explicit GameSession(GData& data);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GData& Data() const { return data_; }
    const DravikCore::DravikLogic& Rules() const { return core_; }

    // --- The state of the game ---

    // A game is in progress on the board.
    bool IsRunning() const { return running_; }
    // The clocks stand still.
    bool IsPaused() const { return pauses_->IsPaused(); }
    bool IsPausedBy(PauseReason reason) const { return pauses_->IsPausedBy(reason); }
    // The rules engine has no free cell left (after a cancel, or restored): the pause window then
    // offers a draw.
    bool OnlyDraw() const { return onlyDraw_; }
    // Black (player one) is to move; it changes when a drop animation has ended.
    bool IsBlack() const { return isBlack_; }
    // Against the computer: the human is to move.
    bool IsFirstPlayer() const { return isFirstPlayer_; }
    // The board ignores input, from a committed move until the next human may move.
    bool FieldBlocked() const { return fieldBlocked_; }
    // A hint was shown for the current turn.
    bool HintPressed() const { return hintPressed_; }
    // The rules allow a hint once the computer has moved in this game, since it works out the best
    // cells for the human's turn with each of its moves; one hint is shown per turn.
    bool HintAllowed() const { return !hintPressed_ && ComputerMoves() >= 1; }
    // The rules allow a cancel from the third move on, when a pair of moves is there to take back.
    bool RevertAllowed() const { return TotalMoves() >= 3 && core_.GetMovesHistorySize() >= 1; }
    // The end was reported and is shown when the falling disc has landed.
    bool GameEnded() const { return gameEnded_; }
    bool RulesEnded() const { return core_.IsGameEnded(); }
    int PlayerOneMoves() const { return playerOneMoves_; }
    int PlayerTwoMoves() const { return playerTwoMoves_; }
    int TotalMoves() const { return playerOneMoves_ + playerTwoMoves_; }
    // Against the computer, the moves it made (the side the human does not play).
    int ComputerMoves() const { return Settings().IsWhite ? playerOneMoves_ : playerTwoMoves_; }
    float PlayerOneGameTime() const { return playerOneGameTime_; }
    float PlayerTwoGameTime() const { return playerTwoGameTime_; }
    float TotalTime() const { return playerOneGameTime_ + playerTwoGameTime_; }
    // What the rules engine reported at the end of the game.
    EndGameStatus EndStatus() const { return endGameStatus_; }
    const WinLine& WinLineData() const { return winLineData_; }
    bool WithStats() const { return withStats_; }

    // --- Pauses ---

    // The clocks stand still while the hold lives.
    PauseHold Pause(PauseReason reason) { return PauseHold(pauses_, reason); }
    // Told when the first hold of a reason comes or its last one goes.
    void SetPauseListener(std::function<void(PauseReason)> listener) {
        pauses_->onChanged = std::move(listener);
    }

    // --- Games ---

    // A new game with the current settings: both clocks and counters at 0, black to move, the board
    // blocked until BeginTurns. On the plain web every game starts with three hints and three
    // cancels. A game against the computer counts as started in the statistics.
    void Start();
    // Rebuilds the unfinished game of the player data exactly where it stopped; a record that cannot
    // be replayed leaves a new game with its settings. The board is blocked until BeginTurns.
    void Restore(const DravikModel::GameSave& save);
    // The board is empty: no game runs and the clocks stand still.
    void Clear();
    // Opens the board to the side to move: true when the computer is to move, which it does after
    // its pause (the board stays blocked until then).
    bool BeginTurns();
    // The game stops running without an end being shown (a result window opens, or the store opens
    // for an empty counter); ResumeRunning undoes the latter.
    void StopRunning() { running_ = false; }
    void ResumeRunning() { running_ = true; }

    // --- Turns and clocks ---

    // The human drops into the rules engine's `column`: the row the disc lands on, or -1 when the
    // column is full (nothing changes then). The board is blocked until the turn is over.
    int CommitHumanMove(int column);
    // The human's disc has landed and the end was not reported: true when the computer moves next;
    // otherwise the board opens for the other human.
    bool HumanMoveLanded();
    bool CanComputerMove() const { return !core_.IsGameEnded(); }
    // The computer chooses and the rules engine records its move: the grandmaster by the
    // perfect-play engine, the other levels by the rules engine's evaluator.
    DravikModel::Coord MakeComputerMove();
    // The computer's disc has landed: the human is to move, with a new hint.
    void ComputerMoveLanded();
    // Charges the side to move with `seconds` (its drop animations and the computer's pause
    // included); false, charging nobody, while paused and once the game has ended.
    bool AdvanceClock(float seconds);

    // --- Hints and cancels ---

    // One hint or cancel of the player's counter is used; false, using nothing, when it is empty.
    bool SpendHint();
    bool SpendRevert();
    // A hint was shown: no other until the computer has moved or a move was cancelled.
    void MarkHintTaken() { hintPressed_ = true; }
    // Takes back the last move of each side: false when there is none. The clocks keep running on.
    bool RevertMove();

    // --- The end of a game ---

    // The pause window's draw: the end is shown when a falling disc lands, or at once. Like every
    // end, it is recorded at once (see RecordEnd).
    void DrawEnd();
    // The end is being shown: the game stops and the session score counts the result.
    void EndShown();
    // Records the result of a game against the computer in the statistics once per game and
    // forgets the unfinished game. A time of -1 takes the sum of both clocks.
    void SetGameEnded(float time, DravikModel::GameResult result);
    // The end of a game against the computer, recorded unless it is already: true when the human
    // lost (a resignation loses, unless a result is in already: the window shows what the statistics
    // hold). A loss that may be taken back keeps the game's time.
    bool RecordComputerGame(bool blackWon, bool resigned);
    // Between two humans: whether black won; a resignation gives the game to the side not to move.
    bool BlackWonHumanGame(bool resigned) const;
    // A draw shown with its statistics counts in them, unless it is already recorded.
    void RecordDraw(bool withStats);
    // The game on the board is over: its unfinished-game record goes, and the data is saved.
    void ForgetUnfinishedGame();
    // The second attempt after a lost game: the last pair of moves goes, the human is to move, and
    // the loss with its time, points and session score leaves the statistics.
    void TakeBackLoss();

    // --- Records of the game ---

    // The history record of this game, with the names shown for the two sides.
    std::shared_ptr<DravikModel::GameHistorySave> PrepareGameHistory(const std::string& playerOneName,
                                                                     const std::string& playerTwoName) const;
    // Records the running game as the player data's unfinished game; a game that has ended is not
    // unfinished, and nothing is recorded for it.
    void FillSave(const std::string& playerOneName, const std::string& playerTwoName);

private:
    void OnEndGame(EndGameStatus status, const WinLine& line, bool stats);
    // The game has just ended: its result goes into the statistics as its result window would record
    // it, and its unfinished-game record goes, both saved at once. So a game left before its result
    // window (the app closed or sent away in the seconds after the last disc) is neither lost nor
    // offered again, and the window finds the result recorded.
    void RecordEnd();
    // The computer's move at its level, played on the rules engine.
    DravikModel::Coord ChooseComputerMove();
    // The grandmaster's move on the rules engine's board; none if the board cannot be read.
    std::optional<DravikModel::Coord> GrandmasterMove();
    void CountMove();
    const DravikModel::CurrGameSettings& Settings() const { return *data_.CurrGameSettings(); }

    GData& data_;
    DravikCore::DravikLogic core_;
    // Made as the first grandmaster game starts; its memory of positions serves every game after it.
    std::unique_ptr<DravikCore::Grandmaster> grandmaster_;
    std::shared_ptr<PauseState> pauses_ = std::make_shared<PauseState>();
    PauseHold noGame_;
    bool running_ = false;
    bool onlyDraw_ = false;
    float playerOneGameTime_ = 0.0f;
    float playerTwoGameTime_ = 0.0f;
    int playerOneMoves_ = 0;
    int playerTwoMoves_ = 0;
    bool isFirstPlayer_ = false;
    bool isBlack_ = true;
    bool fieldBlocked_ = false;
    bool hintPressed_ = false;
    EndGameStatus endGameStatus_ = EndGameStatus::PLAYER_1_WON;
    WinLine winLineData_;
    bool withStats_ = true;
    bool gameEnded_ = false;
    EndGameStatus gameResults_ = EndGameStatus::PLAYER_1_WON;
    float pOneScore_ = 0.0f;
    float pTwoScore_ = 0.0f;
    // The time of a lost game whose loss may be taken back.
    float currTime_ = 0.0f;
    // The result of this game in the statistics: recorded exactly once on every path.
    std::optional<DravikModel::GameResult> recorded_;
};

}  // namespace DravikGame
