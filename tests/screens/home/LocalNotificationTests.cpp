/*
 * Drives the static notification controller through registering, pausing and resuming, and checks
 * the result in three places: its pending list, the stored settings and the platform's record of
 * scheduled notifications and calls. Registering fills the list and writes the time to the
 * settings, pausing hands entries still ahead to the platform, and resuming cancels them there and
 * prunes the list or, when it is empty, rebuilds it from the settings. The list is shared by the
 * whole process, so the fixture empties it before and after each test. Time moves only when a test
 * runs engine frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Prefs.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/LocalNotifications.h"
#include "engine/TempFolder.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "screens/home/LocalNotificationController.h"
#include "ui/MainSceneController.h"

using game::LocalNotificationController;
using game::LocalNotificationType;
using game::Prefs;
using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr float kFrame = 1.0f / 30;
// The tests read and write the settings directly through these keys, so they must stay identical
// to the ones the controller uses.
const char* kStaminaKey = "AndroidNotificationStaminaFullTime";
const char* kHyakkiKey = "AndroidNotificationHyakkiTime";
const char* kEventKey = "AndroidNotificationEventTime";

// One process of the application over the test's data folder, its game clock and wall clock at the
// same instant, in the reference zone.
class Notifications : public testing::Test {
protected:
    Notifications() {
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        // The game's reference zone, as start-up installs it.
        game::ReferenceTimeZone::SetTimeZone(game::TimeZoneInfo::CreateCustomTimeZone(
            "Vx Time", TimeSpan(9, 0, 0), "(GMT+09:00) Vx Time", "Vx Time"));
        // The wall clock follows the engine's unscaled time: it starts at 03:00:00 UTC, and after
        // Seconds(15) it reads 03:00:15. Fire times on the platform can therefore be compared with
        // start.
        engine.SetWallClock([this] { return start.ToUniversalTime() + TimeSpan::FromSeconds(engine.unscaledTimeAsDouble()); });
        game::RealTime::SetReferenceDate(start);
        LocalNotificationController::ResetPendingList();
    }
    ~Notifications() override { LocalNotificationController::ResetPendingList(); }

    // Runs 30 frames per second asked for, so 15 becomes 450 frames. A thirtieth is not exact in a
    // float, hence the 0.01 second tolerance where elapsed time is compared.
    void Seconds(int s) { engine.Run(s * 30, kFrame); }
    engine::LocalNotifications& Platform() { return engine.Get<engine::LocalNotifications>(); }
    DateTime Now() { return game::RealTime::Now(); }
    // Goes through the same text lookup and push call for each kind. A kind with empty texts still
    // registers, since only the presence of a value is checked. The assertion leaves this helper
    // alone, not the calling test.
    void Register(LocalNotificationType type, TimeSpan fromNow) {
        auto texts = LocalNotificationController::GetNotificationDispData(static_cast<int>(type));
        ASSERT_TRUE(texts.has_value());
        LocalNotificationController::RegisterPush(Now() + fromNow, *texts);
    }

    // Declared before the engine so that it is destroyed after it, which keeps the data folder in
    // place for the engine's whole life.
    TempFolder folder;
    engine::Engine engine;
    const DateTime start = *DateTime::ParseIso("2026-05-01T12:00:00+09:00");
};

}  // namespace

TEST_F(Notifications, RegisteringAKindAgainLeavesOneEntryWithTheLaterTime) {
    Register(LocalNotificationType::StaminaFull, TimeSpan::FromMinutes(30));
    Register(LocalNotificationType::StaminaFull, TimeSpan::FromMinutes(50));
    const auto& pending = LocalNotificationController::PendingList();
    ASSERT_EQ(pending.size(), 1u);
    // Exact equality holds because no frame has run yet, so Now() still equals start at both
    // registrations.
    EXPECT_EQ(pending[0].PushTime, start + TimeSpan::FromMinutes(50));
    // The time is stored at registration already, without waiting for a pause.
    EXPECT_EQ(Prefs::GetString(kStaminaKey), (start + TimeSpan::FromMinutes(50)).ToIsoString());
    // Each registration first releases the kind at the platform.
    EXPECT_EQ(Platform().calls(), (std::vector<std::string>{"Cancel 1", "Cancel 1"}));
    // Its parameters.
    const auto& params = pending[0].Params;
    EXPECT_EQ(params.id, 1);
    EXPECT_EQ(params.title, "ポルカノ");
    EXPECT_EQ(params.message, "統率力がMAXになりました。\nふわりん世界を救いに行きましょう！");
    EXPECT_FALSE(params.sound);
    EXPECT_FALSE(params.vibrate);
    EXPECT_TRUE(params.multiLine);
    EXPECT_TRUE(params.light);
    EXPECT_EQ(params.largeIcon, "app_icon");
}

TEST_F(Notifications, PausingSchedulesWhatIsStillAheadWithTheDelayLeft) {
    Register(LocalNotificationType::StaminaFull, TimeSpan::FromHours(1));
    Register(LocalNotificationType::Hyakki, TimeSpan::FromSeconds(10));
    // Passes the 10 second entry but not the one an hour away, so only the latter may reach the
    // platform.
    Seconds(15);
    LocalNotificationController::ApplicationPauseAction();
    ASSERT_EQ(Platform().Scheduled().size(), 1u);
    const auto& scheduled = Platform().Scheduled()[0];
    EXPECT_EQ(scheduled.params.id, 1);
    // An hour after the registration, whatever the pause's moment.
    EXPECT_NEAR((scheduled.fireTime - start.ToUniversalTime()).TotalSeconds(), 3600, 0.01);
    // The delay counts from the pause, not from the registration: 3600 - 15 = 3585 seconds.
    EXPECT_NEAR(scheduled.params.delay.TotalSeconds(), 3600 - 15, 0.01);
}

TEST_F(Notifications, ResumingCancelsEverythingAndKeepsWhatIsStillAhead) {
    Register(LocalNotificationType::StaminaFull, TimeSpan::FromHours(1));
    Register(LocalNotificationType::Hyakki, TimeSpan::FromSeconds(5));
    // Both entries are still ahead here. The hour-long one is not due when the resume comes, so an
    // empty schedule afterwards shows that it was cancelled.
    LocalNotificationController::ApplicationPauseAction();
    Seconds(10);
    // A stored event time that is not pending is not restored while something else is pending.
    Prefs::SetString(kEventKey, (Now() + TimeSpan::FromHours(2)).ToIsoString());
    LocalNotificationController::ApplicationResumeAction();
    EXPECT_TRUE(Platform().Scheduled().empty());
    const auto& pending = LocalNotificationController::PendingList();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].TypeData, LocalNotificationType::StaminaFull);
    // The passed entry leaves the list, its key stays.
    EXPECT_TRUE(Prefs::HasKey(kHyakkiKey));
    EXPECT_TRUE(Prefs::HasKey(kEventKey));
}

// Nothing is registered, so the empty pending list stands for a new process and the resume reads
// the settings.
TEST_F(Notifications, AFreshProcessRestoresFutureTimesFromTheSettingsAndDropsPastOnes) {
    struct Case {
        const char* key;
        std::string stored;
        // Also tells whether the key survives: on this path a past or unreadable time is deleted
        // from the settings, unlike an entry that expires while pending.
        bool restored;
    };
    const std::vector<Case> cases = {
        {kStaminaKey, (start + TimeSpan::FromMinutes(20)).ToIsoString(), true},
        {kHyakkiKey, (start - TimeSpan::FromMinutes(1)).ToIsoString(), false},
        {kEventKey, "not a date", false},
    };
    for (const Case& c : cases) Prefs::SetString(c.key, c.stored);
    LocalNotificationController::ApplicationResumeAction();
    const auto& pending = LocalNotificationController::PendingList();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].TypeData, LocalNotificationType::StaminaFull);
    EXPECT_EQ(pending[0].PushTime, start + TimeSpan::FromMinutes(20));
    // Only the time was stored, so the texts are looked up again from the kind.
    EXPECT_EQ(pending[0].Params.title, "ポルカノ");
    for (const Case& c : cases) EXPECT_EQ(Prefs::HasKey(c.key), c.restored) << c.key;
    // The next pause schedules it.
    LocalNotificationController::ApplicationPauseAction();
    ASSERT_EQ(Platform().Scheduled().size(), 1u);
    EXPECT_EQ(Platform().Scheduled()[0].params.id, 1);
}

TEST_F(Notifications, TheFullScreensHandTheirPauseAndResumeToTheController) {
    // The hooks are process-wide. Clearing them first means that the ones called below come from
    // Install(), and clearing them at the end keeps them from later tests.
    game::MainSceneServices::Installed() = {};
    LocalNotificationController::Install();
    Register(LocalNotificationType::StaminaFull, TimeSpan::FromHours(1));
    game::MainSceneServices::Installed().ApplicationPauseAction();
    EXPECT_EQ(Platform().Scheduled().size(), 1u);
    game::MainSceneServices::Installed().ApplicationResumeAction();
    EXPECT_TRUE(Platform().Scheduled().empty());
    game::MainSceneServices::Installed() = {};
}

TEST(NotificationTexts, OnlyTheStaminaFullNotificationHasTexts) {
    auto stamina = LocalNotificationController::GetNotificationDispData(1);
    ASSERT_TRUE(stamina);
    EXPECT_EQ(stamina->Title, "ポルカノ");
    // These kinds are known but have empty texts, so a returned value does not imply something to
    // show. Numbers outside 1 to 3, such as 0 and 4, give no value at all.
    for (int type : {2, 3}) {
        auto texts = LocalNotificationController::GetNotificationDispData(type);
        ASSERT_TRUE(texts);
        EXPECT_EQ(static_cast<int>(texts->TypeData), type);
        EXPECT_TRUE(texts->Title.empty() && texts->Message.empty());
    }
    EXPECT_FALSE(LocalNotificationController::GetNotificationDispData(0));
    EXPECT_FALSE(LocalNotificationController::GetNotificationDispData(4));
}

// The stored push time is invariant ISO-8601 text with the offset and the milliseconds, so that a later
// process reads back the very instant, whichever offset the text was written in.
TEST_F(Notifications, PushTimesAreStoredAsIsoTextAndReadBackAsTheSameInstant) {
    // 1,800,750 ms after noon is 12:30:00.750; the odd 750 ms would expose a format that drops
    // fractions.
    const DateTime at = start + TimeSpan::FromMilliseconds(30 * 60 * 1000 + 750);
    Register(LocalNotificationType::StaminaFull, at - start);
    EXPECT_EQ(Prefs::GetString(kStaminaKey), "2026-05-01T12:30:00.750+09:00");

    struct Case {
        std::string stored;
        bool restored;
    };
    const std::vector<Case> cases = {
        {"2026-05-01T12:30:00.750+09:00", true},
        // The same instant written on a UTC clock.
        {"2026-05-01T03:30:00.750Z", true},
        {"2026-05-01T03:30:00.750+00:00", true},
        {"not a date", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this the entry from the previous step would still be pending, and the resume
        // would not read the stored text.
        LocalNotificationController::ResetPendingList();
        Prefs::SetString(kStaminaKey, c.stored);
        LocalNotificationController::ApplicationResumeAction();
        const auto& pending = LocalNotificationController::PendingList();
        ASSERT_EQ(pending.size(), c.restored ? 1u : 0u);
        EXPECT_EQ(Prefs::HasKey(kStaminaKey), c.restored);
        // The list is empty for unreadable text, so there is no first entry to look at.
        if (!c.restored) continue;
        EXPECT_EQ(pending[0].PushTime, at);
        // Compares parsed instants rather than text, since the cases write one instant with
        // different offsets. Text that failed to parse would give an empty optional, which never
        // equals a time.
        EXPECT_EQ(DateTime::ParseIso(Prefs::GetString(kStaminaKey)), at);
    }
}
