/*
 * Runs the rules for a player's followers, libraries and facilities against a database and checks
 * what each call leaves behind. A test puts master and player rows, often empties the recorded
 * batches with TakeBatches, calls a static rule, then compares stored rows, batches and the
 * counters in calls. The player's status exists both as a row and as the cached
 * UserPlayingStatus::Shared, so the two must agree after a success and after a failure. A level-up
 * writes level, experience and log together or not at all.
 */
#include <gtest/gtest.h>

#include "UserRulesTestSupport.h"
#include "data/Change.h"
#include "data/TreasureEffectCalculator.h"

namespace game::testing {
namespace {

// Group 1: followers 11, 12, 13 at steps 1 to 3, of rarity R.
class Followers : public UserRulesTest {
protected:
    // Group 2 gets no experience rows, which the refusal test relies on. Group 1 has costs up to
    // level 5 although the limit for rarity R is 3, so a refusal at level 3 comes from the limit
    // and not from a missing cost.
    void SetUp() override {
        UserRulesTest::SetUp();
        PutGroup(1, 11, 3);
        PutGroup(2, 21, 1);
        for (int level = 1; level <= 5; ++level) {
            FollowerExperience row;
            row.id = level;
            row.group_id = 1;
            row.level = level;
            row.require_experience = 100 * level;
            Put(row);
        }
        HoldFollowerLimit(900, Rarity::R, 3, 5);
        PutStatus(1000);
    }

    // The first argument is the shown form, the second the reached one. The shown form needs a
    // master row, because the group is read from it. The returned row carries its record id, so a
    // test can update or delete it.
    static UserFollower Own(int followerId, int reached, int level = 1) {
        UserFollower row;
        row.follower_id = reached;
        row.display_follower_id = followerId;
        row.follower_tribe_group_id = Follower::GetFromID(followerId)->follower_tribe_group_id;
        row.level = level;
        return Put(row);
    }
};

// Passing false keeps the rank and the missions out of it. The follower and its library entry
// arrive as two batches, the follower first.
TEST_F(Followers, AGainedLaterFormStartsTheGroupAtItsFirstFormWithItsLibraryEntry) {
    TakeBatches();
    std::optional<UserFollower> gained = UserFollower::GetOrCreateFromFollowerId(12, false);
    ASSERT_TRUE(gained);
    EXPECT_NE(gained->record_id, 0);
    EXPECT_EQ(gained->follower_id, 11);
    EXPECT_EQ(gained->display_follower_id, 11);
    EXPECT_EQ(gained->follower_tribe_group_id, 1);
    EXPECT_EQ(gained->level, 1);
    EXPECT_EQ(gained->plus, 0);
    EXPECT_TRUE(gained->is_new);

    std::vector<UserFollowerLibrary> library = Rows<UserFollowerLibrary>();
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].follower_id, 11);
    EXPECT_FALSE(library[0].is_already_read);
    EXPECT_TRUE(calls.rankReports.empty());
    EXPECT_EQ(calls.missionProgress, 0);
    EXPECT_EQ(TakeBatches(), (std::vector<std::vector<std::string>>{{"UserFollower"}, {"UserFollowerLibrary"}}));
}

// The owned row is found by group, so one that shows 12 and has reached 13 also answers for 11.
// Nothing is gained, so even with true passed nothing is written and no mission progresses.
TEST_F(Followers, GainingAnyFormOfAnOwnedGroupReturnsTheOwnedRowUnchanged) {
    UserFollower owned = Own(12, 13, 4);
    TakeBatches();
    for (int id : {11, 12, 13}) {
        std::optional<UserFollower> again = UserFollower::GetOrCreateFromFollowerId(id, true);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->record_id, owned.record_id);
        EXPECT_TRUE(UserFollower::IsSame(&*again, &owned));
    }
    EXPECT_EQ(Rows<UserFollower>().size(), 1u);
    EXPECT_TRUE(TakeBatches().empty());
    EXPECT_EQ(calls.missionProgress, 0);
}

TEST_F(Followers, ANewFollowerCanUpdateTheRankAndTellTheMissions) {
    UserFollower::GetOrCreateFromFollowerId(21, true);
    EXPECT_EQ(StatusRow().rank, 1);
    EXPECT_EQ(calls.rankReports, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(calls.missionProgress, 1);
}

TEST_F(Followers, AnIdWithoutAMasterRowCreatesNothing) {
    TakeBatches();
    EXPECT_FALSE(UserFollower::GetOrCreateFromFollowerId(99, true));
    EXPECT_FALSE(UserFollower::GetFromFollowerId(99));
    EXPECT_FALSE(UserFollower::GetFromFollower(nullptr));
    EXPECT_TRUE(TakeBatches().empty());
}

TEST_F(Followers, LevelUpSpendsTheRequiredExperienceOneLevelAtATimeUpToTheMaximum) {
    Own(11, 11, 1);
    // Experience 1000; level 1 costs 100, 2 costs 200; the maximum level of R is 3.
    EXPECT_TRUE(UserFollower::LevelUpRequiredExpEnoughIs(12));
    // The id of any form reaches the group's row. The cost is that of the current level: going
    // from 1 to 2 takes 100 and leaves 900, from 2 to 3 takes 200 and leaves 700.
    EXPECT_TRUE(UserFollower::LevelUp(13));
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->level, 2);
    EXPECT_EQ(StatusRow().exp, 900);
    EXPECT_TRUE(UserFollower::LevelUp(11));
    EXPECT_EQ(StatusRow().exp, 700);
    EXPECT_TRUE(UserFollower::GetFromFollowerId(11)->IsMaxLevel());
    // This compares experience only: level 3 costs 300 and 700 are left. A true answer therefore
    // does not promise that LevelUp succeeds.
    EXPECT_TRUE(UserFollower::LevelUpRequiredExpEnoughIs(11)) << "enough experience, but at the maximum level";
    EXPECT_FALSE(UserFollower::LevelUp(11));
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->level, 3);
    EXPECT_EQ(StatusRow().exp, 700);

    std::vector<UserExperienceLog> logs = Rows<UserExperienceLog>();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].reduce_value, 100);
    EXPECT_EQ(logs[1].reduce_value, 200);
    EXPECT_EQ(logs[1].logged_scene_type, LoggedSceneType::FollowerPowerUp);
    EXPECT_TRUE(calls.rankReports.empty()) << "the rank is not recomputed by a level-up";
}

TEST_F(Followers, ALevelUpWhoseWriteFailsLeavesTheLevelAndTheExperienceAsTheyWere) {
    // Each case refuses one of the level-up's writes with a trigger of the file: the follower row,
    // the experience, its log row, and the journal row inserted before the commit.
    struct Case {
        const char* table;
        const char* write;
    };
    const Case cases[] = {{"UserFollower", "UPDATE"},
                          {"UserPlayingStatus", "UPDATE"},
                          {"UserExperienceLog", "INSERT"},
                          {"Change", "INSERT"}};
    Own(11, 11, 1);
    SQLite3Connection& file = DatabaseAccess::GetDatabase()->Connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        std::size_t changes = Rows<Change>().size();
        // RAISE(ABORT) makes SQLite undo the failing statement but keeps the transaction open, so
        // taking back the earlier writes is left to LevelUp.
        file.ExecuteNonQuery(std::string("CREATE TRIGGER refuse BEFORE ") + c.write + " ON \"" + c.table +
                             "\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
        EXPECT_FALSE(UserFollower::LevelUp(11));
        // The trigger must go before the next case creates one of the same name, and before the
        // final level-up, which has to succeed.
        file.ExecuteNonQuery("DROP TRIGGER refuse");

        EXPECT_EQ(UserFollower::GetFromFollowerId(11)->level, 1);
        EXPECT_EQ(StatusRow().exp, 1000);
        ASSERT_TRUE(UserPlayingStatus::Shared());
        EXPECT_EQ(UserPlayingStatus::Shared()->exp, 1000) << "the cached row is read again";
        EXPECT_TRUE(Rows<UserExperienceLog>().empty());
        EXPECT_EQ(Rows<Change>().size(), changes);
        EXPECT_FALSE(DatabaseAccess::IsInTransaction());
        EXPECT_FALSE(DatabaseAccess::IsLocked());
    }

    // Without the fault the same level-up goes through, as one journal entry.
    TakeBatches();
    EXPECT_TRUE(UserFollower::LevelUp(11));
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->level, 2);
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, 900);
    EXPECT_EQ(Rows<UserExperienceLog>().size(), 1u);
    // The follower, status and log rows share one commit, hence one batch.
    EXPECT_EQ(TakeBatches().size(), 1u);
}

// Having exactly the cost is enough: 200 pays the 200 of level 2. Afterwards level 3 would cost
// 300 with 0 left.
TEST_F(Followers, ExperienceExactlyAsRequiredPaysTheLevelAndLeavesNone) {
    Own(11, 11, 2);
    UserPlayingStatus status = StatusRow();
    status.exp = 200;
    DatabaseAccess::Update(status);
    // Refreshes the cached status after the direct update, so that a rule reading the shared copy
    // sees 200.
    UserPlayingStatus::ReselectShared();
    EXPECT_TRUE(UserFollower::LevelUp(11));
    EXPECT_EQ(StatusRow().exp, 0);
    EXPECT_FALSE(UserFollower::LevelUpRequiredExpEnoughIs(11));
    EXPECT_FALSE(UserFollower::LevelUp(11));
}

// 99 misses the cost of 100 by one point. A level without a cost row counts as unaffordable, not
// as free. Refusals write no batch.
TEST_F(Followers, TooLittleExperienceOrAMissingExperienceRowRefusesTheLevel) {
    Own(11, 11, 1);
    Own(21, 21, 1);  // its group has no experience rows
    UserPlayingStatus status = StatusRow();
    status.exp = 99;
    DatabaseAccess::Update(status);
    UserPlayingStatus::ReselectShared();
    TakeBatches();
    EXPECT_FALSE(UserFollower::LevelUp(11));
    EXPECT_FALSE(UserFollower::LevelUpRequiredExpEnoughIs(21));
    EXPECT_FALSE(UserFollower::LevelUp(21));
    EXPECT_FALSE(UserFollower::LevelUp(12 + 100)) << "not owned";
    EXPECT_TRUE(TakeBatches().empty());
}

// The cycle wraps at the reached form, not at the last of the group: with 12 reached, 12 goes back
// to 11 and 13 never shows. With only 11 reached the change still succeeds and shows 11 again.
TEST_F(Followers, TheShownFormCyclesThroughTheStepsReached) {
    struct Case {
        int reached;
        std::vector<int> shown;
    };
    const Case cases[] = {{13, {11, 12, 13, 11, 12}}, {12, {11, 12, 11, 12}}, {11, {11, 11}}};
    for (const Case& c : cases) {
        UserFollower row = Own(11, c.reached);
        for (std::size_t i = 1; i < c.shown.size(); ++i) {
            std::optional<UserFollower> changed = UserFollower::ChangeDisplayFollowerId(row);
            ASSERT_TRUE(changed);
            EXPECT_EQ(changed->display_follower_id, c.shown[i]) << "reached " << c.reached << ", change " << i;
            EXPECT_EQ(UserFollower::GetFromFollowerId(11)->display_follower_id, c.shown[i]);
        }
        // Clears the group, so that the next case's lookup can only find its own row.
        DatabaseAccess::Delete(row);
    }
}

// HP and attack are those of the shown form 11 at level plus plus, 3 + 2 = 5. Step and evolved
// state follow the reached form 13, so showing an earlier form does not undo them.
TEST_F(Followers, TheShownFormGivesTheLevelledStatsTheReachedFormTheStep) {
    UserFollower row = Own(11, 13, 3);
    row.plus = 2;
    DatabaseAccess::Update(row);
    EXPECT_EQ(row.GetStep(), 3);
    EXPECT_TRUE(row.IsEvoleved());
    EXPECT_EQ(row.GetDisplayFollower()->id, 11);
    EXPECT_EQ(row.GetFollower()->id, 13);
    EXPECT_EQ(row.GetDisplayFollowerHp(), Follower::GetFromID(11)->GetLevelUppedHP(5));
    EXPECT_EQ(row.GetDisplayFollowerMaxAttack(), Follower::GetFromID(11)->GetMaxPower(5));
    EXPECT_FALSE(Own(21, 21).IsEvoleved());
}

// The comparison goes by content, not address: a copy is the same until is_new or plus differs.
// Two nulls are the same, one null is not.
TEST_F(Followers, IsSameComparesTheShownStateOfTwoRows) {
    UserFollower a = Own(11, 12);
    UserFollower b = a;
    EXPECT_TRUE(UserFollower::IsSame(&a, &a));
    EXPECT_TRUE(UserFollower::IsSame(nullptr, nullptr));
    EXPECT_TRUE(UserFollower::IsSame(&a, &b));
    EXPECT_FALSE(UserFollower::IsSame(&a, nullptr));
    b.is_new = !a.is_new;
    EXPECT_FALSE(UserFollower::IsSame(&a, &b));
    b = a;
    b.plus = 1;
    EXPECT_FALSE(UserFollower::IsSame(&a, &b));
}

using Libraries = UserRulesTest;

TEST_F(Libraries, RegistrationIsIdempotentAndKeepsFormsApart) {
    UserFollowerLibrary::RegisterUserFollowerLibrary(11);
    UserFollowerLibrary::RegisterUserFollowerLibrary(11);
    UserFollowerLibrary::RegisterUserFollowerLibrary(12);
    UserEnemyLibrary::RegisterUserEnemyLibrary(5);
    UserEnemyLibrary::RegisterUserEnemyLibrary(5);
    std::vector<UserFollowerLibrary> followers = Rows<UserFollowerLibrary>();
    ASSERT_EQ(followers.size(), 2u);
    EXPECT_EQ(followers[0].follower_id, 11);
    EXPECT_EQ(followers[1].follower_id, 12);
    std::vector<UserEnemyLibrary> enemies = Rows<UserEnemyLibrary>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].enemy_id, 5);
}

// Facility 1 is the stamina facility, 2 the base; both of experience group 1 (level n costs 10 n).
class Facilities : public UserRulesTest {
protected:
    // The costs run to level 30, past every limit the tests grant, so a refusal at the maximum is
    // never due to a missing cost row.
    void SetUp() override {
        UserRulesTest::SetUp();
        stamina.id = 1;
        stamina.facility_type = FacilityType::Stamina;
        stamina.facility_experience_group_id = 1;
        Put(stamina);
        base.id = 2;
        base.facility_type = FacilityType::BaseHp;
        base.facility_experience_group_id = 1;
        Put(base);
        for (int level = 1; level <= 30; ++level) {
            FacilityExperience row;
            row.id = level;
            row.group_id = 1;
            row.level = level;
            row.require_experience = 10 * level;
            Put(row);
        }
    }
    // Adds perItem × quantity to the maximum level, which is 0 until a raiser is held.
    void RaiseLevelLimit(int itemId, int perItem, int quantity) {
        PutItem(itemId, ItemType::FacilityLevelLimitAllRaiser, perItem, UserFacility::LevelLimitAllRaiserValue);
        Hold(itemId, quantity);
    }

    Facility stamina;
    Facility base;
};

// The level limit is 5 × 2 + 10 × 1 = 20, the plus limit 7 × 3 = 21. Item 53 is held zero times
// and item 54 is of another item type, so neither counts.
TEST_F(Facilities, TheLimitsAreTheHeldRaisersTimesTheirStepForTheLimitTheyName) {
    EXPECT_EQ(UserFacility::GetMaxLevel(), 0);
    RaiseLevelLimit(50, 5, 2);
    RaiseLevelLimit(51, 10, 1);
    PutItem(52, ItemType::FacilityLevelLimitAllRaiser, 7, UserFacility::PlusLimitAllRaiserValue);
    Hold(52, 3);
    PutItem(53, ItemType::FacilityLevelLimitAllRaiser, 100, UserFacility::LevelLimitAllRaiserValue);
    Hold(53, 0);
    PutItem(54, ItemType::LevelLimitAllRaiser, 100, UserFacility::LevelLimitAllRaiserValue);
    Hold(54, 1);
    EXPECT_EQ(UserFacility::GetMaxLevel(), 20);
    EXPECT_EQ(UserFacility::GetMaxPlusValue(), 21);
}

// The answer is no, as 5 is below the 10 that level 1 costs, yet asking stores a row. The later
// lookup finds that row instead of making another.
TEST_F(Facilities, AskingAboutTheExperienceOfAFacilityNeverHadCreatesItsRow) {
    PutStatus(5);
    EXPECT_FALSE(UserFacility::LevelUpRequiredExpEnoughIs(base));
    std::vector<UserFacility> rows = Rows<UserFacility>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].facility_id, 2);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].plus, 0);
    EXPECT_EQ(UserFacility::GetFromFacility(base).record_id, rows[0].record_id);
}

// With a limit of 3, two level-ups cost 10 and 20 and leave 70. The third would cost 30, which is
// there, so the limit refuses it. Refused calls log nothing.
TEST_F(Facilities, LevelUpTestsTheExperienceBeforeTheMaximumLevel) {
    PutStatus(100);
    // No raiser held: the maximum level is 0, so even level 1 is at it.
    EXPECT_FALSE(UserFacility::LevelUp(base));
    EXPECT_EQ(StatusRow().exp, 100);
    RaiseLevelLimit(50, 3, 1);
    EXPECT_TRUE(UserFacility::LevelUp(base));
    EXPECT_TRUE(UserFacility::LevelUp(base));
    EXPECT_FALSE(UserFacility::LevelUp(base));
    EXPECT_EQ(UserFacility::GetFromFacility(base).level, 3);
    EXPECT_EQ(StatusRow().exp, 70);
    std::vector<UserExperienceLog> logs = Rows<UserExperienceLog>();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[1].reduce_value, 20);
    EXPECT_EQ(logs[1].logged_scene_type, LoggedSceneType::FacilityPowerUp);
}

// The level and its experience go in one transaction: a refused experience log leaves both as they
// were, with no journal row.
TEST_F(Facilities, ALevelUpWhoseExperienceCannotBeWrittenChangesNothing) {
    PutStatus(100);
    RaiseLevelLimit(50, 3, 1);
    ASSERT_EQ(UserFacility::GetFromFacility(base).level, 1);  // (made on first asking, journaled)
    // Counted after the lookup above, because the row it makes is journaled too and would
    // otherwise look like a trace of the failed level-up.
    const int64_t journalBefore = DatabaseAccess::SelectFrom<Change>().Count();
    SQLite3Connection& file = DatabaseAccess::GetDatabase()->Connection();
    file.ExecuteNonQuery("CREATE TRIGGER refuse BEFORE INSERT ON \"UserExperienceLog\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(UserFacility::LevelUp(base));
    file.ExecuteNonQuery("DROP TRIGGER refuse");
    EXPECT_EQ(UserFacility::GetFromFacility(base).level, 1);
    EXPECT_EQ(StatusRow().exp, 100);
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, 100);
    EXPECT_EQ(DatabaseAccess::SelectFrom<Change>().Count(), journalBefore);
    EXPECT_TRUE(UserFacility::LevelUp(base)) << "the refusal leaves nothing half done";
    EXPECT_EQ(StatusRow().exp, 90);
}

TEST_F(Facilities, LevellingTheStaminaFacilityRaisesTheMaximumAndFillsStaminaUpToIt) {
    RaiseLevelLimit(50, 10, 1);
    PutStatus(1000, 100, 40);
    ASSERT_TRUE(UserFacility::LevelUp(stamina));
    // Read after the level-up, because the calculator works from the stored facility level and
    // would give the old maximum before it.
    int newMax = TreasureEffectCalculator::GetMaxStamina();
    EXPECT_GT(newMax, 100);
    EXPECT_EQ(StatusRow().max_stamina, newMax);
    EXPECT_EQ(StatusRow().updated_stamina, newMax);
    EXPECT_EQ(UserPlayingStatus::Shared()->CalculatedStamina(), newMax);
    EXPECT_EQ(calls.staminaPushes, 1);
}

// The fill only ever raises: 500 is above the new maximum, so it stays and no push is made, though
// the maximum itself is still updated.
TEST_F(Facilities, LevellingTheStaminaFacilityLeavesAStaminaAboveTheNewMaximumAlone) {
    RaiseLevelLimit(50, 10, 1);
    PutStatus(1000, 100, 500);
    ASSERT_TRUE(UserFacility::LevelUp(stamina));
    EXPECT_EQ(StatusRow().max_stamina, TreasureEffectCalculator::GetMaxStamina());
    EXPECT_EQ(StatusRow().updated_stamina, 500);
    EXPECT_EQ(calls.staminaPushes, 0);
}

// Without a change to the maximum there is no fill either: 40 stays at 40 although 100 would be
// allowed.
TEST_F(Facilities, OtherFacilitiesLeaveTheStaminaAlone) {
    RaiseLevelLimit(50, 10, 1);
    PutStatus(1000, 100, 40);
    ASSERT_TRUE(UserFacility::LevelUp(base));
    EXPECT_EQ(StatusRow().max_stamina, 100);
    EXPECT_EQ(StatusRow().updated_stamina, 40);
}

}  // namespace
}  // namespace game::testing
