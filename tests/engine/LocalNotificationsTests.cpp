/*
 * Checks that local notifications are scheduled, replaced, cancelled and kept on disk, using a
 * clock the test sets and a temporary data folder. A DeviceRun plays the part of one run of the
 * app: it points an Engine at the folder and the clock before the notifications are first used.
 * Tests move time by changing their own DateTime, and imitate a restart by making another
 * DeviceRun on the same folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalNotifications.h"

using namespace engine;

namespace {

// The id is always 1, so scheduling it twice replaces the first. The Japanese text and its line
// break show whether such characters survive the file.
LocalNotificationParams StaminaFull(TimeSpan delay) {
    LocalNotificationParams p;
    p.id = 1;
    p.title = "ポルカノ";
    p.message = "統率力がMAXになりました。\nふわりん世界を救いに行きましょう！";
    p.delay = delay;
    p.sound = false;
    p.vibrate = false;
    p.multiLine = true;
    p.light = true;
    p.largeIcon = "app_icon";
    p.smallIcon = "notify_icon";
    return p;
}

struct DeviceRun {
    explicit DeviceRun(const TempFolder& folder, DateTime& clock) {
        e.Get<DataFolder>().SetPath(folder.Path());
        // The clock is held by reference, so the caller's DateTime must outlive this object, and
        // changing it takes effect at once.
        e.SetWallClock([&clock] { return clock; });
    }
    LocalNotifications& notifications() { return e.Get<LocalNotifications>(); }
    Engine e;
};

}  // namespace

TEST(LocalNotifications, OneNotificationPerIdFiresAfterItsDelay) {
    TempFolder folder;
    DateTime now(2024, 5, 1, 3, 0, 0);
    DeviceRun run(folder, now);
    auto& n = run.notifications();
    n.Schedule(StaminaFull(TimeSpan(1, 30, 0)));
    LocalNotificationParams other;
    other.id = 3;
    other.delay = TimeSpan(0, 10, 0);
    n.Schedule(other);
    now = now.AddMinutes(5);
    n.Schedule(StaminaFull(TimeSpan(2, 0, 0)));  // the same id again: replaces the first

    ASSERT_EQ(n.Scheduled().size(), 2u);
    const LocalNotification* stamina = n.Find(1);
    ASSERT_TRUE(stamina);
    // Counted from the second call: 03:05 plus two hours. Nothing is left of the first time,
    // 04:30.
    EXPECT_EQ(stamina->fireTime, DateTime(2024, 5, 1, 5, 5, 0));
    EXPECT_EQ(stamina->params.title, "ポルカノ");
    EXPECT_TRUE(stamina->params.multiLine);
    EXPECT_FALSE(stamina->params.sound);

    now = now.AddMinutes(10);  // 03:15: id 3 (03:10) has fired
    auto pending = n.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].params.id, 1);

    // Id 3 has already fired and 99 was never scheduled. Both calls are accepted, and both appear
    // in calls().
    n.Cancel(3);
    n.Cancel(99);
    EXPECT_EQ(n.Scheduled().size(), 1u);
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_EQ(n.calls(),
              (std::vector<std::string>{"Schedule 1", "Schedule 3", "Schedule 1", "Cancel 3", "Cancel 99", "CancelAll"}));
}

TEST(LocalNotifications, TheScheduleIsKeptInTheDataFolderForTheNextRun) {
    TempFolder folder;
    DateTime now(2024, 5, 1, 3, 0, 0);
    {
        DeviceRun run(folder, now);
        run.notifications().Schedule(StaminaFull(TimeSpan(0, 45, 0)));
        // Read while the run is still alive, so the file must have been written by Schedule and
        // not at shutdown.
        auto text = AtomicFile::Read(run.notifications().FilePath());
        ASSERT_TRUE(text);
        auto doc = nlohmann::json::parse(*text);
        ASSERT_EQ(doc["notifications"].size(), 1u);
        EXPECT_EQ(doc["notifications"][0]["id"], 1);
        EXPECT_EQ(doc["notifications"][0]["title"], "ポルカノ");
        // The file holds the moment of firing, 03:00 plus 45 minutes, rather than the delay, so a
        // later run need not know when it was scheduled.
        EXPECT_EQ(doc["notifications"][0]["fire_time"], "2024-05-01T03:45:00.000+00:00");
    }
    // The process ends while the notification is scheduled; the next one still sees it.
    DeviceRun next(folder, now);
    auto* stamina = next.notifications().Find(1);
    ASSERT_TRUE(stamina);
    EXPECT_EQ(stamina->fireTime, DateTime(2024, 5, 1, 3, 45, 0));
    EXPECT_EQ(stamina->params.message, "統率力がMAXになりました。\nふわりん世界を救いに行きましょう！");
    EXPECT_EQ(stamina->params.largeIcon, "app_icon");
    next.notifications().Cancel(1);
    // The run that cancelled is still open here, so the cancellation too must have reached the
    // file straight away.
    DeviceRun third(folder, now);
    EXPECT_TRUE(third.notifications().Scheduled().empty());
}
