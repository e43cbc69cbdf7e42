#include "ui/windows/statistics/statistics_popup.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/object/world.h"
#include "ui/windows/frame/game_access.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/statistics/statistics_tab_item.h"

namespace DravikGame::UI {

using DravikModel::DifficultyLevel;

void StatisticsPopup::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    tabItems.clear();
    const StatsData& shown = cfg.Get<StatsData>();
    if (shown.diff) toggleID = *shown.diff;
    parts_.resetStatsButton.Show(shown.withReset);
    const GData* data = GameAccess::Data();
    if (shown.fromLeaderboards) {
        if (parts_.ratingText)
            if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*parts_.ratingText))
                mesh->SetPhraseName("player_rating");
        StartCoroutine(GetStats(shown.uid));
        // The player's own rating stands in until the other player's arrives.
        SetRating(data ? data->PlayerRating : GData::INITIAL_RATING);
        return;
    }
    // Without any data the window shows the player's own statistics as well.
    ShowOwnStatistics();
    SwitchOnTab();
}

void StatisticsPopup::ShowOwnStatistics() {
    const GData* data = GameAccess::Data();
    if (!data) return;
    allStats = data->GetAllStatistics().Statistics;
    FillUI(allStats, toggleID);
    SetRating(data->PlayerRating);
}

void StatisticsPopup::SetRating(int rating) {
    if (!parts_.ratingText) return;
    if (LocalizedTextMesh* mesh = PopupFrame::PhraseOf(*parts_.ratingText))
        mesh->SetArg(std::to_string(rating), 0);
}

void StatisticsPopup::SwitchOnTab() {
    // Quietly: the panel is filled already, and opening makes no click.
    if (Engine::Toggle* tab = FindToggleByDiff(toggleID, 0)) {
        tab->SetIsOn(true, false);
        PopupFrame::Primary(gameObject(), {tab});
    }
}

void StatisticsPopup::FillUI(const std::vector<DravikModel::GameStats>& stats, DifficultyLevel diff) {
    for (const auto& item : tabItems)
        if (Engine::GameObject* object = item.get()) {
            // Hidden at once, so that the layout leaves it out until it is gone.
            object->SetActive(false);
            object->world().Destroy(*object);
        }
    tabItems.clear();
    if (!parts_.scrollViewRoot || !parts_.statisticsTabItem) return;
    for (const auto& entry : stats) {
        if (entry.Level != diff) continue;
        Engine::GameObject& panel =
            gameObject().world().Instantiate(parts_.statisticsTabItem, *parts_.scrollViewRoot);
        if (auto* item = panel.GetComponent<StatisticsTabItem>()) item->Init(entry);
        tabItems.emplace_back(&panel);
    }
}

void StatisticsPopup::OnDifficultyToggleClick(bool on) {
    // The tab being switched off reports too; only the one switched on changes the panel.
    if (!on) return;
    if (const TabBarToggle* active = FindActiveToggle(0)) toggleID = active->toggleID;
    FillUI(allStats, toggleID);
    PlayClick();
}

void StatisticsPopup::OnResetStatsClick() {
    PlayClick();
    GameAccess::ShowWindow(
        AlertData{.text = "reset_stats_question", .yesCb = [window = Engine::Ref<StatisticsPopup>(this)] {
                      GData* data = GameAccess::Data();
                      if (!data) return;
                      data->ResetGameStats();
                      data->Save(false, true, false, false);
                      if (StatisticsPopup* popup = window.get()) popup->ShowOwnStatistics();
                  }});
}

void StatisticsPopup::OnRatingInfoClick() {
    PlayClick();
    GameAccess::ShowWindow(RatingInfoData{});
}

Engine::Routine StatisticsPopup::GetStats(std::string uid) {
    if (parts_.loadingOverlay) parts_.loadingOverlay->SetActive(true);
    if (parts_.loadAnimation) parts_.loadAnimation->StartRotation();
    std::shared_ptr<DravikModel::StatsContainer> result;
    try {
        if (!GetUserStats) {
            // After the window has opened, as a failed request would answer.
            co_await Engine::NextFrame{};
            LoadingStatsErrorHandler("nothing fetches another player's statistics here");
            co_return;
        }
        // The error handler may run after the window closed: it reaches the window through a
        // reference that then finds nothing. It is made before the wait rather than inside its
        // expression, so that no temporary of the awaited call outlives its statement.
        std::function<void(const std::string&)> onError =
            [window = Engine::Ref<StatisticsPopup>(this)](const std::string& error) {
                if (StatisticsPopup* popup = window.get()) popup->LoadingStatsErrorHandler(error);
            };
        auto request = GetUserStats(uid, std::move(onError));
        result = co_await std::move(request);
        if (result && result->Status == "ok") {
            allStats = result->Statistics;
            SetRating(result->PlayerRating);
            FillUI(allStats, toggleID);
            SwitchOnTab();
            if (parts_.loadAnimation) parts_.loadAnimation->StopRotation();
            if (parts_.loadingOverlay) parts_.loadingOverlay->SetActive(false);
        } else {
            Engine::Log::Error("Something wrong in GetStats! Uid = " + uid +
                               ". Please check your internet connection!");
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("GetStats: ") + e.what());
    }
}

void StatisticsPopup::LoadingStatsErrorHandler(const std::string& error) {
    Engine::Log::Warning("LOADING STATS ERROR: " + error);
    GameAccess::ShowWindow(
        InfoData{.text = "error_loading_stats", .width = 970, .height = 520, .closeCb = [] {
                     GameAccess::HideWindow(WindowType::STATS);
                 }});
}

}  // namespace DravikGame::UI
