/*
 * Keeps one reminder pending by comparing what the notification service reports with the id and
 * date kept in the player data. Start and each regained focus run DoWithDelay, which either leaves
 * the current reminder alone or calls SetRandomNotification to replace it. That method picks a
 * message, schedules it and saves the new id and date for the next check. Configure has to supply
 * the messages and times before this, and gameData must be set, or nothing is scheduled.
 */
#include "game/notifications/notification_manager.h"

#include <ctime>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/awaitables.h"
#include "engine/toolkit/localization/localization.h"
#include "model/data/gdata.h"

namespace DravikCore {

using Clock = std::chrono::system_clock;
using Engine::Log;

namespace {

std::tm LocalTime(Clock::time_point t) {
    const std::time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The moment of a local date and time; the daylight-saving offset is the one in force then.
Clock::time_point FromLocal(std::tm local) {
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

std::string Translated(const std::string& key) {
    // A key without a translation is shown as it is.
    return Engine::Localization::Current().Translate(key).value_or(key);
}

}  // namespace

void NotificationManager::Configure(const DravikModel::NotificationSetup& setup) {
    notificationsData = setup.notificationsData;
    fireTimeH = setup.fireTimeH;
    fireTimeM = setup.fireTimeM;
    repeatIntervalH = setup.repeatIntervalH;
    repeatIntervalM = setup.repeatIntervalM;
    repeatIntervalS = setup.repeatIntervalS;
}

void NotificationManager::Start() {
    // The channel is registered before the routine that schedules on it is started.
    InitNotifChannel();
    StartCoroutine(DoWithDelay());
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) StartCoroutine(DoWithDelay());
}

void NotificationManager::InitNotifChannel() {
    auto* service = Engine::LocalNotifications::Current();
    if (!service) return;
    Engine::NotificationChannel channel;
    channel.id = channelId;
    channel.name = channelId;
    channel.description = CHANNEL_DESCRIPTION;
    channel.importance = Engine::NotificationImportance::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = true;
    channel.enableVibration = true;
    channel.lockScreenVisibility = Engine::LockScreenVisibility::Public;
    service->RegisterChannel(channel);
}

std::chrono::seconds NotificationManager::RepeatInterval() const {
    // Serves both as the service's repeat period and as the step GetFireTime adds once today's
    // time has passed.
    return std::chrono::hours(repeatIntervalH) + std::chrono::minutes(repeatIntervalM) +
           std::chrono::seconds(repeatIntervalS);
}

Clock::time_point NotificationManager::GetFireTime() const {
    const std::tm now = LocalTime(Engine::Device::Current().Now());
    std::tm today = now;
    today.tm_hour = fireTimeH;
    today.tm_min = fireTimeM;
    today.tm_sec = 0;
    const Clock::time_point t = FromLocal(today);
    // With a fire time of 19:00 and a 24-hour interval, 18:59 gives today at 19:00, while any
    // moment from 19:00 on gives the next day. The fire minute itself already counts as passed.
    if (now.tm_hour < fireTimeH || (now.tm_hour == fireTimeH && now.tm_min < fireTimeM)) return t;
    return t + RepeatInterval();
}

Clock::time_point NotificationManager::StoredFireTime(const DravikGame::GData& stored) const {
    std::tm date{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2, 5.
    // SetRandomNotification does the reverse when it stores the date.
    date.tm_year = stored.Year - 1900;
    date.tm_mon = stored.Month - 1;
    date.tm_mday = stored.Day;
    date.tm_hour = fireTimeH;
    date.tm_min = fireTimeM;
    return FromLocal(date);
}

Engine::Routine NotificationManager::DoWithDelay() {
    auto* service = Engine::LocalNotifications::Current();
    DravikGame::GData* stored = gameData ? gameData() : nullptr;
    if (!service || !stored) co_return;
    notificationId = stored->NotifId;
    co_await Engine::WaitForSeconds{0.1f};
    // The player data may have gone meanwhile (its controller with it), and the service too.
    stored = gameData();
    service = Engine::LocalNotifications::Current();
    if (!service || !stored) co_return;
    // The id is a member, so if two of these routines overlap, the later one sees the reminder the
    // earlier one has just scheduled. With -1 there is nothing to look up and a new one is made.
    if (notificationId != -1) {
        const Engine::NotificationStatus status = service->GetStatus(notificationId);
        if (status != Engine::NotificationStatus::NoRecord) {
            // A status other than these two ends the check with the reminder unchanged; only a
            // missing record leads straight to a new one.
            if (status != Engine::NotificationStatus::Scheduled &&
                status != Engine::NotificationStatus::Delivered)
                co_return;
            // A reminder whose stored moment is still ahead is kept. For one stored for 5 March at
            // 19:00, a check at 18:00 that day changes nothing, while one at 20:00 replaces it
            // with a reminder for 6 March, given a 24-hour interval.
            if (StoredFireTime(*stored) > Engine::Device::Current().Now()) co_return;
        }
    }
    SetRandomNotification(false);
}

void NotificationManager::SetRandomNotification(bool /*update*/) {
    auto* service = Engine::LocalNotifications::Current();
    DravikGame::GData* stored = gameData ? gameData() : nullptr;
    const auto& pool = notificationsData.notifications;
    if (!service || !stored) return;
    if (pool.empty()) {
        Log::Warning("No reminder messages to schedule");
        return;
    }
    // The last message is remembered only in memory, so the first pick of a run may be any in the
    // pool.
    std::vector<DravikModel::NotificationItem> candidates;
    for (const auto& item : pool)
        if (!data || !(item == *data)) candidates.push_back(item);
    // A pool of one message, or of copies of the last one, can only repeat it.
    if (pool.size() == 1 || candidates.empty()) candidates = pool;
    // The pool was found non-empty above, so there is at least one candidate here.
    data = candidates[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];

    Engine::Notification notification;
    notification.title = Translated(data->title);
    notification.text = Translated(data->text);
    notification.smallIcon = data->smallIconName;
    notification.largeIcon = data->largeIconName;
    notification.color = COLOR;
    notification.bigTextStyle = true;
    notification.repeatInterval = RepeatInterval();
    notification.fireTime = GetFireTime();

    // Only the local date is stored; StoredFireTime adds the configured hour and minute again.
    const std::tm fireDate = LocalTime(notification.fireTime);
    stored->Year = fireDate.tm_year + 1900;
    stored->Month = fireDate.tm_mon + 1;
    stored->Day = fireDate.tm_mday;
    // The old reminder is cancelled while its id is still known, since the next line overwrites
    // it. Otherwise both would go on repeating.
    if (notificationId != -1) service->Cancel(notificationId);
    notificationId = service->Schedule(notification, channelId);
    stored->NotifId = notificationId;
    // Saved last, so the date and the id that belong together are written in one go.
    stored->Save(true, false, false, false, false);
}

}  // namespace DravikCore
