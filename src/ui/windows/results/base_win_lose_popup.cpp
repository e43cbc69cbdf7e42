#include "ui/windows/results/base_win_lose_popup.h"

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

std::string BaseWinLosePopup::Translation(const std::string& phrase) {
    return Engine::Localization::Current().Translate(phrase).value_or("");
}

void BaseWinLosePopup::Awake() {
    auto mesh = [](const Engine::Ref<Engine::GameObject>& line) {
        return line ? PopupFrame::PhraseOf(*line) : nullptr;
    };
    timeTextLocScript = mesh(parts_.timeText);
    movesTextLocScript = mesh(parts_.movesText);
    firstFieldTextLocScript = mesh(parts_.firstFieldText);
    winLoseValTextLocScript = mesh(parts_.winLoseValText);
}

void BaseWinLosePopup::OnDestroy() {
    if (languageHandler_ != 0) Engine::Localization::Current().OnLanguageChanged.Remove(languageHandler_);
    languageHandler_ = 0;
}

void BaseWinLosePopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    isBackBtnClosable = false;
    DoBaseInitialization(cfg);
    languageHandler_ = Engine::Localization::Current().OnLanguageChanged.Add([this] { UpdateTranslation(); });
    if (GData* data = GameAccess::Data()) ++data->GamePlayed;
    if (IAdsManager* ads = GameAccess::Ads()) ads->TryToShowAd(true);
}

void BaseWinLosePopup::DoBaseInitialization(const WindowConfig& cfg) {
    Engine::Localization::Current().RefreshAll();
    if (timeTextLocScript) timeTextLocScript->SetArg(Value(cfg.GetData<std::string>("time", "")), 0);
    if (movesTextLocScript)
        movesTextLocScript->SetArg(Value(std::to_string(cfg.GetData<int>("moves", 0))), 0);
    const bool withRating = cfg.wData && cfg.wData->count("rating") > 0 && cfg.wData->count("points") > 0;
    if (withRating && winLoseValTextLocScript) {
        winLoseValTextLocScript->SetArg(std::to_string(cfg.GetData<int>("rating", 0)), 0);
        winLoseValTextLocScript->SetArg(SignedPoints(cfg.GetData<int>("points", 0)), 1);
    } else if (!withRating && parts_.winLoseValText) {
        // Without its figures the line would show its placeholders ("{0}") to the player.
        parts_.winLoseValText->SetActive(false);
    }
}

void BaseWinLosePopup::SetFirstLine(const std::string& value) {
    if (firstFieldTextLocScript) firstFieldTextLocScript->SetArg(Value(value), 0);
}

void BaseWinLosePopup::UpdateTranslation() {
    SetFirstLine(Translation(difficulty));
}

void BaseWinLosePopup::OnNewGameButtonClick() {
    PlayClick();
    // This window leaves first, so that the manager's stack ends with the menu on top.
    GameAccess::HideWindow(wType);
    GameAccess::ShowWindow(WindowConfigBuilder(WindowType::MENU)
                               .AddCb("closeCb",
                                      [] {
                                          if (DravikController* game = GameAccess::Controller())
                                              game->ClearField();
                                      })
                               .Build());
}

void BaseWinLosePopup::Replay(bool moveFirst) {
    PlayClick();
    if (DravikController* game = GameAccess::Controller()) {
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

void BaseWinLosePopup::OnSaveToHistoryClick() {
    PlayClick();
    DravikController* game = GameAccess::Controller();
    if (!historySaved) {
        AnalyticsManager::ReportSaveHistory();
        historySaved = true;
        if (parts_.saveHistoryBtn)
            if (LocalizedTextMesh* caption = PopupFrame::PhraseOf(*parts_.saveHistoryBtn))
                caption->SetPhraseName("watch_history");
        if (game) game->SaveGameHistory();
        return;
    }
    AnalyticsManager::ReportShowHistory();
    if (!game) return;
    GameAccess::ShowWindow(WindowConfigBuilder(WindowType::HISTORY_VIEW)
                               .AddData("save", game->Data().GameHistory()->GetLastHistory())
                               .Build());
}

void BaseWinLosePopup::OnStatisticsButtonClick() {
    AnalyticsManager::ReportShowStats(true);
    PlayClick();
    GData* data = GameAccess::Data();
    GameAccess::ShowWindow(
        WindowConfigBuilder(WindowType::STATS)
            .AddData("diff", data ? data->CurrGameSettings()->DiffLevel : DifficultyLevel::EASY)
            .AddData("withReset", Utils::IsMobile())
            .Build());
}

}  // namespace DravikGame::UI
