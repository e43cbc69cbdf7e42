#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/standins/notifications/local_notifications.h"
#include "game/notifications/notification_item.h"

namespace DravikGame {
class GData;
}

namespace DravikCore {

// Keeps one repeating reminder notification scheduled: at a fixed time of day a randomly chosen,
// localised message invites the player back. It re-checks the reminder at start and whenever the app
// regains the focus; the id and date of the scheduled reminder are kept in the player data, so that a
// later run knows what is pending. The object it sits on is a root of the world, outside the scenes,
// so it lives for the whole run.
class NotificationManager : public Engine::Component {
public:
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr std::array<std::uint8_t, 4> COLOR{140, 53, 0, 255};

    // The values the game ships (NotificationSetup).
    DravikModel::NotificationData notificationsData;
    std::string channelId = "notifications";
    std::int32_t fireTimeH = 0, fireTimeM = 0;
    std::int32_t repeatIntervalH = 0, repeatIntervalM = 0, repeatIntervalS = 0;
    // Where the player data is: the game controller's object, which may be missing.
    std::function<DravikGame::GData*()> gameData;

    // The item of the last scheduling in this run, and the id of the scheduled reminder (-1: none).
    std::optional<DravikModel::NotificationItem> data;
    std::int32_t notificationId = -1;

    void Configure(const DravikModel::NotificationSetup& setup);

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void InitNotifChannel();
    // The next reminder time: today at the fire time when that is still ahead, else one repeat
    // interval later.
    std::chrono::system_clock::time_point GetFireTime() const;
    // Picks a message (another than the last one, when the pool has more) and schedules the
    // reminder, cancelling the one scheduled before. `update` has no influence.
    void SetRandomNotification(bool update);

private:
    Engine::Routine DoWithDelay();
    std::chrono::seconds RepeatInterval() const;
    // The stored reminder date at the fire time.
    std::chrono::system_clock::time_point StoredFireTime(const DravikGame::GData& data) const;
};

}  // namespace DravikCore
