#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/storage/data_folder.h"
#include "engine/standins/notifications/local_notifications.h"

namespace Engine {

// Local notifications for a machine without a notification scheduler: what is scheduled is kept in
// "notifications.json" in the data folder, so that it outlives the run, and Poll shows what has come
// due while the app runs, marks it delivered and moves a repeating one on by its interval. A firing
// missed by more than a minute (the app was not running) is counted as delivered without being
// shown: a reminder to come back is no use to a player who is back.
class StoredNotifications : public LocalNotifications {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr std::chrono::seconds LATE_SHOWING{60};

    // Shows a notification on the screen; false when it could not be shown.
    using Presenter = std::function<bool(const Notification&)>;

    StoredNotifications(DataFolder folder, Presenter presenter);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    NotificationStatus GetStatus(int id) const override;

    // Shows the notifications that are due by the device's clock.
    void Poll();

private:
    struct Entry {
        int id = 0;
        std::string channel;
        Notification notification;
        bool delivered = false;
        bool finished = false;  // delivered and not repeating
    };

    void Load();
    void Store();
    void Fire(Entry& entry, std::chrono::system_clock::time_point now);

    DataFolder folder_;
    Presenter presenter_;
    std::set<std::string> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Engine
