/*
 * Reports the visit to analytics, then opens siteUrl, either through the device or in a new tab,
 * depending on the handler wired.
 */
#include "ui/windows/about/about_us_popup.h"

#include "engine/base/device.h"
#include "game/utils.h"
#include "model/data/analytics_manager.h"

namespace DravikGame::UI {

void AboutUsPopup::OnToSiteClick() {
    AnalyticsManager::ReportToSite();
    Engine::Device::Current().OpenURL(siteUrl);
}

void AboutUsPopup::OnToSiteNewTabClick() {
    AnalyticsManager::ReportToSite();
    Utils::OpenURLInNewTab(siteUrl);
}

}  // namespace DravikGame::UI
