#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DravikModel {

// One reminder message: the phrase keys of its title and text, and the names of its icons.
struct NotificationItem {
    std::string title;
    std::string text;
    std::string smallIconName;
    std::string largeIconName;

    friend bool operator==(const NotificationItem&, const NotificationItem&) = default;
    std::string ToString() const {
        return "Notification item: " + title + " " + text + " " + smallIconName + " " + largeIconName;
    }
};

// The pool of reminder messages.
struct NotificationData {
    std::vector<NotificationItem> notifications;
};

// The reminder as the game ships it (the asset "notifications.json"): its time of day, its repeat
// interval and the pool of messages.
struct NotificationSetup {
    std::int32_t fireTimeH = 19;
    std::int32_t fireTimeM = 0;
    std::int32_t repeatIntervalH = 24;
    std::int32_t repeatIntervalM = 0;
    std::int32_t repeatIntervalS = 0;
    NotificationData notificationsData;

    // The asset's content; none (with a warning) when it is missing, unreadable or out of range.
    static std::optional<NotificationSetup> Load(const std::filesystem::path& file);
};

template <class V>
void Describe(V& v, NotificationItem& x) {
    v("title", x.title);
    v("text", x.text);
    v("smallIconName", x.smallIconName);
    v("largeIconName", x.largeIconName);
}

template <class V>
void Describe(V& v, NotificationData& x) {
    v("notifications", x.notifications);
}

template <class V>
void Describe(V& v, NotificationSetup& x) {
    v("fireTimeH", x.fireTimeH);
    v("fireTimeM", x.fireTimeM);
    v("repeatIntervalH", x.repeatIntervalH);
    v("repeatIntervalM", x.repeatIntervalM);
    v("repeatIntervalS", x.repeatIntervalS);
    Describe(v, x.notificationsData);
}

}  // namespace DravikModel
