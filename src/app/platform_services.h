#pragma once

#include <memory>

#include "engine/analytics/analytics_service.h"
#include "engine/core/world.h"
#include "engine/headless/script_runner.h"
#include "engine/remote_config/remote_config_service.h"
#include "engine/settings/settings.h"
#include "engine/storage/data_folder.h"

// The platform services the build's settings select, and their frame hooks.
namespace DravikGame::App {

// The phone variant's advertising SDK: our ad network with the "adsLoadDelay", "adsFillRate" and
// "adsVideoLength" settings, drawn by its overlay over everything in the world.
void InstallAdNetwork(Engine::World& world, const Engine::Settings& settings);

// The phone variant's local notifications, kept in the data folder; with `onScreen` a due one is shown
// on the desktop (notify-send), otherwise only written to the log (headless runs).
void InstallNotifications(bool onScreen);

// The JSON document at "remoteConfigUrl" when that is set, else the local file of "remoteConfigFile".
std::unique_ptr<Engine::RemoteConfigService> MakeRemoteConfig(const Engine::Settings& settings,
                                                              const Engine::DataFolder& folder);

// The events appended to the local file and, when "analyticsUrl" is set, also posted to that collector.
std::unique_ptr<Engine::AnalyticsService> MakeAnalytics(const Engine::Settings& settings,
                                                        Engine::DataFolder folder);

// Moves the installed ad network, notifications and analytics collector on once per frame.
void AddServiceHooks(Engine::World& world);

// Adds "ads" to the headless state: what the ad network shows ("fullScreen": "interstitial",
// "rewardedVideo" or null, with "videoLeft" seconds), whether the banner is up, and the kinds loaded.
void AddAdsState(Engine::ScriptRunner& script);

// Removes what the functions above installed.
void RemovePlatformServices();

}  // namespace DravikGame::App
