/*
 * Chooses the remote configuration and analytics services from settings, where an empty URL, which
 * is also the default, selects the file-backed one. Analytics is layered: the file service is
 * built first and handed over to a collector when there is a URL to post to.
 */
#include "app/platform_services.h"

#include "engine/standins/analytics/collector_analytics.h"
#include "engine/standins/analytics/file_analytics.h"
#include "engine/standins/remote_config/file_remote_config.h"
#include "engine/standins/remote_config/http_remote_config.h"

namespace DravikGame::App {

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

void PollAnalyticsEachFrame(Engine::World& world) {
    // The current service is looked up again in each frame, so it may be installed after this
    // call. The cast gives null for a file-only service, and nothing is polled.
    world.OnFrameStart.AddListener([] {
        if (auto* collector = dynamic_cast<Engine::CollectorAnalytics*>(Engine::AnalyticsService::Current()))
            collector->Poll();
    });
}

}  // namespace DravikGame::App
