/*
 * Gives the phone variant its ads and local notifications on a desktop. InstallPhoneServices sets
 * both as the current services and hangs one listener on the world's frame start to move them on;
 * the reminder's manager follows in a later frame, once the player data exists. AddAdsState
 * reports the ad network to scripts, and RemovePhoneServices clears both services.
 */
#include "app/desktop/phone_services.h"

#include <memory>

#include "app/controller_wiring.h"
#include "engine/backends/sdl/notify_send.h"
#include "engine/base/time.h"
#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/ads/ad_network.h"
#include "engine/standins/notifications/stored_notifications.h"
#include "game/notifications/notification_manager.h"
#include "ui/ads/ads_overlay.h"

namespace DravikGame::App {

namespace {

// The reminder's manager lives on an object of its own for the whole run. It is created once the game
// controller has the player data, so that its first check at start finds the stored reminder.
void CreateNotificationManagerWithTheData(Engine::World& world) {
    // The callback has to end its own subscription, which exists only after Subscribe returns; the
    // shared pointer gives it a place to find it.
    auto hook = std::make_shared<Engine::Subscription>();
    *hook = world.OnFrameStart.Subscribe([&world, hook] {
        if (!ControllerData()) return;
        // Ends the waiting before the setup is loaded, so a setup that fails to load is not tried
        // again and the run goes on without a manager.
        hook->Reset();
        const auto setup = DravikModel::NotificationSetup::Load(Engine::Assets::Path(NOTIFICATIONS_ASSET));
        if (!setup) return;
        auto& manager =
            world.CreateObject(NOTIFICATION_MANAGER).AddComponent<DravikCore::NotificationManager>();
        // Hands over the function, not its result, so the manager asks for the data afresh and
        // gets null when there is no controller.
        manager.gameData = ControllerData;
        manager.Configure(*setup);
    });
}

}  // namespace

void InstallPhoneServices(Engine::World& world, const Engine::Settings& settings, bool onScreen) {
    Engine::AdsSdk::SetCurrent(
        std::make_unique<Engine::AdNetwork>(Engine::AdNetworkSettings::FromSettings(settings)));
    UI::CreateAdsOverlay(world);
    Engine::StoredNotifications::Presenter presenter;
    // Off screen the presenter stays empty, so no desktop notification is sent.
    if (onScreen)
        presenter = [notifySend = std::make_shared<Engine::NotifySend>()](
                        const Engine::Notification& notification) { return notifySend->Show(notification); };
    Engine::LocalNotifications::SetCurrent(
        std::make_unique<Engine::StoredNotifications>(Engine::DataFolder::Current(), std::move(presenter)));
    CreateNotificationManagerWithTheData(world);
    world.OnFrameStart.AddListener([] {
        // Both services are looked up in each frame rather than captured, so the listener does
        // nothing for one that has been removed or replaced by another kind.
        if (auto* network = UI::CurrentAdNetwork()) network->Tick(Engine::Time::unscaledTime);
        if (auto* notifications =
                dynamic_cast<Engine::StoredNotifications*>(Engine::LocalNotifications::Current()))
            notifications->Poll();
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
        // "fullScreen" starts as null and is overwritten only by the kind being shown. With a
        // rewarded video on and a banner loaded, the state has "fullScreen": "rewardedVideo", a
        // "videoLeft" and "loaded": ["banner"].
        Engine::ScriptRunner::Json ads = {{"fullScreen", nullptr}};
        Engine::ScriptRunner::Json loaded = Engine::ScriptRunner::Json::array();
        for (const auto& [kind, name] : kinds) {
            if (network->FullScreenKind() == kind) ads["fullScreen"] = name;
            if (network->IsLoaded(kind)) loaded.push_back(name);
        }
        // Present only during a rewarded video, so a script must not expect the key at other
        // times.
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
