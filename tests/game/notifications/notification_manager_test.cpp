/*
 * Runs the reminder manager in a test world with a fake notification service and a fake device
 * clock. Start adds and configures the component, the tests let frames or seconds pass, and the
 * result is read from the service's maps and from the player data's stored id and date. The time
 * zone, the current service and the language are process-wide, so the fixture sets them before a
 * test and restores the zone and the service afterwards. Two more tests load the notification
 * setup from JSON without any world.
 */
#include "game/notifications/notification_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/platform/storage/assets.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/world_fixture.h"
#include "model/data/gdata.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace DravikCore {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using Engine::NotificationStatus;

// The platform's service as the manager sees it: channels, notifications by id, and their status.
class FakeNotifications : public Engine::LocalNotifications {
public:
    std::map<std::string, Engine::NotificationChannel> channels;
    std::map<int, Engine::Notification> scheduled;
    std::map<int, NotificationStatus> statuses;
    // Keeps the ids in the order they were cancelled, since Cancel erases them from the other two
    // maps.
    std::vector<int> cancelled;
    // Starts well above the ids -1 and 7 that tests store by hand, so a newly scheduled reminder
    // cannot be mistaken for a stored one.
    int nextId = 100;

    void RegisterChannel(const Engine::NotificationChannel& channel) override {
        channels[channel.id] = channel;
    }
    int Schedule(const Engine::Notification& notification, const std::string& channelId) override {
        // The channel must be registered before the first reminder is scheduled on it.
        EXPECT_TRUE(channels.contains(channelId));
        scheduled[nextId] = notification;
        statuses[nextId] = NotificationStatus::Scheduled;
        return nextId++;
    }
    void Cancel(int id) override {
        cancelled.push_back(id);
        scheduled.erase(id);
        // With the status erased, a later GetStatus for this id answers NoRecord.
        statuses.erase(id);
    }
    NotificationStatus GetStatus(int id) const override {
        const auto found = statuses.find(id);
        return found == statuses.end() ? NotificationStatus::NoRecord : found->second;
    }
};

// Gives a moment in December 2026 in UTC, so At(23, 10, 30) is the 23rd at 10:30. It equals the
// manager's local time because the fixture sets the zone to UTC.
Clock::time_point At(int day, int hour, int minute) {
    return std::chrono::sys_days(std::chrono::year(2026) / 12 / day) + std::chrono::hours(hour) +
           std::chrono::minutes(minute);
}

class NotificationManagerTest : public DravikTest::WorldTest {
protected:
    NotificationManagerTest() {
        // The reminder's time of day is local time; the tests read the clock in UTC.
        const char* zone = std::getenv("TZ");
        // The value is copied because the pointer from getenv may not survive the setenv below.
        // The separate flag tells an unset variable from an empty one.
        previousZone = zone ? zone : "";
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library has to reread TZ before local time conversions follow the new value.
        tzset();
        Engine::Localization::Current().LoadTables(Engine::Assets::Path("lang"));
        Engine::Localization::Current().SetCurrentLanguage("English");
        auto fake = std::make_unique<FakeNotifications>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. Ownership
        // goes to the engine's current-service slot, and the tests reach the fake through this
        // pointer.
        service = fake.get();
        Engine::LocalNotifications::SetCurrent(std::move(fake));
    }
    ~NotificationManagerTest() override {
        // The service slot is global, so it is emptied here before later tests can find this
        // fixture's fake in it.
        Engine::LocalNotifications::SetCurrent(nullptr);
        if (hadZone) {
            setenv("TZ", previousZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // A manager with a reminder at 10:30, repeated daily, from a pool of three messages.
    NotificationManager& Start(std::vector<DravikModel::NotificationItem> pool = {
                                   {"notif_title_1", "notif_text_1", "s", "l"},
                                   {"notif_title_2", "notif_text_2", "s", "l"},
                                   {"notif_title_3", "notif_text_3", "s", "l"}}) {
        // The manager is returned before any frame has run, so a test can still change it, as the
        // one with null player data does.
        auto& manager = world.CreateObject("NotificationManager").AddComponent<NotificationManager>();
        DravikModel::NotificationSetup setup;
        setup.fireTimeH = 10;
        setup.fireTimeM = 30;
        setup.repeatIntervalH = 24;
        setup.notificationsData.notifications = std::move(pool);
        manager.Configure(setup);
        // The manager asks for the player data through this function, which returns the fixture's
        // own object, so the tests see its writes directly.
        manager.gameData = [this] { return &gameData; };
        return manager;
    }
    // Looks the reminder up by the id in the player data, which ties the two together. The
    // reference points into the service's map and holds until that id is cancelled.
    const Engine::Notification& Pending() {
        EXPECT_EQ(service->scheduled.count(gameData.NotifId), 1u);
        return service->scheduled[gameData.NotifId];
    }

    std::string previousZone;
    bool hadZone = false;
    // Must stay above gameData: members are initialised in this order, and gameData takes its
    // folder from dir.
    DravikTest::TempDir dir;
    DravikTest::ScopedFakeDevice device;
    DravikGame::GData gameData{Engine::DataFolder(dir.Path())};
    FakeNotifications* service = nullptr;
    DravikTest::LogCapture log;
};

TEST_F(NotificationManagerTest, TheFirstStartSchedulesTheReminderForItsNextFireTime) {
    struct Case {
        Clock::time_point now;
        Clock::time_point fire;
    };
    // The next fire time is strictly later than now: at 10:29 the reminder comes the same day, at
    // exactly 10:30 the next day. The last case carries it over the end of the month and the year.
    const Case cases[] = {
        {At(23, 9, 0), At(23, 10, 30)},
        {At(23, 10, 29), At(23, 10, 30)},
        {At(23, 10, 30), At(24, 10, 30)},
        {At(23, 23, 59), At(24, 10, 30)},
        {At(31, 12, 0), std::chrono::sys_days(std::chrono::year(2027) / 1 / 1) + 10h + 30min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Clock::to_time_t(c.now));
        // Clears the id left by the previous case, so that every case is a first start.
        gameData.NotifId = -1;
        device->now = c.now;
        NotificationManager& manager = Start();
        // One frame is shorter than the manager's 0.1 s wait, so nothing may be scheduled yet.
        Frames(1);
        EXPECT_EQ(manager.notificationId, -1) << "the check waits 0.1 s";
        Seconds(0.1f);
        ASSERT_NE(gameData.NotifId, -1);
        EXPECT_EQ(manager.notificationId, gameData.NotifId);
        EXPECT_EQ(Pending().fireTime, c.fire);
        const std::time_t fire = Clock::to_time_t(c.fire);
        // The stored date uses plain calendar numbers, while tm counts years from 1900 and months
        // from 0: December 2026 is 126 and 11 there.
        std::tm date{};
        gmtime_r(&fire, &date);
        EXPECT_EQ(gameData.Year, date.tm_year + 1900);
        EXPECT_EQ(gameData.Month, date.tm_mon + 1);
        EXPECT_EQ(gameData.Day, date.tm_mday);
        // The next case starts its own manager under another clock, so this one is removed first.
        world.Destroy(manager.gameObject());
        Frames(1);
    }
    EXPECT_NE(DravikTest::ReadFile(dir / "save.dat").find("\"notifId\":" + std::to_string(gameData.NotifId)),
              std::string::npos)
        << "the player data is saved";
}

TEST_F(NotificationManagerTest, TheReminderIsLocalisedRepeatedAndOnItsChannel) {
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    device->now = At(23, 8, 0);
    // A pool of one message makes the random choice predictable, so the exact title and text can
    // be checked.
    Start({{"notif_title_2", "notif_text_2", "small", "large"}});
    Seconds(0.2f);
    const Engine::Notification& reminder = Pending();
    EXPECT_EQ(reminder.title, "Четыре в ряд");
    EXPECT_EQ(reminder.text, "Сможете сегодня обыграть мастера?");
    EXPECT_EQ(reminder.smallIcon, "small");
    EXPECT_EQ(reminder.largeIcon, "large");
    EXPECT_EQ(reminder.color, (std::array<std::uint8_t, 4>{140, 53, 0, 255}));
    EXPECT_TRUE(reminder.bigTextStyle);
    // Follows from the 24 hours that Start puts into repeatIntervalH.
    EXPECT_EQ(reminder.repeatInterval, 24h);
    const Engine::NotificationChannel& channel = service->channels.at("notifications");
    EXPECT_EQ(channel.name, "notifications");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, Engine::NotificationImportance::High);
    EXPECT_FALSE(channel.canBypassDnd);
    EXPECT_FALSE(channel.canShowBadge);
    EXPECT_TRUE(channel.enableLights);
    EXPECT_TRUE(channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, Engine::LockScreenVisibility::Public);
    // The language outlives this fixture, so it is set back for tests that expect English.
    Engine::Localization::Current().SetCurrentLanguage("English");
}

TEST_F(NotificationManagerTest, RegainingTheFocusBeforeTheFireTimeChangesNothingAndAfterItReschedules) {
    device->now = At(23, 9, 0);
    NotificationManager& manager = Start();
    Seconds(0.2f);
    const int first = gameData.NotifId;
    const auto firstItem = manager.data;

    // One minute before the fire time the pending reminder is still good, so losing and regaining
    // the focus must neither cancel nor replace it.
    device->now = At(23, 10, 29);
    world.SendFocus(false);
    world.SendFocus(true);
    Seconds(0.2f);
    EXPECT_EQ(gameData.NotifId, first);
    EXPECT_TRUE(service->cancelled.empty());

    device->now = At(23, 10, 31);
    // The fake delivers nothing by itself, so the status is set by hand to match a clock one
    // minute past the fire time.
    service->statuses[first] = NotificationStatus::Delivered;
    world.SendFocus(true);
    Seconds(0.2f);
    // The delivered reminder is cancelled too, exactly once, before the next day's takes its place
    // in the player data.
    EXPECT_EQ(service->cancelled, std::vector<int>{first});
    EXPECT_NE(gameData.NotifId, first);
    EXPECT_EQ(Pending().fireTime, At(24, 10, 30));
    EXPECT_EQ(gameData.Day, 24);
    EXPECT_NE(manager.data, firstItem) << "another message than the last one";
}

TEST_F(NotificationManagerTest, AStoredReminderIsKeptOrReplacedByWhatTheServiceKnowsOfIt) {
    struct Case {
        std::string name;
        std::optional<NotificationStatus> status;  // none: the service has no record
        bool rescheduled;
    };
    const Case cases[] = {
        {"scheduled for later", NotificationStatus::Scheduled, false},
        {"no record", std::nullopt, true},
        {"unavailable", NotificationStatus::Unavailable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->now = At(23, 9, 0);
        gameData.NotifId = 7;
        // The stored day is today and 10:30 is still ahead, so the date gives no reason to
        // reschedule and the service's answer decides.
        gameData.Year = 2026;
        gameData.Month = 12;
        gameData.Day = 23;
        // Removes what earlier cases left, so that a case without a status really has no record.
        service->statuses.clear();
        if (c.status) service->statuses[7] = *c.status;
        NotificationManager& manager = Start();
        Seconds(0.2f);
        // The fake hands out ids from 100 up, so an id other than 7 means that a new reminder was
        // scheduled.
        EXPECT_EQ(gameData.NotifId != 7, c.rescheduled);
        world.Destroy(manager.gameObject());
        Frames(1);
    }
}

TEST_F(NotificationManagerTest, MessagesNeverRepeatTheLastOneAndAPoolOfOneStillWorks) {
    device->now = At(23, 9, 0);
    NotificationManager& manager =
        Start({{"notif_title_1", "notif_text_1", "s", "l"}, {"notif_title_2", "notif_text_2", "s", "l"}});
    Seconds(0.2f);
    // With two messages the choice must alternate. A picker that chose evenly and ignored the last
    // message would pass all ten rounds about once in 1024 runs.
    for (int i = 0; i < 10; ++i) {
        const auto last = manager.data;
        manager.SetRandomNotification(true);
        EXPECT_NE(manager.data, last);
    }
    EXPECT_EQ(service->scheduled.size(), 1u) << "one reminder pending at a time";

    NotificationManager& single = Start({{"notif_title_3", "notif_text_3", "s", "l"}});
    // Leaving out the last message would empty a pool of one, so here the repeat has to be
    // accepted.
    single.SetRandomNotification(false);
    single.SetRandomNotification(false);
    EXPECT_EQ(single.data->title, "notif_title_3");
}

TEST_F(NotificationManagerTest, WithoutMessagesOrPlayerDataNothingIsScheduled) {
    device->now = At(23, 9, 0);
    Start({});
    Seconds(0.2f);
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(log.Contains("No reminder messages to schedule"));

    NotificationManager& orphan = Start();
    // Replaced before the first frame, so the manager finds no player data when its wait is over.
    orphan.gameData = [] { return static_cast<DravikGame::GData*>(nullptr); };
    Seconds(0.2f);
    EXPECT_TRUE(service->scheduled.empty());
}

TEST(NotificationSetupTest, TheShippedAssetHoldsLocalisedMessages) {
    const auto setup = DravikModel::NotificationSetup::Load(Engine::Assets::Path("notifications.json"));
    ASSERT_TRUE(setup.has_value());
    ASSERT_GE(setup->notificationsData.notifications.size(), 3u);
    for (const std::string language : {"English", "Russian", "Ukrainian"}) {
        Engine::Localization::Current().LoadTables(Engine::Assets::Path("lang"));
        Engine::Localization::Current().SetCurrentLanguage(language);
        for (const auto& item : setup->notificationsData.notifications) {
            // A key without a text in the current language gives a result that tests false, so
            // each title and text needs an entry in all three languages.
            EXPECT_TRUE(Engine::Localization::Current().Translate(item.title))
                << language << " " << item.title;
            EXPECT_TRUE(Engine::Localization::Current().Translate(item.text)) << language << " " << item.text;
        }
    }
    Engine::Localization::Current().SetCurrentLanguage("English");
}

TEST(NotificationSetupTest, AnAssetThatCannotBeUsedGivesNoReminder) {
    DravikTest::TempDir dir;
    DravikTest::LogCapture log;
    const std::string base = R"("repeatIntervalH": 24, "notifications": [])";
    // The texts cover an hour outside the day, an hour given as a string, a repeat interval of
    // zero, and input that is not JSON.
    for (const std::string& text :
         {std::string("{\"fireTimeH\": 25, ") + base + "}", std::string("{\"fireTimeH\": \"7\"}"),
          std::string("{\"repeatIntervalH\": 0}"), std::string("not json")}) {
        DravikTest::WriteFile(dir / "n.json", text);
        EXPECT_FALSE(DravikModel::NotificationSetup::Load(dir / "n.json")) << text;
    }
    EXPECT_FALSE(DravikModel::NotificationSetup::Load(dir / "missing.json"));
    // Four unusable texts and one missing file, with one log line for each.
    EXPECT_EQ(log.Count("No reminder notifications: "), 5);
}

}  // namespace
}  // namespace DravikCore
