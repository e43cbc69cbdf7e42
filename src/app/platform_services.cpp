#include "app/platform_services.h"

#include "engine/ads/ad_network.h"
#include "engine/analytics/collector_analytics.h"
#include "engine/analytics/file_analytics.h"
#include "engine/base/time.h"
#include "engine/notifications/stored_notifications.h"
#include "engine/remote_config/file_remote_config.h"
#include "engine/remote_config/http_remote_config.h"
#include "engine/sdl/notify_send.h"
#include "ui/ads/ads_overlay.h"

namespace DravikGame::App {

void InstallAdNetwork(Engine::World& world, const Engine::Settings& settings) {
    Engine::AdsSdk::SetCurrent(
        std::make_unique<Engine::AdNetwork>(Engine::AdNetworkSettings::FromSettings(settings)));
    UI::CreateAdsOverlay(world);
}

void InstallNotifications(bool onScreen) {
    Engine::StoredNotifications::Presenter presenter;
    if (onScreen)
        presenter = [notifySend = std::make_shared<Engine::NotifySend>()](
                        const Engine::Notification& notification) { return notifySend->Show(notification); };
    Engine::LocalNotifications::SetCurrent(
        std::make_unique<Engine::StoredNotifications>(Engine::DataFolder::Current(), std::move(presenter)));
}

std::unique_ptr<Engine::RemoteConfigService> MakeRemoteConfig(const Engine::Settings& settings,
                                                              const Engine::DataFolder& folder) {
    const std::string url = settings.GetString(Engine::SettingKeys::RemoteConfigUrl, "");
    if (!url.empty()) return std::make_unique<Engine::HttpRemoteConfig>(url);
    return std::make_unique<Engine::FileRemoteConfig>(
        Engine::FileRemoteConfig::FileFromSettings(settings, folder));
}

std::unique_ptr<Engine::AnalyticsService> MakeAnalytics(const Engine::Settings& settings,
                                                        Engine::DataFolder folder) {
    auto file = std::make_unique<Engine::FileAnalytics>(std::move(folder));
    const std::string url = settings.GetString(Engine::SettingKeys::AnalyticsUrl, "");
    if (url.empty()) return file;
    return std::make_unique<Engine::CollectorAnalytics>(std::move(file), url);
}

void AddServiceHooks(Engine::World& world) {
    world.AddFrameHook([] {
        if (auto* network = UI::CurrentAdNetwork()) network->Tick(Engine::Time::unscaledTime);
        if (auto* notifications =
                dynamic_cast<Engine::StoredNotifications*>(Engine::LocalNotifications::Current()))
            notifications->Poll();
        if (auto* collector = dynamic_cast<Engine::CollectorAnalytics*>(Engine::AnalyticsService::Current()))
            collector->Poll();
    });
}

void AddAdsState(Engine::ScriptRunner& script) {
    script.AddStateWriter([](Engine::ScriptRunner::Json& state) {
        const Engine::AdNetwork* network = UI::CurrentAdNetwork();
        if (!network) return;
        namespace AdKind = Engine::AdKind;
        const std::pair<int, const char*> kinds[] = {{AdKind::INTERSTITIAL, "interstitial"},
                                                     {AdKind::BANNER, "banner"},
                                                     {AdKind::REWARDED_VIDEO, "rewardedVideo"}};
        Engine::ScriptRunner::Json ads = {{"fullScreen", nullptr}};
        Engine::ScriptRunner::Json loaded = Engine::ScriptRunner::Json::array();
        for (const auto& [kind, name] : kinds) {
            if (network->FullScreenKind() == kind) ads["fullScreen"] = name;
            if (network->IsLoaded(kind)) loaded.push_back(name);
        }
        if (network->FullScreenKind() == AdKind::REWARDED_VIDEO) ads["videoLeft"] = network->VideoRemaining();
        ads["banner"] = network->IsBannerShown();
        ads["loaded"] = std::move(loaded);
        state["ads"] = std::move(ads);
    });
}

void RemovePlatformServices() {
    Engine::AdsSdk::SetCurrent(nullptr);
    Engine::LocalNotifications::SetCurrent(nullptr);
    Engine::RemoteConfigService::SetCurrent(nullptr);
    Engine::AnalyticsService::SetCurrent(nullptr);
}

}  // namespace DravikGame::App
