#pragma once

#include "engine/backends/headless/script_runner.h"
#include "engine/object/world.h"
#include "engine/platform/settings/settings.h"

// The services of the phone variant on the desktop and in headless runs.
namespace DravikGame::App {

inline constexpr const char* NOTIFICATION_MANAGER = "NotificationManager";
// The reminder's time of day, repeat interval and messages, in the assets.
inline constexpr const char* NOTIFICATIONS_ASSET = "notifications.json";

// Our ad network as the advertising SDK (with the "adsLoadDelay", "adsFillRate" and "adsVideoLength"
// settings), drawn by its overlay over everything in the world, and the local notifications kept in
// the data folder: with `onScreen` a due one is shown on the desktop (notify-send), otherwise only
// written to the log (headless runs). Both move on once per frame. The reminder notification's manager
// joins them once the game controller has the player data.
void InstallPhoneServices(Engine::World& world, const Engine::Settings& settings, bool onScreen);

// Adds "ads" to the headless state: what the ad network shows ("fullScreen": "interstitial",
// "rewardedVideo" or null, with "videoLeft" seconds), whether the banner is up, and the kinds loaded.
void AddAdsState(Engine::ScriptRunner& script);

void RemovePhoneServices();

}  // namespace DravikGame::App
