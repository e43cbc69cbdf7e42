/*
 * Turns stored fire times into presenter calls and mirrors the list in a file. The constructor
 * loads the file into entries_, which is the working copy from then on; Schedule, Cancel and Poll
 * write the whole list back after a change. Poll picks the due entries and Fire settles each one,
 * either finishing it or moving its time on. Channels are not stored, so each run must register
 * them before Schedule accepts them.
 */
#include "engine/standins/notifications/stored_notifications.h"

#include <algorithm>

#include "engine/base/bounded_json.h"
#include "engine/base/device.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace Engine {
namespace {

using Clock = std::chrono::system_clock;

// Drops the fraction of a second, so a reminder due at 10.7 s comes back from the file as due at
// 10 s.
std::int64_t ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

Clock::time_point FromSeconds(std::int64_t seconds) {
    return Clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

StoredNotifications::StoredNotifications(DataFolder folder, Presenter presenter)
    : folder_(std::move(folder)), presenter_(std::move(presenter)) {
    Load();
}

void StoredNotifications::Load() {
    const auto line = folder_.ReadFirstLine(FILE_NAME);
    if (!line) return;
    // Kept aside for a look; the game schedules its reminder again.
    const auto setAside = [this](const std::string& why) {
        Log::Warning("Scheduled notifications cannot be read: " + why);
        folder_.MoveAside(FILE_NAME, "corrupt");
    };
    const Json document = ParseBoundedJson(*line);
    if (document.is_discarded()) return setAside("not JSON, or nested too deep");
    try {
        // Filled apart from entries_: at() and get() throw on a missing or mistyped field, so one
        // bad item rejects the whole file and leaves the members as they were.
        std::vector<Entry> entries;
        for (const auto& item : document.at("notifications")) {
            Entry entry;
            entry.id = item.at("id").get<int>();
            entry.channel = item.at("channel").get<std::string>();
            Notification& n = entry.notification;
            n.title = item.at("title").get<std::string>();
            n.text = item.at("text").get<std::string>();
            n.smallIcon = item.at("smallIcon").get<std::string>();
            n.largeIcon = item.at("largeIcon").get<std::string>();
            n.color = item.at("color").get<std::array<std::uint8_t, 4>>();
            n.bigTextStyle = item.at("bigText").get<bool>();
            n.fireTime = FromSeconds(item.at("fireTime").get<std::int64_t>());
            // A negative interval becomes 0, which Fire takes as not repeating; it also never gets
            // as far as dividing by it.
            n.repeatInterval =
                std::chrono::seconds(std::max<std::int64_t>(0, item.at("repeatSeconds").get<std::int64_t>()));
            entry.delivered = item.at("delivered").get<bool>();
            entry.finished = item.at("finished").get<bool>();
            entries.push_back(std::move(entry));
        }
        // Ids stay positive whatever the file says, so none can be mistaken for the -1 that
        // Schedule returns on failure.
        nextId_ = std::max(1, document.at("nextId").get<int>());
        entries_ = std::move(entries);
    } catch (const Json::exception& e) {
        setAside(e.what());
    }
}

void StoredNotifications::Store() {
    Json list = Json::array();
    for (const Entry& entry : entries_) {
        const Notification& n = entry.notification;
        list.push_back({{"id", entry.id},
                        {"channel", entry.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"color", n.color},
                        {"bigText", n.bigTextStyle},
                        {"fireTime", ToSeconds(n.fireTime)},
                        {"repeatSeconds", n.repeatInterval.count()},
                        {"delivered", entry.delivered},
                        {"finished", entry.finished}});
    }
    const Json document = {{"nextId", nextId_}, {"notifications", std::move(list)}};
    folder_.WriteLine(FILE_NAME, DumpJson(document));
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_.insert(channel.id);
}

int StoredNotifications::Schedule(const Notification& notification, const std::string& channelId) {
    if (!channels_.contains(channelId)) {
        Log::Warning("Notification not scheduled: no channel " + channelId);
        return -1;
    }
    // The counter is stored with the list, so the id of a cancelled notification is not handed out
    // again after a restart.
    const int id = nextId_++;
    entries_.push_back({id, channelId, notification, false, false});
    Store();
    return id;
}

void StoredNotifications::Cancel(int id) {
    // An unknown id erases nothing and so causes no write.
    if (std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0) Store();
}

NotificationStatus StoredNotifications::GetStatus(int id) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) return NotificationStatus::NoRecord;
    // Finished entries stay in the list until cancelled, so they still report Delivered. A
    // repeating one also reports Delivered from its first firing on, although more are to come.
    return found->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void StoredNotifications::Poll() {
    // Read once, so that all entries are judged against the same moment.
    const auto now = Device::Current().Now();
    bool changed = false;
    for (Entry& entry : entries_) {
        if (entry.finished || entry.notification.fireTime > now) continue;
        Fire(entry, now);
        changed = true;
    }
    // One write covers all the entries fired in this pass.
    if (changed) Store();
}

void StoredNotifications::Fire(Entry& entry, Clock::time_point now) {
    Notification& n = entry.notification;
    // A firing exactly 60 seconds late is still shown. The presenter gets the notification before
    // its fire time is moved on.
    if (now - n.fireTime > LATE_SHOWING) {
        Log::Info("Notification missed while the app was not running: " + n.title);
    } else if (!presenter_ || !presenter_(n)) {
        Log::Info("Notification: " + n.title + " - " + n.text);
    }
    // Set on all three paths: shown, only logged, or missed.
    entry.delivered = true;
    if (n.repeatInterval.count() <= 0) {
        entry.finished = true;
        return;
    }
    // The next firing after now; the ones missed meanwhile are not made up for.
    const auto late = now - n.fireTime;
    // The division gives whole intervals, and the 1 added puts the result after now even when
    // nothing is late. Due at 100 s, every 30 s, now 175 s: 75 / 30 gives 2, so 3 intervals are
    // added and the next firing is at 190 s.
    n.fireTime += n.repeatInterval * (late / n.repeatInterval + 1);
}

}  // namespace Engine
