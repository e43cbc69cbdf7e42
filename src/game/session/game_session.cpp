// A game from its start through the turns: starting, restoring and clearing, the moves of both
// sides, the clocks, hints and cancels.
#include "game/session/game_session.h"

#include "core/solver/bitboard.h"
#include "engine/base/log.h"
#include "game/session/variant.h"

namespace DravikGame {

// Runs a game between the rules engine, which places the discs and decides when the game is over,
// and a view that animates the drops. Start or Restore leaves the board blocked until BeginTurns.
// A human turn is CommitHumanMove and then HumanMoveLanded, a computer turn MakeComputerMove and
// then ComputerMoveLanded. Only the landed steps flip isBlack_, so the clocks and CountMove charge
// the side whose disc is falling. The listener sets gameEnded_ while the engine is still inside
// the move, so the callers can test it right afterwards.
GameSession::GameSession(GData& data) : data_(data), noGame_(Pause(PauseReason::NoGame)) {
    // The rules engine lives as long as the session, and so does this handler.
    core_.OnEndGame.AddListener(
        [this](EndGameStatus status, const WinLine& line, bool stats) { OnEndGame(status, line, stats); });
}

void GameSession::Start() {
    const DravikModel::CurrGameSettings& settings = Settings();
    gameEnded_ = false;
    if (Variant::PlainWeb()) {
        data_.HintCount = 3;
        data_.RevertCount = 3;
    }
    running_ = true;
    onlyDraw_ = false;
    isBlack_ = true;
    hintPressed_ = false;
    recorded_.reset();
    // A human who plays white gets false here, which makes BeginTurns return true and keep the
    // board blocked for the computer's opening move.
    isFirstPlayer_ = settings.IsAI ? !settings.IsWhite : true;
    // Its memory is made as the game starts rather than in the frame of its first move.
    if (settings.IsAI && settings.DiffLevel == DravikModel::DifficultyLevel::GRANDMASTER && !grandmaster_)
        grandmaster_ = std::make_unique<DravikCore::Grandmaster>();
    playerOneMoves_ = playerTwoMoves_ = 0;
    playerOneGameTime_ = playerTwoGameTime_ = 0.0f;
    core_.Init(settings);
    fieldBlocked_ = true;
    if (settings.IsAI) data_.SetGameStarted();
    noGame_.Release();
}

void GameSession::Restore(const DravikModel::GameSave& save) {
    std::shared_ptr<DravikModel::CurrGameSettings> settings = save.CurrGameSettings;
    if (!settings) settings = data_.CurrGameSettings();
    // Cleared before the replay, which can set it again through OnEndGame.
    gameEnded_ = false;
    recorded_.reset();
    // Stored before the replay because OnEndGame reads the settings through data_.
    data_.SetCurrGameSettings(settings);
    core_.Init(*settings);
    fieldBlocked_ = true;
    // The replay may report the end: a game saved while its last disc was falling is over.
    if (core_.UpdateStateFromSave(save) && save.CurrHistory) {
        const DravikModel::GameHistorySave& history = *save.CurrHistory;
        playerOneGameTime_ = history.PlayerOneTime;
        playerTwoGameTime_ = history.PlayerTwoTime;
        playerOneMoves_ = history.PlayerOneMoves;
        playerTwoMoves_ = history.PlayerTwoMoves;
        isFirstPlayer_ = save.IsFirstPlayer;
        isBlack_ = save.IsBlack;
        onlyDraw_ = save.OnlyDraw;
    } else {
        playerOneGameTime_ = playerTwoGameTime_ = 0.0f;
        playerOneMoves_ = playerTwoMoves_ = 0;
        isFirstPlayer_ = settings->IsAI ? !settings->IsWhite : true;
        isBlack_ = true;
        onlyDraw_ = false;
    }
    running_ = true;
    noGame_.Release();
    // Comes after the clocks are restored, since the recorded time is their sum, and after the
    // last read of save, since recording clears the player data's CurrGameSave.
    if (gameEnded_) RecordEnd();
}

void GameSession::Clear() {
    if (!noGame_.Holds()) noGame_ = Pause(PauseReason::NoGame);
    running_ = false;
}

bool GameSession::BeginTurns() {
    const bool computerFirst = Settings().IsAI && !isFirstPlayer_;
    fieldBlocked_ = computerFirst;
    return computerFirst;
}

int GameSession::CommitHumanMove(int column) {
    const int row = core_.MoveUser(column);
    if (row == -1) return -1;
    fieldBlocked_ = true;
    CountMove();
    isFirstPlayer_ = !isFirstPlayer_;
    if (gameEnded_) RecordEnd();
    return row;
}

bool GameSession::HumanMoveLanded() {
    const bool isAI = Settings().IsAI;
    const bool computerMoves = isAI && !core_.IsGameEnded();
    // When a game against the computer is over, neither branch runs and the board stays blocked as
    // CommitHumanMove left it.
    if (computerMoves)
        fieldBlocked_ = true;
    else if (!isAI)
        fieldBlocked_ = false;
    isBlack_ = !isBlack_;
    return computerMoves;
}

DravikModel::Coord GameSession::MakeComputerMove() {
    // The move is not counted until its disc lands: with 3 moves played the engine is given 3, and
    // TotalMoves() becomes 4 only in ComputerMoveLanded.
    const DravikModel::Coord move = ChooseComputerMove();
    if (gameEnded_) RecordEnd();
    return move;
}

DravikModel::Coord GameSession::ChooseComputerMove() {
    if (Settings().DiffLevel == DravikModel::DifficultyLevel::GRANDMASTER)
        if (const auto move = GrandmasterMove()) return *move;
    return core_.MoveAI(TotalMoves());
}

std::optional<DravikModel::Coord> GameSession::GrandmasterMove() {
    std::vector<int> columns;
    for (const DravikModel::Coord& move : core_.GetGameHistorySave()->AllMoves)
        columns.push_back(move.c);
    const auto board = DravikCore::Bitboard::FromColumns(columns);
    if (!board) {
        Engine::Log::Warning("The grandmaster cannot read the board; the evaluator moves instead");
        return std::nullopt;
    }
    // Start makes one for a new grandmaster game but Restore does not, so the first computer move
    // after a restore may find none.
    if (!grandmaster_) grandmaster_ = std::make_unique<DravikCore::Grandmaster>();
    return core_.MoveAIAt(TotalMoves(), grandmaster_->ChooseColumn(*board));
}

void GameSession::ComputerMoveLanded() {
    // Has to run before isBlack_ flips, or the move would count for the human's side.
    CountMove();
    isFirstPlayer_ = true;
    isBlack_ = !isBlack_;
    hintPressed_ = false;
    fieldBlocked_ = false;
}

void GameSession::CountMove() {
    if (isBlack_)
        ++playerOneMoves_;
    else
        ++playerTwoMoves_;
}

bool GameSession::AdvanceClock(float seconds) {
    // The game ended with its last disc: its time is the one recorded.
    if (IsPaused() || gameEnded_) return false;
    (isBlack_ ? playerOneGameTime_ : playerTwoGameTime_) += seconds;
    return true;
}

bool GameSession::SpendHint() {
    if (data_.HintCount <= 0) return false;
    --data_.HintCount;
    return true;
}

bool GameSession::SpendRevert() {
    if (data_.RevertCount <= 0) return false;
    --data_.RevertCount;
    return true;
}

bool GameSession::RevertMove() {
    // Nothing is taken back when no pair of moves is stored.
    if (!core_.RevertMove()) return false;
    // One move of each side goes, so 3 and 2 become 2 and 1; the side to move is unchanged, and
    // isBlack_ and isFirstPlayer_ are left alone.
    --playerOneMoves_;
    --playerTwoMoves_;
    hintPressed_ = false;
    onlyDraw_ = core_.CheckDraw();
    return true;
}

}  // namespace DravikGame
