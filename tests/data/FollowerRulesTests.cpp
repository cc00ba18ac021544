/*
 * Checks the rules computed from follower, enemy, item and user rows: levelled stats, thumbnail
 * addresses, evolution chains, level and plus limits, and the preview of received copies. The
 * plain tests work on rows built in memory, while the fixture tests store rows first because the
 * lookups read the tables themselves. The limits are worked out by an explicit update from raiser
 * items and the quantities held, and the thumbnail previews then use that stored result. Rows must
 * therefore be stored before the update, and the update must run before a limit is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "RulesTestSupport.h"
#include "data/FollowerRules.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

// Name and path are derived from the id, so a test can recognise a row by its text: id 101 gives
// "F101" and "Follower/F101". The path has a folder and a name, which the thumbnail address needs.
Follower MakeFollower(int id, int tribeGroup, Rarity rarity = Rarity::R) {
    Follower follower;
    follower.id = id;
    follower.name = "F" + std::to_string(id);
    follower.spine_path = "Follower/F" + std::to_string(id);
    follower.follower_tribe_group_id = tribeGroup;
    follower.rarity = rarity;
    return follower;
}

// One row places one follower at one step of a chain; the group id ties the steps together.
FollowerTribe Tribe(int id, int group, int step, int followerId) {
    FollowerTribe tribe;
    tribe.id = id;
    tribe.group_id = group;
    tribe.step = step;
    tribe.follower_id = followerId;
    return tribe;
}

// For a raiser, value_1 is the rarity it applies to, value_2 the amount each held item adds, and
// value_3 the limit it raises: 1 for level, 2 for plus. Raiser(1, r, 10, 1) held three times adds
// 30 to the level limit of that rarity.
Item Raiser(int id, int rarity, int step, int which, ItemType type = ItemType::LevelLimitAllRaiser) {
    Item item;
    item.id = id;
    item.item_type = type;
    item.value_1 = rarity;
    item.value_2 = step;
    item.value_3 = which;
    return item;
}

// The row's own key is left unset, which lets a test store two rows for the same item.
UserItem Held(int itemId, int quantity) {
    UserItem row;
    row.item_id = itemId;
    row.quantity = quantity;
    return row;
}

TEST(LevelledStats, GrowByAFifthPerLevelTruncatedOnceAtTheEnd) {
    struct Case {
        int value;
        int level;
        int expected;
    };
    // The result is the value plus the truncated product of value, 0.2 and level minus 1. For 1000
    // at level 10 that is 1000 + 1000 × 0.2 × 9 = 2800; at level 1 nothing is added.
    const Case cases[] = {
        {1000, 1, 1000}, {1000, 2, 1200}, {1000, 10, 2800},
        {7, 1, 7},       {7, 2, 8},       // 7 × 0.2 = 1.4, truncated to 1
        {7, 4, 11},      // 1.4 × 3 = 4.2 → 4; truncating per level would give 10
        {3, 2, 3},       // 0.6 → 0
        {0, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Follower::CalculateLevelUppedParameter(c.value, c.level), c.expected)
            << c.value << " at level " << c.level;
}

TEST(LevelledStats, EachStatGrowsFromItsOwnColumnAndTheMaximumPowerIsTheLargest) {
    Follower follower = MakeFollower(1, 1);
    follower.hp = 1000;
    // The three powers differ, so a getter that read the wrong column would show, and the largest
    // is in the middle, so neither the first nor the last attack passes for the maximum.
    follower.power_of_attack_1 = 10;
    follower.power_of_attack_2 = 500;
    follower.power_of_attack_3 = 30;
    EXPECT_EQ(follower.GetLevelUppedHP(2), 1200);
    EXPECT_EQ(follower.GetLevelUppedPowerOfAttack1(2), 12);
    EXPECT_EQ(follower.GetLevelUppedPowerOfAttack2(2), 600);
    EXPECT_EQ(follower.GetLevelUppedPowerOfAttack3(2), 36);
    EXPECT_EQ(follower.GetMaxPower(2), 600);
}

TEST(EnemyMaximumPower, IsTheStrongestFlaggedAttackOrElseTheFirst) {
    struct Case {
        bool flag1, flag2, flag3;
        int expected;
    };
    // The powers are 10, 50 and 30 in every case, and a flag decides whether an attack takes part.
    // With the first and third flagged, the 50 is left out and the answer is 30.
    const Case cases[] = {
        {false, false, false, 10},  // no flag: the first attack, though the second is stronger
        {false, true, false, 50},
        {true, false, true, 30},
        {true, true, true, 50},
        {true, false, false, 10},
    };
    for (const Case& c : cases) {
        Enemy enemy;
        enemy.power_of_attack_1 = 10;
        enemy.power_of_attack_2 = 50;
        enemy.power_of_attack_3 = 30;
        enemy.ability_enabled_in_attack_1 = c.flag1;
        enemy.ability_enabled_in_attack_2 = c.flag2;
        enemy.ability_enabled_in_attack_3 = c.flag3;
        // The three flags are printed together on failure, so "010" means that only the second was
        // set.
        EXPECT_EQ(enemy.GetMaxPower(), c.expected) << c.flag1 << c.flag2 << c.flag3;
    }
}

TEST(CharacterThumbnails, ComeFromTheSkeletonPathOrTheUnknownCharacter) {
    Follower follower = MakeFollower(1, 1);
    follower.spine_path = "Follower/Chara_0001";
    // The last part of the path appears twice, as the bundle's folder and as the file in it:
    // "Follower/Chara_0001" becomes "Follower/Chara_0001_Thumbnail/Chara_0001_Thumbnail".
    EXPECT_EQ(follower.GetThumbnailUri(), "assetbundle:///Thumbnails/Follower/Chara_0001_Thumbnail/Chara_0001_Thumbnail");
    // This address differs from the fallback for an unusable path below: one is in the resources,
    // the other in an asset bundle.
    EXPECT_EQ(Follower::GetUnknownFollowerThumbnailUri(), "resources:///Textures/Thumbnails/Character_00000_Thumbnail");

    Enemy enemy;
    enemy.spine_path = "Enemy/Boss/E_12";
    // Deeper folders are kept whole; only the last part is treated as the name.
    EXPECT_EQ(enemy.GetThumbnailURL(true), "assetbundle:///Thumbnails/Enemy/Boss/E_12_Thumbnail/E_12_Thumbnail");
    const std::string unknown = "assetbundle:///Thumbnails/Normal/Character_00000_Thumbnail/Character_00000_Thumbnail";
    // Passing false gives the unknown character even though the path is valid.
    EXPECT_EQ(enemy.GetThumbnailURL(false), unknown);
    enemy.spine_path.clear();
    EXPECT_EQ(enemy.GetThumbnailURL(true), unknown);

    // A master row whose path names no folder and name gives the unknown character, not a failure.
    for (const char* path : {"NoFolder", "", "/Chara_0001", "Follower/"}) {
        // The four paths cover a missing separator, an empty text, an empty folder and an empty
        // name.
        follower.spine_path = path;
        EXPECT_EQ(follower.GetThumbnailUri(), unknown) << '"' << path << '"';
        enemy.spine_path = path;
        EXPECT_EQ(enemy.GetThumbnailURL(true), unknown) << '"' << path << '"';
    }
}

TEST(TargetAttributes, KeepTheFollowersRowsInTheirOrder) {
    Follower follower = MakeFollower(7, 1);
    // The fields in the braces are the row's id, the follower's id and the target type, so rows 1
    // and 3 belong to follower 7.
    std::vector<FollowerTargetAttribute> rows(4);
    rows[0] = {1, 7, AbilityTargetType::MetalsOnly};
    rows[1] = {2, 8, AbilityTargetType::HeavenOnly};
    rows[2] = {3, 7, AbilityTargetType::GorgeousOnly};
    rows[3] = {4, 9, AbilityTargetType::AbyssOnly};
    std::vector<FollowerTargetAttribute> own = follower.GetTargetAttributes(rows);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].id, 1);
    EXPECT_EQ(own[1].id, 3);
}

// ---- Over the database ----

class EvolutionChains : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Stored out of step order: the chain is read by step.
        Put(Tribe(1, 10, 3, 103));
        Put(Tribe(2, 10, 1, 101));
        Put(Tribe(3, 10, 2, 102));
        // These three are named by the tribe rows above. Follower 104 below also carries group 10,
        // but no tribe row points at it.
        for (int id : {101, 102, 103}) Put(MakeFollower(id, 10));
        Put(MakeFollower(104, 10));  // not in its chain
    }
};

TEST_F(EvolutionChains, AGroupIsReadByStepAndAnUnknownGroupIsEmpty) {
    std::vector<FollowerTribe> chain = FollowerTribe::GetGroup(10);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].follower_id, 101);
    EXPECT_EQ(chain[1].follower_id, 102);
    EXPECT_EQ(chain[2].follower_id, 103);
    EXPECT_TRUE(FollowerTribe::GetGroup(99).empty());
    // A follower's step is found by looking for its own id in its group's chain.
    EXPECT_EQ(Follower::GetFromID(102)->GetStep(), 2);
    EXPECT_EQ(chain[2].GetFollower()->id, 103);
}

TEST_F(EvolutionChains, TheNextStepStopsAtTheMaximumOrLoopsToTheFirst) {
    struct Case {
        int follower;
        int maxStep;
        bool loop;
        std::optional<int> expected;  // the follower of the step returned
    };
    // At the maximum step, looping returns to step 1 and not looping gives nothing; below the
    // maximum the loop flag changes nothing. For 102 with a maximum of 2, looping gives 101
    // although a third step exists, while with a maximum of 3 it gives 103.
    const Case cases[] = {
        {103, 3, false, std::nullopt}, {103, 3, true, 101}, {102, 2, true, 101}, {102, 2, false, std::nullopt},
        {102, 3, false, 103},          {102, 3, true, 103}, {101, 3, false, 102},
        // A follower its chain lacks has no next step, not even by looping.
        {104, 3, true, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<FollowerTribe> next = Follower::GetFromID(c.follower)->GetNextStepTribe(c.maxStep, c.loop);
        std::optional<int> got = next ? std::optional<int>(next->follower_id) : std::nullopt;
        EXPECT_EQ(got, c.expected) << c.follower << " max " << c.maxStep << " loop " << c.loop;
    }
    // Zero means that the chain does not contain the follower; stored steps start at 1.
    EXPECT_EQ(Follower::GetFromID(104)->GetStep(), 0);
}

TEST_F(EvolutionChains, LookupsFollowWritesRawStatementsAndAReopenedDatabase) {
    // Both lookups are made before the writes on purpose: an answer remembered from here,
    // including the null for 500, would turn up as stale in the checks below.
    EXPECT_EQ(Follower::GetFromID(101)->name, "F101");
    EXPECT_EQ(Follower::GetFromID(500), nullptr);

    // The id is that of a stored row, so the update replaces the name of row 101.
    Follower renamed = MakeFollower(101, 10);
    renamed.name = "renamed";
    DatabaseAccess::GetDatabase()->Update(renamed);
    Put(MakeFollower(500, 50));
    EXPECT_EQ(Follower::GetFromID(101)->name, "renamed");
    EXPECT_NE(Follower::GetFromID(500), nullptr);

    // A raw statement does not say which rows it touched, so the lookups have to follow it from
    // the table alone.
    DatabaseAccess::GetDatabase()->ExecuteNonQuery("DELETE FROM Follower WHERE id = 500");
    DatabaseAccess::GetDatabase()->ExecuteNonQuery("DELETE FROM FollowerTribe WHERE step = 3");
    EXPECT_EQ(Follower::GetFromID(500), nullptr);
    EXPECT_EQ(FollowerTribe::GetGroup(10).size(), 2u);

    // A row got earlier stays readable after the table changed.
    std::shared_ptr<const Follower> held = Follower::GetFromID(102);
    // The shared pointer keeps the row alive for its holder, while a new lookup already finds
    // nothing.
    DatabaseAccess::GetDatabase()->ExecuteNonQuery("DELETE FROM Follower");
    EXPECT_EQ(held->name, "F102");
    EXPECT_EQ(Follower::GetFromID(102), nullptr);

    // Another file: the lookups read it, and follow its events.
    DatabaseAccess::Close();
    TempFolder other;
    // The path is changed between closing and opening, so that the next open uses the other
    // folder.
    app.Get<engine::DataFolder>().SetPath(other.Path());
    DatabaseAccess::Open();
    EXPECT_EQ(Follower::GetFromID(101), nullptr);
    EXPECT_TRUE(FollowerTribe::GetGroup(10).empty());
    Put(MakeFollower(101, 10));
    Put(Tribe(1, 10, 1, 101));
    // Follower 101 was looked up in this file before it was stored, so the earlier miss must not
    // be remembered.
    EXPECT_EQ(Follower::GetFromID(101)->name, "F101");
    EXPECT_EQ(FollowerTribe::GetGroup(10).size(), 1u);
    // The local folder is destroyed at the end of this body, before the fixture is torn down, so
    // the database inside it has to be closed here.
    DatabaseAccess::Close();
}

using FollowerTables = RulesTest;

TEST_F(FollowerTables, AbilitiesKeepTableOrderAndExperienceIsFoundByGroupAndLevel) {
    Put(FollowerAbility{1, 5, AbilityType::Critical, 10, 0, 0, 0});
    Put(FollowerAbility{2, 6, AbilityType::Dive, 0, 0, 0, 0});
    Put(FollowerAbility{3, 5, AbilityType::Barrier, 20, 0, 0, 0});
    // This follower is not stored; its id 5 is all that is needed to find the rows.
    std::vector<FollowerAbility> abilities = MakeFollower(5, 1).GetAbilitys();
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0].ability_type, AbilityType::Critical);
    EXPECT_EQ(abilities[1].ability_type, AbilityType::Barrier);
    EXPECT_TRUE(FollowerAbility::GetAbilitysFromFollowerId(7).empty());

    // The fields are id, group, level and required experience. Level 2 is stored before level 1,
    // so taking rows by position would give the wrong value.
    Put(FollowerExperience{1, 3, 2, 200});
    Put(FollowerExperience{2, 3, 1, 100});
    Put(FollowerExperience{3, 4, 1, 999});
    EXPECT_EQ(FollowerExperience::GetExperience(3, 2)->require_experience, 200);
    EXPECT_EQ(FollowerExperience::GetExperience(4, 1)->require_experience, 999);
    // A missing level gives nothing, not the nearest level.
    EXPECT_FALSE(FollowerExperience::GetExperience(3, 3).has_value());
    EXPECT_FALSE(FollowerExperience::GetExperience(8, 1).has_value());
}

TEST_F(FollowerTables, TheTargetAttributesAreReadFromTheTable) {
    Put(FollowerTargetAttribute{1, 5, AbilityTargetType::HeavenOnly});
    Put(FollowerTargetAttribute{2, 6, AbilityTargetType::AbyssOnly});
    Put(FollowerTargetAttribute{3, 5, AbilityTargetType::AttributedOnly});
    // Without an argument the rows come from the table; the overload tested earlier takes them
    // from the caller.
    std::vector<FollowerTargetAttribute> own = MakeFollower(5, 1).GetTargetAttributes();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].ability_target_type, AbilityTargetType::HeavenOnly);
    EXPECT_EQ(own[1].ability_target_type, AbilityTargetType::AttributedOnly);
}

TEST_F(FollowerTables, TheEvolutionConditionsAreLookedUp) {
    // The tribe row stays in memory, and the lookups start from its fields. With the tables still
    // empty, each must give an empty result and not fail.
    FollowerTribe tribe = Tribe(1, 10, 2, 102);
    tribe.evolution_condition_stage_id = 30;
    tribe.follower_evolution_recipe_id = 4;
    EXPECT_FALSE(tribe.GetConditionStage().has_value());
    EXPECT_FALSE(tribe.GetConditionUserStage().has_value());
    EXPECT_FALSE(tribe.GetEvolutionRecipe().has_value());

    Stage stage;
    stage.id = 30;
    stage.name = "S30";
    Put(stage);
    UserStage level1;
    level1.stage_id = 30;
    level1.stage_level = 1;
    UserStage level2 = level1;
    level2.stage_level = 2;
    Put(level1);
    Put(level2);
    Put(FollowerEvolutionRecipe{4, 500, 9});
    EXPECT_EQ(tribe.GetConditionStage()->name, "S30");
    // Two user rows match stage 30, and the one at level 1 is expected.
    EXPECT_EQ(tribe.GetConditionUserStage()->stage_level, 1);
    EXPECT_EQ(tribe.GetEvolutionRecipe()->experience, 500);
}

using FollowerLimits = RulesTest;

TEST_F(FollowerLimits, ComeFromTheRaiserItemsHeldTimesTheirStep) {
    const int r = static_cast<int>(Rarity::R);
    Put(Raiser(1, r, 10, 1));                       // level of R, held 3
    Put(Raiser(2, r, 1, 2));                        // plus of R, held 4
    Put(Raiser(3, r, 5, 1));                        // held by nobody
    Put(Raiser(4, r, 100, 1, ItemType::LevelLimitRaiser));  // not an all-followers raiser
    Put(Raiser(5, r, 100, 3));                      // names no limit
    Put(Raiser(6, static_cast<int>(Rarity::SR), 7, 1));    // level of SR, held 2
    Put(Held(1, 3));
    Put(Held(2, 4));
    Put(Held(4, 1));
    Put(Held(5, 1));
    Put(Held(6, 2));
    Put(Held(1, 100));  // only the first row of an item counts
    FollowersMaxLevelAndPlus::Update();

    // Three held items times a step of 10 give 30. The second row for item 1 is left out, or its
    // 100 would add 1000, and items 4 and 5 add nothing because of their type and their value_3.
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::R), 30);
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxPlusAt(Rarity::R), 4);
    // Two held times a step of 7 gives 14, which shows that limits are kept apart by rarity.
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::SR), 14);
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxPlusAt(Rarity::SR), 0);
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::UR), 0);

    // A value counts as maximal from the limit upwards: 30 of 30 is, 29 is not.
    EXPECT_TRUE(FollowersMaxLevelAndPlus::CheckMaxLevel(30, Rarity::R));
    EXPECT_FALSE(FollowersMaxLevelAndPlus::CheckMaxLevel(29, Rarity::R));
    EXPECT_TRUE(FollowersMaxLevelAndPlus::CheckMaxPlus(4, Rarity::R));
    EXPECT_FALSE(FollowersMaxLevelAndPlus::CheckMaxPlus(3, Rarity::R));
    // Without raisers every value is at the maximum.
    EXPECT_TRUE(FollowersMaxLevelAndPlus::CheckMaxLevel(1, Rarity::UR));
}

TEST_F(FollowerLimits, StayAsLastUpdatedUntilTheNextUpdate) {
    // The limits are static and outlive a test, so this update on empty tables clears what an
    // earlier test may have left.
    FollowersMaxLevelAndPlus::Update();
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::R), 0);

    Put(Raiser(1, static_cast<int>(Rarity::R), 10, 1));
    Put(Held(1, 3));
    // Storing the rows does not change the limit by itself; it stays 0 until the update below
    // makes it 3 × 10 = 30.
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::R), 0);
    FollowersMaxLevelAndPlus::Update();
    EXPECT_EQ(FollowersMaxLevelAndPlus::GetMaxLevelAt(Rarity::R), 30);
}

using FollowerThumbnails = RulesTest;

TEST_F(FollowerThumbnails, PreviewThePlusAfterReceivingCopies) {
    // The first two followers share group 10 and so are forms of one chain; 201 stands alone in
    // group 20, which the player does not own.
    Put(MakeFollower(101, 10, Rarity::SR));
    Put(MakeFollower(102, 10, Rarity::SR));
    Put(MakeFollower(201, 20, Rarity::SR));
    Put(Raiser(1, static_cast<int>(Rarity::SR), 1, 2));
    Put(Held(1, 5));  // maximum plus of SR: 5
    FollowersMaxLevelAndPlus::Update();

    // Owned through another form of the chain.
    UserFollower owned;
    owned.follower_id = 102;
    owned.display_follower_id = 102;
    owned.follower_tribe_group_id = 10;
    owned.level = 12;
    owned.plus = 4;
    Put(owned);

    FollowerThumbnailViewData ownedView;
    // The view is opened for 101 while the owned row names 102. The shared group connects them, so
    // level and plus come from the owned row but the picture is that of 101.
    ownedView.Initialize(101);
    EXPECT_TRUE(ownedView.HasFollower());
    EXPECT_EQ(ownedView.Level(), 12);
    EXPECT_EQ(ownedView.Plus(), 4);
    EXPECT_EQ(ownedView.ResourceUri(), "assetbundle:///Thumbnails/Follower/F101_Thumbnail/F101_Thumbnail");
    // The owned plus is 4 and the limit 5, so one copy gives 5 and reaches the maximum.
    EXPECT_EQ(ownedView.GetCorrectedPlusValue(1), 5);
    EXPECT_TRUE(ownedView.IsMaxPlusValue(1));
    EXPECT_FALSE(ownedView.IsMaxPlusValue(0));
    EXPECT_EQ(ownedView.GetMaxPlusValue(), 5);
    // Three copies would make 7, which is 2 above the limit of 5; the excess is never below 0, as
    // the next line shows for one copy.
    EXPECT_EQ(ownedView.GetPlusValueExceededMax(3), 2);
    EXPECT_EQ(ownedView.GetPlusValueExceededMax(1), 0);

    FollowerThumbnailViewData newView;
    newView.Initialize(201);
    EXPECT_FALSE(newView.HasFollower());
    EXPECT_EQ(newView.Level(), 0);
    EXPECT_EQ(newView.Plus(), 0);
    // No copy gives 0 and not -1, although one copy is otherwise spent on gaining the follower.
    EXPECT_EQ(newView.GetCorrectedPlusValue(0), 0);
    EXPECT_EQ(newView.GetCorrectedPlusValue(1), 0);  // the first copy becomes the follower
    EXPECT_EQ(newView.GetCorrectedPlusValue(3), 2);
    // Of eight copies the first becomes the follower, the other seven are plus values, and 7 - 5
    // leaves 2.
    EXPECT_EQ(newView.GetPlusValueExceededMax(8), 2);

    FollowerThumbnailViewData unknown;
    // No follower row has this id. The getters then give null, empty text or 0, so a caller can
    // show the view without checking first.
    unknown.Initialize(999);
    EXPECT_EQ(unknown.Follower(), nullptr);
    EXPECT_FALSE(unknown.HasFollower());
    EXPECT_EQ(unknown.ResourceUri(), "");
    EXPECT_EQ(unknown.GetMaxPlusValue(), 0);
}

}  // namespace
}  // namespace game::testing
