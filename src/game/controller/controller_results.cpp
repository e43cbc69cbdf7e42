// The end of a game: the result in the statistics and the session score, the winning line, the
// result windows, the second attempt and the history record.
#include "engine/base/device.h"
#include "engine/base/file_time.h"
#include "engine/base/log.h"
#include "game/board/base_field_cell.h"
#include "game/controller/ads_manager_api.h"
#include "game/controller/controller_services.h"
#include "game/controller/dravik_controller.h"
#include "model/utils/text_format.h"

namespace DravikGame {

namespace Services = ControllerServices;
using DravikCore::EndGameStatus;
using DravikModel::GameResult;
using UI::WindowConfigBuilder;
using UI::WindowType;

void DravikController::OnEndGame(EndGameStatus status,
                                 const std::optional<std::vector<DravikCore::DravikCell>>& line, bool stats) {
    // Raised inside the move, before its drop animation: the end is shown when the disc has landed.
    endGameStatus = status;
    winLineData = line;
    withStats = stats;
    gameEnded = true;
}

void DravikController::GameDrawEnd() {
    if (gameData->CurrGameSave) gameData->CurrGameSave->Clear();
    winLineData.reset();
    endGameStatus = EndGameStatus::DRAW;
    withStats = gameData->CurrGameSettings()->IsAI;
    gameEnded = true;
    // The end shows when the falling disc lands; with none falling nothing else would show it.
    if (!dropPointer || !dropPointer->IsDropping()) EndGame();
}

void DravikController::EndGame() {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->StopBackgroundSound();
    UnsubscribeBoardInput();
    SetNameLocalizers(false);
    IsRunning = false;
    Services::Stop(gameTimerTaskID);
    // The last move is counted on screen too; the rest of UpdateUI waits for the next game.
    if (playerOneStepsTxt) playerOneStepsTxt->SetText(std::to_string(playerOneMoves));
    if (playerTwoStepsTxt) playerTwoStepsTxt->SetText(std::to_string(playerTwoMoves));
    gameResults = endGameStatus;
    const auto& settings = gameData->CurrGameSettings();
    DravikModel::PlayersPair& players = *settings->Players;
    pOneScore = players.PlayerOneScore;
    pTwoScore = players.PlayerTwoScore;
    // PlayerOneScore is the score of the side IsWhite describes; the text changes with the next game.
    switch (endGameStatus) {
        case EndGameStatus::DRAW:
            players.PlayerOneScore += 0.5f;
            players.PlayerTwoScore += 0.5f;
            break;
        case EndGameStatus::PLAYER_2_WON:
            (settings->IsWhite ? players.PlayerOneScore : players.PlayerTwoScore) += 1.0f;
            break;
        case EndGameStatus::PLAYER_1_WON:
            (settings->IsWhite ? players.PlayerTwoScore : players.PlayerOneScore) += 1.0f;
            break;
    }
    const bool firstPlayer = endGameStatus == EndGameStatus::PLAYER_1_WON;
    if (endGameStatus == EndGameStatus::DRAW) {
        ShowDrawPopup(withStats);
        return;
    }
    if (winLine) {
        winLine->InitWinLineData(winLineData, fieldCells);
        winLine->ShowWinLine(firstPlayer, WIN_LINE_TIME);
    }
    showWinLoseTaskID = Services::StartWithDelay(
        [this, firstPlayer] { ShowWinLosePopup(firstPlayer, false, false); }, SHOW_RESULT_DELAY);
    if (winLineData && !winLineData->empty())
        Engine::Log::Warning("Win line from row " + std::to_string(winLineData->front().Row) + " column " +
                             std::to_string(winLineData->front().Column) + " to row " +
                             std::to_string(winLineData->back().Row) + " column " +
                             std::to_string(winLineData->back().Column));
}

void DravikController::ShowBoard() {
    // A game given up or drawn from the pause window leaves the board hidden by the pause.
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.HideCell(true); });
}

void DravikController::SetGameEnded(float time, GameResult result) {
    if (time == -1.0f) time = TotalTime();
    gameData->SetGameResults(time, result);
    resultRecorded = true;
    ForgetUnfinishedGame();
}

void DravikController::ForgetUnfinishedGame() {
    if (gameData->CurrGameSave) gameData->CurrGameSave->Clear();
    gameData->Save(false, true, true, false, false);
}

void DravikController::AddResultData(UI::WindowConfigBuilder& window, bool withRating) const {
    window.AddData("time", Utils::GetTimeAsStringFormatted(TotalTime())).AddData("moves", TotalMoves());
    if (withRating) window.AddData("rating", gameData->PlayerRating).AddData("points", gameData->LastPts);
}

void DravikController::ShowWinLosePopup(bool firstPlayer, bool, bool directlyLose) {
    IsRunning = false;
    ShowBoard();
    if (IAdsManager* ads = IAdsManager::Instance()) ads->TryToShowAd(false);
    const auto& settings = gameData->CurrGameSettings();
    if (!settings->IsAI) {
        ShowHumanWinLosePopup(false);
        return;
    }
    WindowConfigBuilder window;
    // Black won and the human plays white, or white won and the human plays black.
    const bool lost = directlyLose || firstPlayer == settings->IsWhite;
    if (lost) {
        window.SetType(WindowType::RES_LOSE_VS_AI);
        if (!resultRecorded) SetGameEnded(TotalTime(), GameResult::LOSE);
        if (!directlyLose) {
            currTime = TotalTime();
            window.AddCb("watchedCb", [this] { SecondAttempt(); });
        }
    } else {
        window.SetType(WindowType::RES_WIN_VS_AI);
        if (!resultRecorded) SetGameEnded(TotalTime(), GameResult::WIN);
    }
    // After the recording, so that rating and points are the new ones.
    AddResultData(window, true);
    window.AddData("difficulty", Utils::GetAiNameByDiff(static_cast<int>(settings->DiffLevel)))
        .AddData("withSecondAttempt", !directlyLose);
    ForgetUnfinishedGame();
    Services::ShowWindow(window.Build());
}

void DravikController::ShowHumanWinLosePopup(bool fromPopup) {
    IsRunning = false;
    ShowBoard();
    const DravikModel::PlayersPair& players = *gameData->CurrGameSettings()->Players;
    // Giving up hands the game to the side that is not to move.
    const bool blackWon = fromPopup ? !isBlack : gameResults == EndGameStatus::PLAYER_1_WON;
    WindowConfigBuilder window(WindowType::RES_HUMAN);
    window.AddData("name", blackWon ? players.PlayerOneName : players.PlayerTwoName);
    AddResultData(window, true);
    ForgetUnfinishedGame();
    Services::ShowWindow(window.Build());
}

void DravikController::ShowDrawPopup(bool withStatsBtn) {
    IsRunning = false;
    ShowBoard();
    if (withStatsBtn && !resultRecorded) SetGameEnded(TotalTime(), GameResult::DRAW);
    ForgetUnfinishedGame();
    WindowConfigBuilder window(WindowType::RES_DRAW);
    AddResultData(window, withStatsBtn);
    window.AddData("withStatsBtn", withStatsBtn);
    Services::ShowWindow(window.Build());
}

std::shared_ptr<DravikModel::GameHistorySave> DravikController::PrepareGameHistory() {
    auto record = core ? core->GetGameHistorySave() : std::make_shared<DravikModel::GameHistorySave>();
    record->GameDate = Engine::ToFileTime(Engine::Device::Current().Now());
    record->PlayerOneName = playerOneName ? playerOneName->GetText() : std::string();
    record->PlayerTwoName = playerTwoName ? playerTwoName->GetText() : std::string();
    record->PlayerOnePin = gameData->PlayerOnePin;
    record->PlayerTwoPin = gameData->PlayerTwoPin;
    record->EndGameStatus = gameResults;
    record->IsWhite = gameData->CurrGameSettings()->IsWhite;
    record->PlayerOneTime = playerOneGameTime;
    record->PlayerTwoTime = playerTwoGameTime;
    record->PlayerOneMoves = playerOneMoves;
    record->PlayerTwoMoves = playerTwoMoves;
    if (gameResults != EndGameStatus::DRAW && !IsRunning && winLine) {
        if (auto start = winLine->GetLineStart()) record->WinLineStart = *start;
        if (auto end = winLine->GetLineEnd()) record->WinLineEnd = *end;
    }
    return record;
}

void DravikController::SaveGameHistory() {
    gameData->GameHistory()->Add(PrepareGameHistory());
    gameData->Save(false, false, false, true, false);
}

void DravikController::SecondAttempt() {
    IsPaused = false;
    IsRunning = true;
    fieldBlocked = false;
    if (core) core->SetIsGameEnded(false);
    gameEnded = false;
    resultRecorded = false;
    if (winLine) winLine->Remove();
    RevertMove();
    // The result window counted the game when it opened.
    gameData->GamePlayed -= 1;
    gameData->RemoveLastLose(currTime, pOneScore, pTwoScore);
    gameData->PlayerRating -= gameData->LastPts;
    StartClocks();
    Services::HideWindow(WindowType::RES_LOSE_VS_AI);
    SubscribeBoardInput();
}

}  // namespace DravikGame
