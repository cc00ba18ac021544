/*
 * Checks the player's status row against a game clock that moves when a test steps it: stamina and
 * its recovery, experience, rank, daily login, refill counts and the cached rows. A typical test
 * stores a row with PutStatus, advances the clock, calls through UserPlayingStatus::Shared() and
 * then compares two views: the cached object and the table row read by StatusRow. The fixture
 * records calls to the upper layers in calls and journal entries by table in TakeBatches. A row
 * changed directly through DatabaseAccess must be followed by ReselectShared, because the cache
 * keeps the old values until then. The last test covers stage rows instead.
 */
#include <gtest/gtest.h>

#include "UserRulesTestSupport.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

using PlayerStamina = UserRulesTest;

// The row starts at 45 of 50. After 130 s two whole minutes have passed, so the stamina is 47, and
// the 10 s already run leave 50 s to the next point. The time to full is that remainder plus full
// minutes for the other two missing points: 50 + 2 * 60 = 170.
TEST_F(PlayerStamina, RecoversOnePointPerMinuteUpToTheMaximumWithTheTimesToTheNextPointAndToFull) {
    PutStatus(0, 50, 45);
    Advance(130);
    auto status = UserPlayingStatus::Shared();
    EXPECT_EQ(status->GetCountStaminaRecoverValue(), 2);
    EXPECT_EQ(status->CalculatedStamina(), 47);
    EXPECT_EQ(status->StaminaRecoverRemainingTime(), TimeSpan::FromSeconds(50));
    // 3 points missing, 50 s to the next one.
    EXPECT_EQ(status->StaminaRecoverTotalTime(), TimeSpan::FromSeconds(170));

    // The elapsed time is now 3730 s, or 62 whole steps. 45 + 62 would be 107, so the result shows
    // the clamp to the maximum of 50.
    Advance(60 * 60);
    EXPECT_EQ(status->CalculatedStamina(), 50);
}

// On a boundary the time to the next point is a whole step, not zero: 120 s into steps of 60 gives
// 60, while 125 s gives 60 - 5 = 55. The 130.5 s case expects 50 and not 49.5, so the fraction of
// a second is dropped before the remainder is taken.
TEST_F(PlayerStamina, TimeToTheNextPointIsAFullStepOnAStepBoundary) {
    struct Case {
        float secondsAgo;
        int stepSeconds;
        double expected;
    };
    const Case cases[] = {{0, 60, 60}, {120, 60, 60}, {125, 60, 55}, {130, 60, 50}, {130.5f, 60, 50},
                          {0, 300, 300}, {301, 300, 299}, {900, 300, 300}};
    for (const Case& c : cases) {
        PutStatus(0, 50, 0);
        Advance(c.secondsAgo);
        auto status = UserPlayingStatus::Shared();
        TimeSpan remaining =
            c.stepSeconds == 60 ? status->StaminaRecoverRemainingTime() : status->MoonStaminaRecoverRemainingTime();
        EXPECT_EQ(remaining, TimeSpan::FromSeconds(c.expected)) << c.secondsAgo << " s ago, steps of " << c.stepSeconds;
        // PutStatus stamps its row with Start() and inserts a new one, so the old row must go and
        // the clock must return to Start() before the next case. Otherwise the elapsed time would
        // add up over the cases.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM \"UserPlayingStatus\"");
        RealTime::SetReferenceDate(Start());
    }
}

// A stored 120 over a maximum of 100 is kept as it is, and ten minutes add nothing. With 20 points
// too many the time to full is negative rather than zero, which callers that display it have to
// expect.
TEST_F(PlayerStamina, StaminaAboveTheMaximumNeitherGrowsNorIsCutUntilSpent) {
    PutStatus(0, 100, 120);
    Advance(600);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 120);
    EXPECT_LT(UserPlayingStatus::Shared()->StaminaRecoverTotalTime(), TimeSpan::Zero());

    // The change starts from 120, not from 120 plus ten minutes of recovery, so 90 is stored.
    // Recovery counts from this moment on.
    UserPlayingStatus::Shared()->AddStamina(-30);
    UserPlayingStatus row = StatusRow();
    EXPECT_EQ(row.updated_stamina, 90);
    EXPECT_EQ(row.stamina_updated_at, Now());
    EXPECT_EQ(row.total_reduced_stamina, 30);
}

// Two limits are at work. The stored value stays within 0 to 9999, regardless of the row's own
// maximum of 100: 50 + 20000 is stored as 9999. The spent total takes the amount asked for, not
// the amount available: 20 - 50 stores 0 but counts 50. Gains leave that total at 0.
TEST_F(PlayerStamina, AddingKeepsStaminaBetweenZeroAndTheStoredCapAndCountsTheFullAmountSpent) {
    struct Case {
        int stamina;
        int add;
        int stored;
        int reduced;
    };
    const Case cases[] = {{20, -50, 0, 50}, {20, -20, 0, 20}, {50, 20000, 9999, 0}, {10, 5, 15, 0}};
    for (const Case& c : cases) {
        PutStatus(0, 100, c.stamina);
        UserPlayingStatus::Shared()->AddStamina(c.add);
        UserPlayingStatus row = StatusRow();
        EXPECT_EQ(row.updated_stamina, c.stored) << c.stamina << " + " << c.add;
        EXPECT_EQ(row.total_reduced_stamina, c.reduced) << c.stamina << " + " << c.add;
        // StatusRow reads the front row of the table, so the row of this case must be gone before
        // the next one is put.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM \"UserPlayingStatus\"");
    }
}

// AddStamina first settles the recovery: 10 stored + 2 recovered + 5 added = 17. It then sets the
// recovery start to now, which drops the half step already run.
TEST_F(PlayerStamina, AddingTakesInTheRecoveredPointsAndRestartsTheStepFromNow) {
    PutStatus(0, 100, 10);
    Advance(150);  // 2 points and half a step
    UserPlayingStatus::Shared()->AddStamina(5);
    EXPECT_EQ(StatusRow().updated_stamina, 17);
    EXPECT_EQ(StatusRow().stamina_updated_at, Now());
    // Had the 30 s of the old step been kept, the next point would have come by now. It takes the
    // full 60 s from the change.
    Advance(59);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 17);
    Advance(1);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 18);
}

// The counters are not cleared between the two calls, so their staying at 1 shows that
// AddMoonStamina calls neither hook.
TEST_F(PlayerStamina, AStaminaChangeRefreshesTheNotificationAndTheHeaderIconAMoonStaminaChangeNeither) {
    PutStatus(0, 100, 10);
    UserPlayingStatus::Shared()->AddStamina(-1);
    EXPECT_EQ(calls.staminaPushes, 1);
    EXPECT_EQ(calls.headerRefreshes, 1);
    UserPlayingStatus::Shared()->AddMoonStamina(5);
    EXPECT_EQ(calls.staminaPushes, 1);
    EXPECT_EQ(calls.headerRefreshes, 1);
}

TEST_F(PlayerStamina, EveryChangeReplacesTheCachedRowEarlierObjectsStayStaleCopies) {
    PutStatus(0, 100, 10);
    std::shared_ptr<UserPlayingStatus> before = UserPlayingStatus::Shared();
    // The change is made through a separate copy, to show that the shared row is replaced
    // whichever object AddStamina is called on. A pointer kept from before still reads 10, so code
    // that holds one across a change must fetch Shared() again.
    std::shared_ptr<UserPlayingStatus> copy = std::make_shared<UserPlayingStatus>(*before);
    copy->AddStamina(3);
    EXPECT_NE(UserPlayingStatus::Shared(), before);
    EXPECT_EQ(UserPlayingStatus::Shared()->updated_stamina, 13);
    EXPECT_EQ(before->updated_stamina, 10);
}

// Moon stamina has its own step of 300 s. 899 s hold two whole steps with one second short of the
// third, so 10 becomes 12.
TEST_F(PlayerStamina, MoonStaminaRecoversEveryFiveMinutesUpTo300AndItemsRaiseItWithoutBound) {
    UserPlayingStatus status = PutStatus();
    // PutStatus has already filled the cache, so a value set afterwards needs both the table
    // update and the reselect to be seen.
    status.updated_moon_stamina = 10;
    DatabaseAccess::Update(status);
    UserPlayingStatus::ReselectShared();
    Advance(899);
    EXPECT_EQ(UserPlayingStatus::Shared()->GetCountMoonStaminaRecoverValue(), 2);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedMoonStamina(), 12);
    // In total 90899 s have passed, or 302 steps. 10 + 302 would be 312, and recovery stops at
    // 300.
    Advance(300 * 300);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedMoonStamina(), 300);

    // Adding is not held to the 300 that limits recovery: 300 + 1000 is stored as 1300. The ten
    // steps that follow add nothing to a value above the limit, and taking 2000 away stops at 0.
    UserPlayingStatus::Shared()->AddMoonStamina(1000);
    EXPECT_EQ(StatusRow().updated_moon_stamina, 1300);
    Advance(3000);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedMoonStamina(), 1300);
    UserPlayingStatus::Shared()->AddMoonStamina(-2000);
    EXPECT_EQ(StatusRow().updated_moon_stamina, 0);
}

using UnanchoredClock = UserRulesTest;

// Without the server time the clock is not used for stamina. The recovered points come from the
// stored count instead: 10 + 4 = 14, although an hour has passed.
TEST_F(UnanchoredClock, RecoveryStandsStillAtTheStoredCountsAndRestartsOnceTheServerTimeIsTaken) {
    calls.synced = false;
    Prefs::Set(PrefsKeys::TimeRecoverStamina, 4);
    PutStatus(0, 50, 10);
    Advance(3600);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 14);

    // The change folds the stored count into the row, 14 + 1 = 15, and then clears the count so
    // that its 4 points are not credited twice. The flag marks that the recovery start still has
    // to be set.
    UserPlayingStatus::Shared()->AddStamina(1);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 15);
    EXPECT_TRUE(Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverStamina));
    EXPECT_EQ(Prefs::Get(PrefsKeys::TimeRecoverStamina), 0);
    EXPECT_EQ(StatusRow().stamina_updated_at, Start()) << "the recovery start waits for the server time";
    Advance(3600);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 15);

    // The server time arrives: the time spent unanchored after the change is not credited.
    calls.synced = true;
    // Cleared so that the count below belongs to the synchronisation alone.
    calls.staminaPushes = 0;
    // The flag makes this call move the recovery start to now. If the start stayed at Start(), the
    // two hours since then would be credited in one go.
    UserPlayingStatus::Shared()->SyncServerTimeUpdateStaminaAndMoonTime();
    EXPECT_FALSE(Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverStamina));
    EXPECT_EQ(StatusRow().stamina_updated_at, Now());
    EXPECT_EQ(calls.staminaPushes, 1);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 15);
    Advance(60);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 16);
}

// The moon stamina has its own count and flag. The 2 counted points and the 3 added are stored as
// 5, and the restart happens once the server time is there.
TEST_F(UnanchoredClock, MoonStaminaWaitsForTheServerTimeTheSameWay) {
    calls.synced = false;
    Prefs::Set(PrefsKeys::TimeRecoverMoonStamina, 2);
    PutStatus();
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedMoonStamina(), 2);
    UserPlayingStatus::Shared()->AddMoonStamina(3);
    EXPECT_EQ(StatusRow().updated_moon_stamina, 5);
    EXPECT_TRUE(Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina));
    EXPECT_EQ(Prefs::Get(PrefsKeys::TimeRecoverMoonStamina), 0);

    Advance(1000);
    calls.synced = true;
    UserPlayingStatus::Shared()->SyncServerTimeUpdateStaminaAndMoonTime();
    EXPECT_FALSE(Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina));
    EXPECT_EQ(StatusRow().moon_stamina_updated_at, Now());
    EXPECT_EQ(calls.staminaPushes, 0) << "only a stamina restart reschedules the notification";
}

// The counter is plain clock arithmetic, 185 / 60 = 3, and does not ask whether the time is
// synchronised. CalculatedStamina does ask, so it stays at the stored 10. Code that uses the
// counter directly gets points that are not credited.
TEST_F(UnanchoredClock, TheRecoveryCountersFromTheClockRunWhetherOrNotItIsAnchored) {
    calls.synced = false;
    PutStatus(0, 50, 10);
    Advance(185);
    EXPECT_EQ(UserPlayingStatus::Shared()->GetCountStaminaRecoverValue(), 3);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), 10);
}

using PlayerExperience = UserRulesTest;

// 99,999,990 + 20 passes the upper limit and is stored as 99,999,999, and the large decrease stops
// at 0. The log keeps 20 and 100,000,000 as asked, so summing the log does not have to give the
// stored experience.
TEST_F(PlayerExperience, IsCappedAndFlooredAndEveryCallLogsTheAmountsAsked) {
    PutStatus(99'999'990);
    // Discards the entry that PutStatus itself produced, so that the count at the end covers the
    // three calls.
    TakeBatches();
    UserPlayingStatus::IncreaseExperience(20, LoggedSceneType::Stage);
    EXPECT_EQ(StatusRow().exp, 99'999'999);
    UserPlayingStatus::DecreaseExperience(100'000'000, LoggedSceneType::Shop);
    EXPECT_EQ(StatusRow().exp, 0);
    UserPlayingStatus::IncreaseExperience(0, LoggedSceneType::Gacha);
    EXPECT_EQ(StatusRow().exp, 0);
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, 0);

    std::vector<UserExperienceLog> logs = Rows<UserExperienceLog>();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].get_value, 20);
    EXPECT_EQ(logs[0].reduce_value, 0);
    EXPECT_EQ(logs[0].logged_scene_type, LoggedSceneType::Stage);
    EXPECT_EQ(logs[0].logged_at, Now());
    EXPECT_EQ(logs[1].get_value, 0);
    EXPECT_EQ(logs[1].reduce_value, 100'000'000);
    EXPECT_EQ(logs[1].logged_scene_type, LoggedSceneType::Shop);
    EXPECT_EQ(logs[2].get_value, 0);
    EXPECT_EQ(logs[2].reduce_value, 0);

    // Outside a transaction the row and its log are two journal entries.
    std::vector<std::vector<std::string>> written = TakeBatches();
    // Three calls with two entries apiece. The call with an amount of 0 writes its row and log as
    // well.
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[0], std::vector<std::string>{"UserPlayingStatus"});
    EXPECT_EQ(written[1], std::vector<std::string>{"UserExperienceLog"});
}

TEST_F(PlayerExperience, InsideTheCallersTransactionTheChangeAndItsLogAreOneJournalEntry) {
    PutStatus(10);
    TakeBatches();
    // The caller's transaction holds back the events until it ends, so both records arrive in one
    // batch, in the order in which they were written.
    DatabaseAccess::RunInTransaction([] { UserPlayingStatus::IncreaseExperience(5, LoggedSceneType::Mission); });
    std::vector<std::vector<std::string>> written = TakeBatches();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (std::vector<std::string>{"UserPlayingStatus", "UserExperienceLog"}));
    EXPECT_EQ(StatusRow().exp, 15);
}

// No PutStatus here, so there is no shared row. The call must return before it writes the log, or
// the log would record a change that did not take place.
TEST_F(PlayerExperience, WithoutAStatusRowNothingIsWritten) {
    UserPlayingStatus::IncreaseExperience(5, LoggedSceneType::Mission);
    EXPECT_TRUE(Rows<UserExperienceLog>().empty());
    EXPECT_TRUE(TakeBatches().empty());
}

using PlayerRank = UserRulesTest;

// The expected rank is (30 + 2) + (5 + 0) + (10 + 3) = 50.
TEST_F(PlayerRank, IsTheSumOfLevelAndPlusOfFollowersAndFacilitiesAndReportsTheRanksBeforeAndAfter) {
    PutStatus();
    UserFollower a;
    a.follower_id = 1;
    a.level = 30;
    a.plus = 2;
    Put(a);
    UserFollower b;
    b.follower_id = 2;
    b.level = 5;
    b.plus = 0;
    // Keeps the row as it was inserted, so that the update further down reaches this same row.
    b = Put(b);
    UserFacility f;
    f.facility_id = 1;
    f.level = 10;
    f.plus = 3;
    Put(f);

    // A rank of 0 is computed on first read.
    EXPECT_EQ(UserPlayingStatus::Shared()->Rank(), 50);
    // Reading the rank here has side effects: the computed value is written to the table and
    // reported as a change from 0.
    EXPECT_EQ(StatusRow().rank, 50);
    ASSERT_EQ(calls.rankReports.size(), 1u);
    EXPECT_EQ(calls.rankReports[0], std::make_pair(0, 50));

    // A stored rank is read as it stands.
    b.level = 60;
    DatabaseAccess::Update(b);
    // Raising a follower does not touch the stored rank, so code that changes levels has to call
    // UpdateRank. That gives 32 + 60 + 13 = 105.
    EXPECT_EQ(UserPlayingStatus::Shared()->Rank(), 50);
    UserPlayingStatus::Shared()->UpdateRank();
    EXPECT_EQ(UserPlayingStatus::Shared()->rank, 105);
    EXPECT_EQ(calls.rankReports.back(), std::make_pair(50, 105));
}

using DailyLogin = UserRulesTest;

TEST_F(DailyLogin, IsDueOnAnotherCalendarDayOfTheUtc9ZoneNeverForAnEarlierTime) {
    struct Case {
        DateTime lastLogin;
        DateTime at;
        bool due;
    };
    // 23:00 in UTC+9, one hour before the day changes there. The later cases keep the same day of
    // the month, or the same day and month, to show that the full date is compared.
    const DateTime last(2018, 4, 1, 23, 0, 0, 0, Zone());
    const Case cases[] = {
        {last, last.AddMinutes(-1), false},
        {last, last.AddMinutes(90), true},             // 00:30 on the 2nd in UTC+9
        {last, DateTime(2018, 4, 1, 15, 30), true},    // the same instant written in UTC
        {last, DateTime(2018, 4, 1, 14, 30), false},   // 23:30 on the 1st in UTC+9
        {DateTime(2018, 4, 1, 8, 0, 0, 0, Zone()), DateTime(2018, 4, 1, 23, 59, 0, 0, Zone()), false},
        {DateTime(2018, 4, 1, 8, 0, 0, 0, Zone()), DateTime(2018, 5, 1, 8, 0, 0, 0, Zone()), true},
        {DateTime(2018, 4, 1, 8, 0, 0, 0, Zone()), DateTime(2019, 4, 1, 8, 0, 0, 0, Zone()), true},
    };
    UserPlayingStatus status = PutStatus();
    for (const Case& c : cases) {
        status.logged_in_at = c.lastLogin;
        DatabaseAccess::Update(status);
        // ShouldLogin is tested through the cached row, so the new login time must be read back
        // first.
        UserPlayingStatus::ReselectShared();
        EXPECT_EQ(UserPlayingStatus::ShouldLogin(c.at), c.due) << c.lastLogin.ToIsoString() << " then " << c.at.ToIsoString();
    }
}

TEST_F(DailyLogin, RecordsTheLoginInOneTransactionAndReportsTheTotalCount) {
    UserPlayingStatus status = PutStatus();
    status.total_login_count = 6;
    DatabaseAccess::Update(status);
    UserPlayingStatus::ReselectShared();
    // Drops the entries of the setup, so that the login's own entry can be counted.
    TakeBatches();

    DateTime at = Start().AddDays(1);
    ASSERT_TRUE(UserPlayingStatus::ShouldLogin(at));
    UserPlayingStatus::Login(at);

    EXPECT_EQ(StatusRow().logged_in_at, at);
    EXPECT_EQ(StatusRow().total_login_count, 7);
    EXPECT_EQ(UserPlayingStatus::Shared()->total_login_count, 7);
    std::vector<UserLoginLog> logs = Rows<UserLoginLog>();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].login_at, at);
    EXPECT_EQ(calls.loginReports, std::vector<int>{7});
    // One batch of events: one journal entry.
    std::vector<std::vector<std::string>> written = TakeBatches();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (std::vector<std::string>{"UserPlayingStatus", "UserLoginLog"}));
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
    // The login has updated the cached time too, so 13:00 on the same day is no longer due.
    EXPECT_FALSE(UserPlayingStatus::ShouldLogin(at.AddHours(1)));
}

using AdvertisementRefills = UserRulesTest;

// A refill raises the count and replaces the time with the latest one. The reset clears the count
// and leaves the time, so the time alone does not tell whether refills were counted.
TEST_F(AdvertisementRefills, AreCountedWithTheirTimeAndTheCountResets) {
    PutStatus();
    DateTime at = Start().AddMinutes(5);
    UserPlayingStatus::UpdateAdvertisement(at);
    UserPlayingStatus::UpdateAdvertisement(at.AddHours(4));
    EXPECT_EQ(StatusRow().ad_stamina_charged_count, 2);
    EXPECT_EQ(StatusRow().ad_stamina_charged_at, at.AddHours(4));
    EXPECT_EQ(UserPlayingStatus::Shared()->ad_stamina_charged_count, 2);
    UserPlayingStatus::ResetAdvertisementRecoverCount();
    EXPECT_EQ(StatusRow().ad_stamina_charged_count, 0);
    EXPECT_EQ(StatusRow().ad_stamina_charged_at, at.AddHours(4));
}

using CachedRows = UserRulesTest;

// An empty result is not cached: the user row put after the first null is found without
// ReselectShared. A row once found is kept, even when the table changes beneath it.
TEST_F(CachedRows, AreNullWhileTheTableIsEmptyAndFollowAReopenedDatabase) {
    EXPECT_EQ(User::Shared(), nullptr);
    EXPECT_EQ(UserPlayingStatus::Shared(), nullptr);
    User user;
    user.user_code = "ABC";
    user = Put(user);
    ASSERT_NE(User::Shared(), nullptr);
    EXPECT_EQ(User::Shared()->user_code, "ABC");

    user.user_code = "DEF";
    DatabaseAccess::Update(user);
    EXPECT_EQ(User::Shared()->user_code, "ABC") << "kept until read again";
    User::ReselectShared();
    EXPECT_EQ(User::Shared()->user_code, "DEF");

    PutStatus(42);
    // The new database starts empty. Rows cached from the old one must not outlive it, or the old
    // status with 42 experience would still be handed out.
    DatabaseAccess::Close();
    std::filesystem::remove(folder.File("A"));
    DatabaseAccess::Open();
    EXPECT_EQ(User::Shared(), nullptr);
    EXPECT_EQ(UserPlayingStatus::Shared(), nullptr);
}

using StageProgress = UserRulesTest;

// The helper takes schedule, id and level, while HasStageCleared takes id, level and schedule. A 0
// for level or schedule matches whatever the row holds. No matching row counts as not cleared, as
// for stage 3, or for stage 1 in schedule 8.
TEST_F(StageProgress, OnlyTheFirstMatchingRowTellsWhetherAStageWasCleared) {
    auto stage = [](int schedule, int id, int level, bool cleared) {
        UserStage row;
        row.stage_map_schedule_id = schedule;
        row.stage_id = id;
        row.stage_level = level;
        row.is_cleared = cleared;
        row.treasure_status = TreasureStatus::Not;
        return Put(row);
    };
    stage(7, 1, 1, false);
    stage(7, 1, 2, true);
    stage(8, 2, 1, true);
    EXPECT_FALSE(UserStage::HasStageCleared(1, 0, 0)) << "the uncleared level-1 row comes first";
    EXPECT_TRUE(UserStage::HasStageCleared(1, 2, 0));
    EXPECT_TRUE(UserStage::HasStageCleared(1, 2, 7));
    EXPECT_FALSE(UserStage::HasStageCleared(1, 2, 8));
    EXPECT_TRUE(UserStage::HasStageCleared(2, 0, 8));
    EXPECT_FALSE(UserStage::HasStageCleared(3, 0, 0));
}

}  // namespace
}  // namespace game::testing
