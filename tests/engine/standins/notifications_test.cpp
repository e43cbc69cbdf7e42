/*
 * These tests run a notification service that keeps its schedule in a folder, using a fake clock
 * and a presenter that only records what it is given. A fixture test opens a service, schedules
 * reminders relative to `start`, moves `device->now` and calls Poll, then reads the recorded
 * texts, the status by id and the log. Opening another service on the same folder plays the part
 * of the app's next run. The last test leaves the service out and runs NotifySend against a script
 * that is found through PATH.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/backends/sdl/notify_send.h"
#include "engine/standins/notifications/stored_notifications.h"
#include "support/fake_device.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

class StoredNotificationsTest : public ::testing::Test {
protected:
    StoredNotificationsTest() { device->now = start; }

    // A service on the test's folder whose presenter writes the titles down.
    std::unique_ptr<StoredNotifications> Open() {
        // The presenter captures the fixture, so a service must not outlive it; the tests keep
        // their services in local variables.
        auto service =
            std::make_unique<StoredNotifications>(DataFolder(dir.Path()), [this](const Notification& n) {
                shown.push_back(n.title + ": " + n.text);
                // The text is recorded even when this answers false, so `shown` counts the
                // attempts, not the successes.
                return presenterWorks;
            });
        // Schedule answers -1 for a channel that is not registered, so each opened service gets
        // the one the tests use.
        NotificationChannel channel;
        channel.id = "notifications";
        service->RegisterChannel(channel);
        return service;
    }
    // A `repeat` of zero makes a reminder that fires once.
    static Notification Reminder(std::chrono::system_clock::time_point at, std::chrono::seconds repeat) {
        Notification n;
        n.title = "Your move!";
        n.text = "The computer is waiting.";
        n.fireTime = at;
        n.repeatInterval = repeat;
        return n;
    }

    const std::chrono::system_clock::time_point start =
        std::chrono::sys_days(std::chrono::year(2026) / 12 / 23) + 9h;
    DravikTest::TempDir dir;
    DravikTest::ScopedFakeDevice device;
    DravikTest::LogCapture log;
    std::vector<std::string> shown;
    bool presenterWorks = true;
};

TEST_F(StoredNotificationsTest, ScheduledNotificationsOutliveTheRunAndCancelledOnesAreGone) {
    int first = 0, second = 0;
    {
        auto service = Open();
        // The service is destroyed at the end of this block, so the one opened after it can know
        // these ids only from the folder.
        first = service->Schedule(Reminder(start + 1h, 24h), "notifications");
        second = service->Schedule(Reminder(start + 2h, 0s), "notifications");
        EXPECT_NE(first, second);
        EXPECT_EQ(service->Schedule(Reminder(start, 0s), "elsewhere"), -1) << "only on a registered channel";
        EXPECT_TRUE(log.Contains("no channel elsewhere"));
    }
    auto service = Open();
    EXPECT_EQ(service->GetStatus(first), NotificationStatus::Scheduled);
    EXPECT_EQ(service->GetStatus(second), NotificationStatus::Scheduled);
    service->Cancel(first);
    EXPECT_EQ(service->GetStatus(first), NotificationStatus::NoRecord);
    // The cancelled id is free by now, yet the new id must still be above `second`, also after a
    // reload.
    const int third = service->Schedule(Reminder(start + 3h, 0s), "notifications");
    EXPECT_GT(third, second) << "ids are never handed out twice";
    // This opens one more service while the other is still alive, so the cancellation must already
    // be stored, not held back until destruction.
    EXPECT_EQ(Open()->GetStatus(first), NotificationStatus::NoRecord);
}

TEST_F(StoredNotificationsTest, ADueNotificationIsShownDeliveredAndRepeatedByItsInterval) {
    auto service = Open();
    const int id = service->Schedule(Reminder(start + 1h, 24h), "notifications");
    device->now = start + 59min;
    service->Poll();
    EXPECT_TRUE(shown.empty());
    // Ten seconds late still counts as on time. The second Poll shows nothing more, because the
    // next firing is a day away.
    device->now = start + 1h + 10s;
    service->Poll();
    service->Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"Your move!: The computer is waiting."});
    EXPECT_EQ(service->GetStatus(id), NotificationStatus::Delivered);

    // The first firing was at 1h and the interval is 24h, so the next is due at exactly 25h.
    device->now = start + 25h;
    Open()->Poll();
    EXPECT_EQ(shown.size(), 2u) << "the next day, from the stored schedule";
}

TEST_F(StoredNotificationsTest, AFiringMissedWhileTheAppWasClosedIsNotShownLate) {
    auto service = Open();
    const int repeating = service->Schedule(Reminder(start, 24h), "notifications");
    const int once = service->Schedule(Reminder(start, 0s), "notifications");
    // By 50h the repeating reminder has passed its firings at 0h, 24h and 48h, and even the last
    // is too old to show. The log still gets one line for each notification, not for each firing,
    // hence 2.
    device->now = start + 50h;
    service->Poll();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.Count("Notification missed while the app was not running"), 2);
    // A missed firing also ends as Delivered, so this status does not prove that the user saw
    // anything.
    EXPECT_EQ(service->GetStatus(repeating), NotificationStatus::Delivered);
    EXPECT_EQ(service->GetStatus(once), NotificationStatus::Delivered);
    // 72h is three intervals of 24h after `start`, the first firing since the missed ones.
    device->now = start + 72h;
    service->Poll();
    EXPECT_EQ(shown.size(), 1u) << "the repeating one fires at its next time, the other never again";
}

TEST_F(StoredNotificationsTest, WithoutAWorkingPresenterTheNotificationIsLogged) {
    presenterWorks = false;
    auto service = Open();
    // The fire time equals the current time, which is already due, so the Poll below needs no
    // clock change.
    service->Schedule(Reminder(start, 0s), "notifications");
    service->Poll();
    EXPECT_TRUE(log.Contains("Notification: Your move! - The computer is waiting."));
}

TEST_F(StoredNotificationsTest, AnUnreadableFileIsSetAsideAndTheServiceStartsEmpty) {
    // The three texts fail in different ways: an id of the wrong type, JSON that is cut off, and a
    // valid object without the expected fields.
    for (const std::string text : {"{\"nextId\": 3, \"notifications\": [{\"id\": \"x\"}]}", "[1", "{}"}) {
        SCOPED_TRACE(text);
        // Without this, the message from the previous text would satisfy the check below.
        log.Clear();
        DravikTest::WriteFile(dir / StoredNotifications::FILE_NAME, text);
        auto service = Open();
        EXPECT_TRUE(log.Contains("Scheduled notifications cannot be read"));
        EXPECT_EQ(service->GetStatus(1), NotificationStatus::NoRecord);
        EXPECT_GE(service->Schedule(Reminder(start, 0s), "notifications"), 1);
        std::filesystem::remove(dir / StoredNotifications::FILE_NAME);
    }
}

TEST(NotifySendTest, TheTextsReachNotifySendUnchangedAndWithoutAShell) {
    DravikTest::TempDir dir;
    // A notify-send of the test's own that writes its arguments down, one per line.
    DravikTest::WriteFile(
        dir / "bin/notify-send",
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (dir / "args").string() + "\"\n");
    // The script must be executable to be started by name through PATH.
    std::filesystem::permissions(dir / "bin/notify-send", std::filesystem::perms::owner_all);
    // PATH belongs to the whole process, so it is copied before the change and put back at the end
    // for the tests that follow.
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir / "bin").c_str(), 1);
    NotifySend notifySend;
    Notification n;
    // A shell would run the `touch` in this title and create the file that the last check of this
    // block looks for.
    n.title = "Ваш ход! $(touch " + (dir / "pwned").string() + ")";
    n.text = "a; b | c `d`";
    EXPECT_TRUE(notifySend.Show(n));
    // Show does not wait for the script to finish, so the test waits for its output, at most 200
    // times 10 ms, or 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / "args"); ++i)
        std::this_thread::sleep_for(10ms);
    // The redirection creates the file before the loop has written its lines, so finding it does
    // not yet mean it is complete.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(DravikTest::ReadFile(dir / "args"),
              "--app-name=Dravik\n--urgency=normal\n" + n.title + "\n" + n.text + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // This folder is not created, so the lookup finds no program and Show has to report the
    // failure.
    setenv("PATH", (dir / "nothing").c_str(), 1);
    DravikTest::LogCapture log;
    EXPECT_FALSE(notifySend.Show(n)) << "not installed";
    setenv("PATH", previousPath.c_str(), 1);
}

}  // namespace
}  // namespace Engine
