/*
 * Joins window types to the templates that build them and returns one entry for each type value
 * below NONE. The map holds the known pairs, and the loop over the enum values decides the order
 * and completeness of the result.
 */
#include "app/window_catalogue.h"

#include <map>

#include "ui/promo/other_game_promo_popup.h"
#include "ui/windows/about/about_us_popup.h"
#include "ui/windows/history/history_templates.h"
#include "ui/windows/leaderboard/leaderboard_window.h"
#include "ui/windows/loading/loading_popup.h"
#include "ui/windows/messages/message_templates.h"
#include "ui/windows/results/result_templates.h"
#include "ui/windows/settings/settings_template.h"
#include "ui/windows/setup/setup_templates.h"
#include "ui/windows/statistics/statistics_templates.h"
#include "ui/windows/store/store_template.h"
#include "ui/windows/tutorial/tutorial_screen.h"

namespace DravikGame::App {

std::vector<UI::WindowDescription> WindowCatalogue() {
    using UI::WindowType;
    // Order here does not matter, since entries are found by key. A type listed twice would keep
    // its first template, because a map ignores later duplicates on construction.
    const std::map<WindowType, Engine::Template> templates = {
        {WindowType::MENU, UI::GameModePopupTemplate},
        {WindowType::AI_SELECT, UI::AISelectionPopupTemplate},
        {WindowType::PLAYER_SELECT, UI::HumanSelectionPopupTemplate},
        {WindowType::RES_LOSE_VS_AI, UI::LosePopupTemplate},
        {WindowType::RES_WIN_VS_AI, UI::WinPopupTemplate},
        {WindowType::RATE, UI::RateGameTemplate},
        {WindowType::ALERT, UI::AlertPopupTemplate},
        {WindowType::INFO, UI::InfoPopupTemplate},
        {WindowType::PAUSE, UI::PausePopupTemplate},
        {WindowType::RES_HUMAN, UI::HumanResultsPopupTemplate},
        {WindowType::RES_DRAW, UI::DrawPopupTemplate},
        {WindowType::COLOR_SEL, UI::ColorSelectionPopupTemplate},
        {WindowType::SAVE_FOUND, UI::NotEndedGameFoundPopupTemplate},
        {WindowType::APP_PROMO, UI::OtherGamePromoPopupTemplate},
        {WindowType::TUTORIAL, UI::TutorialScreenTemplate},
        {WindowType::ABOUT_US, UI::AboutUsPopupTemplate},
        {WindowType::LOADING, UI::LoadingPopupTemplate},
        {WindowType::STORE, UI::StorePopupTemplate},
        {WindowType::LEADERBOARD, LeaderboardWindowTemplate},
        {WindowType::STATS, UI::StatisticsPopupTemplate},
        {WindowType::RATING_INFO, UI::RatingInfoPopupTemplate},
        {WindowType::SETTINGS, UI::SettingsPopupTemplate},
        {WindowType::HISTORY_LIST, UI::HistoryListScreenTemplate},
        {WindowType::HISTORY_VIEW, UI::HistoryViewScreenTemplate},
    };
    std::vector<UI::WindowDescription> catalogue;
    // Relies on the window types being numbered from 0 without gaps and on NONE following them; a
    // type numbered after NONE would be left out. The entry at position i therefore has the type
    // with value i.
    for (int index = 0; index < static_cast<int>(WindowType::NONE); ++index) {
        const auto type = static_cast<WindowType>(index);
        // A type without a template still gets an entry, holding an empty Template, so that later
        // entries keep their positions.
        const auto found = templates.find(type);
        catalogue.push_back({type, found == templates.end() ? Engine::Template{} : found->second});
    }
    return catalogue;
}

}  // namespace DravikGame::App
