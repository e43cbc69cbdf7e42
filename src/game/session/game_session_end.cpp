// The end of a game: the result in the statistics and the session score, the second attempt, and
// the records of the game (its history and the unfinished game).
#include "engine/base/device.h"
#include "engine/base/file_time.h"
#include "game/session/game_session.h"

namespace DravikGame {

using DravikModel::GameResult;

void GameSession::OnEndGame(EndGameStatus status, const WinLine& line, bool stats) {
    // Raised inside the move, before its drop animation: the end is shown when the disc has landed.
    endGameStatus_ = status;
    winLineData_ = line;
    withStats_ = stats && Settings().IsAI;
    gameEnded_ = true;
}

void GameSession::DrawEnd() {
    winLineData_.reset();
    endGameStatus_ = EndGameStatus::DRAW;
    withStats_ = Settings().IsAI;
    gameEnded_ = true;
    RecordEnd();
}

void GameSession::RecordEnd() {
    if (endGameStatus_ == EndGameStatus::DRAW)
        RecordDraw(withStats_);
    else if (Settings().IsAI)
        RecordComputerGame(endGameStatus_ == EndGameStatus::PLAYER_1_WON, false);
    // Recording forgets the unfinished game; a game between two humans records no win.
    if (!recorded_) ForgetUnfinishedGame();
}

void GameSession::EndShown() {
    running_ = false;
    gameResults_ = endGameStatus_;
    const DravikModel::CurrGameSettings& settings = Settings();
    DravikModel::PlayersPair& players = *settings.Players;
    pOneScore_ = players.PlayerOneScore;
    pTwoScore_ = players.PlayerTwoScore;
    // PlayerOneScore is the score of the side IsWhite describes.
    switch (endGameStatus_) {
        case EndGameStatus::DRAW:
            players.PlayerOneScore += 0.5f;
            players.PlayerTwoScore += 0.5f;
            break;
        case EndGameStatus::PLAYER_2_WON:
            (settings.IsWhite ? players.PlayerOneScore : players.PlayerTwoScore) += 1.0f;
            break;
        case EndGameStatus::PLAYER_1_WON:
            (settings.IsWhite ? players.PlayerTwoScore : players.PlayerOneScore) += 1.0f;
            break;
    }
}

void GameSession::SetGameEnded(float time, GameResult result) {
    if (time == -1.0f) time = TotalTime();
    // A game between two people is no game against a level: neither the statistics nor the rating
    // hear of it.
    if (Settings().IsAI) data_.SetGameResults(time, result);
    recorded_ = result;
    ForgetUnfinishedGame();
}

bool GameSession::RecordComputerGame(bool blackWon, bool resigned) {
    if (recorded_) return *recorded_ == GameResult::LOSE;
    // Black won and the human plays white, or white won and the human plays black.
    const bool lost = resigned || blackWon == Settings().IsWhite;
    if (lost && !resigned) currTime_ = TotalTime();
    SetGameEnded(TotalTime(), lost ? GameResult::LOSE : GameResult::WIN);
    return lost;
}

bool GameSession::BlackWonHumanGame(bool resigned) const {
    return resigned ? !isBlack_ : gameResults_ == EndGameStatus::PLAYER_1_WON;
}

void GameSession::RecordDraw(bool withStats) {
    if (withStats && !recorded_) SetGameEnded(TotalTime(), GameResult::DRAW);
}

void GameSession::ForgetUnfinishedGame() {
    if (data_.CurrGameSave) data_.CurrGameSave->Clear();
    data_.Save(false, true, true, false, false);
}

void GameSession::TakeBackLoss() {
    running_ = true;
    fieldBlocked_ = false;
    core_.SetIsGameEnded(false);
    gameEnded_ = false;
    recorded_.reset();
    RevertMove();
    // The result window counted the game when it opened.
    data_.GamePlayed -= 1;
    data_.RemoveLastLose(currTime_, pOneScore_, pTwoScore_);
    data_.PlayerRating -= data_.LastPts;
}

std::shared_ptr<DravikModel::GameHistorySave> GameSession::PrepareGameHistory(
    const std::string& playerOneName, const std::string& playerTwoName) const {
    auto record = core_.GetGameHistorySave();
    record->GameDate = Engine::ToFileTime(Engine::Device::Current().Now());
    record->PlayerOneName = playerOneName;
    record->PlayerTwoName = playerTwoName;
    record->PlayerOnePin = data_.PlayerOnePin;
    record->PlayerTwoPin = data_.PlayerTwoPin;
    record->EndGameStatus = gameResults_;
    record->IsWhite = Settings().IsWhite;
    record->PlayerOneTime = playerOneGameTime_;
    record->PlayerTwoTime = playerTwoGameTime_;
    record->PlayerOneMoves = playerOneMoves_;
    record->PlayerTwoMoves = playerTwoMoves_;
    // The line of the end last shown; none for a draw or while a game runs.
    if (gameResults_ != EndGameStatus::DRAW && !running_ && winLineData_ && !winLineData_->empty()) {
        record->WinLineStart = DravikModel::Coord(winLineData_->front().Row, winLineData_->front().Column);
        record->WinLineEnd = DravikModel::Coord(winLineData_->back().Row, winLineData_->back().Column);
    }
    return record;
}

void GameSession::FillSave(const std::string& playerOneName, const std::string& playerTwoName) {
    if (gameEnded_) return;
    auto save = std::make_shared<DravikModel::GameSave>();
    save->isSaved = true;
    save->CurrGameSettings = data_.CurrGameSettings();
    save->CurrHistory = PrepareGameHistory(playerOneName, playerTwoName);
    save->GameMoves = core_.GetGameMoves();
    save->IsFirstPlayer = isFirstPlayer_;
    save->IsBlack = isBlack_;
    save->OnlyDraw = onlyDraw_;
    data_.CurrGameSave = save;
}

}  // namespace DravikGame
