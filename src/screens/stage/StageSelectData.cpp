/*
 * Answers questions about maps, stages, stamina, parties, rewards and hints from the database, and
 * keeps the player's last choices in Prefs. SyncData has to run once StageMapID and
 * StageMapScheduleID are set, because it fills the copies that the clear, treasure and reward
 * checks read. Other lookups, such as stamina, items and the total of stages, query the tables
 * anew. Where a method has two forms, the one taking ids looks up both rows and passes them to the
 * one taking pointers. The enemy detail is a coroutine that loads pictures, waits for them, then
 * fills and shows a message box.
 */
#include "screens/stage/StageSelectData.h"

#include <algorithm>
#include <cmath>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "engine/Log.h"
#include "engine/Parse.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/roster/MessageBoxCharacterDetailHelper.h"
#include "screens/stage/StageSelectScrollData.h"
#include "ui/MessageBoxManager.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {
namespace {

// The text argument is the same for all tables, so a new query here needs only the row type.
template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("StageSelectData");
}

// Reads the whole table and filters it in memory, so a call inside a loop costs a full read each
// time. When several rows match, the first in the order of the query wins.
template <class T, class Pred>
std::optional<T> SelectFirst(Pred pred) {
    // The vector is a temporary that lives until the loop ends, so the matching row can be moved
    // out instead of copied.
    for (T& row : SelectAll<T>())
        if (pred(row)) return std::move(row);
    return std::nullopt;
}

// Puts the id straight after the prefix, which gives each map or event its own Prefs entry.
std::string Key(const char* key, int id) { return std::string(key) + std::to_string(id); }

// Gives six hex digits without a leading # and drops alpha. A channel of 0.5 becomes 127.5, rounds
// to 128 and prints as 80.
std::string HexRGB(engine::Color color) {
    // The clamp keeps each channel at two digits: 1.2 would otherwise give 306, which prints as
    // the three digits 132.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return engine::Format("{0:X2}{1:X2}{2:X2}", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace

// With no API instance the answer is false, the same as being offline.
bool StageSelectData::IsReachable() {
    API* api = API::Instance();
    return api && api->IsReachable();
}

// Call this again after the ids or the tables change; the copies do not follow the database by
// themselves.
void StageSelectData::SyncData() {
    recordStageMap = FindStageMap(StageMapID);
    recordStageMapSchedule = FindSchedule(StageMapScheduleID);
    recordStages = SelectAll<Stage>();
    recordUserStages = SelectAll<UserStage>();
    // A database error in the reward checker is only logged, so the screen still gets the four
    // copies filled above.
    try {
        StageRewardAcquisitionChecker::ReloadData();
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectData: ") + e.what());
    }
}

std::optional<StageMap> StageSelectData::FindStageMap(int stageMapID) const {
    return SelectFirst<StageMap>([stageMapID](const StageMap& row) { return row.id == stageMapID; });
}

std::optional<StageMapSchedule> StageSelectData::FindSchedule(int scheduleID) const {
    return SelectFirst<StageMapSchedule>([scheduleID](const StageMapSchedule& row) { return row.id == scheduleID; });
}

// ---- Progress of a map ----

bool StageSelectData::RequireIsAllClear(const StageMap* stageMap, const StageMapSchedule* schedule,
                                        int stageLevel) const {
    // Counts cleared progress rows and compares them with the number the map needs. A stageLevel
    // of 0 asks for all levels together, any other value for that level alone.
    if (!stageMap || !schedule) return false;
    // The rows of this schedule and category are picked once, so that the loop over the stages
    // does not filter the whole progress table each time. The pointers stay valid because
    // recordUserStages is not changed here.
    std::vector<const UserStage*> progress;
    for (const UserStage& row : recordUserStages)
        if (row.stage_map_schedule_id == schedule->id && row.stage_category == stageMap->stage_category)
            progress.push_back(&row);
    // Without any progress the answer is false at once, so a map that has no stage rows is not
    // taken for a cleared one when nothing was played.
    if (progress.empty()) return false;
    const engine::DateTime now = RealTime::Now();
    int stages = 0;
    int counted = 0;
    for (const Stage& stage : recordStages) {
        if (stage.stage_map_id != stageMap->id) continue;
        ++stages;
        for (const UserStage* row : progress) {
            if (row->stage_id != stage.id) continue;
            if (stageLevel != 0 && row->stage_level != stageLevel) continue;
            // On a map that resets when it reopens, a clear counts only if the schedule accepts
            // the row's reset_at together with the current time. Other maps count a clear whatever
            // its date.
            if (stageMap->reopen_resetting_enabled && !schedule->CanOpen(row->reset_at, now)) continue;
            if (row->is_cleared) ++counted;
        }
    }
    // With 5 stages and max_stage_level 3, level 0 needs 15 cleared rows, while level 2 needs 5,
    // one for each stage.
    const int needed = stageLevel == 0 ? stages * stageMap->max_stage_level : stages;
    return needed == counted;
}

// An id without a row gives false, the same answer as a map that is not cleared.
bool StageSelectData::RequireIsAllClear(int stageMapID, int scheduleID, int stageLevel) const {
    std::optional<StageMap> map = FindStageMap(stageMapID);
    std::optional<StageMapSchedule> schedule = FindSchedule(scheduleID);
    if (!map || !schedule) return false;
    return RequireIsAllClear(&*map, &*schedule, stageLevel);
}

// Puts the progress of the map's stages back to unplayed. The forced flag skips only the date
// test; a map without reopen_resetting_enabled is left alone even then.
void StageSelectData::ResetUserStage(const StageMap& stageMap, const StageMapSchedule& schedule, bool forced) {
    if (!stageMap.reopen_resetting_enabled) return;
    const engine::DateTime now = RealTime::Now();
    bool wrote = false;
    for (const Stage& stage : recordStages) {
        if (stage.stage_map_id != stageMap.id) continue;
        auto row = std::find_if(recordUserStages.begin(), recordUserStages.end(), [&](const UserStage& userStage) {
            return userStage.stage_map_schedule_id == schedule.id && userStage.stage_id == stage.id;
        });
        // A stage that was never played has no row, and none is created for it.
        if (row == recordUserStages.end()) continue;
        if (!forced && !schedule.CanReset(row->reset_at, now)) continue;
        // The change is made on a copy, so columns not named below, such as the level, keep their
        // values when the row is written back.
        UserStage reset = *row;
        reset.is_cleared = false;
        reset.high_score = 0;
        reset.treasure_status = TreasureStatus::Not;
        reset.clear_count = 0;
        // The new reset_at is what the next CanReset and CanOpen tests compare, so it has to be
        // written together with the cleared values.
        reset.reset_at = now;
        DatabaseAccess::Update(reset);
        wrote = true;
    }
    // The copies are read again once, after the loop. Doing it inside would invalidate the
    // iterator into recordUserStages, and when nothing was written the query is saved.
    if (wrote) recordUserStages = SelectAll<UserStage>();
}

// Counts progress rows with the Great status whose schedule, category and stage all match. A
// missing map or schedule gives 0.
int StageSelectData::RequireStagesGreatTreasureStatus(const StageMap* stageMap, const StageMapSchedule* schedule) const {
    if (!stageMap || !schedule) return 0;
    int count = 0;
    for (const Stage& stage : recordStages) {
        if (stage.stage_map_id != stageMap->id) continue;
        for (const UserStage& row : recordUserStages)
            if (row.stage_map_schedule_id == schedule->id && row.stage_category == stageMap->stage_category &&
                row.stage_id == stage.id && row.treasure_status == TreasureStatus::Great)
                ++count;
    }
    return count;
}

int StageSelectData::RequireStagesGreatTreasureStatus(int stageMapID, int scheduleID) const {
    std::optional<StageMap> map = FindStageMap(stageMapID);
    std::optional<StageMapSchedule> schedule = FindSchedule(scheduleID);
    if (!map || !schedule) return 0;
    return RequireStagesGreatTreasureStatus(&*map, &*schedule);
}

// Tells whether some stage still lacks its great treasure: with 5 stages and 3 counted, 3 < 5 is
// true. A map without stages gives 0 < 0, so false. A null schedule counts as no treasure got.
bool StageSelectData::RequireGreatTreasureGetable(const StageMap* stageMap, const StageMapSchedule* schedule) const {
    if (!stageMap) return false;
    const auto stages = std::count_if(recordStages.begin(), recordStages.end(),
                                      [&](const Stage& stage) { return stage.stage_map_id == stageMap->id; });
    return RequireStagesGreatTreasureStatus(stageMap, schedule) < stages;
}

// Reads the stage table directly instead of recordStages, so it works before SyncData.
int StageSelectData::RequireTotalStages(int stageMapID) {
    int count = 0;
    for (const Stage& stage : SelectAll<Stage>())
        if (stage.stage_map_id == stageMapID) ++count;
    return count;
}

// ---- Checks before a battle ----

bool StageSelectData::RequireCheckUserStamina(int stageID, int stageMapID) {
    // Works out the cost of the stage, halved by a running event where one applies, and compares
    // it with the player's current stamina. An unknown stage gives false.
    std::optional<Stage> stage = SelectFirst<Stage>([stageID](const Stage& row) { return row.id == stageID; });
    if (!stage) return false;
    int cost = stage->stamina;
    // Events are considered only while the server can be reached; offline the full cost applies.
    if (IsReachable()) {
        std::optional<StageMapEventSchedule> event;
        if (StageMapEventSchedule::CheckValid(stageMapID, event, RealTime::Now()) && event) {
            // HalfStamina covers every stage of the map, while TargetStageHalfStamina covers just
            // the stages flagged half_stamina_enabled. The half is rounded down, so a cost of 15
            // becomes 7.5 and then 7.
            const StageMapEventType type = event->stage_map_event_type;
            if (type == StageMapEventType::HalfStamina ||
                (type == StageMapEventType::TargetStageHalfStamina && stage->half_stamina_enabled))
                cost = static_cast<int>(std::floor(static_cast<float>(stage->stamina) * 0.5f));
        }
    }
    // Without a playing status the check fails, so a battle cannot start on unknown stamina.
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status && status->CalculatedStamina() >= cost;
}

// Uses >= because stamina may also stand above the maximum, which counts as full.
bool StageSelectData::CheckUserIsMaxStamina() {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status && status->CalculatedStamina() >= status->max_stamina;
}

// Fills allowList with the party members that may go out and returns whether there is at least
// one. A caller can compare the size of the list with the size of the party to see if somebody was
// left out. A null condition allows everybody.
bool StageSelectData::CheckStageDispatch(const StageDispatchCondition* condition, int selectedPartyNumber,
                                         std::vector<std::shared_ptr<const Follower>>& allowList) {
    // Cleared before anything can fail, so that a false result never leaves members of an earlier
    // check in the list.
    allowList.clear();
    std::optional<UserParty> party;
    std::vector<UserPartyFollower> members;
    std::vector<UserFollower> owned;
    // All database reads are done here, so an error ends the check with a warning and an empty
    // list rather than a half-filled one.
    try {
        party = UserParty::GetFromPartyNumber(selectedPartyNumber);
        if (!party) return false;
        members = party->GetValidUserPartyFollowers();
        owned = DatabaseAccess::SelectFrom<UserFollower>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectData: ") + e.what());
        return false;
    }
    // The party as the player sees it: by slot, so that "the first five" are the first five slots.
    std::stable_sort(members.begin(), members.end(),
                     [](const UserPartyFollower& a, const UserPartyFollower& b) { return a.place < b.place; });
    // Counts from 1, so position < 6 lets five members through when first_5_followers_only is set.
    int position = 1;
    for (const UserPartyFollower& member : members) {
        auto userFollower = std::find_if(owned.begin(), owned.end(), [&](const UserFollower& row) {
            return row.record_id == member.user_follower_record_id;
        });
        // A member whose record or master data is not found is passed over without using up a
        // position.
        if (userFollower == owned.end()) continue;
        std::shared_ptr<const Follower> follower = userFollower->GetFollower();
        if (!follower) continue;
        bool allowed = true;
        if (condition)
            allowed = condition->CheckRarity(static_cast<int>(follower->rarity)) &&
                      condition->CheckDispatchCost(follower->dispatch_cost) &&
                      (!condition->first_5_followers_only || position < 6);
        if (allowed) allowList.push_back(follower);
        // Advances for refused members too: if the second one fails on rarity, the third still has
        // position 3 and the sixth is still too late.
        ++position;
    }
    return !allowList.empty();
}

// The radar is usable when the stage can still yield something it affects. The tests run from the
// cheapest to the one that asks the acquisition checker.
bool StageSelectData::CheckTreasureRadarUsable(const StageSelectScrollData& scrollData) const {
    if (StageCategory == static_cast<int>(StageCategory::Main) &&
        (!scrollData.recordUserStage || scrollData.recordUserStage->treasure_status != TreasureStatus::Great))
        return true;
    // Only rewards flagged for the radar matter from here on; if there are none, the radar has no
    // use on this stage.
    std::vector<const StageClearReward*> clearRewards;
    std::vector<const StageEnemyReward*> enemyRewards;
    for (const StageClearReward& reward : scrollData.recordStageClearRewards)
        if (reward.treasure_radar_enabled) clearRewards.push_back(&reward);
    for (const StageEnemyReward& reward : scrollData.recordStageEnemyRewards)
        if (reward.treasure_radar_enabled) enemyRewards.push_back(&reward);
    if (clearRewards.empty() && enemyRewards.empty()) return false;
    // One reward without a drop limit settles the answer, whatever has been acquired already.
    for (const StageClearReward* reward : clearRewards)
        if (reward->drop_count_limit_type == DropCountLimitType::NoLimit) return true;
    for (const StageEnemyReward* reward : enemyRewards)
        if (reward->drop_count_limit_type == DropCountLimitType::NoLimit) return true;
    // What is left is limited, so the radar helps only while at least one of these rewards has not
    // been acquired.
    for (const StageClearReward* reward : clearRewards)
        if (!CheckClearRewardAcquired(scrollData, *reward)) return true;
    for (const StageEnemyReward* reward : enemyRewards)
        if (!CheckEnemyRewardAcquired(scrollData, *reward)) return true;
    return false;
}

std::optional<Item> StageSelectData::RequireItemOfType(ItemType itemType) {
    return SelectFirst<Item>([itemType](const Item& row) { return row.item_type == itemType; });
}

// Goes from the type to the master item and from there to the player's row. No such item, or none
// held, both give 0.
int StageSelectData::RequireUserItemQuantity(ItemType itemType) {
    std::optional<Item> item = RequireItemOfType(itemType);
    if (!item) return 0;
    const int itemID = item->id;
    std::optional<UserItem> held = SelectFirst<UserItem>([itemID](const UserItem& row) { return row.item_id == itemID; });
    return held ? held->quantity : 0;
}

// Only these four types are looked up. The others, and a type without an item row, give 0, which
// callers have to take as no resource.
int StageSelectData::ItemTypeRequireResourceID(ItemType itemType) {
    switch (itemType) {
        case ItemType::TreasureRadar:
        case ItemType::MoneyMax:
        case ItemType::ExperienceBonus:
        case ItemType::Sniper: {
            std::optional<Item> item = RequireItemOfType(itemType);
            return item ? item->item_resource_id : 0;
        }
        default: return 0;
    }
}

// ---- Rewards already got ----

bool StageSelectData::CheckScoreRewardAcquired(const StageSelectScrollData& scrollData,
                                               const StageScoreReward* scoreReward) const {
    // Needs the player's score rewards, the reward and the schedule copy from SyncData; if one is
    // absent, the reward counts as not acquired.
    if (!scrollData.recordUserScoreRewards || !scoreReward || !recordStageMapSchedule) return false;
    const engine::DateTime now = RealTime::Now();
    // The reward id alone is not enough: the schedule must also accept the time it was got, so one
    // reward can be earned again in another opening.
    for (const UserStageScoreReward& got : *scrollData.recordUserScoreRewards)
        if (got.stage_score_reward_id == scoreReward->id && recordStageMapSchedule->CanOpen(got.got_at, now))
            return true;
    return false;
}

// Acquired here means that the checker no longer allows the reward under its limit type. It goes
// by the content group rather than by the reward's own id, so rewards sharing a group are judged
// together.
bool StageSelectData::CheckClearRewardAcquired(const StageSelectScrollData& scrollData,
                                               const StageClearReward& clearReward) const {
    return !StageRewardAcquisitionChecker::CanAcquire(scrollData.StageID(), RecordStageMapSchedule(),
                                                      clearReward.drop_count_limit_type,
                                                      clearReward.reward_content_group_id, RealTime::Now());
}

// Follows the same rule as clear rewards, with the limit type and content group taken from the
// enemy reward.
bool StageSelectData::CheckEnemyRewardAcquired(const StageSelectScrollData& scrollData,
                                               const StageEnemyReward& enemyReward) const {
    return !StageRewardAcquisitionChecker::CanAcquire(scrollData.StageID(), RecordStageMapSchedule(),
                                                      enemyReward.drop_count_limit_type,
                                                      enemyReward.reward_content_group_id, RealTime::Now());
}

// ---- Texts ----

std::string StageSelectData::GetTextDropPercent(int percent) {
    // The tests run downwards, so each needs only its lower bound: 20 fails >= 21 and lands in the
    // 6 to 20 band. A certain drop starts at 101, so 100 still reads as a frequent one. Zero and
    // below give no text.
    if (percent >= 101) return "必ずドロップ";
    if (percent == 100) return "よくドロップ";
    if (percent >= 21) return "たまにドロップ";
    if (percent >= 6) return "稀にドロップ";
    if (percent >= 3) return "極稀にドロップ";
    if (percent >= 1) return "奇跡的にドロップ";
    return "";
}

// The three once-only limits share one text; a value outside the listed ones falls through to the
// empty string.
std::string StageSelectData::GetTextDropLimit(DropCountLimitType type) {
    switch (type) {
        case DropCountLimitType::NoLimit: return "何回でも";
        case DropCountLimitType::OnceAtStage:
        case DropCountLimitType::OnceAtWhole:
        case DropCountLimitType::OnceAtOpenPeriod: return "一度きり";
    }
    return "";
}

// The base colour comes last, so the word after the score, and whatever is appended later, returns
// to it.
std::string StageSelectData::GetTextScoreCondition(int score, engine::Color colorBase, engine::Color colorScore) {
    return engine::Format("スコア<#{0}>{1}<#{2}>達成", HexRGB(colorScore), score, HexRGB(colorBase));
}

std::string StageSelectData::GetTextStageLevel(const StageMap* stageMap, const StageMapSchedule* schedule,
                                               int stageLevel, int maxLevel, bool isStageSelect) const {
    // A map with a single level shows no stars, since there is nothing to tell apart.
    if (maxLevel < 2 || stageLevel < 1) return "";
    // Stars light up from the left without gaps: once a level is not cleared, lit stays false and
    // the later levels are no longer queried. With maxLevel 4, stageLevel 2 and only level 1
    // cleared, the result is a large lit star, a large dim one and two small dim ones.
    bool lit = true;
    bool levelOneMissing = false;
    std::string text;
    for (int level = 1; level <= maxLevel; ++level) {
        if (lit) {
            lit = RequireIsAllClear(stageMap, schedule, level);
            if (level == 1) levelOneMissing = !lit;
        }
        if (level <= stageLevel)
            text += isStageSelect ? "<size=36>" : "<size=48>";
        else
            text += isStageSelect ? "<size=20>" : "<size=30>";
        // The colour part carries its own trailing space, so the tag is well formed with it and
        // without it.
        text += engine::Format("<sprite {0}name=Star>", lit ? "" : "color=#00000096 ");
    }
    // Away from stage select, a map whose first level is not cleared shows nothing instead of a
    // row of dim stars.
    if (!isStageSelect && levelOneMissing) return "";
    return text;
}

std::string StageSelectData::GetTextStageLevel(int stageMapID, int scheduleID, int stageLevel, int maxLevel,
                                               bool isStageSelect) const {
    std::optional<StageMap> map = FindStageMap(stageMapID);
    std::optional<StageMapSchedule> schedule = FindSchedule(scheduleID);
    if (!map || !schedule) return "";
    return GetTextStageLevel(&*map, &*schedule, stageLevel, maxLevel, isStageSelect);
}

// Adds the remaining time only when the event is within its open hours; CheckOpenHour then
// supplies the end that the countdown uses.
std::string StageSelectData::GetTextStageMapEventType(const StageMapEventSchedule& eventSchedule) {
    std::string text = StageMapEventTypeSupplement::ToLocalizedString(eventSchedule.stage_map_event_type);
    engine::DateTime end;
    if (eventSchedule.CheckOpenHour(RealTime::Now(), end))
        text = engine::Format("{0} {1}", text,
                              TextRemainTimeHelper::GetRemainTime(RealTime::GetRemainingTimeUntil(end), false));
    return text;
}

// ---- Stored selections ----

int StageSelectData::ImportStageLevel(int stageMapID) {
    // A missing entry reads as 0 and, like any value outside 1 to 4, becomes level 1. The stored
    // value itself is not corrected.
    const int level = Prefs::GetInt(Key(SelectedStageLevelKey, stageMapID), 0);
    return level < 1 || level > 4 ? 1 : level;
}

void StageSelectData::ExportStageLevel(int stageMapID, int stageLevel) {
    Prefs::SetInt(Key(SelectedStageLevelKey, stageMapID), stageLevel);
}

// A map without a stored choice starts at index 0. The value is not compared with the number of
// stages here.
int StageSelectData::ImportStageIndex(int stageMapID) {
    return Prefs::GetInt(Key(SelectedStageIndexKey, stageMapID), 0);
}

void StageSelectData::ExportStageIndex(int stageMapID, int stageIndex) {
    Prefs::SetInt(Key(SelectedStageIndexKey, stageMapID), stageIndex);
}

// Splits a text such as 000042- followed by a date. The cut is at the first hyphen, so hyphens
// within the date do no harm. It returns false without a hyphen or a readable date; an unreadable
// id becomes 0, which stands for no stage.
bool StageSelectData::ParseTargetStageTreasureFestival(const std::string& text, int& stageID,
                                                       engine::DateTime& chosenAt) {
    const size_t hyphen = text.find('-');
    if (hyphen == std::string::npos) return false;
    chosenAt = DatabaseDate::FromText(std::string_view(text).substr(hyphen + 1));
    if (chosenAt.Year() <= 1) return false;  // no date
    if (!engine::TryParseInt32(std::string_view(text).substr(0, hyphen), stageID)) stageID = 0;
    return true;
}

// Returns the chosen stage, or 0 when the event is of another type, nothing is stored, the text
// cannot be read, or the schedule no longer accepts the time of the choice.
int StageSelectData::ImportTargetStageTreasureFestival(const StageMapEventSchedule* eventSchedule) {
    if (!eventSchedule || eventSchedule->stage_map_event_type != StageMapEventType::TargetStageTreasureFestival)
        return 0;
    const std::string key = Key(TargetStageTreasureFestivalKey, eventSchedule->id);
    if (!Prefs::HasKey(key)) return 0;
    int stageID = 0;
    engine::DateTime chosenAt;
    if (!ParseTargetStageTreasureFestival(Prefs::GetString(key), stageID, chosenAt)) return 0;
    if (!eventSchedule->CanOpen(chosenAt, RealTime::Now())) return 0;
    return stageID;
}

// Stores the choice with its time. A choice that is still valid is not overwritten, so the first
// one holds until the schedule stops accepting its date.
void StageSelectData::ExportTargetStageTreasureFestival(const StageMapEventSchedule* eventSchedule, int stageID) {
    if (!eventSchedule || stageID <= 0 ||
        eventSchedule->stage_map_event_type != StageMapEventType::TargetStageTreasureFestival)
        return;
    const std::string key = Key(TargetStageTreasureFestivalKey, eventSchedule->id);
    const engine::DateTime now = RealTime::Now();
    if (Prefs::HasKey(key)) {
        int storedID = 0;
        engine::DateTime chosenAt;
        if (ParseTargetStageTreasureFestival(Prefs::GetString(key), storedID, chosenAt) &&
            eventSchedule->CanOpen(chosenAt, now))
            return;
    }
    // The id is padded to six digits, so 42 is written as 000042. ParseTargetStageTreasureFestival
    // reads this layout, and the two must change together.
    Prefs::SetString(key, engine::Format("{0:D06}-{1}", stageID, DatabaseDate::ToText(now)));
}

// Clears the stored level and index of the maps that are in the table now. Treasure festival
// choices are kept under another key and stay.
void StageSelectData::ResetPrefsKey() {
    for (const StageMap& map : SelectAll<StageMap>())
        for (const char* key : {SelectedStageLevelKey, SelectedStageIndexKey})
            if (Prefs::HasKey(Key(key, map.id))) Prefs::DeleteKey(Key(key, map.id));
}

// ---- Hints ----

std::vector<std::shared_ptr<const Follower>> StageSelectData::CheckHintRecommendationFollower(const StageHint& stageHint) {
    // Lists the followers named for the hint first, then all others that meet at least one of its
    // recommendations. The rows are copied into shared pointers, so the result outlives the tables
    // read here.
    std::vector<std::shared_ptr<const Follower>> result;
    const std::vector<Follower> all = SelectAll<Follower>();
    for (const StageHintRecommendationFollower& named : SelectAll<StageHintRecommendationFollower>()) {
        if (named.stage_hint_id != stageHint.id) continue;
        auto follower = std::find_if(all.begin(), all.end(), [&](const Follower& f) { return f.id == named.follower_id; });
        if (follower != all.end()) result.push_back(std::make_shared<const Follower>(*follower));
    }
    const std::vector<FollowerTargetAttribute> targets = SelectAll<FollowerTargetAttribute>();
    const std::vector<FollowerAbility> abilities = SelectAll<FollowerAbility>();
    // Pairs each flag of the hint with the target type it asks for, so a new attribute needs only
    // one more line here.
    const std::pair<bool, AbilityTargetType> attributeTests[] = {
        {stageHint.recommended_target_attribute_1, AbilityTargetType::UnattributedOnly},
        {stageHint.recommended_target_attribute_2, AbilityTargetType::GorgeousOnly},
        {stageHint.recommended_target_attribute_3, AbilityTargetType::HeraklesOnly},
        {stageHint.recommended_target_attribute_4, AbilityTargetType::HeavenOnly},
        {stageHint.recommended_target_attribute_5, AbilityTargetType::AbyssOnly},
        {stageHint.recommended_target_attribute_6, AbilityTargetType::MetalsOnly},
    };
    for (const Follower& follower : all) {
        const bool listed = std::any_of(result.begin(), result.end(),
                                        [&](const auto& f) { return f->id == follower.id; });
        // A follower that was named outright is not added a second time for also meeting a
        // recommendation.
        if (listed) continue;
        // One match is enough; the tests are not combined. In the numeric ones 0 means that the
        // hint makes no recommendation, and without that guard every follower with 0 or more HP
        // would qualify.
        bool qualifies = false;
        for (const auto& [wanted, type] : attributeTests)
            if (wanted)
                for (const FollowerTargetAttribute& target : targets)
                    if (target.follower_id == follower.id && target.ability_target_type == type) qualifies = true;
        // Cooldowns are better when shorter, so they use <=, while HP, power, range and speed use
        // >=. With 30 recommended, a cooldown of 25 qualifies.
        if (stageHint.recommended_dispatch_cooldown_seconds != 0 &&
            follower.dispatch_cooldown_seconds <= stageHint.recommended_dispatch_cooldown_seconds)
            qualifies = true;
        if (stageHint.recommended_hp != 0 && follower.hp >= stageHint.recommended_hp) qualifies = true;
        if (stageHint.recommended_detectable_distance != 0 &&
            follower.detectable_distance >= stageHint.recommended_detectable_distance)
            qualifies = true;
        if (stageHint.recommended_attack_cooldown_seconds != 0 &&
            follower.attack_cooldown_seconds <= stageHint.recommended_attack_cooldown_seconds)
            qualifies = true;
        if (stageHint.recommended_power != 0 && follower.GetMaxPower(1) >= stageHint.recommended_power) qualifies = true;
        if (stageHint.recommended_move_distance_per_second != 0 &&
            follower.move_distance_per_second >= stageHint.recommended_move_distance_per_second)
            qualifies = true;
        if (static_cast<int>(stageHint.recommended_ability_type) != 0)
            for (const FollowerAbility& ability : abilities)
                if (ability.follower_id == follower.id && ability.ability_type == stageHint.recommended_ability_type)
                    qualifies = true;
        if (qualifies) result.push_back(std::make_shared<const Follower>(follower));
    }
    return result;
}

// ---- The enemy detail ----

namespace {

// Starts loading a picture; the URI is recorded once in the owner's list, so that each recorded URI
// holds exactly one reference of the owner's.
void LoadRecorded(const std::string& uri, std::vector<std::string>* loadedAssetURIs) {
    // Without a list nothing is remembered, so each call starts a load. With one, a URI already in
    // it returns before LoadAsync and takes no second reference.
    if (loadedAssetURIs) {
        if (std::find(loadedAssetURIs->begin(), loadedAssetURIs->end(), uri) != loadedAssetURIs->end()) return;
        loadedAssetURIs->push_back(uri);
    }
    // The callback is empty because the sprite is fetched later with Asset::Get, once loading has
    // ended.
    Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
}

}  // namespace

// Decides which ability icons get preloaded, so a type left out here has no icon loaded by
// PreloadDetailAsset. The list is built at the first call and shared afterwards.
const std::vector<AbilityType>& StageSelectData::AllAbilityTypes() {
    static const std::vector<AbilityType> all = {
        AbilityType::SingleAttack,          AbilityType::RangeAttack,
        AbilityType::DistantAttack,         AbilityType::Limitation,
        AbilityType::Dive,                  AbilityType::ShockWave,
        AbilityType::Warp,                  AbilityType::Critical,
        AbilityType::AttackAdvantage,       AbilityType::TargetAttackDowngrade,
        AbilityType::TargetStopMove,        AbilityType::TargetSlowDownMoveSpeed,
        AbilityType::TargetBlown,           AbilityType::BarrierBreaker,
        AbilityType::RevivalBreaker,        AbilityType::MoneyUpgrade,
        AbilityType::Metals,                AbilityType::Barrier,
        AbilityType::DefenceAdvantage,      AbilityType::ReduceShockWave,
        AbilityType::BlockShockWave,        AbilityType::Survive,
        AbilityType::Reincarnation,         AbilityType::Revival,
        AbilityType::WickedPlay,            AbilityType::AttackUpgrade,
        AbilityType::AttackAllUpgrade,      AbilityType::AttackAllDowngrade,
        AbilityType::Advantage,             AbilityType::InvalidAttackDowngrade,
        AbilityType::InvalidStopMove,       AbilityType::InvalidSlowDownMoveSpeed,
        AbilityType::InvalidBlown,          AbilityType::InvalidWarp,
    };
    return all;
}

engine::Task<> StageSelectData::PreloadDetailAsset(std::vector<std::string>* loadedAssetURIs) {
    // Walks the enum by number with both ends included, which relies on the attributes from
    // Gorgeous to Metals having consecutive values.
    for (int attribute = static_cast<int>(EnemyAttributeType::Gorgeous);
         attribute <= static_cast<int>(EnemyAttributeType::Metals); ++attribute)
        LoadRecorded(AssetURI::Textures::AttributeIcon_Icon_Attribute_Arg0(attribute), loadedAssetURIs);
    for (AbilityType type : AllAbilityTypes())
        LoadRecorded(AssetURI::Textures::AbilityIcon_Icon_Ability_Arg0(static_cast<int>(type)), loadedAssetURIs);
    // IsLoading is asked for the asset system as a whole, so this also waits for loads begun
    // elsewhere, among them a thumbnail requested just before.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

// The list is used through a pointer inside a coroutine, so its owner has to outlive the task. An
// unknown enemy ends it without a box.
engine::Task<> StageSelectData::ShowCharacterDetailForEnemy(int enemyID, int strengthRate, bool hasEncountered,
                                                            std::vector<std::string>* loadedAssetURIs) {
    std::optional<Enemy> enemy = SelectFirst<Enemy>([enemyID](const Enemy& row) { return row.id == enemyID; });
    if (!enemy) co_return;
    // The thumbnail starts with the icons, and the box is filled once all of them are there.
    const std::string thumbnailURI = enemy->GetThumbnailURL(hasEncountered);
    LoadRecorded(thumbnailURI, loadedAssetURIs);
    engine::Task<> preload = PreloadDetailAsset(loadedAssetURIs);
    co_await preload;

    // The manager is looked up after the wait, not before, because the scene may have changed
    // while the pictures were loading.
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxCharacterDetail>() : nullptr;
    if (!box) co_return;
    MessageBoxCharacterDetail::ViewData data;
    data.Name = enemy->name;
    data.Description = enemy->description;
    // If the thumbnail did not load, the box still opens and simply keeps its default icon value.
    if (auto* thumbnail = Asset::Get<SpriteResource>(thumbnailURI)) data.IconSprite = thumbnail->GetSprite();
    data.StrengthRate = strengthRate;

    StatusView::ViewData status(false);
    // The strength rate is a percentage: at 150 the factor is 1.5, so 2000 HP is shown as 3000.
    // Only HP and maximum power are scaled; the other values come straight from the enemy.
    const float rate = static_cast<float>(strengthRate) * 0.01f;
    status.HP.Value = status.HP.CorrectedValue = static_cast<float>(enemy->hp) * rate;
    // The corrected value equals the plain one for an enemy, so showing it would only repeat the
    // number.
    status.HP.CorrectedValueVisible = false;
    status.MaxPower.Value = status.MaxPower.CorrectedValue = static_cast<float>(enemy->GetMaxPower()) * rate;
    status.MaxPower.CorrectedValueVisible = false;
    status.MoveDistancePerSecond.Value = enemy->move_distance_per_second;
    // Dispatch cooldown and cost belong to followers the player sends out, so both are hidden for
    // an enemy.
    status.DispatchCooldownSeconds.Visible = false;
    status.KnockbackCount = enemy->knockback_count;
    status.AttackCooldownSeconds = enemy->attack_cooldown_seconds;
    status.DetectableDistance = enemy->detectable_distance;
    status.MinAttackRange = enemy->min_attack_range;
    status.MaxAttackRange = enemy->max_attack_range;
    status.DispatchCostVisible = false;
    std::vector<EnemyAbility> abilities;
    for (EnemyAbility& row : SelectAll<EnemyAbility>())
        if (row.enemy_id == enemyID) abilities.push_back(std::move(row));
    // Sorting by id gives the abilities a fixed order that does not depend on how the query
    // returns the rows.
    std::stable_sort(abilities.begin(), abilities.end(),
                     [](const EnemyAbility& a, const EnemyAbility& b) { return a.id < b.id; });
    for (const EnemyAbility& row : abilities) status.Abilities.emplace_back(row);
    status.AbilityVisible = true;
    for (const EnemyAttribute& row : SelectAll<EnemyAttribute>())
        if (row.enemy_id == enemyID) status.AttributeTypes.push_back(row.enemy_attribute_type);
    status.AttributesVisible = true;
    data.StatusViewData = std::move(status);

    // The button may be pressed long after this coroutine has ended, so the handler holds a Ref,
    // which can be tested, instead of the raw pointer.
    engine::Ref<MessageBoxCharacterDetail> shown(box);
    data.OnClickLibraryButton = [enemyID, shown] {
        auto arguments = std::make_shared<SceneArguments>();
        arguments->SetInt(MessageBoxCharacterDetailHelper::CharaIdArgument, enemyID);
        arguments->SetBool(MessageBoxCharacterDetailHelper::IsFollowerArgument, false);
        // The library scene gets the enemy's id, with the follower flag set to false so that the
        // id is looked up among enemies. The box is dismissed afterwards, and only if it still
        // exists.
        if (SceneStacker* stacker = SceneStacker::Instance())
            stacker->Push(MessageBoxCharacterDetailHelper::LibraryDetailSceneName, arguments);
        if (MessageBoxManager* boxes = MessageBoxManager::Instance())
            if (shown) boxes->Dismiss(shown.Get());
    };
    // The box is filled before it is shown, so the player never sees it empty.
    box->Reload(data, MessageBoxCharacterDetail::ViewFlags::Status | MessageBoxCharacterDetail::ViewFlags::StrengthRate, 0);
    manager->Show(box);
}

}  // namespace game
