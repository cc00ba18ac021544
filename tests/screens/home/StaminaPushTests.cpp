// The stamina-full notification over real frames of the application: the player records' stamina
// changes register it, the full screen hands the application's pause and resume to the controller,
// and the platform's stand-in schedules what the pause hands it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/LocalNotifications.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::LocalNotificationController;
using game::Prefs;
using game::PrefsKeys::AndroidNotificationStaminaFullTime;
using game::PrefsKeys::IsStaminaFullPushSetting;

class StaminaPush : public hometest::HomeRun {
protected:
    void SetUp() override {
        HomeRun::SetUp();
        hometest::AnchorClocks(Engine(), start);
        game::UserDataServices::Installed().IsSyncServerTime = [this] { return synced; };
        game::UserPlayingStatus status;
        status.max_stamina = 100;
        status.updated_stamina = 100;
        status.stamina_updated_at = game::RealTime::Now();
        Insert(status);
        game::UserPlayingStatus::ReselectShared();
    }

    engine::LocalNotifications& Platform() { return Engine().Get<engine::LocalNotifications>(); }
    std::shared_ptr<game::UserPlayingStatus> Status() { return game::UserPlayingStatus::Shared(); }
    // Sets the stored stamina at the current moment, without the rules' hand-over.
    void SetStamina(int value) {
        auto status = Status();
        status->updated_stamina = value;
        status->stamina_updated_at = game::RealTime::Now();
        ASSERT_TRUE(game::DatabaseAccess::Update(*status));
        game::UserPlayingStatus::ReselectShared();
    }

    bool synced = true;
    const DateTime start = *DateTime::ParseIso("2026-05-01T12:00:00+09:00");
};

// Spending stamina registers the notification for the refill; the pause schedules exactly it with its
// texts and settings; the resume cancels it and keeps it pending; a refill to the maximum releases it.
TEST_F(StaminaPush, ThePauseSchedulesTheRefillNoticeAndTheResumeCancelsIt) {
    ASSERT_TRUE(Start());
    Status()->AddStamina(-30);
    ASSERT_EQ(LocalNotificationController::PendingList().size(), 1u);
    const DateTime refill = LocalNotificationController::PendingList()[0].PushTime;
    EXPECT_NEAR((refill - game::RealTime::Now()).TotalMinutes(), 30, 0.01);
    EXPECT_EQ(Prefs::Get(AndroidNotificationStaminaFullTime), refill.ToIsoString());
    EXPECT_TRUE(Platform().Scheduled().empty()) << "nothing is handed over while the game runs";

    run->Step(90);
    Engine().SetApplicationPaused(true);
    ASSERT_EQ(Platform().Scheduled().size(), 1u);
    const engine::LocalNotification& scheduled = Platform().Scheduled()[0];
    EXPECT_EQ(scheduled.params.id, 1);
    EXPECT_EQ(scheduled.params.title, "ポルカノ");
    EXPECT_EQ(scheduled.params.message, "統率力がMAXになりました。\nふわりん世界を救いに行きましょう！");
    EXPECT_FALSE(scheduled.params.sound);
    EXPECT_FALSE(scheduled.params.vibrate);
    EXPECT_TRUE(scheduled.params.multiLine);
    EXPECT_TRUE(scheduled.params.light);
    EXPECT_EQ(scheduled.params.largeIcon, "app_icon");
    EXPECT_EQ(scheduled.params.smallIcon, "notification_icon");
    EXPECT_NEAR((scheduled.fireTime - refill).TotalSeconds(), 0, 0.05) << "it fires at the refill, whenever paused";

    Engine().SetApplicationPaused(false);
    EXPECT_TRUE(Platform().Scheduled().empty());
    EXPECT_EQ(Platform().calls().back(), "CancelAll");
    ASSERT_EQ(LocalNotificationController::PendingList().size(), 1u);
    EXPECT_TRUE(Prefs::HasKey(AndroidNotificationStaminaFullTime.Name));

    // A refill to the maximum while playing releases it: the next pause schedules nothing.
    Status()->AddStamina(100);
    EXPECT_TRUE(LocalNotificationController::PendingList().empty());
    EXPECT_FALSE(Prefs::HasKey(AndroidNotificationStaminaFullTime.Name));
    Engine().SetApplicationPaused(true);
    EXPECT_TRUE(Platform().Scheduled().empty());
    Engine().SetApplicationPaused(false);
}

// A process killed while the notice was scheduled: the next one restores it from the settings at its
// first resume and schedules it at the next pause; once its time has passed the key is dropped.
TEST_F(StaminaPush, AFreshProcessRestoresThePendingNoticeFromTheSettings) {
    ASSERT_TRUE(Start());
    Status()->AddStamina(-2);
    const DateTime refill = LocalNotificationController::PendingList().at(0).PushTime;
    LocalNotificationController::ResetPendingList();

    Engine().SetApplicationPaused(true);
    EXPECT_TRUE(Platform().Scheduled().empty()) << "the new process has nothing pending yet";
    Engine().SetApplicationPaused(false);
    ASSERT_EQ(LocalNotificationController::PendingList().size(), 1u);
    EXPECT_EQ(LocalNotificationController::PendingList()[0].PushTime, refill);
    Engine().SetApplicationPaused(true);
    ASSERT_EQ(Platform().Scheduled().size(), 1u);
    EXPECT_EQ(Platform().Scheduled()[0].params.title, "ポルカノ");
    Engine().SetApplicationPaused(false);

    // Two minutes later, in another process, the time has passed.
    LocalNotificationController::ResetPendingList();
    run->Step(30 * 125);
    Engine().SetApplicationPaused(true);
    Engine().SetApplicationPaused(false);
    EXPECT_TRUE(LocalNotificationController::PendingList().empty());
    EXPECT_FALSE(Prefs::HasKey(AndroidNotificationStaminaFullTime.Name));
}

struct UpdateCase {
    const char* what;
    bool option;
    int stamina;
    bool synced;
    bool earlier;  // a registration at 12:05 exists before the update
    // What is pending afterwards: nothing, the earlier one, or the refill.
    enum { None, Earlier, Refill } pending;
};

// UpdateStaminaPush by the option, the stamina and the clock.
TEST_F(StaminaPush, UpdatingFollowsTheOptionTheStaminaAndTheClock) {
    ASSERT_TRUE(Start());
    const std::vector<UpdateCase> cases = {
        {"option off", false, 40, true, false, UpdateCase::None},
        {"option off keeps an earlier one", false, 40, true, true, UpdateCase::Earlier},
        {"full stamina releases", true, 100, true, true, UpdateCase::None},
        {"full stamina, nothing scheduled: the key goes", true, 100, true, false, UpdateCase::None},
        {"above the maximum releases", true, 120, true, true, UpdateCase::None},
        {"below the maximum registers the refill", true, 40, true, true, UpdateCase::Refill},
        {"clock not anchored: the earlier one stays", true, 40, false, true, UpdateCase::Earlier},
        {"clock not anchored, nothing earlier", true, 40, false, false, UpdateCase::None},
    };
    const DateTime earlierTime = start + TimeSpan::FromMinutes(5);
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.what);
        LocalNotificationController::ResetPendingList();
        Prefs::DeleteKey(AndroidNotificationStaminaFullTime.Name);
        // A stored time without an entry, as a killed process leaves it.
        if (!c.earlier) Prefs::SetString(AndroidNotificationStaminaFullTime.Name, earlierTime.ToIsoString());
        if (c.earlier) {
            auto texts = LocalNotificationController::GetNotificationDispData(1);
            LocalNotificationController::RegisterPush(earlierTime, *texts);
        }
        Prefs::Set(IsStaminaFullPushSetting, c.option);
        synced = c.synced;
        SetStamina(c.stamina);

        LocalNotificationController::UpdateStaminaPush();
        const auto& pending = LocalNotificationController::PendingList();
        switch (c.pending) {
            case UpdateCase::None:
                EXPECT_TRUE(pending.empty());
                break;
            case UpdateCase::Earlier:
                ASSERT_EQ(pending.size(), 1u);
                EXPECT_EQ(pending[0].PushTime, earlierTime);
                EXPECT_EQ(Prefs::Get(AndroidNotificationStaminaFullTime), earlierTime.ToIsoString());
                break;
            case UpdateCase::Refill:
                ASSERT_EQ(pending.size(), 1u);
                EXPECT_NEAR((pending[0].PushTime - game::RealTime::Now()).TotalMinutes(), 60, 0.01);
                EXPECT_EQ(Prefs::Get(AndroidNotificationStaminaFullTime), pending[0].PushTime.ToIsoString());
                break;
        }
        if (c.option && c.stamina >= 100) {
            EXPECT_FALSE(Prefs::HasKey(AndroidNotificationStaminaFullTime.Name));
        }
    }
}

}  // namespace
