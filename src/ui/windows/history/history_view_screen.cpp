/*
 * Replays a saved game move by move and, on request, reviews it and stores the result with the
 * game. currStep, the number of moves shown, drives the whole screen: a handler changes it, brings
 * the list of rows in line, then lets UpdateField redraw the board and UpdateButtons set the
 * controls. The row of move n is stepItems[n - 1], so rows have to be added in order. Auto play
 * and the review run as coroutines on the same state, and a finished review replaces currSave with
 * a copy that carries the marks.
 */
#include "ui/windows/history/history_view_screen.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/object/timers.h"
#include "engine/object/world.h"
#include "engine/toolkit/localization/localization.h"
#include "game/board/board_size.h"
#include "model/utils/composite_format.h"
#include "model/utils/text_format.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/history/history_texts.h"
#include "ui/windows/history/review_texts.h"

namespace DravikGame::UI {

using DravikCore::CellType;
using DravikCore::EndGameStatus;

void HistoryViewScreen::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    currSave = cfg.Get<HistoryViewData>().save;
    if (!currSave) {
        // Every caller sends the game; an empty replay is no use to the player.
        Engine::Log::Warning("HISTORY_VIEW was opened without a saved game");
        currSave = std::make_shared<DravikModel::GameHistorySave>();
    }
    // Holds a checked reference, so a call that comes after the window is gone does nothing.
    bannerRoom_.Watch([window = Engine::Ref<HistoryViewScreen>(this)] {
        if (HistoryViewScreen* screen = window.get()) screen->ChangePositionIfAds();
    });
    if (parts_.stepCountText) stepCount_ = PopupFrame::PhraseOf(*parts_.stepCountText);
    if (stepCount_) {
        stepCount_->SetArgs({std::to_string(currStep), std::to_string(StepsCount())});
    }
    SetInteractable(parts_.prevButton, false);
    SetInteractable(parts_.toStartButton, false);
    FillGameInfoTexts();
    // Captures the window itself, so the subscription has to end in OnDestroy.
    languageChanged_ =
        Engine::Localization::Current().OnLanguageChanged.Subscribe([this] {
            FillGameInfoTexts();
            ShowReview();
        });
    // The cells have to exist before the next call, which shows the first move. The replay
    // therefore opens on move 1 and not on an empty board.
    PrepareField();
    AutoUpdateFieldCor();
    ShowReview();
    // Comes last, when the game, the board and the texts are ready. A game that already has its
    // review is left as it is.
    if (cfg.Get<HistoryViewData>().review) OnReviewClick();
}

void HistoryViewScreen::OnDestroy() {
    // Auto play, the review and the language subscription all work on this object's members, so
    // they are ended before it goes.
    StopAutoPlay();
    reviewing_.Stop();
    bannerRoom_.Stop();
    languageChanged_.Reset();
}

int HistoryViewScreen::StepsCount() const {
    if (!currSave) return 0;
    // Takes the smaller of the recorded count and the moves present, so that a step below it is a
    // valid index into AllMoves: a count of 30 with 12 moves gives 12. A negative count gives 0.
    return std::clamp(currSave->StepsCount(), 0, static_cast<int>(currSave->AllMoves.size()));
}

std::string HistoryViewScreen::GetPointsWinLose(EndGameStatus status) {
    return HistoryTexts::Points(status);
}

// Relies on Init having set currSave. It runs again after a change of language, since the phrases
// and the date are fetched as plain text.
void HistoryViewScreen::FillGameInfoTexts() {
    using HistoryTexts::Translation;
    GData* data = GameAccess::Data();
    const int language = data ? data->langID : 0;
    if (parts_.playerInfo)
        parts_.playerInfo->SetText(Utils::FormatComposite(
            "{0} {1} {2} {3}, {4} {5}",
            {Translation("match"), currSave->PlayerOneName, Translation("against"), currSave->PlayerTwoName,
             Translation("score"), GetPointsWinLose(currSave->EndGameStatus)}));
    if (parts_.gameInfo)
        parts_.gameInfo->SetText(Utils::FormatComposite(
            "{0}, {1}", {Translation("dravik"), HistoryTexts::Date(*currSave, language)}));
}

// Tells each cell of the game whose disc it holds. UpdateField names no side when it shows the
// discs again, so it depends on this pass.
void HistoryViewScreen::PrepareField() {
    DravikController* game = GameAccess::Controller();
    if (!game || !parts_.fieldRoot) {
        Engine::Log::Warning("The replay has no game screen to build its board with");
        return;
    }
    fieldCells = game->CreateField(parts_.cellTemplate, *parts_.fieldRoot, -1, -1, -1);
    // The replay shows the discs in the colours the game was played in, without move numbers.
    auto look = std::make_shared<CellLook>();
    look->pins = game->Pins();
    // Keeps its own hold on the record, so the lookup stays valid after StoreReview has replaced
    // currSave.
    look->pinOf = [save = currSave](CellType side) {
        return side == CellType::PLAYER_1 ? save->PlayerOnePin : save->PlayerTwoPin;
    };
    fieldCells.ForEach([&look](BaseFieldCell& cell) {
        cell.look = look;
        cell.SetAvailable(true);
    });
    const int steps = StepsCount();
    for (int step = 0; step < steps; ++step) {
        const DravikModel::Coord& move = currSave->AllMoves[static_cast<std::size_t>(step)];
        if (BaseFieldCell* cell = fieldCells.At(move.r, move.c))
            cell->SetState(step % 2 == 0 ? CellType::PLAYER_1 : CellType::PLAYER_2, true);
    }
}

void HistoryViewScreen::ClearField() {
    fieldCells.ForEach([](BaseFieldCell& cell) { cell.SetState(CellType::EMPTY, true); });
}

// Draws the position from nothing and not by difference, so it serves steps forward, back and
// jumps alike. currStep has to be set before the call.
void HistoryViewScreen::UpdateField() {
    // Replaces the first argument alone; the total set in Init does not change.
    if (stepCount_) stepCount_->SetArg(std::to_string(currStep), 0);
    ShowReview();
    ClearField();
    for (int step = 0; step < std::min(currStep, StepsCount()); ++step) {
        const DravikModel::Coord& move = currSave->AllMoves[static_cast<std::size_t>(step)];
        if (BaseFieldCell* cell = fieldCells.At(move.r, move.c)) cell->ShowPin(true);
    }
    WinLine* line = parts_.winLine.get();
    if (!line) return;
    // Removed first in each case, so that a step back from the last move takes the line away.
    line->Remove();
    if (currStep == StepsCount() && currSave->EndGameStatus != EndGameStatus::DRAW) {
        line->InitWinLineData(std::nullopt, fieldCells);
        const DravikCore::DravikCell start(currSave->WinLineStart.r, currSave->WinLineStart.c);
        const DravikCore::DravikCell end(currSave->WinLineEnd.r, currSave->WinLineEnd.c);
        line->SetSize(line->PrepareWinLine(start, end, BOARD_COLUMNS));
    }
}

void HistoryViewScreen::SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void HistoryViewScreen::UpdateButtons() {
    // The play button is left out here, because it is the one that stops the playing.
    if (IsAutoPlaying()) {
        for (const auto* button :
             {&parts_.prevButton, &parts_.toStartButton, &parts_.nextButton, &parts_.toEndButton})
            SetInteractable(*button, false);
        return;
    }
    // Enables all five first, then takes back those that lead nowhere from the current move, so no
    // earlier state lingers.
    for (const auto* button : {&parts_.prevButton, &parts_.toStartButton, &parts_.nextButton,
                               &parts_.toEndButton, &parts_.playStopButton})
        SetInteractable(*button, true);
    if (currStep <= 1) {
        SetInteractable(parts_.prevButton, false);
        SetInteractable(parts_.toStartButton, false);
    } else if (currStep == StepsCount()) {
        SetInteractable(parts_.nextButton, false);
        SetInteractable(parts_.toEndButton, false);
        SetInteractable(parts_.playStopButton, false);
    }
}

void HistoryViewScreen::AddStepToList() {
    // The row is made for currStep, so the caller sets it first; a step outside the game adds
    // nothing.
    if (!parts_.stepTemplate || !parts_.stepsListRoot || currStep < 1 || currStep > StepsCount()) return;
    Engine::GameObject& object = gameObject().world().Instantiate(parts_.stepTemplate, *parts_.stepsListRoot);
    object.SetName("Step" + std::to_string(currStep));
    // Steps count from 1, so the odd ones are player one's, and step 1 is AllMoves[0].
    const bool playerOne = currStep % 2 == 1;
    if (auto* row = object.GetComponent<HistoryStepItem>()) {
        row->Init(currStep, playerOne ? currSave->PlayerOneName : currSave->PlayerTwoName,
                  playerOne ? currSave->PlayerOnePin : currSave->PlayerTwoPin, 0,
                  currSave->AllMoves[static_cast<std::size_t>(currStep - 1)]);
        // Rows made after the review get their mark here; those already listed get it in
        // StoreReview.
        if (currSave->Review && static_cast<std::size_t>(currStep) <= currSave->Review->size())
            row->SetMark((*currSave->Review)[static_cast<std::size_t>(currStep - 1)].Mark);
        stepItems.emplace_back(row);
    }
    // Once the list has laid the new row out.
    StartCoroutine(Engine::CallAfter(gameObject().world(), SCROLL_DELAY, [scroll = parts_.scrollRect] {
        if (Engine::ScrollRect* list = scroll.get()) list->SetVerticalNormalizedPosition(0);
    }));
}

void HistoryViewScreen::ClearStepsList(bool withFirst) {
    // With false the first move's row stays, as the start of the replay is move 1: of five rows,
    // rows 5 to 2 go.
    const std::size_t keep = withFirst ? 0 : 1;
    while (stepItems.size() > keep) {
        if (HistoryStepItem* row = stepItems.back().get()) {
            // Hidden at once, so that the list is laid out without it before it is freed.
            row->gameObject().SetActive(false);
            gameObject().world().Destroy(row->gameObject());
        }
        stepItems.pop_back();
    }
}

void HistoryViewScreen::OnPrevButtonClick() {
    PlayClick();
    if (currStep - 1 < 1) {
        currStep = std::min(1, StepsCount());
    } else {
        --currStep;
        // The row of the move just taken back.
        if (static_cast<std::size_t>(currStep) < stepItems.size()) {
            // currStep is already lowered, so it is the index of the row to remove: going from
            // move 5 to 4, stepItems[4] is the row of move 5.
            if (HistoryStepItem* row = stepItems[static_cast<std::size_t>(currStep)].get()) {
                row->gameObject().SetActive(false);
                gameObject().world().Destroy(row->gameObject());
            }
            stepItems.erase(stepItems.begin() + currStep);
        }
    }
    UpdateField();
    UpdateButtons();
}

void HistoryViewScreen::OnNextButtonClick() {
    PlayClick();
    if (currStep + 1 > StepsCount()) {
        currStep = StepsCount();
    } else {
        ++currStep;
        AddStepToList();
        UpdateField();
    }
    UpdateButtons();
}

void HistoryViewScreen::OnToStartButtonClick() {
    PlayClick();
    currStep = std::min(1, StepsCount());
    ClearStepsList(false);
    UpdateField();
    UpdateButtons();
}

void HistoryViewScreen::OnToEndButtonClick() {
    PlayClick();
    ClearStepsList(true);
    // The member is the loop's counter because AddStepToList reads it. After 20 moves it stands at
    // 21, so it is set back below.
    for (currStep = 1; currStep <= StepsCount(); ++currStep)
        AddStepToList();
    currStep = StepsCount();
    UpdateField();
    UpdateButtons();
}

void HistoryViewScreen::OnPlayStopClick() {
    PlayClick();
    if (!IsAutoPlaying()) {
        for (const auto* button :
             {&parts_.prevButton, &parts_.nextButton, &parts_.toStartButton, &parts_.toEndButton})
            SetInteractable(*button, false);
        autoPlay_ = StartCoroutine(Engine::CallEvery(
            AUTO_PLAY_STEP, [this] { AutoUpdateFieldCor(); }, AUTO_PLAY_STEP));
        ShowPlaySprite(false);
    } else {
        SetInteractable(parts_.nextButton, true);
        // Stopped before UpdateButtons runs, which asks whether auto play is on.
        StopAutoPlay();
        ShowPlaySprite(true);
    }
    UpdateButtons();
}

// Makes one step of auto play, and is also called by Init to show the first move. The end is
// noticed one call late: in a game of seven moves the seventh is shown, and the next call stops
// the playing and frees the buttons.
void HistoryViewScreen::AutoUpdateFieldCor() {
    if (currStep < StepsCount()) {
        ++currStep;
        UpdateField();
        AddStepToList();
        return;
    }
    StopAutoPlay();
    UpdateField();
    UpdateButtons();
    ShowPlaySprite(true);
    // UpdateButtons leaves play enabled at move 1 or less, even where that is the end of the game,
    // so it is disabled here.
    SetInteractable(parts_.playStopButton, false);
}

void HistoryViewScreen::OnReviewClick() {
    if (currSave->Review || IsReviewing()) return;
    std::vector<int> columns;
    for (int step = 0; step < StepsCount(); ++step)
        columns.push_back(currSave->AllMoves[static_cast<std::size_t>(step)].c);
    review_ = DravikCore::GameReview::Of(columns, REVIEW_TABLE_LOG2);
    // Moves that make no valid game give no review. The button stays visible but disabled, with
    // the reason in the comment line.
    if (!review_) {
        Engine::Log::Warning("The saved game cannot be reviewed: its moves are not a game");
        if (parts_.comment) parts_.comment->SetText(HistoryTexts::Translation("review_unavailable"));
        if (parts_.reviewButton) parts_.reviewButton->interactable = false;
        return;
    }
    PlayClick();
    if (parts_.reviewButton) parts_.reviewButton->gameObject().SetActive(false);
    ShowReviewProgress(0);
    reviewing_ = StartCoroutine(Review());
}

Engine::Routine HistoryViewScreen::Review() {
    // Each pass works for one time slice and then waits for the next frame, so the window keeps
    // responding during a long review.
    while (!review_->Step({.time = REVIEW_SLICE})) {
        ShowReviewProgress(review_->Progress());
        co_await Engine::NextFrame{};
    }
    // Copied out, because the next line frees the review with its working memory.
    const std::vector<DravikCore::ReviewedMove> moves = review_->Moves();
    review_.reset();
    // Hidden here, since ShowReview leaves the bar alone while IsReviewing() holds.
    if (parts_.reviewProgress) parts_.reviewProgress->SetActive(false);
    StoreReview(moves);
}

void HistoryViewScreen::StoreReview(const std::vector<DravikCore::ReviewedMove>& moves) {
    // A new record in the list, so that the history file writes this game's text again.
    auto reviewed = std::make_shared<DravikModel::GameHistorySave>(*currSave);
    reviewed->Review.emplace();
    for (const DravikCore::ReviewedMove& move : moves)
        reviewed->Review->push_back(
            {.Mark = move.mark, .KeepingColumn = move.keepingColumn, .ValueBefore = move.valueBefore, .ValueAfter = move.valueAfter});
    GData* data = GameAccess::Data();
    if (data && !data->IsGameHistoryNull()) {
        // Finds the entry by identity, so currSave must still be the old record here; it is
        // replaced after the loop.
        for (auto& game : data->GameHistory()->GameHistory)
            if (game == currSave) game = reviewed;
        data->Save(false, false, false, true);
    }
    currSave = std::move(reviewed);
    for (std::size_t i = 0; i < stepItems.size() && i < currSave->Review->size(); ++i)
        if (HistoryStepItem* row = stepItems[i].get()) row->SetMark((*currSave->Review)[i].Mark);
    ShowReview();
}

void HistoryViewScreen::ShowReviewProgress(float done) {
    if (parts_.reviewProgress) {
        parts_.reviewProgress->SetActive(true);
        // The anchor is a share of the track's width, so the fraction is kept between 0 and 1.
        if (Engine::GameObject* fill = parts_.reviewProgress->FindChild("Fill"))
            fill->transform().anchorMax.x = std::clamp(done, 0.0f, 1.0f);
    }
    if (parts_.reviewProgressText)
        if (LocalizedTextMesh* text = PopupFrame::PhraseOf(*parts_.reviewProgressText))
            text->SetArg(std::to_string(static_cast<int>(done * 100)), 0);
}

void HistoryViewScreen::ShowReview() {
    const bool reviewed = currSave && currSave->Review.has_value();
    if (parts_.reviewProgress && !IsReviewing()) parts_.reviewProgress->SetActive(false);
    if (parts_.reviewButton) parts_.reviewButton->gameObject().SetActive(!reviewed && !IsReviewing());
    if (parts_.nextBlunderButton) {
        parts_.nextBlunderButton->gameObject().SetActive(reviewed);
        parts_.nextBlunderButton->interactable = reviewed && ReviewTexts::NextBlunder(*currSave, currStep) != 0;
    }
    // Leaves the evaluation and the comment untouched, so the message that a game cannot be
    // reviewed survives a step through the moves.
    if (!reviewed) return;
    // The ordinal follows the language the texts are shown in.
    const int language = Utils::GetLanguageByName(Engine::Localization::Current().CurrentLanguage());
    if (parts_.evaluation) parts_.evaluation->SetText(ReviewTexts::Evaluation(*currSave, currStep, language));
    if (parts_.comment) {
        const bool anyBlunder = ReviewTexts::NextBlunder(*currSave, 0) != 0;
        parts_.comment->SetText(currStep > 0 ? ReviewTexts::Comment(*currSave, currStep)
                                : anyBlunder ? std::string()
                                             : HistoryTexts::Translation("no_blunders"));
    }
}

void HistoryViewScreen::OnNextBlunderClick() {
    const int target = currSave ? ReviewTexts::NextBlunder(*currSave, currStep) : 0;
    // Move numbers start at 1, so 0 stands for no blunder.
    if (target == 0) return;
    PlayClick();
    StopAutoPlay();
    ShowPlaySprite(true);
    // Adds the rows in between, so the list has no gap: from move 4 to a blunder at 9, rows 5 to
    // 9. The loop leaves currStep at 10, hence the assignment after it.
    if (target > currStep) {
        for (++currStep; currStep <= target; ++currStep)
            AddStepToList();
    }
    currStep = target;
    UpdateField();
    UpdateButtons();
}

void HistoryViewScreen::StopAutoPlay() {
    autoPlay_.Stop();
}

void HistoryViewScreen::ShowPlaySprite(bool play) {
    // The picture shows what a press will do: the play sprite while stopped, the stop sprite while
    // playing.
    if (parts_.playStopButtonImage)
        parts_.playStopButtonImage->SetSprite(play ? parts_.playSprite : parts_.stopSprite);
}

void HistoryViewScreen::ChangePositionIfAds() {
    // Sets the offset and does not add to it, so repeated calls do not pile up. The list's lower
    // end goes from 40 to 118 units above the screen's bottom.
    if (parts_.bottomGroupTrans) parts_.bottomGroupTrans->transform().offsetMin = {0, 78};
}

}  // namespace DravikGame::UI
