/*
 * Fills a result window with the figures of the finished game and carries out what its buttons ask
 * for. Awake looks up the phrase labels, and Init then runs the virtual DoBaseInitialization,
 * where a derived window adds its own content, before it listens for language changes. The button
 * handlers work through GameAccess on the controller, the player data and the window manager.
 * Saving and reviewing share one set of history flags, so that both buttons together store a game
 * once.
 */
#include "ui/windows/results/base_win_lose_popup.h"

#include "engine/object/awaitables.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/analytics_manager.h"
#include "model/utils/platform.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"

namespace DravikGame::UI {

using DravikModel::DifficultyLevel;

std::string BaseWinLosePopup::SignedPoints(int points) {
    std::string text = std::to_string(points);
    if (points > 0) text.insert(text.begin(), '+');
    return text;
}

// A phrase without a translation gives an empty text instead of its key.
std::string BaseWinLosePopup::Translation(const std::string& phrase) {
    return Engine::Localization::Current().Translate(phrase).value_or("");
}

void BaseWinLosePopup::Awake() {
    // A line the template lacks leaves its label null, so every later write tests the pointer
    // first.
    auto mesh = [](const Engine::Ref<Engine::GameObject>& line) {
        return line ? PopupFrame::PhraseOf(*line) : nullptr;
    };
    timeTextLocScript = mesh(parts_.timeText);
    movesTextLocScript = mesh(parts_.movesText);
    firstFieldTextLocScript = mesh(parts_.firstFieldText);
    winLoseValTextLocScript = mesh(parts_.winLoseValText);
}

void BaseWinLosePopup::OnDestroy() {
    // The callback holds a plain pointer to this window, so the subscription must end with it.
    languageChanged_.Reset();
}

void BaseWinLosePopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    isBackBtnClosable = false;
    DoBaseInitialization(cfg);
    // Subscribed only after the window is filled, because UpdateTranslation reads the difficulty
    // that DoBaseInitialization sets.
    languageChanged_ =
        Engine::Localization::Current().OnLanguageChanged.Subscribe([this] { UpdateTranslation(); });
    // The count rises with each Init, so Init must run once per finished game.
    if (GData* data = GameAccess::Data()) ++data->GamePlayed;
    if (IAdsManager* ads = GameAccess::Ads()) ads->TryToShowAd(true);
}

ResultFigures BaseWinLosePopup::FiguresOf(const WindowConfig& cfg) {
    ResultFigures figures;
    // Visit hands over whichever window data the config holds. The requires test is made at
    // compile time for each type, and data without a figures member leave the defaults.
    cfg.Visit([&figures](const auto& data) {
        if constexpr (requires { data.figures; }) figures = data.figures;
    });
    return figures;
}

void BaseWinLosePopup::DoBaseInitialization(const WindowConfig& cfg) {
    Engine::Localization::Current().RefreshAll();
    const ResultFigures figures = FiguresOf(cfg);
    if (timeTextLocScript) timeTextLocScript->SetArg(Value(figures.time), 0);
    if (movesTextLocScript) movesTextLocScript->SetArg(Value(std::to_string(figures.moves)), 0);
    // The line needs both figures: a rating of 1500 with 12 points won passes "1500" and "+12" as
    // its two arguments.
    const bool withRating = figures.rating && figures.points;
    if (withRating && winLoseValTextLocScript) {
        winLoseValTextLocScript->SetArgs({std::to_string(*figures.rating), SignedPoints(*figures.points)});
    } else if (!withRating && parts_.winLoseValText) {
        // Without its figures the line would show its placeholders ("{0}") to the player.
        parts_.winLoseValText->SetActive(false);
    }
}

void BaseWinLosePopup::SetFirstLine(const std::string& value) {
    if (firstFieldTextLocScript) firstFieldTextLocScript->SetArg(Value(value), 0);
}

void BaseWinLosePopup::UpdateTranslation() {
    // The member keeps the phrase and not its translation, which is what allows translating it
    // again.
    SetFirstLine(Translation(difficulty));
}

void BaseWinLosePopup::OnNewGameButtonClick() {
    PlayClick();
    // This window leaves first, so that the manager's stack ends with the menu on top.
    GameAccess::HideWindow(wType);
    // The callback captures nothing, since this window is already hidden when the menu calls it.
    GameAccess::ShowWindow(MenuData{.closeCb = [] {
        if (DravikController* game = GameAccess::Controller()) game->ClearField();
    }});
}

void BaseWinLosePopup::Replay(bool moveFirst) {
    PlayClick();
    if (DravikController* game = GameAccess::Controller()) {
        // Moving first is stored as IsWhite = false. With IsWhite true and moveFirst true the
        // sides change and the names are swapped; with IsWhite false and moveFirst true nothing
        // changes. The comparison must come before the assignment below.
        const auto& settings = game->Data().CurrGameSettings();
        // The player keeps their name when changing sides.
        if (settings->IsWhite == moveFirst) settings->Players->SwapNames();
        settings->IsWhite = !moveFirst;
        if (settings->IsAI)
            AnalyticsManager::ReportPlayAgainVsAI(settings->DiffLevel, moveFirst);
        else
            AnalyticsManager::ReportPlayAgainVsHuman(moveFirst);
        game->StartGame();
    }
    GameAccess::HideWindow(wType);
}

void BaseWinLosePopup::OnReplay1stButtonClick() {
    Replay(true);
}

void BaseWinLosePopup::OnReplay2ndButtonClick() {
    Replay(false);
}

void BaseWinLosePopup::SaveToHistory() {
    if (historySaved) return;
    AnalyticsManager::ReportSaveHistory();
    // Stays true even when writing fails: a retry goes through OnSaveToHistoryClick, which writes
    // the file without adding the game again.
    historySaved = true;
    if (DravikController* game = GameAccess::Controller()) game->SaveGameHistory();
    // Started after the save call, because the routine reads the outcome of the latest save.
    historySave_ = StartCoroutine(ShowHistorySaveOutcome());
}

void BaseWinLosePopup::OnSaveToHistoryClick() {
    PlayClick();
    if (!historySaved) {
        SaveToHistory();
        return;
    }
    DravikController* game = GameAccess::Controller();
    // While the outcome is still awaited a press does nothing, so neither a second write nor the
    // history view can come too early.
    if (historySave_.IsRunning() || !game) return;
    if (historySaveFailed_) {
        // The game is in the history already; only its file is written again.
        game->Data().Save(false, false, false, true, false);
        historySave_ = StartCoroutine(ShowHistorySaveOutcome());
        return;
    }
    AnalyticsManager::ReportShowHistory();
    GameAccess::ShowWindow(HistoryViewData{.save = game->Data().GameHistory()->GetLastHistory()});
}

Engine::Routine BaseWinLosePopup::ShowHistorySaveOutcome() {
    // The button says the game is kept only once it is on the disk.
    GData* data = GameAccess::Data();
    while (data && data->LastSaveOutcome() == GData::SaveOutcome::Pending) {
        co_await Engine::NextFrame{};
        // Fetched again after each frame, as the data may be gone after the wait; null ends the
        // loop.
        data = GameAccess::Data();
    }
    historySaveFailed_ = data && data->LastSaveOutcome() == GData::SaveOutcome::Failed;
    if (parts_.saveHistoryBtn)
        if (LocalizedTextMesh* caption = PopupFrame::PhraseOf(*parts_.saveHistoryBtn))
            caption->SetPhraseName(historySaveFailed_ ? "history_not_saved" : "watch_history");
}

void BaseWinLosePopup::OnReviewClick() {
    PlayClick();
    // Must come before GetLastHistory, so that the last entry is this game. The review opens
    // without waiting for the file to be written.
    SaveToHistory();
    DravikController* game = GameAccess::Controller();
    if (!game) return;
    GameAccess::ShowWindow(HistoryViewData{.save = game->Data().GameHistory()->GetLastHistory(), .review = true});
}

void BaseWinLosePopup::OnStatisticsButtonClick() {
    AnalyticsManager::ReportShowStats(true);
    PlayClick();
    GData* data = GameAccess::Data();
    GameAccess::ShowWindow(
        StatsData{.diff = data ? data->CurrGameSettings()->DiffLevel : DifficultyLevel::EASY,
                  .withReset = Utils::IsMobile()});
}

}  // namespace DravikGame::UI
