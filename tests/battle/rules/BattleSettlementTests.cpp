/*
 * Checks what BattleDataUpdater writes when a battle begins and when it ends. Each test builds
 * settings with rewards of known amounts, creates an updater, calls UpdateForBattleBegin, and in
 * most cases then UpdateForBattleEnd, and reads the rows back. The begin must come first, because
 * the end refers to the start log and the player's stage row that the begin prepared. Calls to
 * outside services are collected in battleCalls, and stored battles are looked up through
 * preference keys. A table of end cases covers the ways a battle can end, and separate tests cover
 * the special, followers, treasure, rollback and tutorial steps.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleDataFixture.h"
#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/SuspendedBattle.h"
#include "data/Change.h"

namespace game::testing {
namespace {

// The main-story map 1 with the stages 1, 2 (continuing allowed) and 3 (the map's last), schedule 1;
// stage enemies 5 and 6; the battle items 11 (radar, 3 held) and 12 (sniper, 2 held) and the reward
// item 20. The player has 50 of 100 stamina and 150 moon stamina.
class SettlementTest : public BattleDataTest {
protected:
    static constexpr int RewardItem = 20;

    // The status row is changed after it was put, so the shared copy is selected again; otherwise
    // it could still lack the 150 moon stamina. The stages refer to map 1, and the stage enemies 5
    // and 6 belong to stage 2 and stand for the enemies 101 and 102.
    void SetUp() override {
        BattleDataTest::SetUp();
        UserPlayingStatus status = PutStatus(0, 100, 50);
        status.updated_moon_stamina = 150;
        DatabaseAccess::Update(status);
        UserPlayingStatus::ReselectShared();
        PutMap(1, StageCategory::Main, 3);
        PutDailySchedule(1, 1);
        for (int id = 1; id <= 3; ++id) {
            Stage stage = MakeStage(id, 1, id - 1);
            // Stage 2 is the only one whose battle may be stored for continuing, so it is the
            // default of Settings; stage 1 serves as the opposite case.
            stage.continue_enabled = id == 2;
            Put(stage);
        }
        PutEnemy(101);
        PutEnemy(102);
        Put(MakeStageEnemy(5, 2, 101));
        Put(MakeStageEnemy(6, 2, 102));
        PutItem(11, ItemType::TreasureRadar);
        PutItem(12, ItemType::Sniper);
        PutItem(RewardItem, ItemType::EvolutionMaterial);
        Hold(11, 3);
        Hold(12, 2);
    }

    // Fills the three fields that the reward types have in common. Callers set the reward row ID
    // and other special fields afterwards on the concrete type.
    template <class T>
    static std::shared_ptr<T> Detail(ContentType type, int contentID, int quantity) {
        auto detail = std::make_shared<T>();
        detail->contentType = type;
        detail->contentID = contentID;
        detail->quantity = quantity;
        return detail;
    }

    // Stage 2 at level 1 under schedule 1 with both items, 120 experience and rewards of every kind:
    // a clear reward (2 of the item), two drops of enemy reward 7 (1 each) and one of enemy reward 8
    // (30 experience), score rewards at 5000 (5 items) and 9000 (9 items), last-stage rewards (gems
    // and 1 item) and the special's price of 100.
    static std::shared_ptr<BattleSceneSettings> Settings(int stageID = 2) {
        auto settings = std::make_shared<BattleSceneSettings>();
        settings->consts = std::make_shared<BattleConsts>();
        // Reads the rows that SetUp wrote. The result therefore depends on the player's state at
        // the time of the call: a stage already cleared loads differently from a new one.
        settings->stage.LoadFromDatabase(stageID, 1, 1, false);
        settings->item.LoadFromDatabase({11, 12});
        BattleRewardSettings& reward = settings->reward;
        reward.experience = 120;
        auto clear = Detail<ClearRewardDetail>(ContentType::Item, RewardItem, 2);
        clear->stageClearRewardID = 1;
        reward.clearRewards = {clear};
        // Both drops carry the reward ID 7 and differ only in their index, so the tests can tell
        // items paid per drop from reward rows written per ID.
        for (int kill = 0; kill < 2; ++kill) {
            auto drop = Detail<EnemyRewardDetail>(ContentType::Item, RewardItem, 1);
            drop->stageEnemyRewardID = 7;
            drop->stageEnemyID = 5;
            drop->stageEnemyIndex = kill;
            reward.enemyRewards.push_back(drop);
        }
        auto experience = Detail<EnemyRewardDetail>(ContentType::Experience, 0, 30);
        experience->stageEnemyRewardID = 8;
        reward.enemyRewards.push_back(experience);
        for (int score : {5000, 9000}) {
            // Integer division derives the amounts and IDs: 5000 gives 5 items and reward ID 1,
            // 9000 gives 9 items and reward ID 2.
            auto detail = Detail<ScoreRewardDetail>(ContentType::Item, RewardItem, score / 1000);
            detail->stageScoreRewardID = score / 4000;
            detail->score = score;
            reward.scoreRewards.push_back(detail);
        }
        reward.willGetFinalStageReward = true;
        reward.finalStageRewards = {Detail<RewardDetail>(ContentType::FreeGem, 0, 100),
                                    Detail<RewardDetail>(ContentType::Item, RewardItem, 1)};
        settings->hyakki.requiredMoonStamina = 100;
        return settings;
    }

    // Without a row for the item the answer is 0, so a reward that was not paid reads the same as
    // an empty stock.
    static int Held(int itemID) {
        for (const UserItem& row : Rows<UserItem>())
            if (row.item_id == itemID) return row.quantity;
        return 0;
    }
    // Looks only at the stage ID, which is enough while a test plays each stage at one level and
    // schedule. The row must exist, since value() fails on an empty result; UpdateForBattleBegin
    // creates it.
    static UserStage StageRow(int stageID = 2) {
        return records::First<UserStage>([&](const UserStage& u) { return u.stage_id == stageID; }).value();
    }
    // True if even one of the three keys is left, so a false result proves that the whole stored
    // battle is gone.
    static bool SuspensionKeysExist() {
        return Prefs::HasKey(PrefsKeys::SuspendedBattleLogRecordID.Name) ||
               Prefs::HasKey(PrefsKeys::SuspendedBattleSceneSettings.Name) ||
               Prefs::HasKey(PrefsKeys::SuspendedBattleConsts.Name);
    }
};

TEST_F(SettlementTest, TheBeginOfAFreshBattleLogsItStoresItAndMakesThePlayersRow) {
    auto settings = Settings();
    // The 0 says that there is no start log yet. A battle that is resumed passes the ID of its
    // existing log instead.
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();

    std::vector<UserStageStartLog> logs = Rows<UserStageStartLog>();
    ASSERT_EQ(logs.size(), 1u);
    const UserStageStartLog& log = logs[0];
    EXPECT_EQ(updater.LogRecordID(), log.record_id);
    EXPECT_EQ(log.stage_id, 2);
    EXPECT_EQ(log.level, 1);
    EXPECT_EQ(log.stage_map_schedule_id, 1);
    EXPECT_FALSE(log.is_coop);
    EXPECT_TRUE(log.battle_item_treasure_radar_used);
    EXPECT_TRUE(log.battle_item_sniper_used);
    EXPECT_FALSE(log.battle_item_money_max_used);
    EXPECT_FALSE(log.battle_item_experience_bonus_used);
    EXPECT_FALSE(log.is_treasure_festival);
    EXPECT_FALSE(log.is_half_stamina);
    EXPECT_EQ(log.stage_map_event_schedule_id, 0);
    EXPECT_EQ(log.logged_at, Now());

    // The stored battle must point to the same log row, so that resuming can go on with it.
    EXPECT_EQ(SuspendedBattle::GetLogRecordID(), log.record_id);
    EXPECT_TRUE(SuspendedBattle::Exists());

    UserStage row = StageRow();
    EXPECT_EQ(row.stage_level, 1);
    EXPECT_EQ(row.stage_map_schedule_id, 1);
    EXPECT_EQ(row.treasure_status, TreasureStatus::Not);
    EXPECT_FALSE(row.is_cleared);
    EXPECT_EQ(row.clear_count, 0);
    EXPECT_EQ(row.high_score, 0);
    // The category keeps its default value at the begin; a clear fills it in, as the end cases
    // show.
    EXPECT_EQ(row.stage_category, StageCategory{});
    EXPECT_EQ(row.reset_at, Now());
    // The second stage of the main story, before the story is cleared: a step of the first-play path.
    EXPECT_EQ(battleCalls.tutorialSteps, std::vector<int>{17});

    // A second battle of the same stage, level and schedule keeps the row.
    BattleDataUpdater again(Settings(), 0);
    // Begins a new battle on the same stage without ending the first. The start log grows to two
    // rows, while the player's row is found again by its keys and the tutorial step is not
    // reported twice.
    again.UpdateForBattleBegin();
    EXPECT_EQ(Rows<UserStage>().size(), 1u);
    EXPECT_EQ(again.TargetUserStageRecord()->record_id, row.record_id);
    EXPECT_EQ(Rows<UserStageStartLog>().size(), 2u);
    EXPECT_EQ(battleCalls.tutorialSteps, std::vector<int>{17});
}

TEST_F(SettlementTest, AStageWithoutContinuingIsNeverStoredAndAResumedBattleIsNotLoggedAgain) {
    BattleDataUpdater plain(Settings(1), 0);
    plain.UpdateForBattleBegin();
    // Stage 1 does not allow continuing, so none of the keys may appear.
    EXPECT_FALSE(SuspensionKeysExist());
    EXPECT_TRUE(battleCalls.tutorialSteps.empty());  // the first stage of its map

    // The ID 42 marks a resumed battle. It needs no log row of that ID here, because the updater
    // only takes the number over.
    BattleDataUpdater resumed(Settings(2), 42);
    resumed.UpdateForBattleBegin();
    EXPECT_EQ(resumed.LogRecordID(), 42);
    // The one row is from the battle on stage 1. The resumed battle adds no log and stores
    // nothing, although stage 2 allows continuing, but it still makes the player's row for its
    // stage.
    EXPECT_EQ(Rows<UserStageStartLog>().size(), 1u);
    EXPECT_FALSE(SuspensionKeysExist());
    EXPECT_EQ(Rows<UserStage>().size(), 2u);
}

// What one end wrote, against the state before it.
struct EndCase {
    const char* name;
    StageEndStatus status;
    float time;
    int score;
    // The player's total after the end; it starts at 0, so it equals what the battle paid.
    int experience;
    // What is left of the 50 at the start.
    int stamina;
    bool itemsSpent;
    bool cleared;
    // New encounter rows only: the enemies 5 and 6 are passed in, but 5 already has a row, so a
    // normal end adds 1.
    int encounters;
    int rewardItems;
    // Whether the end is reported for the missions at all.
    bool missions;
};

// GoogleTest finds this overload through the namespace of EndCase and prints the name of a failing
// case instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class SettlementEndTest : public SettlementTest, public ::testing::WithParamInterface<EndCase> {};

// Prepares rows from an earlier battle, ends the current one by the way the case gives, and
// compares stock, rows, reports and journal with the table. The same call with the same enemies is
// made for all the cases, so a difference comes from the status, time or score.
TEST_P(SettlementEndTest, TheEndPaysAndSpendsByTheWayTheBattleEnded) {
    const EndCase& c = GetParam();
    auto settings = Settings();
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();
    // Makes the later check meaningful: the keys must be there before the end can be seen to
    // remove them.
    ASSERT_TRUE(SuspensionKeysExist());
    // The stage enemy 5 was encountered before: it is not recorded twice.
    UserStageEnemyEncounter earlier;
    earlier.user_stage_record_id = StageRow().record_id;
    earlier.stage_enemy_id = 5;
    Put(earlier);
    // The score reward 1 was already received on the day before. A clear must renew this row's
    // date and not add a second row, though the items are paid again.
    UserStageScoreReward gotYesterday;
    gotYesterday.user_stage_record_id = StageRow().record_id;
    gotYesterday.stage_score_reward_id = 1;
    gotYesterday.got_at = Start().AddDays(-1);
    gotYesterday = Put(gotYesterday);
    // Empties the batches and tutorial steps gathered while preparing, and notes the journal's
    // length, so that what is counted later belongs to the end alone.
    TakeBatches();
    battleCalls.tutorialSteps.clear();
    const size_t journalRows = Rows<Change>().size();

    ASSERT_TRUE(updater.UpdateForBattleEnd(c.status, c.time, c.score, false, {5, 6}));

    UserPlayingStatus status = StatusRow();
    EXPECT_EQ(status.exp, c.experience);
    EXPECT_EQ(status.CalculatedStamina(), c.stamina);
    EXPECT_EQ(Held(11), c.itemsSpent ? 2 : 3);
    EXPECT_EQ(Held(12), c.itemsSpent ? 1 : 2);
    EXPECT_EQ(Held(RewardItem), c.rewardItems);
    EXPECT_EQ(status.free_gem, 0);  // gems are shown, never paid

    UserStage row = StageRow();
    EXPECT_EQ(row.is_cleared, c.cleared);
    EXPECT_EQ(row.clear_count, c.cleared ? 1 : 0);
    // A battle that was not cleared leaves the high score at 0, whatever score it passed in.
    EXPECT_EQ(row.high_score, c.cleared ? c.score : 0);
    EXPECT_EQ(row.stage_category, c.cleared ? StageCategory::Main : StageCategory{});
    EXPECT_EQ(Rows<UserStageEnemyEncounter>().size(), static_cast<size_t>(1 + c.encounters));
    // The library gains both enemies, 101 and 102, even though the encounter with stage enemy 5
    // was known before. A canceled battle adds neither.
    EXPECT_EQ(Rows<UserEnemyLibrary>().size(), static_cast<size_t>(c.encounters == 0 ? 0 : 2));

    // Reward rows: the score reward of 5000 only (its row renewed), enemy rewards 7 and 8, clear reward 1.
    std::vector<UserStageScoreReward> scoreRows = Rows<UserStageScoreReward>();
    // A score of 8000 reaches the reward at 5000 but not the one at 9000.
    ASSERT_EQ(scoreRows.size(), 1u);
    EXPECT_EQ(scoreRows[0].got_at, c.cleared ? Now() : gotYesterday.got_at);
    std::vector<int> enemyRewardRows;
    for (const auto& r : Rows<UserStageEnemyReward>()) enemyRewardRows.push_back(r.stage_enemy_reward_id);
    // Two drops of reward 7 were paid but make a single row, so the list is 7 and 8 and not 7, 7
    // and 8.
    EXPECT_EQ(enemyRewardRows, c.cleared ? std::vector<int>({7, 8}) : std::vector<int>());
    EXPECT_EQ(Rows<UserStageClearReward>().size(), c.cleared ? 1u : 0u);

    std::vector<UserStageEndLog> ends = Rows<UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user_stage_start_log_record_id, updater.LogRecordID());
    EXPECT_EQ(ends[0].stage_end_status, c.status);
    EXPECT_EQ(ends[0].score, c.score);
    EXPECT_EQ(ends[0].logged_at, Now());

    // The size is asserted and not merely expected, because the lines below read the first
    // element.
    ASSERT_EQ(battleCalls.stageEnds.size(), c.missions ? 1u : 0u);
    if (c.missions) {
        EXPECT_EQ(battleCalls.stageEnds[0].status, c.status);
        EXPECT_EQ(battleCalls.stageEnds[0].userStageRecordID, row.record_id);
        // A clear costs 50 - 45 = 5; the other ends report 0.
        EXPECT_EQ(battleCalls.stageEnds[0].spentStamina, 50 - c.stamina);
        EXPECT_FALSE(battleCalls.stageEnds[0].didExecuteHyakki);
    }
    // Only a clear is reported as a cleared stage.
    bool reported = c.status == StageEndStatus::Cleared;
    using Clears = std::vector<std::vector<int>>;
    EXPECT_EQ(battleCalls.offerWallStageClears, (reported ? Clears{{2, 1, 1}} : Clears{}));
    EXPECT_EQ(battleCalls.attributionStageClears, (reported ? std::vector<int>{2} : std::vector<int>{}));
    EXPECT_EQ(battleCalls.tutorialSteps, (c.cleared ? std::vector<int>{18} : std::vector<int>{}));

    EXPECT_FALSE(SuspensionKeysExist());
    // Everything of the end is one transaction: one batch of changes and one journal row for the upload.
    EXPECT_EQ(TakeBatches().size(), 1u);
    std::vector<Change> journal = Rows<Change>();
    ASSERT_EQ(journal.size(), journalRows + 1);
    // A set is used because one class can have several lines in the journal, such as two spent
    // items. Only the kinds of records are compared, not their number.
    std::set<std::string> journaled;
    for (const Change::RecordInfo& line : journal.back().GetRecordInfos()) journaled.insert(line.ClassName);
    // The end log is written for each way of ending, so it is expected without a condition; the
    // other classes are added for what the case spends or earns.
    std::set<std::string> expected{"UserStageEndLog"};
    if (c.itemsSpent) expected.insert({"UserItem", "UserItemLog"});
    if (c.encounters > 0) expected.insert({"UserStageEnemyEncounter", "UserEnemyLibrary"});
    if (c.cleared)
        expected.insert({"UserPlayingStatus", "UserExperienceLog", "UserStage", "UserStageScoreReward",
                         "UserStageEnemyReward", "UserStageClearReward"});
    EXPECT_EQ(journaled, expected);
}

// Retiring at exactly 10 s gives the battle items back, while 10.01 s spends them, so the limit
// itself is still free. A loss and a cancel spend the items but no stamina. The names become part
// of the test names and so must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, SettlementEndTest,
    ::testing::Values(
        // A clear: 120 + 30 experience, 5 stamina; items 2 (clear) + 2 (drops) + 5 (score) + 1 (last stage).
        EndCase{"Cleared", StageEndStatus::Cleared, 42.0f, 8000, 150, 45, true, true, 1, 10, true},
        EndCase{"Failed", StageEndStatus::Failed, 42.0f, 0, 0, 50, true, false, 1, 0, true},
        EndCase{"RetiredAtTenSeconds", StageEndStatus::Retired, 10.0f, 0, 0, 50, false, false, 1, 0, true},
        EndCase{"RetiredAfterTenSeconds", StageEndStatus::Retired, 10.01f, 0, 0, 50, true, false, 1, 0, true},
        EndCase{"Canceled", StageEndStatus::Canceled, 0.0f, 0, 0, 50, true, false, 0, 0, false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(SettlementTest, TheSpecialIsPaidAndCountedOnAClearOrALossOnly) {
    struct Case {
        StageEndStatus status;
        bool paid;
    };
    UserPlayingStatus status = StatusRow();
    // The special costs 100 and is paid in two of the four rounds. The 150 from SetUp would cover
    // only the first.
    status.updated_moon_stamina = 1000;
    DatabaseAccess::Update(status);
    UserPlayingStatus::ReselectShared();
    for (const Case& c : {Case{StageEndStatus::Cleared, true}, Case{StageEndStatus::Failed, true},
                          Case{StageEndStatus::Retired, false}, Case{StageEndStatus::Canceled, false}}) {
        // Read anew in each round, because the rounds share one player and the expected change is
        // counted from here.
        UserPlayingStatus before = StatusRow();
        BattleDataUpdater updater(Settings(), 0);
        updater.UpdateForBattleBegin();
        ASSERT_TRUE(updater.UpdateForBattleEnd(c.status, 20.0f, 0, true, {}));
        UserPlayingStatus after = StatusRow();
        EXPECT_EQ(after.total_hyakki_use_count, before.total_hyakki_use_count + (c.paid ? 1 : 0));
        EXPECT_EQ(after.CalculatedMoonStamina(), before.CalculatedMoonStamina() - (c.paid ? 100 : 0));
        // A canceled battle sends no mission report, so the last entry would still be that of the
        // round before. The other ends report the special as used, even the retirement that does
        // not pay for it.
        if (c.status != StageEndStatus::Canceled) {
            EXPECT_TRUE(battleCalls.stageEnds.back().didExecuteHyakki);
        }
    }
}

TEST_F(SettlementTest, AFollowerRewardGivesOneFollowerAndAMarkedOneJoinsTheSelectedParty) {
    for (int id : {30, 40, 41}) PutGroup(id, id, 1);
    // The party starts with follower 30 alone, which leaves room for the marked reward to join.
    UserParty party = PutParty({{30}});
    auto settings = Settings();
    // The quantity of 3 is on purpose: a follower is given once whatever the number. Both
    // followers share the reward ID 2, so together they make one reward row.
    auto follower = Detail<ClearRewardDetail>(ContentType::Follower, 40, 3);
    follower->willInsertToParty = true;
    follower->stageClearRewardID = 2;
    auto other = Detail<ClearRewardDetail>(ContentType::Follower, 41, 1);
    other->stageClearRewardID = 2;
    settings->reward.clearRewards = {follower, other};
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();
    ASSERT_TRUE(updater.UpdateForBattleEnd(StageEndStatus::Cleared, 30.0f, 9000, false, {}));

    std::vector<int> owned;
    for (const UserFollower& f : Rows<UserFollower>()) owned.push_back(f.follower_id);
    // Followers 40 and 41 are both owned afterwards, but only 40 carries the mark and appears in
    // the party below.
    EXPECT_EQ(owned, (std::vector<int>{30, 40, 41}));
    std::vector<int> members;
    for (const UserPartyFollower& m : party.GetValidUserPartyFollowers()) members.push_back(m.display_follower_id);
    EXPECT_EQ(members, (std::vector<int>{30, 40}));
    // Both score rewards are reached; the clear reward row 2 is recorded once.
    EXPECT_EQ(Rows<UserStageScoreReward>().size(), 2u);
    EXPECT_EQ(Rows<UserStageClearReward>().size(), 1u);
}

TEST_F(SettlementTest, ANewTreasureThatRaisesTheStaminaMaximumFillsTheStamina) {
    StageMapTreasureEffect effect;
    effect.id = 1;
    effect.stage_map_id = 1;
    effect.name = "スタミナ";
    effect.stage_id_1 = 2;
    effect.treasure_effect_type = TreasureEffectType::MaxStaminaUpgrade;
    effect.treasure_effect_value = 1;
    Put(effect);
    UserPlayingStatus status = StatusRow();
    // Starts below the maximum of 100, so that a fill can be told from a normal payment: without
    // it, 45 - 5 = 40 would remain.
    status.updated_stamina = 45;
    DatabaseAccess::Update(status);
    UserPlayingStatus::ReselectShared();
    auto settings = Settings();
    // The treasure must be both won and given a status, since the effect above depends on the
    // treasure of stage 2.
    settings->reward.willGetTreasureReward = true;
    settings->reward.treasureReward->newTreasureStatus = TreasureStatus::Great;
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();
    ASSERT_TRUE(updater.UpdateForBattleEnd(StageEndStatus::Cleared, 30.0f, 100, false, {}));
    EXPECT_EQ(StageRow().treasure_status, TreasureStatus::Great);
    UserPlayingStatus after = StatusRow();
    // The maximum grows from 100 to 110 and the stamina is filled to the new value, after the cost
    // of the stage. The shared copy must show the new maximum as well.
    EXPECT_EQ(after.max_stamina, 110);
    EXPECT_EQ(after.CalculatedStamina(), 110);
    EXPECT_EQ(UserPlayingStatus::Shared()->max_stamina, 110);
}

TEST_F(SettlementTest, AFailedWriteRollsTheWholeSettlementBack) {
    auto settings = Settings();
    BattleDataUpdater updater(settings, 0);
    updater.UpdateForBattleBegin();
    // Drops the batches from the begin, so that an empty result at the end proves that the failed
    // settlement sent none.
    TakeBatches();
    const size_t journalRows = Rows<Change>().size();
    // The end log cannot be written: its table is gone.
    DatabaseAccess::GetDatabase()->ExecuteNonQuery("DROP TABLE \"UserStageEndLog\"");

    // Uses a clear with the special, score and enemies, so that nearly every kind of write is
    // tried and has to be undone.
    EXPECT_FALSE(updater.UpdateForBattleEnd(StageEndStatus::Cleared, 42.0f, 8000, true, {5, 6}));
    UserPlayingStatus status = StatusRow();
    EXPECT_EQ(status.exp, 0);
    EXPECT_EQ(status.CalculatedStamina(), 50);
    EXPECT_EQ(status.CalculatedMoonStamina(), 150);
    EXPECT_EQ(status.total_hyakki_use_count, 0);
    // The shared copy must agree with the row: experience that was added in memory may not outlive
    // the rollback.
    EXPECT_EQ(UserPlayingStatus::Shared()->exp, 0);
    EXPECT_EQ(Held(11), 3);
    EXPECT_EQ(Held(RewardItem), 0);
    EXPECT_FALSE(StageRow().is_cleared);
    EXPECT_TRUE(Rows<UserStageEnemyEncounter>().empty());
    EXPECT_TRUE(Rows<UserStageClearReward>().empty());
    EXPECT_TRUE(Rows<UserEnemyLibrary>().empty());
    EXPECT_TRUE(TakeBatches().empty());
    EXPECT_EQ(Rows<Change>().size(), journalRows);
    // Nothing was settled: the stored battle stays for the title to offer, and nothing is reported.
    EXPECT_TRUE(SuspensionKeysExist());
    EXPECT_TRUE(battleCalls.attributionStageClears.empty());
    // The 17 is from the begin, which was already complete. The failed end adds no step.
    EXPECT_EQ(battleCalls.tutorialSteps, std::vector<int>{17});
}

TEST_F(SettlementTest, AnEndAfterTheFirstClearOfTheSecondStageIsATutorialStepOfItsOwn) {
    // Three battles in a row for one player: a clear of stage 2, a loss on it and a clear of stage
    // 3. Settings is called anew for each, so the later ones load the stage with the first clear
    // in place.
    BattleDataUpdater first(Settings(), 0);
    first.UpdateForBattleBegin();
    first.UpdateForBattleEnd(StageEndStatus::Cleared, 30.0f, 100, false, {});
    BattleDataUpdater second(Settings(), 0);
    second.UpdateForBattleBegin();
    second.UpdateForBattleEnd(StageEndStatus::Failed, 30.0f, 0, false, {});
    BattleDataUpdater third(Settings(3), 0);
    third.UpdateForBattleBegin();
    third.UpdateForBattleEnd(StageEndStatus::Cleared, 30.0f, 100, false, {});
    // The first battle gives 17 at its begin and 18 at its clear. The two battles after it add 19
    // once between them, and beginning stage 2 again does not repeat 17.
    EXPECT_EQ(battleCalls.tutorialSteps, (std::vector<int>{17, 18, 19}));
    // The lost battle in the middle is not reported, so stage 2 appears once.
    EXPECT_EQ(battleCalls.attributionStageClears, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace game::testing
