#pragma once

#include <memory>

#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/analytics/analytics_service.h"
#include "engine/standins/remote_config/remote_config_service.h"

// The remote configuration and the analytics the build's settings select, on every build.
namespace DravikGame::App {

// The JSON document at "remoteConfigUrl" when that is set, else the local file of "remoteConfigFile".
std::unique_ptr<Engine::RemoteConfigService> MakeRemoteConfig(const Engine::Settings& settings,
                                                              const Engine::DataFolder& folder);

// The events appended to the local file and, when "analyticsUrl" is set, also posted to that collector.
std::unique_ptr<Engine::AnalyticsService> MakeAnalytics(const Engine::Settings& settings,
                                                        Engine::DataFolder folder);

// Posts the collector's batches when they are due, once per frame.
void PollAnalyticsEachFrame(Engine::World& world);

}  // namespace DravikGame::App
