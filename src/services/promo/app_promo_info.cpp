/*
 * Filters the promotion list by language and state and draws a random entry from what is left. The
 * returned lists share their entries with appsList, so a change made through them changes the
 * stored entry.
 */
#include "services/promo/app_promo_info.h"

#include <algorithm>

#include "engine/base/random.h"
#include "model/data/gdata.h"

namespace DravikGame {

std::vector<std::shared_ptr<AppPromoInfo>> AppPromoInfoContainer::GetAllApps(const std::string& lang) const {
    std::vector<std::shared_ptr<AppPromoInfo>> apps;
    std::copy_if(appsList.begin(), appsList.end(), std::back_inserter(apps),
                 [&](const auto& app) { return app->Lang == lang; });
    return apps;
}

void AppPromoInfoContainer::AddApp(std::shared_ptr<AppPromoInfo> newInfo) {
    // The entry is read before it is stored, so it must not be null.
    if (newInfo->Game != GData::GAME_NAME) appsList.push_back(std::move(newInfo));
}

std::vector<std::shared_ptr<AppPromoInfo>> AppPromoInfoContainer::GetActiveApps(
    const std::string& lang) const {
    std::vector<std::shared_ptr<AppPromoInfo>> apps;
    std::copy_if(appsList.begin(), appsList.end(), std::back_inserter(apps),
                 [&](const auto& app) { return app->IsActive && !app->IsShown && app->Lang == lang; });
    return apps;
}

std::shared_ptr<AppPromoInfo> AppPromoInfoContainer::GetRandomApp(const std::string& lang) const {
    const auto apps = GetActiveApps(lang);
    // An empty selection has no index to draw, so it returns before Range.
    if (apps.empty()) return nullptr;
    return apps[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(apps.size())))];
}

bool AppPromoInfoContainer::IsReady() const {
    // Reads only the ImageLoaded flags, so a single entry whose download failed keeps this false.
    return std::all_of(appsList.begin(), appsList.end(), [](const auto& app) { return app->ImageLoaded; });
}

}  // namespace DravikGame
