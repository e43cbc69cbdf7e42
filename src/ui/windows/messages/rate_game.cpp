/*
 * Handles the answers of the rate window: each one is reported first and then goes through
 * CloseWindow, which updates the player's data and closes the window.
 */
#include "ui/windows/messages/rate_game.h"

#include "engine/base/application.h"
#include "engine/base/device.h"
#include "engine/platform/settings/settings.h"
#include "model/data/analytics_manager.h"
#include "ui/windows/frame/game_access.h"

namespace DravikGame::UI {

std::string RateGame::StorePageUrl() {
    return Engine::StoreWebAddress() + "/store/apps/details?id=" + Engine::Application::identifier;
}

void RateGame::Init(const WindowConfig& cfg) {
    SimplePopup::Init(cfg);
    if (cfg.Get<RateData>().withoutNeverBtn) neverBtn_.Show(false);
}

void RateGame::Update() {
    Engine::GameObject* root = gameObject().parent();
    // The last child is drawn on top. The order is changed only when another window has taken that
    // place, not on every frame.
    if (root && root->children().back().get() != &gameObject()) gameObject().SetAsLastSibling();
}

void RateGame::RateMarket() {
    AnalyticsManager::ReportRateType("Opened Google Play");
    Engine::Device::Current().OpenURL(StorePageUrl());
    CloseWindow(true);
}

void RateGame::RateLater() {
    AnalyticsManager::ReportRateType("Rate later");
    CloseWindow(false);
}

void RateGame::RateNever() {
    AnalyticsManager::ReportRateType("Rate never");
    // Refusing also passes true, so the flag means that the question is settled, not that a rating
    // was given.
    CloseWindow(true);
}

void RateGame::CloseWindow(bool isRated) {
    // Once rated, always rated; it is written with the next save of the player data.
    if (GData* data = GameAccess::Data(); data && !data->IsAppRated) data->IsAppRated = isRated;
    OnCloseButtonClick();
}

}  // namespace DravikGame::UI
