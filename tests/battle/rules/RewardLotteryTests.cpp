/*
 * Loads battle rewards from a prepared test database and checks which rewards come out, in which
 * order and after how many lottery numbers. A test first stores its stages, reward rows, contents
 * and user progress, then queues the lottery numbers in random.ints and calls Load, which returns
 * the filled settings for the expectations. Load also demands that the queue is used up, so a
 * queue that is too long fails the test. Slot counts, thresholds and user rows must be in place
 * before Load, because the rewards are settled there.
 */
#include <gtest/gtest.h>

#include "BattleDataFixture.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleRewardSettings.h"
#include "ui/TextPictograph.h"

namespace game::testing {
namespace {

// Stage 1 of the event map 1 (no treasures there) and stage 2 of the main map 2, both under the
// daily schedule 1 of their maps; reward group g holds item g.
class RewardLotteryTest : public BattleDataTest {
protected:
    // The base fixture has to be set up first, since the Put helpers write into its database.
    // Stages 1 and 2 start without rewards or enemies, so a test sees only the rows it adds
    // itself.
    void SetUp() override {
        BattleDataTest::SetUp();
        PutStatus();
        PutMap(1, StageCategory::Event);
        PutDailySchedule(1, 1);
        PutMap(2, StageCategory::Main, 9);
        PutDailySchedule(2, 2);
        Put(MakeStage(1, 1));
        Put(MakeStage(2, 2));
        // Content ids 1 to 9 are used up here along with the groups, so a test that adds contents
        // gives them other ids, such as 20 or 41.
        for (int group = 1; group <= 9; ++group) {
            PutItem(group, ItemType::EvolutionMaterial);
            PutContent(group, group, ContentType::Item, group);
        }
    }

    // Reads the stored stage, changes the slot count alone and writes the row back, so the stage
    // must already exist. A test can call it again between two loads to try another count.
    void SetClearSlots(int stageID, int slots) {
        Stage stage = records::ById<Stage>(stageID).value();
        stage.clear_reward_max_lottery_count = slots;
        DatabaseAccess::Update(stage);
    }
    // Tests change the tables between loads, so the acquisition checker is reloaded each time
    // before the settings are read. The flag for the experience bonus is derived from the pointer:
    // passing null means no bonus.
    BattleRewardSettings Load(int stageID, int scheduleID, bool radar = false, bool festival = false,
                              const Item* bonus = nullptr) {
        StageRewardAcquisitionChecker::ReloadData();
        BattleRewardSettings settings;
        settings.LoadFromDatabase(consts, stageID, 1, scheduleID, festival, radar, bonus != nullptr, bonus);
        // A number left in the queue means that the lottery ended earlier than the test says, even
        // if the awarded rows happen to match.
        EXPECT_TRUE(random.ints.empty()) << random.ints.size() << " draws left";
        return settings;
    }
    // Keeps the order of the awards and any duplicates, since one row may be awarded by several
    // draws.
    static std::vector<int> ClearRewardIDs(const BattleRewardSettings& settings) {
        std::vector<int> ids;
        for (const auto& detail : settings.clearRewards) ids.push_back(detail->stageClearRewardID);
        return ids;
    }

    // A test can change the treasure tables in here before it calls Load.
    BattleConsts consts;
};

// Each draw walks the rows in order and awards those whose percentage is above the number, one
// slot per award; the draw then takes a slot too. With 4 slots, 80 awards row 3 (3 left) and costs
// its own slot (2 left), then 10 awards rows 1 and 2 and none is left.
TEST_F(RewardLotteryTest, EachDrawAwardsTheRowsBelowItsNumberUntilTheSlotsAreGone) {
    struct Case {
        int slots;
        std::deque<int> draws;
        std::vector<int> awarded;
    };
    // Rows 1, 2, 3 with 30, 60 and 100 percent.
    const std::vector<Case> cases = {
        {1, {45}, {2}},          // the first row below the number takes the only slot
        {1, {10}, {1}},
        {2, {10}, {1, 2}},       // two awards take both slots: no more draws
        {2, {80}, {3}},          // one award, then the draw's own slot ends the lottery
        {3, {80, 10}, {3, 1}},
        {4, {80, 10}, {3, 1, 2}},
        {2, {99}, {3}},          // 100 is awarded in every draw that reaches it
        {3, {99, 99}, {3, 3}},
    };
    // The arguments are row id, stage, lottery order, percentage and content group, optionally
    // followed by the limit type and the radar mark.
    PutClearReward(1, 1, 1, 30, 1);
    PutClearReward(2, 1, 2, 60, 2);
    PutClearReward(3, 1, 3, 100, 3);
    PutClearReward(4, 1, 4, 0, 4);  // 0 percent is never drawn
    for (const Case& c : cases) {
        SetClearSlots(1, c.slots);
        random.ints = c.draws;
        EXPECT_EQ(ClearRewardIDs(Load(1, 1)), c.awarded) << c.slots << " slots";
    }
}

// Row 2 has order 2 and row 1 order 5, so row 2 is awarded first although its id is higher.
TEST_F(RewardLotteryTest, CandidatesGoByLotteryOrderAndALimitedRowIsAwardedOncePerLottery) {
    PutClearReward(1, 1, 5, 100, 1, DropCountLimitType::OnceAtStage);
    PutClearReward(2, 1, 2, 100, 2, DropCountLimitType::NoLimit);
    // The first draw brings five slots down to two, and the second uses one for row 2 and one for
    // itself. Two numbers are therefore enough.
    SetClearSlots(1, 5);
    // Draw 1 awards rows 2 and 1 (two slots) and takes its own; draw 2 finds only row 2.
    random.ints = {50, 50};
    EXPECT_EQ(ClearRewardIDs(Load(1, 1)), (std::vector<int>{2, 1, 2}));
}

// The clear reward lottery goes on without candidates: each draw costs a slot and awards nothing.
// The enemy lottery differs here, as it stops once its candidates are gone.
TEST_F(RewardLotteryTest, RewardsAlreadyGotUnderTheirLimitAreNoCandidatesButTheDrawsStillTakeTheirSlots) {
    PutClearReward(1, 1, 1, 100, 1, DropCountLimitType::OnceAtWhole);
    UserStage row = PutUserStage(1, 1, 1);
    UserStageClearReward got;
    // The reward already got hangs on the record id of the user's stage row, so that row has to be
    // stored first.
    got.user_stage_record_id = row.record_id;
    got.stage_clear_reward_id = 1;
    got.got_at = Start();
    Put(got);
    SetClearSlots(1, 2);
    // Two slots mean two draws, and both numbers must be consumed. A lottery that stopped early
    // would leave them in the queue and fail inside Load.
    random.ints = {0, 0};
    EXPECT_TRUE(Load(1, 1).clearRewards.empty());
}

// Radar rows take slots like drawn ones but ignore their percentage, which is why 0 percent rows
// are awarded here. With a single slot row 1 fills it, and no number is needed.
TEST_F(RewardLotteryTest, TheTreasureRadarAwardsTheRadarRowsFirstWithoutADraw) {
    PutClearReward(1, 1, 1, 0, 1, DropCountLimitType::OnceAtStage, true);
    PutClearReward(2, 1, 2, 0, 2, DropCountLimitType::NoLimit, true);
    PutClearReward(3, 1, 3, 100, 3);
    SetClearSlots(1, 1);
    EXPECT_EQ(ClearRewardIDs(Load(1, 1, true)), (std::vector<int>{1}));
    // With slots left the draws follow, without the limited radar row.
    SetClearSlots(1, 4);
    // Rows 1 and 2 leave two of the four slots. The number 0 is not below row 2's 0 percent, so
    // the draw awards only row 3 and then takes the last slot itself.
    random.ints = {0};
    EXPECT_EQ(ClearRewardIDs(Load(1, 1, true)), (std::vector<int>{1, 2, 3}));
    // Without the radar the radar rows are drawn as any other.
    SetClearSlots(1, 1);
    random.ints = {50};
    EXPECT_EQ(ClearRewardIDs(Load(1, 1)), (std::vector<int>{3}));
}

// The last argument of MakeStageEnemy is how many of that enemy appear, and each of them gets its
// own lottery with the full slot count.
TEST_F(RewardLotteryTest, EveryKillOfAStageEnemyHasItsDrawsAndALimitedDropGoesToOneKillOnly) {
    StageEnemy twice = MakeStageEnemy(1, 1, 1, 1, 2);
    twice.stage_enemy_reward_max_lottery_count = 1;
    Put(twice);
    // A count of 0 makes the enemy endless. It gets no draws, although it has three slots and a
    // 100 percent row.
    StageEnemy endless = MakeStageEnemy(2, 1, 1, 1, 0);
    endless.stage_enemy_reward_max_lottery_count = 3;
    Put(endless);
    StageEnemy without = MakeStageEnemy(3, 1, 1, 1, 4);
    Put(without);
    PutEnemyReward(1, 1, 1, 100, 1, DropCountLimitType::OnceAtStage);
    PutEnemyReward(2, 1, 2, 100, 2);
    PutEnemyReward(3, 2, 1, 100, 3);
    PutEnemyReward(4, 3, 1, 100, 4);
    PutContent(20, 2, ContentType::Experience, 0, 50);  // group 2 holds two contents
    // One number for each of the two kills of enemy 1; enemies 2 and 3 use none.
    random.ints = {0, 0};
    BattleRewardSettings settings = Load(1, 1);
    std::vector<std::vector<int>> drops;
    for (const auto& d : settings.enemyRewards)
        drops.push_back({d->stageEnemyID, d->stageEnemyIndex, d->stageEnemyRewardID, static_cast<int>(d->contentType)});
    // Each entry is enemy id, kill index from 0, reward row and content type. The first kill takes
    // limited row 1, so the second goes on to row 2, whose two contents give two details for a
    // single slot.
    EXPECT_EQ(drops, (std::vector<std::vector<int>>{{1, 0, 1, 2}, {1, 1, 2, 2}, {1, 1, 2, 3}}));
    EXPECT_EQ(settings.enemyRewards[2]->contentTitle,
              TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + "経験値x50");
}

// Three kills with five slots each would allow many draws, but the only row is limited and goes to
// the first draw. Neither that kill nor the later ones draw again, so one number is enough.
TEST_F(RewardLotteryTest, AnEnemyLotteryEndsWhenNoCandidateIsLeft) {
    StageEnemy enemy = MakeStageEnemy(1, 1, 1, 1, 3);
    enemy.stage_enemy_reward_max_lottery_count = 5;
    Put(enemy);
    PutEnemyReward(1, 1, 1, 100, 1, DropCountLimitType::OnceAtStage);
    random.ints = {0};
    EXPECT_EQ(Load(1, 1).enemyRewards.size(), 1u);
}

TEST_F(RewardLotteryTest, ATreasureCountsOnlyWhenItIsBetterThanTheOneFound) {
    // The entries are rising thresholds for Great, Normal and Bad, and the first one above the
    // number decides. In the regular table 5 gives Great, 39 Normal, 45 Bad and 75 nothing; in the
    // festival 45 is already Great.
    consts.reward.treasureDrop.tableInRegular = {10, 40, 70};
    consts.reward.treasureDrop.tableInTreasureFestival = {50, 80, 100};
    struct Case {
        // Without a value the user has no row for the stage at all.
        std::optional<TreasureStatus> found;
        bool radar;
        bool festival;
        std::deque<int> draws;
        TreasureStatus expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, false, {75}, TreasureStatus::Not},
        {std::nullopt, false, false, {45}, TreasureStatus::Bad},
        {TreasureStatus::Normal, false, false, {45}, TreasureStatus::Not},
        {TreasureStatus::Normal, false, false, {39}, TreasureStatus::Not},
        {TreasureStatus::Normal, false, false, {5}, TreasureStatus::Great},
        {TreasureStatus::Normal, false, true, {45}, TreasureStatus::Great},
        {TreasureStatus::Bad, true, false, {}, TreasureStatus::Great},
        {TreasureStatus::Great, true, false, {}, TreasureStatus::Not},
    };
    for (const Case& c : cases) {
        // The treasure found in the previous case must go, or it would decide whether the next one
        // counts as better.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM UserStage");
        if (c.found) PutUserStage(2, 1, 2, true, *c.found);
        random.ints = c.draws;
        BattleRewardSettings settings = Load(2, 2, c.radar, c.festival);
        EXPECT_EQ(settings.treasureReward->newTreasureStatus, c.expected);
        EXPECT_EQ(settings.willGetTreasureReward, c.expected != TreasureStatus::Not);
        // No enemy of the stage is set to carry a treasure in this test, so no number is needed
        // for choosing a carrier.
        EXPECT_EQ(settings.treasureReward->holdStageEnemyID, 0);
    }
}

TEST_F(RewardLotteryTest, OnlyTheMainStoryHasTreasures) {
    // Under this table any number from 0 to 99 would give a Great treasure, and the radar is on as
    // well. Only the event category of the map keeps the treasure away.
    consts.reward.treasureDrop.tableInRegular = {100, 100, 100};
    BattleRewardSettings settings = Load(1, 1, true);
    EXPECT_FALSE(settings.willGetTreasureReward);
    // The treasure detail exists even without a treasure, with id 0 and an empty title, so it can
    // be read without a null check here.
    EXPECT_EQ(settings.treasureReward->id, 0);
    EXPECT_EQ(settings.treasureReward->contentTitle, "");
}

TEST_F(RewardLotteryTest, ATreasureOfASetIsCarriedByAnEnemyOfTheStageAndMayCompleteTheSet) {
    StageMapTreasureEffect set;
    set.id = 1;
    set.stage_map_id = 2;
    set.name = "宝の効果";
    set.stage_id_1 = 3;
    set.stage_id_2 = 2;
    set.treasure_effect_type = TreasureEffectType::BaseHpUpgrade;
    Put(set);
    // Stage 3, the other member of the set, already has a treasure, which leaves only stage 2
    // open.
    PutUserStage(3, 1, 2, true, TreasureStatus::Bad);
    Put(MakeStageEnemy(1, 2, 1));
    StageEnemy carrier = MakeStageEnemy(2, 2, 1, 1, 4);
    carrier.have_treasure = true;
    Put(carrier);
    StageEnemy other = MakeStageEnemy(3, 2, 1, 1, 2);
    other.have_treasure = true;
    Put(other);

    // The radar saves the treasure draw, so both numbers choose the carrier. Enemy 1 does not have
    // the treasure flag and is no choice, which makes index 0 enemy 2; index 3 is the last of its
    // four kills.
    random.ints = {0, 3};  // the first carrier, its fourth kill
    BattleRewardSettings settings = Load(2, 2, true);
    const TreasureRewardDetail& treasure = *settings.treasureReward;
    EXPECT_TRUE(settings.willGetTreasureReward);
    EXPECT_EQ(treasure.newTreasureStatus, TreasureStatus::Great);
    EXPECT_EQ(treasure.contentTitle, "<sprite name=Icon_Treasure_3>最高の宝玉");
    EXPECT_EQ(treasure.iconAssetURI, "resources:///Textures/TreasureIcon/Icon_Treasure_3");
    EXPECT_EQ(treasure.holdStageEnemyID, 2);
    EXPECT_EQ(treasure.holdStageEnemyIndex, 3);
    // Stage 2 is the last of the set without a treasure.
    EXPECT_TRUE(treasure.willActivateTreasureEffect);
    EXPECT_EQ(treasure.activatedTreasureEffectName, "宝の効果");

    // With another stage of the set still without one, the effect is not complete yet.
    set.stage_id_3 = 4;
    DatabaseAccess::Update(set);
    // With zeros for Great and Normal, every number below 100 gives a Bad treasure.
    consts.reward.treasureDrop.tableInRegular = {0, 0, 100};
    // Without the radar the treasure draw comes first: 50 gives Bad. Then 1 picks the second
    // carrier, enemy 3, and 0 its first kill.
    random.ints = {50, 1, 0};
    settings = Load(2, 2);
    EXPECT_EQ(settings.treasureReward->contentTitle, "<sprite name=Icon_Treasure_1>粗悪な宝玉");
    EXPECT_FALSE(settings.treasureReward->willActivateTreasureEffect);
    EXPECT_EQ(settings.treasureReward->activatedTreasureEffectName, "");
    EXPECT_EQ(settings.treasureReward->holdStageEnemyID, 3);
}

// The enemy's treasure flag alone is not enough: as long as no set names the stage, the treasure
// is won with carrier id 0 and no number is drawn.
TEST_F(RewardLotteryTest, ATreasureOutsideEveryTreasureSetHasNoCarrier) {
    StageEnemy carrier = MakeStageEnemy(1, 2, 1, 1, 4);
    carrier.have_treasure = true;
    Put(carrier);
    BattleRewardSettings settings = Load(2, 2, true);
    EXPECT_TRUE(settings.willGetTreasureReward);
    EXPECT_EQ(settings.treasureReward->holdStageEnemyID, 0);
    EXPECT_EQ(settings.treasureReward->holdStageEnemyIndex, 0);
}

TEST_F(RewardLotteryTest, TheExperienceBonusScalesTheExperienceAndShowsItsFactor) {
    Stage stage = records::ById<Stage>(1).value();
    stage.experience = 101;
    DatabaseAccess::Update(stage);
    Item bonus = PutItem(50, ItemType::ExperienceBonus, 150);
    BattleRewardSettings settings = Load(1, 1, false, false, &bonus);
    // 150 percent of 101 is 151.5, and the fraction is dropped.
    EXPECT_EQ(settings.experience, 151);
    EXPECT_EQ(settings.experienceScale, 1.5f);
    settings = Load(1, 1);
    EXPECT_EQ(settings.experience, 101);
    EXPECT_EQ(settings.experienceScale, 1.0f);
}

// Checks the title and icon of each content type directly, without a lottery. Only items and
// experience show their quantity; the follower and the gems leave it out of the title, while the
// detail still carries it.
TEST_F(RewardLotteryTest, RewardContentsAreTitledByTheirType) {
    Follower follower = MakeFollower(70, 70, Rarity::SR);
    Put(follower);
    Item item = PutItem(71, ItemType::EvolutionMaterial);
    // The icon name comes from the resource id padded to three digits, item_012, not from the item
    // id 71.
    item.item_resource_id = 12;
    DatabaseAccess::Update(item);
    struct Case {
        ContentType type;
        int id;
        int quantity;
        std::string title;
        std::string icon;
    };
    const std::string gem = TextPictographExtensions::ToPictographTag(TextPictograph::Gem) + "虹水晶";
    for (const Case& c : std::vector<Case>{
             {ContentType::Follower, 70, 3, "激レアキャラクター「フォロワー70」",
              "assetbundle:///Thumbnails/Normal/Character_70_Thumbnail/Character_70_Thumbnail"},
             {ContentType::Item, 71, 4, "<sprite name=item_012>アイテム71x4", "assetbundle:///Items/item_012/item_012"},
             {ContentType::Experience, 0, 300,
              TextPictographExtensions::ToPictographTag(TextPictograph::Exp) + "経験値x300", ""},
             {ContentType::FreeGem, 0, 5, gem, ""},
             {ContentType::PayGem, 0, 5, gem, ""},
             {ContentType::Facility, 3, 1, "", ""},
         }) {
        RewardContent content;
        content.content_type = c.type;
        content.content_id = c.id;
        content.quantity = c.quantity;
        RewardDetail detail;
        BattleRewardSettings::SetRewardDetailFromRewardContent(detail, content);
        EXPECT_EQ(detail.contentType, c.type);
        EXPECT_EQ(detail.contentID, c.id);
        EXPECT_EQ(detail.quantity, c.quantity);
        EXPECT_EQ(detail.contentTitle, c.title);
        EXPECT_EQ(detail.AssetURI(), c.icon);
    }
}

// Start() minus one day lies in an earlier opening, so row 1 is offered again. One hour before
// Start() is still in the current one, so row 2 is left out.
TEST_F(RewardLotteryTest, AScoreRewardGotInTheCurrentOpeningIsNotOfferedAgain) {
    for (int id : {1, 2, 3}) {
        StageScoreReward row;
        row.id = id;
        row.stage_id = 1;
        row.score = id == 1 ? 9000 : id == 2 ? 5000 : 7000;
        row.reward_content_group_id = id;
        Put(row);
    }
    UserStage userStage = PutUserStage(1, 1, 1);
    UserStageScoreReward yesterday;
    yesterday.user_stage_record_id = userStage.record_id;
    yesterday.stage_score_reward_id = 1;
    yesterday.got_at = Start().AddDays(-1);
    Put(yesterday);
    UserStageScoreReward today = yesterday;
    today.stage_score_reward_id = 2;
    today.got_at = Start().AddHours(-1);
    Put(today);
    BattleRewardSettings settings = Load(1, 1);
    std::vector<int> offered;
    // Packs row id and score into one number: row 1 with 9000 becomes 19000, row 3 with 7000
    // becomes 37000.
    for (const auto& d : settings.scoreRewards) offered.push_back(d->stageScoreRewardID * 10000 + d->score);
    EXPECT_EQ(offered, (std::vector<int>{19000, 37000}));
    EXPECT_EQ(settings.scoreRewards[0]->id, 1);
    std::vector<int> acquirable;
    for (const auto& d : settings.GetAcquirableScoreRewards(8000)) acquirable.push_back(d->score);
    EXPECT_EQ(acquirable, (std::vector<int>{7000}));
    acquirable.clear();
    // The score needed is inclusive: exactly 9000 reaches the 9000 reward.
    for (const auto& d : settings.GetAcquirableScoreRewards(9000)) acquirable.push_back(d->score);
    EXPECT_EQ(acquirable, (std::vector<int>{9000, 7000}));
}

TEST_F(RewardLotteryTest, TheMapsLastStagePaysItsRewardsUntilItIsCleared) {
    StageMap map = records::ById<StageMap>(1).value();
    map.last_stage_id = 1;
    map.stage_level_clear_reward_content_group_id = 40;
    DatabaseAccess::Update(map);
    PutContent(41, 40, ContentType::Item, 1, 2);
    PutContent(42, 40, ContentType::FreeGem, 0, 100);
    BattleRewardSettings settings = Load(1, 1);
    EXPECT_TRUE(settings.willGetFinalStageReward);
    std::vector<int> ids;
    for (const auto& d : settings.finalStageRewards) ids.push_back(d->id * 10 + static_cast<int>(d->contentType));
    // The details are numbered from 1 and do not use the content ids 41 and 42. The item gives 1 *
    // 10 + 2, the free gems 2 * 10 + 4.
    EXPECT_EQ(ids, (std::vector<int>{12, 24}));
    PutUserStage(1, 1, 1, true);
    settings = Load(1, 1);
    EXPECT_FALSE(settings.willGetFinalStageReward);
    EXPECT_TRUE(settings.finalStageRewards.empty());
}

// Follower rewards of the main story join the party while it has room, before the story is cleared.
TEST_F(RewardLotteryTest, FollowerRewardsJoinAPartyOfNineOneAtATimeAndAFullPartyNone) {
    for (int id = 60; id <= 72; ++id) Put(MakeFollower(id, id));
    for (int group : {61, 62, 63}) PutContent(group, group, ContentType::Follower, group);
    SetClearSlots(2, 3);
    PutClearReward(1, 2, 1, 100, 61);
    PutClearReward(2, 2, 2, 100, 62);
    PutClearReward(3, 2, 3, 100, 63);
    std::vector<Member> nine;
    // Followers 64 to 72 fill nine places, so none of the rewarded followers 61 to 63 is in the
    // party yet.
    for (int id = 64; id < 73; ++id) nine.push_back({id});
    UserParty party = PutParty(nine);
    random.ints = {0, 0};  // the treasure draw, then one draw awarding all three
    BattleRewardSettings settings = Load(2, 2);
    ASSERT_EQ(settings.followerRewards.size(), 3u);
    std::vector<bool> marks;
    for (const auto& d : settings.clearRewards) marks.push_back(d->willInsertToParty);
    // The first reward takes the only free place, and the later ones in the same load must count
    // it as taken.
    EXPECT_EQ(marks, (std::vector<bool>{true, false, false}));
    // Both lists hold the same detail object, so the party mark is seen through either of them.
    EXPECT_EQ(settings.followerRewards[0], settings.clearRewards[0]);

    UserFollower tenth;
    tenth.follower_id = tenth.display_follower_id = tenth.follower_tribe_group_id = 60;
    tenth.level = 1;
    tenth = Put(tenth);
    ASSERT_TRUE(party.AddPartyFollower(tenth.record_id));
    random.ints = {0, 0};
    settings = Load(2, 2);
    for (const auto& d : settings.clearRewards) EXPECT_FALSE(d->willInsertToParty);

    // Outside the main story no follower joins.
    DatabaseAccess::ExecuteNonQuery("DELETE FROM UserPartyFollower");
    SetClearSlots(1, 1);
    PutClearReward(4, 1, 1, 100, 61);
    // Stage 1 has no treasure draw, so the single number belongs to the clear reward.
    random.ints = {0};
    settings = Load(1, 1);
    ASSERT_EQ(settings.followerRewards.size(), 1u);
    EXPECT_FALSE(settings.followerRewards[0]->willInsertToParty);
}

TEST_F(RewardLotteryTest, NoFollowerJoinsOnceTheMainStoryIsCleared) {
    Put(MakeFollower(61, 61));
    PutContent(61, 61, ContentType::Follower, 61);
    SetClearSlots(2, 1);
    PutClearReward(1, 2, 1, 100, 61);
    // Stage 9 is the one SetUp gave to the main map 2, and having it cleared ends the joining of
    // followers.
    PutUserStage(9, 1, 2, true);
    random.ints = {0, 0};
    BattleRewardSettings settings = Load(2, 2);
    ASSERT_EQ(settings.clearRewards.size(), 1u);
    EXPECT_FALSE(settings.clearRewards[0]->willInsertToParty);
}

}  // namespace
}  // namespace game::testing
