// The end of a game: the result in the statistics and the session score, the winning line, the
// result windows, the second attempt and the history record.
#include "engine/base/log.h"
#include "engine/object/timers.h"
#include "game/board/base_field_cell.h"
#include "game/controller/ads_manager_api.h"
#include "game/controller/dravik_controller.h"
#include "game/sounds_manager.h"
#include "game/windows/windows_manager_api.h"
#include "model/utils/text_format.h"

namespace DravikGame {

using DravikCore::EndGameStatus;
using DravikModel::GameResult;

void DravikController::GameDrawEnd() {
    session_->DrawEnd();
    // The end shows when the falling disc lands; with none falling nothing else would show it.
    if (!dropPointer || !dropPointer->IsDropping()) EndGame();
}

void DravikController::EndGame() {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->StopBackgroundSound();
    UnsubscribeBoardInput();
    SetNameLocalizers(false);
    session_->EndShown();
    clocks_.Stop();
    ShowTurnMarks();
    // The last move is counted on screen too; the rest of UpdateUI waits for the next game.
    if (screen_.playerOneStepsTxt)
        screen_.playerOneStepsTxt->SetText(std::to_string(session_->PlayerOneMoves()));
    if (screen_.playerTwoStepsTxt)
        screen_.playerTwoStepsTxt->SetText(std::to_string(session_->PlayerTwoMoves()));
    const EndGameStatus status = session_->EndStatus();
    if (status == EndGameStatus::DRAW) {
        ShowDrawPopup(session_->WithStats());
        return;
    }
    const bool firstPlayer = status == EndGameStatus::PLAYER_1_WON;
    const auto& line = session_->WinLineData();
    if (screen_.winLine) {
        screen_.winLine->InitWinLineData(line, fieldCells);
        screen_.winLine->ShowWinLine(firstPlayer, WIN_LINE_TIME);
    }
    resultDelay_ =
        StartCoroutine(Engine::CallAfter(gameObject().world(), SHOW_RESULT_DELAY, [this, firstPlayer] {
            ShowWinLosePopup(firstPlayer, false, false);
        }));
    if (line && !line->empty())
        Engine::Log::Warning("Win line from row " + std::to_string(line->front().Row) + " column " +
                             std::to_string(line->front().Column) + " to row " +
                             std::to_string(line->back().Row) + " column " +
                             std::to_string(line->back().Column));
}

void DravikController::StopForResult() {
    session_->StopRunning();
    // A game given up leaves the computer's pending move and the running clock behind, and from
    // the pause window the board hidden by the pause.
    computerMove_.Stop();
    clocks_.Stop();
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.HideCell(true); });
}

UI::ResultFigures DravikController::ResultFigures(bool withRating) const {
    UI::ResultFigures figures{.time = Utils::GetTimeAsStringFormatted(session_->TotalTime()),
                              .moves = session_->TotalMoves()};
    if (withRating) {
        figures.rating = gameData->PlayerRating;
        figures.points = gameData->LastPts;
    }
    return figures;
}

void DravikController::ShowWinLosePopup(bool firstPlayer, bool, bool directlyLose) {
    StopForResult();
    if (IAdsManager* ads = IAdsManager::Instance()) ads->TryToShowAd(false);
    const auto& settings = gameData->CurrGameSettings();
    if (!settings->IsAI) {
        ShowHumanWinLosePopup(false);
        return;
    }
    const bool lost = session_->RecordComputerGame(firstPlayer, directlyLose);
    session_->ForgetUnfinishedGame();
    // After the recording, so that rating and points are the new ones.
    const std::string difficulty = Utils::GetAiNameByDiff(static_cast<int>(settings->DiffLevel));
    if (!lost) {
        UI::Windows::Show(UI::WinData{.figures = ResultFigures(true), .difficulty = difficulty});
        return;
    }
    UI::LoseData lose{
        .figures = ResultFigures(true), .difficulty = difficulty, .withSecondAttempt = !directlyLose};
    if (!directlyLose) lose.watchedCb = [this] { SecondAttempt(); };
    UI::Windows::Show(lose);
}

void DravikController::ShowHumanWinLosePopup(bool fromPopup) {
    StopForResult();
    const DravikModel::PlayersPair& players = *gameData->CurrGameSettings()->Players;
    const bool blackWon = session_->BlackWonHumanGame(fromPopup);
    session_->ForgetUnfinishedGame();
    // The rating is the player's against the computer: a game between people says nothing of it.
    UI::Windows::Show(UI::HumanResultData{.figures = ResultFigures(false),
                                          .name = blackWon ? players.PlayerOneName : players.PlayerTwoName});
}

void DravikController::GiveUp() {
    if (gameData->CurrGameSettings()->IsAI)
        ShowLosePopupDirectly();
    else
        ShowHumanWinLosePopup(true);
}

void DravikController::ShowDrawPopup(bool withStatsBtn) {
    StopForResult();
    session_->RecordDraw(withStatsBtn);
    session_->ForgetUnfinishedGame();
    UI::Windows::Show(UI::DrawData{.figures = ResultFigures(withStatsBtn), .withStatsBtn = withStatsBtn});
}

std::string DravikController::ShownName(const Engine::Ref<Engine::Text>& label) const {
    return label ? label->GetText() : std::string();
}

std::shared_ptr<DravikModel::GameHistorySave> DravikController::PrepareGameHistory() const {
    return session_->PrepareGameHistory(ShownName(screen_.playerOneName), ShownName(screen_.playerTwoName));
}

void DravikController::SaveGameHistory() {
    gameData->GameHistory()->Add(PrepareGameHistory());
    gameData->Save(false, false, false, true, false);
}

void DravikController::SecondAttempt() {
    if (screen_.winLine) screen_.winLine->Remove();
    session_->TakeBackLoss();
    UpdateGameField();
    ResetCellColors();
    UpdateUI(false);
    StartClocks();
    UI::Windows::Hide(UI::WindowType::RES_LOSE_VS_AI);
    SubscribeBoardInput();
}

}  // namespace DravikGame
