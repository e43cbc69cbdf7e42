/*
 * Installs the ad network and the stored notifications as the engine's current services, drives
 * both from a frame hook, and reports the ads in the script runner's state. RemovePhoneServices
 * clears both services again. The hook and the state writer look the services up each time instead
 * of keeping pointers, and skip what they do not find.
 */
#include "app/phone_services.h"

#include "engine/ads/ad_network.h"
#include "engine/base/time.h"
#include "engine/notifications/stored_notifications.h"
#include "engine/sdl/notify_send.h"
#include "engine/storage/data_folder.h"
#include "ui/ads/ads_overlay.h"

namespace DravikGame::App {

void InstallPhoneServices(Engine::World& world, const Engine::Settings& settings, bool onScreen) {
    Engine::AdsSdk::SetCurrent(
        std::make_unique<Engine::AdNetwork>(Engine::AdNetworkSettings::FromSettings(settings)));
    UI::CreateAdsOverlay(world);
    Engine::StoredNotifications::Presenter presenter;
    // Off screen the presenter stays empty. The shared pointer keeps the lambda copyable and lets
    // the copies use one NotifySend.
    if (onScreen)
        presenter = [notifySend = std::make_shared<Engine::NotifySend>()](
                        const Engine::Notification& notification) { return notifySend->Show(notification); };
    Engine::LocalNotifications::SetCurrent(
        std::make_unique<Engine::StoredNotifications>(Engine::DataFolder::Current(), std::move(presenter)));
    world.AddFrameHook([] {
        if (auto* network = UI::CurrentAdNetwork()) network->Tick(Engine::Time::unscaledTime);
        // The cast gives null when the service was cleared or is of another type, and polling is
        // skipped.
        if (auto* notifications =
                dynamic_cast<Engine::StoredNotifications*>(Engine::LocalNotifications::Current()))
            notifications->Poll();
    });
}

void AddAdsState(Engine::ScriptRunner& script) {
    script.AddStateWriter([](Engine::ScriptRunner::Json& state) {
        const Engine::AdNetwork* network = UI::CurrentAdNetwork();
        // Without a network the state gets no "ads" key at all.
        if (!network) return;
        namespace AdKind = Engine::AdKind;
        const std::pair<int, const char*> kinds[] = {{AdKind::INTERSTITIAL, "interstitial"},
                                                     {AdKind::BANNER, "banner"},
                                                     {AdKind::REWARDED_VIDEO, "rewardedVideo"}};
        // Stays null unless one of the kinds below is on the full screen.
        Engine::ScriptRunner::Json ads = {{"fullScreen", nullptr}};
        Engine::ScriptRunner::Json loaded = Engine::ScriptRunner::Json::array();
        for (const auto& [kind, name] : kinds) {
            if (network->FullScreenKind() == kind) ads["fullScreen"] = name;
            if (network->IsLoaded(kind)) loaded.push_back(name);
        }
        // This key is present only while a rewarded video is full screen.
        if (network->FullScreenKind() == AdKind::REWARDED_VIDEO) ads["videoLeft"] = network->VideoRemaining();
        ads["banner"] = network->IsBannerShown();
        ads["loaded"] = std::move(loaded);
        state["ads"] = std::move(ads);
    });
}

void RemovePhoneServices() {
    Engine::AdsSdk::SetCurrent(nullptr);
    Engine::LocalNotifications::SetCurrent(nullptr);
}

}  // namespace DravikGame::App
