#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// A channel that notifications are posted on; the platform shows its name and description to the player.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};  // RGBA
    bool bigTextStyle = false;
    std::chrono::system_clock::time_point fireTime;
    // Shown again this long after each showing; zero for once.
    std::chrono::seconds repeatInterval{0};
};

// What the service knows of a notification id.
enum class NotificationStatus { Unavailable = -1, NoRecord = 0, Scheduled = 1, Delivered = 2 };

// The platform's local notifications: channels, notifications scheduled for a time (and repeated by
// their interval), cancelled, and asked about by the id scheduling returned.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id, or -1 when it cannot be scheduled.
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
    virtual NotificationStatus GetStatus(int id) const = 0;

    // The service the app installed; none where the platform has no local notifications.
    static LocalNotifications* Current();
    // Returns the previous one.
    static std::unique_ptr<LocalNotifications> SetCurrent(std::unique_ptr<LocalNotifications> service);
};

}  // namespace Engine
