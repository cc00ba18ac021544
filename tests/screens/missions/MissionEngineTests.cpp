/*
 * Checks the mission manager against a real database: when a mission is displayed, when its term
 * ends and resets, how each condition kind gets its target and value, and how one clear sets off
 * others. Most tests insert missions, initialise the manager, call one of its progress hooks and
 * then compare the managed entries with the stored rows. Rows changed behind the manager's back by
 * an insert or by SQL take effect through a later reload, hook or restart, so the order of those
 * steps matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionEngineTestSupport.h"

using game::DatabaseAccess;
using game::Mission;
using game::MissionClearConditionType;
using game::MissionManager;
using game::MissionType;
using game::TreasureStatus;
using mission_test::At;

namespace {

// Adds nothing to the fixture; like the other classes derived from it here, it only groups tests
// under a name.
class MissionDisplay : public mission_test::MissionEngineTest {};

TEST_F(MissionDisplay, FollowsTheTermWeekdayEveryOtherWeekRankStageAndEarlierMissionConditions) {
    struct Case {
        const char* name;
        const char* now;
        // A plain function pointer, so the lambdas in the table must not capture anything; each
        // one changes only the fields its case is about.
        void (*edit)(Mission&);
        bool shown;
    };
    // Cases without their own dates use MakeMission's term, which starts on Monday 5 January 2026.
    // The every-other-week cases count whole weeks from that start and show the mission in even
    // ones: 11 January is day 6, week 0, shown; 12 January is day 7, week 1, hidden; 19 January is
    // day 14, week 2, shown again. The end instant itself still belongs to the term, and the end
    // date counts only while term_forever is false.
    const std::vector<Case> cases = {
        {"before the start", "2026-01-04T23:59:59+09:00", [](Mission&) {}, false},
        {"at the start", "2026-01-05T00:00:00+09:00", [](Mission&) {}, true},
        {"at the end instant", "2026-02-01T00:00:00+09:00",
         [](Mission& m) { m.term_forever = false, m.term_end_at = At("2026-02-01T00:00:00+09:00"); }, true},
        {"one second after the end", "2026-02-01T00:00:01+09:00",
         [](Mission& m) { m.term_forever = false, m.term_end_at = At("2026-02-01T00:00:00+09:00"); }, false},
        {"an ended term without end flag is ignored when forever", "2026-02-01T00:00:01+09:00",
         [](Mission& m) { m.term_end_at = At("2026-02-01T00:00:00+09:00"); }, true},
        // 2026-03-01 is a Sunday: Sunday (7) is the calendar's weekday 0.
        {"Sunday on a Sunday", "2026-03-01T10:00:00+09:00",
         [](Mission& m) { m.challenge_condition_day_of_week = game::DayOfWeek::Sunday; }, true},
        {"Sunday on a Monday", "2026-03-02T10:00:00+09:00",
         [](Mission& m) { m.challenge_condition_day_of_week = game::DayOfWeek::Sunday; }, false},
        // The weekday is the reference zone's: 2026-03-01 23:30 UTC is Monday morning in UTC+9.
        {"Monday read in the reference zone", "2026-03-01T23:30:00+00:00",
         [](Mission& m) { m.challenge_condition_day_of_week = game::DayOfWeek::Monday; }, true},
        {"every other week, day 0", "2026-01-05T00:00:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, true},
        {"every other week, day 6", "2026-01-11T23:59:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, true},
        {"every other week, day 7", "2026-01-12T00:00:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, false},
        {"every other week, day 13", "2026-01-18T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, false},
        {"every other week, day 14", "2026-01-19T00:00:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, true},
        {"every other week, day 20", "2026-01-25T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_every_two_weeks = true; }, true},
        {"rank reached", "2026-03-02T12:00:00+09:00", [](Mission& m) { m.challenge_condition_user_rank = 10; }, true},
        {"rank not reached", "2026-03-02T12:00:00+09:00", [](Mission& m) { m.challenge_condition_user_rank = 11; },
         false},
        {"stage cleared", "2026-03-02T12:00:00+09:00", [](Mission& m) { m.challenge_condition_clear_stage_id = 501; },
         true},
        {"stage played but not cleared", "2026-03-02T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_clear_stage_id = 502; }, false},
        {"follower not owned", "2026-03-02T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_follower_id = 9999; }, false},
        {"earlier mission cleared", "2026-03-02T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_clear_mission_id = 77; }, true},
        {"earlier mission open", "2026-03-02T12:00:00+09:00",
         [](Mission& m) { m.challenge_condition_clear_mission_id = 78; }, false},
    };
    PutStage(501, TreasureStatus::Not, 1, true);
    // Stage 502 has a row but is not cleared, so its case fails on the flag and not on a missing
    // row.
    PutStage(502, TreasureStatus::Not, 0, false);
    game::UserMission cleared;
    cleared.mission_id = 77;
    cleared.is_cleared = true;
    DatabaseAccess::Insert(cleared);
    // Mission 78 likewise has a row without the cleared flag, next to the cleared 77.
    game::UserMission open;
    open.mission_id = 78;
    DatabaseAccess::Insert(open);
    // Both mission rows were inserted directly, so the manager's record cache is reloaded before
    // the cases ask about missions 77 and 78.
    MissionManager::ReloadMissionRecordCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no edit leaks into the next one.
        Mission mission = MakeMission(1);
        c.edit(mission);
        EXPECT_EQ(MissionManager::CanDisplay(mission, At(c.now)), c.shown);
    }
}

TEST_F(MissionDisplay, AMissionWhoseEndPassesIsDroppedByTheNextPass) {
    // Three logins are needed and none is made, so the mission is still open when its term runs
    // out.
    Mission mission = MakeMission(1, MissionType::Once, MissionClearConditionType::LoginCount, 3);
    mission.term_forever = false;
    // Exactly the fixture's current time. The end is inclusive, so the first pass still takes the
    // mission in, and a clock one second later is enough to drop it.
    mission.term_end_at = At("2026-03-02T12:00:00+09:00");
    Put(mission);
    MissionManager::Initialize();
    ASSERT_TRUE(Managed(1));
    EXPECT_EQ(MissionManager::Missions().size(), 1u);
    SetNow("2026-03-02T12:00:01+09:00");
    MissionManager::ReloadMissions();
    EXPECT_FALSE(Managed(1));
    EXPECT_TRUE(MissionManager::Missions().empty());
}

class MissionTerms : public mission_test::MissionEngineTest {};

// A daily term ends at the next midnight in UTC+9: 15:30 UTC on 2 March is 00:30 on 3 March there,
// so the end is 4 March. A weekly term ends at midnight on the next day that has the weekday of
// the mission's start, never on the day of the reset: a Monday mission reset on Monday 2 March
// runs to 9 March, and one that started on Thursday 8 January at 10:00 ends on 5 March at 00:00,
// without its start hour. A one-time mission takes its own term_end_at.
TEST_F(MissionTerms, AResetEndsTheTermAtTheNextDayOrTheMissionsWeekdayInTheReferenceZone) {
    struct Case {
        const char* name;
        MissionType type;
        const char* start;
        const char* now;
        const char* end;
    };
    const std::vector<Case> cases = {
        {"daily at 23:59", MissionType::Daily, "2026-01-05T00:00:00+09:00", "2026-03-02T23:59:00+09:00",
         "2026-03-03T00:00:00+09:00"},
        {"daily at 00:00", MissionType::Daily, "2026-01-05T00:00:00+09:00", "2026-03-02T00:00:00+09:00",
         "2026-03-03T00:00:00+09:00"},
        // 15:30 UTC is already the next day in UTC+9.
        {"daily from a UTC clock", MissionType::Daily, "2026-01-05T00:00:00+09:00", "2026-03-02T15:30:00+00:00",
         "2026-03-04T00:00:00+09:00"},
        {"weekly from Monday, reset on a Sunday", MissionType::Weekly, "2026-01-05T00:00:00+09:00",
         "2026-03-01T20:00:00+09:00", "2026-03-02T00:00:00+09:00"},
        {"weekly from Monday, reset on a Monday", MissionType::Weekly, "2026-01-05T00:00:00+09:00",
         "2026-03-02T00:00:00+09:00", "2026-03-09T00:00:00+09:00"},
        {"weekly from Thursday, reset on a Monday", MissionType::Weekly, "2026-01-08T10:00:00+09:00",
         "2026-03-02T12:00:00+09:00", "2026-03-05T00:00:00+09:00"},
        {"once keeps the mission's end", MissionType::Once, "2026-01-05T00:00:00+09:00", "2026-03-02T12:00:00+09:00",
         "2027-01-01T00:00:00+09:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mission mission = MakeMission(1, c.type);
        mission.term_start_at = At(c.start);
        game::UserMission row;
        row.mission_id = 1;
        // Progress and both flags start out set, so that the checks below can only pass if the
        // reset has cleared them.
        row.progress_value = 4;
        row.is_cleared = row.is_received = true;
        DatabaseAccess::Insert(row);
        MissionManager::ResetMission(mission, row, At(c.now));
        EXPECT_EQ(row.term_end_at, At(c.end)) << row.term_end_at.ToIsoString();
        EXPECT_EQ(row.progress_value, 0);
        EXPECT_FALSE(row.is_cleared);
        EXPECT_FALSE(row.is_received);
        // Read back from the database, because the checks above only prove that the row in memory
        // was changed.
        const auto stored = DatabaseAccess::SelectFrom<game::UserMission>().ToList();
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.back().term_end_at, At(c.end));
        // Each case inserts a row for mission 1 again, so this one is removed first.
        DatabaseAccess::Delete(stored.back());
    }
}

TEST_F(MissionTerms, OnlyALoginDayPassResetsADailyRowWhoseTermHasEnded) {
    Put(MakeMission(1, MissionType::Daily, MissionClearConditionType::LoginCount, 3));
    // The first pass creates the player's row, with a term that ends at the midnight after the
    // fixture's Monday noon.
    MissionManager::Initialize();
    ASSERT_TRUE(StoredRow(1));
    EXPECT_EQ(StoredRow(1)->term_end_at, At("2026-03-03T00:00:00+09:00"));
    MissionManager::ProgressForLogin();
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);

    // The next day: a pass without date change keeps the old term and progress.
    SetNow("2026-03-03T08:00:00+09:00");
    // False marks a pass without a date change: although the term ended eight hours ago, the row
    // keeps its progress and its old end.
    MissionManager::ReloadMissions(false);
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);
    EXPECT_EQ(StoredRow(1)->term_end_at, At("2026-03-03T00:00:00+09:00"));

    // The day's login resets it, then counts the login into the new term.
    MissionManager::ProgressForLogin();
    ASSERT_TRUE(Managed(1));
    // The value is 1 as before, but from a new count: the reset took it to 0 and the login added
    // one. Without the reset it would be 2, still below the target of 3. The moved term end
    // confirms it.
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);
    EXPECT_EQ(StoredRow(1)->term_end_at, At("2026-03-04T00:00:00+09:00"));
    EXPECT_EQ(StoredRow(1)->progress_value, 1);
    // The reset reuses the managed entry; it does not add a second one for the same mission.
    EXPECT_EQ(MissionManager::ManagedMissions().size(), 1u);
}

TEST_F(MissionTerms, AReceivedDailyMissionStaysHiddenUntilTheNextLoginDayAndAReceivedOnceMissionLeavesForGood) {
    Put(MakeMission(1, MissionType::Daily));
    Put(MakeMission(2, MissionType::Once));
    MissionManager::Initialize();
    MissionManager::ProgressForLogin();
    ASSERT_TRUE(Managed(1)->IsClear());
    ASSERT_TRUE(Managed(2)->IsClear());
    // As the server's answer to the receive writes it.
    DatabaseAccess::ExecuteNonQuery("UPDATE \"UserMission\" SET is_received = 1");
    // Marking a managed mission raises the reload flag. The pass below then sorts the two: the
    // daily mission stays managed so that a later login can reset it, while the received one-time
    // mission is dropped.
    MissionManager::MarkReceived(1);
    MissionManager::MarkReceived(2);
    EXPECT_TRUE(MissionManager::RequireReload());
    MissionManager::ReloadMissions();
    EXPECT_TRUE(MissionManager::Missions().empty());
    ASSERT_TRUE(Managed(1));  // managed but invisible
    EXPECT_FALSE(Managed(1)->IsVisible());
    EXPECT_FALSE(Managed(2));

    SetNow("2026-03-03T09:00:00+09:00");
    // The daily term ended at midnight, so this login resets the row, which also removes its
    // received flag, and then counts towards the target of 1. The mission is therefore visible and
    // cleared at once.
    MissionManager::ProgressForLogin();
    ASSERT_EQ(MissionManager::Missions().size(), 1u);
    EXPECT_EQ(MissionManager::Missions()[0]->GetMission().id, 1);
    EXPECT_TRUE(MissionManager::Missions()[0]->IsClear());  // the new day's login cleared it again
    EXPECT_FALSE(Managed(2));
}

// An id the manager does not hold is ignored: no reload is requested and the list keeps its one
// entry.
TEST_F(MissionTerms, MarkingAnUnmanagedMissionReceivedChangesNothing) {
    Put(MakeMission(1, MissionType::Once, MissionClearConditionType::LoginCount, 3));
    MissionManager::Initialize();
    MissionManager::MarkReceived(42);
    EXPECT_FALSE(MissionManager::RequireReload());
    EXPECT_EQ(MissionManager::ManagedMissions().size(), 1u);
}

class MissionTargets : public mission_test::MissionEngineTest {};

// Most kinds take their target from value 1. The kinds that count clears of a stage or a category
// use value 1 to say which one and value 2 for the target. TreasureEffect has a target of 1
// whatever its values are, StageMapTreasureComplete counts the stages of the map named by value 1,
// and an unknown kind gives 0.
TEST_F(MissionTargets, EachKindTakesItsTargetFromItsValueAndATargetOfZeroShowsFullProgress) {
    struct Case {
        MissionClearConditionType type;
        int value1, value2, target;
    };
    using T = MissionClearConditionType;
    // A map of three stages; another map without any.
    game::StageMap map;
    map.id = 30;
    DatabaseAccess::Insert(map);
    // Map 31 has a row but no stages and map 32 has no row at all; both give a target of 0.
    game::StageMap empty;
    empty.id = 31;
    DatabaseAccess::Insert(empty);
    for (int id : {301, 302, 303}) {
        game::Stage stage;
        stage.id = id;
        stage.stage_map_id = 30;
        DatabaseAccess::Insert(stage);
    }
    // The 9 in value 2 differs from each of these targets, so a kind that read the wrong value
    // would fail.
    const std::vector<Case> cases = {
        {T::UserRank, 4, 9, 4},
        {T::FollowerCount, 5, 9, 5},
        {T::LoginCount, 6, 9, 6},
        {T::StageClearCount, 101, 3, 3},
        {T::TreasureEffect, 8, 9, 1},
        {T::TreasureCount, 7, 9, 7},
        {T::StageMapTreasureComplete, 30, 9, 3},
        {T::StageMapTreasureComplete, 31, 9, 0},
        {T::StageMapTreasureComplete, 32, 9, 0},
        {T::ReducedStamina, 50, 9, 50},
        {T::HyakkiUseCount, 2, 9, 2},
        {T::StageCategoryClearCount, 1, 4, 4},
        {T::WeeklyMissionClearCount, 2, 9, 2},
        {T::DailyMissionClearCount, 5, 9, 5},
        {T::TotalLoginCount, 30, 9, 30},
        {T::TotalStageClearCount, 101, 8, 8},
        {T::TotalStageCategoryClearCount, 2, 11, 11},
        {T::TotalReducedStamina, 500, 9, 500},
        {T::TotalHyakkiUseCount, 12, 9, 12},
        {static_cast<T>(99), 12, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.value1);
        Mission mission = MakeMission(1, MissionType::Once, c.type, c.value1, c.value2);
        EXPECT_EQ(game::MissionManageData::TargetValueOf(mission), c.target);
        auto row = std::make_shared<game::UserMission>();
        row->progress_value = 1;
        // Built directly from a mission and a row, without the manager, so only the target and
        // progress calculation is under test.
        game::MissionManageData data(std::make_shared<const Mission>(mission), row, {});
        EXPECT_EQ(data.TargetValue(), c.target);
        // Progress is 1 divided by the target, capped at 1: a target of 4 gives 0.25. A target of
        // 0 counts as full, which also avoids a division by zero.
        const float expected = c.target == 0 ? 1.0f : std::min(1.0f, 1.0f / static_cast<float>(c.target));
        EXPECT_FLOAT_EQ(data.Progress(), expected);
    }
}

// These kinds, apart from StageClearCount and StageCategoryClearCount, are recomputed from the
// stored stage rows. Missions 2 and 5 have nothing to collect and so are clear from the first pass
// on.
TEST_F(MissionTargets, TreasureAndStageKindsCountFromTheStageRowsAtTheStageEnd) {
    using T = MissionClearConditionType;
    game::StageMap map;
    map.id = 30;
    DatabaseAccess::Insert(map);
    for (int id : {301, 302}) {
        game::Stage stage;
        stage.id = id;
        stage.stage_map_id = 30;
        DatabaseAccess::Insert(stage);
    }
    game::StageMapTreasureEffect effect;
    effect.id = 8;
    effect.stage_id_1 = 301;
    effect.stage_id_2 = 302;
    // Stage 301 is listed twice, so only two different stages are needed.
    effect.stage_id_3 = 301;
    DatabaseAccess::Insert(effect);
    game::StageMapTreasureEffect none;
    none.id = 9;
    DatabaseAccess::Insert(none);
    Put(MakeMission(1, MissionType::Once, T::TreasureEffect, 8));
    Put(MakeMission(2, MissionType::Once, T::TreasureEffect, 9));  // lists no stage
    Put(MakeMission(3, MissionType::Once, T::TreasureCount, 3));
    Put(MakeMission(4, MissionType::Once, T::StageMapTreasureComplete, 30));
    Put(MakeMission(5, MissionType::Once, T::StageMapTreasureComplete, 99));  // no such map
    Put(MakeMission(6, MissionType::Once, T::TotalStageClearCount, 301, 5));
    Put(MakeMission(7, MissionType::Once, T::TotalStageCategoryClearCount, 1, 6));
    Put(MakeMission(8, MissionType::Once, T::StageClearCount, 301, 2));
    Put(MakeMission(9, MissionType::Once, T::StageCategoryClearCount, 3, 1));
    // Both rows go in before Initialize, for the first pass to count. Stages 301 and 303 give a
    // treasure count of 2, Great and Bad alike, and 3 + 2 = 5 clears in their category. Only 301
    // belongs to map 30, so mission 4 stands at 1 of 2.
    PutStage(301, TreasureStatus::Great, 3);
    PutStage(303, TreasureStatus::Bad, 2);
    MissionManager::Initialize();
    // The first pass has run every recomputed kind.
    EXPECT_TRUE(Managed(2)->IsClear());
    EXPECT_TRUE(Managed(5)->IsClear());
    EXPECT_FALSE(Managed(1)->IsClear());
    // All or nothing: stage 301 already has its treasure, but the value stays 0 until 302 has one
    // too.
    EXPECT_EQ(Managed(1)->CurrentValue(), 0);
    EXPECT_EQ(Managed(3)->CurrentValue(), 2);
    EXPECT_EQ(Managed(4)->CurrentValue(), 1);
    EXPECT_EQ(Managed(6)->CurrentValue(), 3);
    EXPECT_EQ(Managed(7)->CurrentValue(), 5);

    game::UserStage stage302;
    stage302.stage_id = 302;
    stage302.stage_category = game::StageCategory::Main;
    stage302.is_cleared = true;
    stage302.treasure_status = TreasureStatus::Great;
    stage302.clear_count = 1;
    // Stored before the hook is called, because the recomputed kinds read the table. The new row
    // brings the treasure count to 3, the map to 2 of 2 and the category's clears to 5 + 1 = 6.
    DatabaseAccess::Insert(stage302);
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Cleared, stage302, 0, false);
    EXPECT_TRUE(Managed(1)->IsClear());
    EXPECT_EQ(Managed(3)->CurrentValue(), 3);
    EXPECT_TRUE(Managed(3)->IsClear());
    EXPECT_EQ(Managed(4)->CurrentValue(), 2);
    EXPECT_TRUE(Managed(4)->IsClear());
    EXPECT_EQ(Managed(6)->CurrentValue(), 3);  // another stage
    EXPECT_EQ(Managed(7)->CurrentValue(), 6);
    EXPECT_TRUE(Managed(7)->IsClear());
    EXPECT_EQ(Managed(8)->CurrentValue(), 0);  // counts stage 301 only
    EXPECT_EQ(Managed(9)->CurrentValue(), 0);  // counts event stages only

    // The front row is stage 301, the first one inserted. Mission 8 counts the hook's calls and
    // not the row's clear_count: that was 3 all along while the mission stood at 0, and the two
    // calls below bring it to its target of 2.
    game::UserStage stage301 = DatabaseAccess::SelectFrom<game::UserStage>().ToList().front();
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Cleared, stage301, 0, false);
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Cleared, stage301, 0, false);
    EXPECT_TRUE(Managed(8)->IsClear());
    EXPECT_EQ(StoredRow(8)->progress_value, 2);
    EXPECT_TRUE(StoredRow(8)->is_cleared);
}

TEST_F(MissionTargets, StaminaAndTheSpecialCountForEveryOutcomeButOnlyAClearCountsStages) {
    using T = MissionClearConditionType;
    Put(MakeMission(1, MissionType::Once, T::StageClearCount, 301, 5));
    Put(MakeMission(2, MissionType::Once, T::ReducedStamina, 100));
    Put(MakeMission(3, MissionType::Once, T::HyakkiUseCount, 5));
    Put(MakeMission(4, MissionType::Once, T::TotalReducedStamina, 1000));
    Put(MakeMission(5, MissionType::Once, T::TotalHyakkiUseCount, 50));
    DatabaseAccess::ExecuteNonQuery(
        "UPDATE \"UserPlayingStatus\" SET total_reduced_stamina = 40, total_hyakki_use_count = 7");
    // The SQL update goes past the shared status, so it is selected again before the manager's
    // first pass reads the totals 40 and 7.
    game::UserPlayingStatus::ReselectShared();
    MissionManager::Initialize();
    EXPECT_EQ(Managed(4)->CurrentValue(), 40);
    EXPECT_EQ(Managed(5)->CurrentValue(), 7);

    // Never inserted: missions 1 to 3 count from the arguments of the hook and need no stage row.
    game::UserStage stage;
    stage.stage_id = 301;
    stage.treasure_status = TreasureStatus::Not;
    // A failed stage with no stamina spent and the special unused leaves all three counters at 0.
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Failed, stage, 0, false);
    EXPECT_EQ(Managed(1)->CurrentValue(), 0);
    EXPECT_EQ(Managed(2)->CurrentValue(), 0);
    EXPECT_EQ(Managed(3)->CurrentValue(), 0);
    // Only the last argument differs from the call before, and only HyakkiUseCount moves, by one,
    // although the stage was failed.
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Failed, stage, 0, true);
    EXPECT_EQ(Managed(1)->CurrentValue(), 0);
    EXPECT_EQ(Managed(2)->CurrentValue(), 0);
    EXPECT_EQ(Managed(3)->CurrentValue(), 1);
    // The clear adds one to the count for stage 301, and the 12 is added to the reduced stamina as
    // a whole. The special was not used this time, so its counter stays at 1.
    MissionManager::ProgressForStageEnd(game::StageEndStatus::Cleared, stage, 12, false);
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);
    EXPECT_EQ(Managed(2)->CurrentValue(), 12);
    EXPECT_EQ(Managed(3)->CurrentValue(), 1);
}

TEST_F(MissionTargets, TheFollowerAndFacilityHooksFollowTheRankAndTheFollowers) {
    using T = MissionClearConditionType;
    Put(MakeMission(1, MissionType::Once, T::UserRank, 12));
    Put(MakeMission(2, MissionType::Once, T::FollowerCount, 2));
    MissionManager::Initialize();
    // The first pass already takes the value from the player's status, so the mission starts at
    // rank 10 of 12.
    EXPECT_EQ(Managed(1)->CurrentValue(), 10);
    EXPECT_EQ(Managed(2)->CurrentValue(), 0);
    for (int id : {1, 2}) {
        game::UserFollower follower;
        follower.follower_id = id;
        DatabaseAccess::Insert(follower);
    }
    // The two followers were inserted directly; this call makes the manager count them, which
    // reaches the target of 2.
    MissionManager::ProgressForFollowerChange();
    EXPECT_TRUE(Managed(2)->IsClear());
    DatabaseAccess::ExecuteNonQuery("UPDATE \"UserPlayingStatus\" SET rank = 12");
    // Comes before the hook so that the shared status holds rank 12 when the mission is counted.
    game::UserPlayingStatus::ReselectShared();
    MissionManager::ProgressForFacilityChange();
    EXPECT_TRUE(Managed(1)->IsClear());
    EXPECT_TRUE(MissionManager::ExistsNotification());
}

class MissionChain : public mission_test::MissionEngineTest {};

// One login runs the whole chain: mission 1 clears, which clears weekly mission 2, which clears
// mission 3 and takes mission 4 to 1 of 2. Mission 3 in turn makes mission 5 displayable, and as
// the stored login total of 4 is already above its target of 1, it clears within the same call.
TEST_F(MissionChain, ADailyClearCountsIntoWeeklyMissionsAndTheirClearsCountInTheSameCall) {
    using T = MissionClearConditionType;
    Put(MakeMission(1, MissionType::Daily, T::LoginCount, 1));
    Put(MakeMission(2, MissionType::Weekly, T::DailyMissionClearCount, 1));
    Put(MakeMission(3, MissionType::Once, T::WeeklyMissionClearCount, 1));
    Put(MakeMission(4, MissionType::Once, T::WeeklyMissionClearCount, 2));
    // Shown only once mission 3 has cleared.
    Mission later = MakeMission(5, MissionType::Once, T::TotalLoginCount, 1);
    later.challenge_condition_clear_mission_id = 3;
    Put(later);
    DatabaseAccess::ExecuteNonQuery("UPDATE \"UserPlayingStatus\" SET total_login_count = 4");
    game::UserPlayingStatus::ReselectShared();
    MissionManager::Initialize();
    EXPECT_FALSE(Managed(5));
    // Lowers the flag before the login, so that the notification checked at the end was raised by
    // the login call.
    MissionManager::ClearNotification();

    MissionManager::ProgressForLogin();
    EXPECT_TRUE(Managed(1)->IsClear());
    EXPECT_TRUE(Managed(2)->IsClear());
    EXPECT_TRUE(Managed(3)->IsClear());
    EXPECT_EQ(Managed(4)->CurrentValue(), 1);
    // The cleared mission made the later one displayable; the pass that followed counted it.
    ASSERT_TRUE(Managed(5));
    EXPECT_TRUE(Managed(5)->IsClear());
    // Mission 4 is absent: it was counted but has not reached its target.
    EXPECT_EQ(MissionManager::ClearedMissionIDList(), (std::set<int>{1, 2, 3, 5}));
    EXPECT_TRUE(MissionManager::ExistsNotification());
    // The flag is stored in the preferences as well, where it outlives a Reset of the manager.
    EXPECT_EQ(game::Prefs::GetInt("ExistsMissionNotification"), 1);
    for (int id : {1, 2, 3}) EXPECT_TRUE(StoredRow(id)->is_cleared) << id;
}

TEST_F(MissionChain, TheBadgeFlagSurvivesARestartAndClearingItStoresZero) {
    Put(MakeMission(1, MissionType::Once, MissionClearConditionType::LoginCount, 3));
    MissionManager::Initialize();
    EXPECT_FALSE(MissionManager::ExistsNotification());
    MissionManager::ProgressForLogin();  // every login day raises it
    EXPECT_TRUE(MissionManager::ExistsNotification());
    // Stands for a restart: the manager's memory is emptied, while preferences and database
    // remain. The flag comes back from the first and the progress of 1 from the second.
    MissionManager::Reset();
    MissionManager::Initialize();
    EXPECT_TRUE(MissionManager::ExistsNotification());
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);
    MissionManager::ClearNotification();
    EXPECT_EQ(game::Prefs::GetInt("ExistsMissionNotification"), 0);
    // A cleared, unreceived mission found by a pass raises it again.
    DatabaseAccess::ExecuteNonQuery("UPDATE \"UserMission\" SET is_cleared = 1");
    // The row was changed by SQL, so the manager has to start over to read it. The stored flag is
    // 0 at this point, which means the cleared row alone raises the notification.
    MissionManager::Reset();
    MissionManager::Initialize();
    EXPECT_TRUE(MissionManager::ExistsNotification());
}

// Calls the hook without Initialize. The manager loads the stored mission first and then counts
// the login, so this first login is not lost and the value is 1.
TEST_F(MissionChain, AHookInitialisesTheManagerFirst) {
    Put(MakeMission(1, MissionType::Once, MissionClearConditionType::LoginCount, 3));
    ASSERT_FALSE(MissionManager::Hasnitialized());
    MissionManager::ProgressForLogin();
    EXPECT_TRUE(MissionManager::Hasnitialized());
    EXPECT_EQ(Managed(1)->CurrentValue(), 1);
}

}  // namespace
