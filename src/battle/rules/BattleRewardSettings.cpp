/*
 * Works out what a stage can pay: experience, score rewards, enemy drops, the treasure, clear
 * rewards and the final stage reward. LoadFromDatabase runs these steps one after the other, and
 * the enemy drops and clear rewards share one lottery. Steps that turn reward contents into
 * details also put follower rewards into followerRewards, which SetPartyMarks reads at the end.
 * Both lists hold the same detail objects, so a mark set there shows up in the list the reward
 * belongs to.
 */
#include "battle/rules/BattleRewardSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/AssetURI.h"
#include "battle/engine/BattleRandom.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleSoldierSettings.h"
#include "battle/rules/RecordLookup.h"
#include "data/Prefs.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "data/TreasureEffectCalculator.h"
#include "data/TreasureStatusSupplement.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "ui/TextPictograph.h"

namespace game {
namespace {

// The drop lottery shared by the enemy drops and the clear rewards. candidates are the reward rows
// still available, by lottery order; every award takes one of the slots, and a row that is not
// NoLimit leaves the candidates once awarded. With the treasure radar every radar row is awarded
// first, without a draw. Then each draw compares one number from [0, 100) with every candidate in
// turn and awards those below their percent; a draw that reaches the end of the list with slots left
// takes one more slot itself. The lottery ends as soon as the last slot is taken. stopWhenEmpty ends
// it too once no candidate is left.
template <class Row>
void RunLottery(std::vector<Row>& candidates, int slots, bool treasureRadarEnabled, bool stopWhenEmpty,
                const std::function<void(const Row&)>& award) {
    if (treasureRadarEnabled) {
        // The ids are collected and erased after the loop, because erasing from candidates while
        // walking through it would invalidate the iteration. A NoLimit radar row stays in and can
        // be awarded again by the draws below.
        std::vector<int> awardedLimited;
        for (const Row& row : candidates) {
            if (slots <= 0) break;
            if (!row.treasure_radar_enabled) continue;
            award(row);
            --slots;
            if (row.drop_count_limit_type != DropCountLimitType::NoLimit) awardedLimited.push_back(row.id);
        }
        std::erase_if(candidates, [&](const Row& row) {
            return std::find(awardedLimited.begin(), awardedLimited.end(), row.id) != awardedLimited.end();
        });
    }
    // With two slots, percents 30 and 60 and a draw of 50, the first row is passed over, the
    // second is awarded and the end of the list takes the last slot: one award. A draw of 20
    // awards both rows and returns at once. Percent 100 is hit by every draw, percent 0 by none.
    while (slots > 0 && !(stopWhenEmpty && candidates.empty())) {
        int r = BattleRandom::Range(0, 100);
        for (size_t i = 0; i < candidates.size();) {
            if (r >= candidates[i].percent) {
                ++i;
                continue;
            }
            // Copied because the erase below would invalidate a reference into the vector, and
            // award still needs the row.
            Row awarded = candidates[i];
            // After an erase the next candidate has moved to index i, so i advances only when the
            // row stays. Otherwise one row would be skipped.
            if (awarded.drop_count_limit_type != DropCountLimitType::NoLimit)
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
            award(awarded);
            if (--slots == 0) return;
        }
        // This charge makes the loop end even when nothing is hit: three slots allow at most three
        // draws.
        --slots;
    }
}

// The reward rows of a stage or stage enemy that may still drop, by lottery order (equal orders in
// table order).
template <class Row>
std::vector<Row> Candidates(std::vector<Row> rows, int stageID, const StageMapSchedule* schedule) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.lottery_order < b.lottery_order; });
    // Taken once, so that all rows are judged against the same moment.
    engine::DateTime now = RealTime::Now();
    std::erase_if(rows, [&](const Row& row) {
        return !StageRewardAcquisitionChecker::CanAcquire(stageID, schedule, row.drop_count_limit_type,
                                                          row.reward_content_group_id, now);
    });
    return rows;
}

// A group can hold several contents. The callers make one detail for each, so one awarded row can
// yield several details, and an empty group yields none.
std::vector<RewardContent> ContentsOfGroup(int groupID) {
    return records::Where<RewardContent>([groupID](const RewardContent& c) { return c.group_id == groupID; });
}

}  // namespace

// Replaces the results of an earlier load. followerRewards is cleared before the steps that append
// to it, and SetPartyMarks has to come last because it reads the complete list.
void BattleRewardSettings::LoadFromDatabase(const BattleConsts& consts, int stageID, int stageLevel, int scheduleID,
                                            bool inTreasureFestival, bool treasureRadarEnabled,
                                            bool experienceBonusEnabled, const Item* experienceBonusItem) {
    // Missing rows become default rows, so the steps below run in any case and find nothing that
    // matches.
    Stage stage = records::ById<Stage>(stageID).value_or(Stage{});
    StageMap stageMap = records::ById<StageMap>(stage.stage_map_id).value_or(StageMap{});
    std::optional<StageMapSchedule> schedule = records::ById<StageMapSchedule>(scheduleID);
    // Points into the local optional and is valid during this call only. It is null when there is
    // no such schedule; userStagePtr below works the same way.
    const StageMapSchedule* schedulePtr = schedule ? &*schedule : nullptr;

    int baseExperience = TreasureEffectCalculator::GetExperience(stage.experience);
    if (experienceBonusEnabled && experienceBonusItem) {
        // value_1 is a percentage: 150 gives a scale of 1.5, and a base of 333 then gives 499.5,
        // rounded down to 499. The base already contains the treasure effect.
        experienceScale = static_cast<float>(experienceBonusItem->value_1) / 100.0f;
        experience = static_cast<int>(std::floor(experienceScale * static_cast<float>(baseExperience)));
    } else {
        experienceScale = 1.0f;
        experience = baseExperience;
    }

    // The player's progress is kept per stage, level and schedule, so all three have to match. No
    // row means this combination has no recorded progress.
    std::optional<UserStage> userStage = records::First<UserStage>([&](const UserStage& row) {
        return row.stage_id == stageID && row.stage_level == stageLevel && row.stage_map_schedule_id == scheduleID;
    });
    const UserStage* userStagePtr = userStage ? &*userStage : nullptr;
    followerRewards.clear();

    SetScoreRewards(stageID, userStagePtr, schedulePtr);
    LotEnemyRewards(stageID, schedulePtr, treasureRadarEnabled);
    LotTreasure(consts, stage, userStagePtr, inTreasureFestival, treasureRadarEnabled);
    LotClearRewards(stage, schedulePtr, treasureRadarEnabled);
    SetFinalStageRewards(stage, stageMap, userStagePtr);
    SetPartyMarks(stageMap, stageLevel, scheduleID);
}

// Picks the rewards whose score is reached, a score that is exactly equal included, and puts the
// highest first. With rewards at 1000, 5000 and 9000, a score of 5000 returns 5000 and then 1000.
// The entries are the objects held in scoreRewards, not copies.
std::vector<std::shared_ptr<ScoreRewardDetail>> BattleRewardSettings::GetAcquirableScoreRewards(int score) const {
    std::vector<std::shared_ptr<ScoreRewardDetail>> acquirable;
    for (const auto& detail : scoreRewards)
        if (detail && detail->score <= score) acquirable.push_back(detail);
    std::stable_sort(acquirable.begin(), acquirable.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });
    return acquirable;
}

void BattleRewardSettings::SetScoreRewards(int stageID, const UserStage* userStage, const StageMapSchedule* schedule) {
    scoreRewards.clear();
    engine::DateTime now = RealTime::Now();
    // Stays empty when the player has no row for the stage, and then no reward is held back.
    std::vector<UserStageScoreReward> got;
    if (userStage)
        got = records::Where<UserStageScoreReward>(
            [&](const UserStageScoreReward& row) { return row.user_stage_record_id == userStage->record_id; });
    for (const StageScoreReward& row : DatabaseAccess::SelectFrom<StageScoreReward>()) {
        if (row.stage_id != stageID) continue;
        // Got within the schedule's current opening: not offered again before the next one.
        bool gotInThisPeriod = std::any_of(got.begin(), got.end(), [&](const UserStageScoreReward& g) {
            return g.stage_score_reward_id == row.id && schedule && schedule->CanOpen(g.got_at, now);
        });
        if (gotInThisPeriod) continue;
        for (const RewardContent& content : ContentsOfGroup(row.reward_content_group_id)) {
            auto detail = std::make_shared<ScoreRewardDetail>();
            SetRewardDetailFromRewardContent(*detail, content);
            // Details made from the same reward row share this id, so it identifies the row and
            // not the single content.
            detail->id = row.id;
            detail->stageScoreRewardID = row.id;
            detail->score = row.score;
            scoreRewards.push_back(detail);
            if (detail->contentType == ContentType::Follower) followerRewards.push_back(detail);
        }
    }
}

// Draws the drops for every possible kill in advance. A stage enemy with limit_dispatch_count 3
// and a lottery count of 2 gets three lotteries with at most two awarded rows each.
void BattleRewardSettings::LotEnemyRewards(int stageID, const StageMapSchedule* schedule, bool treasureRadarEnabled) {
    enemyRewards.clear();
    // Loaded once, outside the loop over the stage enemies, and filtered for each of them.
    std::vector<StageEnemyReward> allRewards = DatabaseAccess::SelectFrom<StageEnemyReward>().ToList();
    for (const StageEnemy& stageEnemy : DatabaseAccess::SelectFrom<StageEnemy>()) {
        if (stageEnemy.stage_id != stageID || stageEnemy.stage_enemy_reward_max_lottery_count <= 0) continue;
        std::vector<StageEnemyReward> own;
        for (const StageEnemyReward& row : allRewards)
            if (row.stage_enemy_id == stageEnemy.id) own.push_back(row);
        // One candidate list for every kill of the stage enemy: a limited drop goes to one kill only.
        std::vector<StageEnemyReward> candidates = Candidates(std::move(own), stageID, schedule);
        // The slots are passed by value and start afresh for each kill, while candidates is passed
        // by reference and keeps shrinking. The kill number, counted from 0, becomes
        // stageEnemyIndex, which tells which unit of the stage enemy holds the drop.
        for (int kill = 0; kill < stageEnemy.limit_dispatch_count; ++kill)
            RunLottery<StageEnemyReward>(candidates, stageEnemy.stage_enemy_reward_max_lottery_count,
                                         treasureRadarEnabled, true,
                                         [&](const StageEnemyReward& row) { AddLottedEnemyReward(row, kill); });
    }
}

void BattleRewardSettings::LotTreasure(const BattleConsts& consts, const Stage& stage, const UserStage* userStage,
                                       bool inTreasureFestival, bool treasureRadarEnabled) {
    // A stage without a progress row counts as having no treasure yet.
    TreasureStatus old = userStage ? userStage->treasure_status : TreasureStatus::Not;
    // A new detail is made before the early returns, so treasureReward is not null afterwards even
    // when no treasure is won; willGetTreasureReward tells the two cases apart.
    treasureReward = std::make_shared<TreasureRewardDetail>();
    treasureReward->id = 0;

    std::optional<StageMap> stageMap = records::ById<StageMap>(stage.stage_map_id);
    if (!stageMap || stageMap->stage_category != StageCategory::Main) {
        willGetTreasureReward = false;
        return;
    }

    const auto& tables = consts.reward.treasureDrop;
    // The radar takes precedence over the festival and gives Great without a roll. The result
    // still has to beat the treasure already found, so a stage that has Great yields nothing more.
    TreasureStatus drawn = treasureRadarEnabled ? TreasureStatus::Great
                           : inTreasureFestival ? tables.tableInTreasureFestival.Roll()
                                                : tables.tableInRegular.Roll();
    // Only a better treasure than the one already found counts.
    if (static_cast<int>(old) >= static_cast<int>(drawn)) drawn = TreasureStatus::Not;
    treasureReward->newTreasureStatus = drawn;
    willGetTreasureReward = drawn != TreasureStatus::Not;
    if (!willGetTreasureReward) return;

    // The icons are numbered one below the status value: a status of 3 uses icon 2, in the text
    // sprite and in the icon asset alike.
    int grade = static_cast<int>(drawn) - 1;
    treasureReward->contentTitle = engine::Format("<sprite name=Icon_Treasure_{0}>{1}", grade,
                                                  TreasureStatusSupplement::ToPrefixString(drawn) + stage.treasure_name);
    treasureReward->iconAssetURI = AssetURI::Textures::TreasureIcon_Icon_Treasure_Arg0(grade);

    // Looks for the treasure effect set of this map that lists this stage in one of its eight
    // places.
    std::optional<StageMapTreasureEffect> set = records::First<StageMapTreasureEffect>([&](const StageMapTreasureEffect& e) {
        if (e.stage_map_id != stage.stage_map_id) return false;
        for (int id : {e.stage_id_1, e.stage_id_2, e.stage_id_3, e.stage_id_4, e.stage_id_5, e.stage_id_6, e.stage_id_7,
                       e.stage_id_8})
            if (id == stage.id) return true;
        return false;
    });
    if (!set) return;

    std::vector<UserStage> userStages = DatabaseAccess::SelectFrom<UserStage>().ToList();
    // Counts the stages of the set that still lack a treasure, passing over unused places with id
    // 0. A stage with no progress row lacks one too. In a set of four where three have theirs and
    // this one does not, the count is 1 and the new treasure completes the set; a count of 2 means
    // another stage is still open.
    int withoutTreasure = 0;
    for (int id : {set->stage_id_1, set->stage_id_2, set->stage_id_3, set->stage_id_4, set->stage_id_5, set->stage_id_6,
                   set->stage_id_7, set->stage_id_8}) {
        if (id == 0) continue;
        auto first = std::find_if(userStages.begin(), userStages.end(), [id](const UserStage& u) { return u.stage_id == id; });
        if (first == userStages.end() || first->treasure_status == TreasureStatus::Not) ++withoutTreasure;
    }
    // This stage is the last of the set still without a treasure.
    treasureReward->willActivateTreasureEffect = old == TreasureStatus::Not && withoutTreasure == 1;
    if (treasureReward->willActivateTreasureEffect) treasureReward->activatedTreasureEffectName = set->name;

    std::vector<StageEnemy> carriers =
        records::Where<StageEnemy>([&](const StageEnemy& e) { return e.stage_id == stage.id && e.have_treasure; });
    if (carriers.empty()) {
        treasureReward->holdStageEnemyID = 0;
        treasureReward->holdStageEnemyIndex = 0;
        return;
    }
    // The upper bound is exclusive, so the draw is a valid index. The empty list was handled above
    // and does not get here.
    const StageEnemy& carrier = carriers[static_cast<size_t>(BattleRandom::Range(0, static_cast<int>(carriers.size())))];
    treasureReward->holdStageEnemyID = carrier.id;
    // Picks which unit of the carrier holds the treasure: for a limit_dispatch_count of 3 the
    // index is 0, 1 or 2, counted like the kills in LotEnemyRewards.
    treasureReward->holdStageEnemyIndex = BattleRandom::Range(0, carrier.limit_dispatch_count);
}

void BattleRewardSettings::LotClearRewards(const Stage& stage, const StageMapSchedule* schedule,
                                           bool treasureRadarEnabled) {
    // Cleared before the slot check, so a stage without clear reward slots ends up with an empty
    // list.
    clearRewards.clear();
    int slots = stage.clear_reward_max_lottery_count;
    if (slots <= 0) return;
    std::vector<StageClearReward> candidates = Candidates(
        records::Where<StageClearReward>([&](const StageClearReward& row) { return row.stage_id == stage.id; }), stage.id,
        schedule);
    // With stopWhenEmpty false the draws go on after the last candidate is gone, until the slots
    // are used up. They award nothing more, but they still take numbers from BattleRandom.
    RunLottery<StageClearReward>(candidates, slots, treasureRadarEnabled, false,
                                 [&](const StageClearReward& row) { AddLottedClearReward(row); });
}

// Called by the lottery once per awarded row. The slot is charged per row, so a group with three
// contents adds three details for one slot.
void BattleRewardSettings::AddLottedEnemyReward(const StageEnemyReward& row, int stageEnemyIndex) {
    for (const RewardContent& content : ContentsOfGroup(row.reward_content_group_id)) {
        auto detail = std::make_shared<EnemyRewardDetail>();
        SetRewardDetailFromRewardContent(*detail, content);
        detail->stageEnemyID = row.stage_enemy_id;
        detail->stageEnemyIndex = stageEnemyIndex;
        detail->stageEnemyRewardID = row.id;
        enemyRewards.push_back(detail);
        if (detail->contentType == ContentType::Follower) followerRewards.push_back(detail);
    }
}

// The counterpart for clear rewards, which belong to the stage and therefore carry no enemy or
// kill number.
void BattleRewardSettings::AddLottedClearReward(const StageClearReward& row) {
    for (const RewardContent& content : ContentsOfGroup(row.reward_content_group_id)) {
        auto detail = std::make_shared<ClearRewardDetail>();
        SetRewardDetailFromRewardContent(*detail, content);
        detail->stageClearRewardID = row.id;
        clearRewards.push_back(detail);
        if (detail->contentType == ContentType::Follower) followerRewards.push_back(detail);
    }
}

// Grants the map's final reward when its last stage is won for the first time at this level and
// schedule. Unlike the drops it involves no draw.
void BattleRewardSettings::SetFinalStageRewards(const Stage& stage, const StageMap& stageMap, const UserStage* userStage) {
    willGetFinalStageReward = false;
    finalStageRewards.clear();
    bool notCleared = !userStage || !userStage->is_cleared;
    // A group id of 0 means the map has no such reward. Both results were reset above, so
    // returning here leaves nothing from an earlier load.
    if (!notCleared || stageMap.last_stage_id != stage.id || stageMap.stage_level_clear_reward_content_group_id == 0)
        return;
    willGetFinalStageReward = true;
    // These contents have no reward row of their own to take an id from, so the details are
    // numbered 1, 2, 3 in content order.
    int id = 0;
    for (const RewardContent& content : ContentsOfGroup(stageMap.stage_level_clear_reward_content_group_id)) {
        auto detail = std::make_shared<RewardDetail>();
        SetRewardDetailFromRewardContent(*detail, content);
        detail->id = ++id;
        finalStageRewards.push_back(detail);
        if (detail->contentType == ContentType::Follower) followerRewards.push_back(detail);
    }
}

// Marks follower rewards that are to join the selected party, as far as it has room. Returning
// early leaves the details unmarked.
void BattleRewardSettings::SetPartyMarks(const StageMap& stageMap, int stageLevel, int scheduleID) {
    if (followerRewards.empty() || stageMap.stage_category != StageCategory::Main) return;
    // Only while the player has not cleared the main story yet.
    for (const StageMap& map : DatabaseAccess::SelectFrom<StageMap>())
        if (map.stage_category == StageCategory::Main && map.last_stage_id != 0 &&
            UserStage::HasStageCleared(map.last_stage_id, stageLevel, scheduleID))
            return;
    // Without a selected party the count stays 0.
    int members = 0;
    if (std::optional<UserParty> party = UserParty::GetFromPartyNumber(Prefs::Get(PrefsKeys::SelectedPartyNumber)))
        members = static_cast<int>(party->GetValidUserPartyFollowers().size());
    int marked = 0;
    // The list order decides who gets the free places: score rewards come first, then enemy drops,
    // clear rewards and the final stage reward. With two places free, the first two are marked and
    // the loop stops at the third.
    for (const auto& reward : followerRewards) {
        if (members + marked > UserParty::MaxPartyMemberCount - 1) break;
        reward->willInsertToParty = true;
        ++marked;
    }
}

// Shared by all reward kinds built from contents. Type, id and quantity are set in every case;
// title and icon depend on the type and stay as they were when the follower or item row is
// missing. Callers add their own ids afterwards.
void BattleRewardSettings::SetRewardDetailFromRewardContent(RewardDetail& detail, const RewardContent& content) {
    detail.contentType = content.content_type;
    detail.contentID = content.content_id;
    detail.quantity = content.quantity;
    switch (content.content_type) {
        case ContentType::Follower:
            if (auto follower = Follower::GetFromID(content.content_id)) {
                detail.contentTitle = engine::Format("{0}キャラクター「{1}」",
                                                     RaritySupplement::ToLocalizedString(follower->rarity), follower->name);
                detail.iconAssetURI = CharacterAssetURI::GetThumbnailURI(follower->spine_path);
            }
            break;
        case ContentType::Item:
            if (auto item = Item::GetFromID(content.content_id)) {
                // The sprite number is padded to three digits, so resource id 7 becomes item_007.
                detail.contentTitle = engine::Format("<sprite name=item_{0:D3}>{1}x{2}", item->item_resource_id,
                                                     item->name, content.quantity);
                detail.iconAssetURI = AssetURI::Items::item_Arg0_item_Arg1(item->item_resource_id, item->item_resource_id);
            }
            break;
        case ContentType::Experience:
            detail.contentTitle =
                engine::Format("{0}経験値x{1}", TextPictographExtensions::ToPictographTag(TextPictograph::Exp), content.quantity);
            break;
        // Free and paid gems look the same to the player. The title leaves out the amount, which
        // is found in quantity alone.
        case ContentType::FreeGem:
        case ContentType::PayGem:
            detail.contentTitle = TextPictographExtensions::ToPictographTag(TextPictograph::Gem) + "虹水晶";
            break;
        // Other content types keep an unchanged title and icon, so a new type needs its own case
        // here to be shown with a text.
        default:
            break;
    }
}

}  // namespace game
