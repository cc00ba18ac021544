/*
 * Decides which maps the list shows, in what state and order, and serves them to the recycling
 * list as its delegate. SyncData reads the tables and fills allDataList with cell data; Refresh
 * picks a category and has RefreshData filter and sort that list into groupDataList, which the
 * delegate methods index. Until SyncData has run, Refresh has no maps to show. OnSceneUpdate
 * rechecks the shown cells when the second changes and rebuilds everything once one has expired.
 * The enter methods pass scene arguments to the controller, while OnLockButton lists the unmet
 * play conditions in a message box.
 */
#include "screens/stage/StageGroupSelectScroll.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "screens/stage/StageGroupSelectCellView.h"
#include "screens/stage/StageGroupSelectSceneController.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScroll.h"

namespace game {
namespace {

template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("StageGroupSelectScroll");
}

// The looked-up text, or the literal when it is empty.
std::string TextOr(const char* key, const char* literal) {
    std::string text = LocalizedText::GetText(key);
    return text.empty() ? std::string(literal) : text;
}

// Gives 0 to 59, so it can tell that the clock has moved on but cannot measure a span of time.
int SecondOfNow() { return RealTime::Now().Second(); }

}  // namespace

void StageGroupSelectScroll::Awake() {
    // Falls back to a controller on a parent when the scene builder has not set one; the other
    // missing references are only logged.
    if (!controller) controller = GetComponentInParent<StageGroupSelectSceneController>(true);
    if (!controller) engine::Log::Error("controller is null.");
    if (!scroller) engine::Log::Error("scroller is null.");
    if (!bigCellTemplate || !smallCellTemplate) engine::Log::Error("cellID is null.");
}

void StageGroupSelectScroll::OnDestroy() {
    // The templates are created without a parent, so they do not go away with this object and are
    // destroyed here. The IsTemplate test spares a view that is an ordinary object.
    if (bigCellTemplate && bigCellTemplate->gameObject()->IsTemplate()) engine::Destroy(bigCellTemplate->gameObject());
    if (smallCellTemplate && smallCellTemplate->gameObject()->IsTemplate())
        engine::Destroy(smallCellTemplate->gameObject());
}

void StageGroupSelectScroll::Initialize() {
    // The flag lets repeated calls pass without setting the delegate again.
    if (!scroller || delegateSet) return;
    delegateSet = true;
    scroller->SetDelegate(this);
}

// Conditions on other maps ask with level 1; a map's own clear mark and the Legend check ask with
// level 0.
bool StageGroupSelectScroll::IsAllClear(const ValidEntry& entry, int level) const {
    return selectData.RequireIsAllClear(&entry.map, &entry.schedule, level);
}

// Returns the first valid entry of the map, or null when it has no schedule that is open now. The
// pointer leads into validTupleList and must not be kept across a SyncData, which clears that
// list.
const StageGroupSelectScroll::ValidEntry* StageGroupSelectScroll::EntryOfMap(int stageMapID) const {
    for (const ValidEntry& entry : validTupleList)
        if (entry.map.id == stageMapID) return &entry;
    return nullptr;
}

// Rebuilds everything in two passes: first the schedules valid now, then one cell for each of them
// that is not hidden. The passes stay apart because a map's conditions look up other maps, which
// may come later in the table.
void StageGroupSelectScroll::SyncData() {
    allDataList.clear();
    validTupleList.clear();
    const std::vector<RewardContent> rewardContents = SelectAll<RewardContent>();
    const std::vector<Follower> followers = SelectAll<Follower>();
    const std::vector<StageMapSchedule> schedules = SelectAll<StageMapSchedule>();
    recordStageMaps = SelectAll<StageMap>();
    const std::vector<Stage> stages = SelectAll<Stage>();
    const std::vector<UserStage> userStages = SelectAll<UserStage>();
    // Must precede the loops, which use its user stage records and clear states.
    selectData.SyncData();
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    // Without a playing status the rank counts as 0, so any positive rank condition is unmet.
    const int rank = status ? status->Rank() : 0;
    const bool reachable = StageSelectData::IsReachable();
    // One moment is used for all schedules, so a window ending during the loop cannot be judged in
    // two ways.
    const engine::DateTime now = RealTime::Now();

    for (const StageMapSchedule& schedule : schedules) {
        engine::DateTime windowEnd;
        // CheckOpenHour also supplies windowEnd, which becomes the cell's DisplayDateTime.
        if (!schedule.CheckDisplayable(now) || !schedule.CheckOpenHour(now, windowEnd)) continue;
        auto map = std::find_if(recordStageMaps.begin(), recordStageMaps.end(),
                                [&](const StageMap& m) { return m.id == schedule.stage_map_id; });
        if (map == recordStageMaps.end()) continue;
        if (!schedule.CheckUserStagesIsValid(&*map, selectData.RecordUserStages(), now)) continue;
        // A map with two open schedules gets two entries, and so can appear as two cells.
        validTupleList.push_back({*map, schedule, windowEnd});
    }

    std::vector<RewardContent> followerRewards;
    for (const RewardContent& content : rewardContents)
        if (content.content_type == ContentType::Follower) followerRewards.push_back(content);
    std::stable_sort(followerRewards.begin(), followerRewards.end(),
                     [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });

    for (ValidEntry& entry : validTupleList) {
        const StageMap& map = entry.map;
        if (map.display_condition_stage_map_id != 0) {
            const ValidEntry* condition = EntryOfMap(map.display_condition_stage_map_id);
            // An unmet display condition hides the map altogether, whereas an unmet play condition
            // further down keeps it in the list. A condition map that has no valid entry blocks
            // nothing.
            if (condition && !IsAllClear(*condition, 1)) continue;
        }
        if (map.display_condition_user_rank != 0 && rank < map.display_condition_user_rank) continue;
        // The play conditions are all evaluated rather than stopping at the first unmet one,
        // because PlayConditionMessage names each of them.
        bool playable = true;
        int conditionID = 0, conditionRank = 0, conditionDivision = 0;
        if (map.play_condition_stage_map_id != 0) {
            const ValidEntry* condition = EntryOfMap(map.play_condition_stage_map_id);
            if (condition && !IsAllClear(*condition, 1)) {
                conditionID = map.play_condition_stage_map_id;
                playable = false;
            }
        }
        if (map.play_condition_user_rank != 0 && rank < map.play_condition_user_rank) {
            conditionRank = map.play_condition_user_rank;
            playable = false;
        }
        if (map.play_condition_division != 0) {
            // The division condition compares how many of its currently valid entries there are
            // with how many are cleared. With 3 open and 2 cleared the map is not playable; with
            // none open, 0 equals 0 and the condition is met.
            int open = 0, cleared = 0;
            for (const ValidEntry& other : validTupleList)
                if (other.map.division == map.play_condition_division) {
                    ++open;
                    if (IsAllClear(other, 1)) ++cleared;
                }
            if (open != cleared) {
                conditionDivision = map.play_condition_division;
                playable = false;
            }
        }
        // Done before the clear state is read, so that the mark and hide_when_cleared below
        // reflect the state after the reset.
        if (map.reopen_resetting_enabled) selectData.ResetUserStage(map, entry.schedule, false);
        const bool clear = IsAllClear(entry, 0);
        if (map.hide_when_cleared && clear) continue;

        std::shared_ptr<StageGroupSelectCellData> cell;
        if (map.button_type == StageMapButtonType::Large) {
            auto big = std::make_shared<BigCellData>();
            big->IsFocus = true;
            // A big cell is never marked locked, even when a condition is unmet; IsPlayable still
            // carries the result.
            big->IsLock = false;
            auto reward = std::find_if(followerRewards.begin(), followerRewards.end(), [&](const RewardContent& c) {
                return c.group_id == map.stage_level_clear_reward_content_group_id;
            });
            if (reward == followerRewards.end()) {
                // -1 means that there is no follower to show. It is also used below when the
                // reward names a follower that is not in the table.
                big->AllClearRewardFollowerID = -1;
                big->IsShowAllClearReward = false;
            } else {
                const bool known = std::any_of(followers.begin(), followers.end(),
                                               [&](const Follower& f) { return f.id == reward->content_id; });
                big->AllClearRewardFollowerID = known ? reward->content_id : -1;
                // The last stage is the one with the highest id in this map. The reward is hidden
                // only when the map is clear and the user has a record of that stage. For a map
                // without stages last stays null, so the reward remains shown.
                const Stage* last = nullptr;
                for (const Stage& stage : stages)
                    if (stage.stage_map_id == map.id && (!last || stage.id > last->id)) last = &stage;
                const bool reachedLast = last && std::any_of(userStages.begin(), userStages.end(),
                                                             [&](const UserStage& u) { return u.stage_id == last->id; });
                big->IsShowAllClearReward = !(clear && reachedLast);
            }
            // Treasure progress is filled in for Main maps only; other big cells keep the defaults
            // of BigCellData.
            if (map.stage_category == StageCategory::Main) {
                big->TreasureGetted = selectData.RequireStagesGreatTreasureStatus(&map, &entry.schedule);
                big->TreasureTotal = StageSelectData::RequireTotalStages(map.id);
            }
            big->ResourceID = map.large_button_resource_id;
            big->AllClearRewardGroupID = map.stage_level_clear_reward_content_group_id;
            cell = big;
        } else {
            cell = std::make_shared<SmallCellData>();
            cell->IsFocus = false;
            cell->IsLock = !playable;
        }
        cell->StageMapID = map.id;
        cell->Title = map.name;
        cell->IsClear = clear;
        cell->IsPlayable = playable;
        cell->PlayConditionID = conditionID;
        cell->PlayConditionUserRank = conditionRank;
        cell->PlayConditionDivision = conditionDivision;
        // Stores a copy of the record, so the cell does not depend on validTupleList after the
        // next sync clears it.
        cell->RecordStageMap = map;

        cell->IsBadge = false;
        if (reachable) {
            std::optional<StageMapEventSchedule> event;
            // The second test makes sure that event holds a value before it is read below.
            bool badge = StageMapEventSchedule::CheckValid(map.id, event, now) && event;
            if (badge && event->stage_map_event_type == StageMapEventType::TargetStageTreasureFestival) {
                // With a target stage, the badge goes once the user has a Great treasure for that
                // stage under this same schedule; one from another schedule does not count. With
                // target 0 the badge instead depends on whether a Great treasure can still be
                // obtained in the map.
                const int target = StageSelectData::ImportTargetStageTreasureFestival(&*event);
                if (target != 0) {
                    badge = !std::any_of(userStages.begin(), userStages.end(), [&](const UserStage& u) {
                        return u.stage_id == target && u.stage_map_schedule_id == entry.schedule.id &&
                               u.treasure_status == TreasureStatus::Great;
                    });
                } else {
                    badge = selectData.RequireGreatTreasureGetable(&map, &entry.schedule);
                }
            }
            if (badge) {
                cell->IsBadge = true;
                cell->BadgeMessage = StageSelectData::GetTextStageMapEventType(*event);
                cell->EventSchedule = event;
            }
        }
        cell->Schedule = entry.schedule;
        cell->DisplayDateTime = entry.windowEnd;
        cell->IsDisplayRemainTime = !entry.schedule.display_forever;
        cell->DisplayColor = map.display_color;
        // The saved level is consulted only for maps with several levels; the others are fixed at
        // 1.
        cell->Level = map.max_stage_level > 1 ? StageSelectData::ImportStageLevel(map.id) : 1;
        cell->MaxLevel = map.max_stage_level;
        cell->SortOrder = map.sort_order;
        cell->DisplayLevel = selectData.GetTextStageLevel(&map, &entry.schedule, cell->Level, cell->MaxLevel, false);
        allDataList.push_back(std::move(cell));
    }
    synced = true;
}

// Keeps the current category's cells, with the big ones in front regardless of SortOrder: a big
// cell with 5 comes before a small one with 1. The cell data is shared with allDataList, not
// copied.
void StageGroupSelectScroll::RefreshData(bool doResetPosition) {
    if (!synced) return;
    std::vector<std::shared_ptr<StageGroupSelectCellData>> focus, others;
    for (const auto& cell : allDataList) {
        if (!cell->RecordStageMap || cell->RecordStageMap->stage_category != currentStageCategory) continue;
        (cell->IsFocus ? focus : others).push_back(cell);
    }
    auto order = [](const std::shared_ptr<StageGroupSelectCellData>& a, const std::shared_ptr<StageGroupSelectCellData>& b) {
        if (a->SortOrder != b->SortOrder) return a->SortOrder < b->SortOrder;
        // Among equal sort orders the window that ends first comes first; if that is equal too,
        // the stable sort keeps the order of the schedules.
        return a->DisplayDateTime < b->DisplayDateTime;
    };
    std::stable_sort(focus.begin(), focus.end(), order);
    std::stable_sort(others.begin(), others.end(), order);
    groupDataList = std::move(focus);
    groupDataList.insert(groupDataList.end(), others.begin(), others.end());
    hasShownList = true;
    if (!scroller) return;
    // Reloading would lose the user's place, so the present position is passed back in unless a
    // reset is wanted.
    scroller->ReloadData(doResetPosition ? 0 : scroller->NormalizedScrollPosition());
}

void StageGroupSelectScroll::Refresh(StageCategory category) {
    // Noted here so that OnSceneUpdate does not check the fresh list again within the same second.
    lastSec = SecondOfNow();
    // The list returns to the top on the first call and on a change of category, but keeps its
    // position when the same category is refreshed, as when the screen appears again.
    const bool changed = !shownOnce || category != shownCategory;
    shownOnce = true;
    shownCategory = category;
    currentStageCategory = category;
    // Legend stays empty until at least one Main map with a valid schedule is cleared; the message
    // text then takes the place of the list.
    if (category == StageCategory::Legend && !CheckLegendPlayable()) {
        groupDataList.clear();
        hasShownList = true;
        if (scroller) scroller->ReloadData(0);
    } else {
        RefreshData(changed);
    }
    ShowTextUnplayable();
}

bool StageGroupSelectScroll::CheckLegendPlayable() const {
    if (!synced) return false;
    return std::any_of(validTupleList.begin(), validTupleList.end(), [this](const ValidEntry& entry) {
        return entry.map.stage_category == StageCategory::Main && IsAllClear(entry, 0);
    });
}

// Looks at groupDataList, so it has to be called after that list has been rebuilt.
void StageGroupSelectScroll::ShowTextUnplayable() {
    if (!textUnplayable) return;
    if (!groupDataList.empty()) {
        textUnplayable->gameObject()->SetActive(false);
        return;
    }
    textUnplayable->gameObject()->SetActive(true);
    textUnplayable->SetText(currentStageCategory == StageCategory::Legend
                                ? TextOr("CategoryUnplayableMessage1",
                                         "このステージはまだプレイできません。\n\n【プレイ条件】\n日本編１章をクリア")
                                : TextOr("CategoryUnplayableMessage2", "現在プレイできるステージはありません。"));
}

// Called on scene updates but does its work only when the second has changed. Expired maps cause a
// full rebuild, while an ended event only removes the badge from its cell.
void StageGroupSelectScroll::OnSceneUpdate() {
    if (!isActiveAndEnabled()) return;
    const int second = SecondOfNow();
    if (second == lastSec) return;
    lastSec = second;
    if (!hasShownList) return;
    const bool reachable = StageSelectData::IsReachable();
    const engine::DateTime now = RealTime::Now();
    for (const auto& cell : groupDataList) {
        engine::DateTime windowEnd;
        const StageMap* map = cell->RecordStageMap ? &*cell->RecordStageMap : nullptr;
        if (!cell->Schedule || !cell->Schedule->CheckDisplayable(now) || !cell->Schedule->CheckOpenHour(now, windowEnd) ||
            !cell->Schedule->CheckUserStagesIsValid(map, selectData.RecordUserStages(), now)) {
            // One expired cell is enough to read everything again, which also returns the list to
            // the top. The return after it is essential: RefreshData has replaced groupDataList,
            // over which this loop is running.
            SyncData();
            RefreshData(true);
            ShowTextUnplayable();
            return;
        }
        if (cell->IsBadge) {
            engine::DateTime eventEnd;
            // A badge without an event schedule depends on reachability alone. Badges are only
            // taken away here; a new one appears with the next SyncData.
            const bool stays = reachable && (!cell->EventSchedule || (cell->EventSchedule->CheckDisplayable(now) &&
                                                                      cell->EventSchedule->CheckOpenHour(now, eventEnd)));
            if (!stays) {
                cell->IsBadge = false;
                cell->EventSchedule.reset();
            }
        }
    }
    // Redraws the visible cells after each change of second, which keeps a remaining time on them
    // current.
    if (scroller) scroller->RefreshActiveCellViews();
}

void StageGroupSelectScroll::OnEnterStageSelect(const StageGroupSelectCellData& data) {
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetInt("StageMapID", data.StageMapID);
    // Passes the category of the list being shown; a cell without a schedule sends schedule ID 0.
    arguments->SetInt("StageCategory", static_cast<int>(currentStageCategory));
    arguments->SetInt("StageLevel", data.Level);
    arguments->SetInt("StageMaxLevel", data.MaxLevel);
    arguments->SetInt("StageMapScheduleID", data.Schedule ? data.Schedule->id : 0);
    arguments->SetBool("InTutorial", false);
    if (controller) StartCoroutine(controller->DoEnterStageSelect(arguments));
}

void StageGroupSelectScroll::OnEnterTreasureRoom(int stageMapID) {
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetInt("StageMapID", stageMapID);
    if (controller) StartCoroutine(controller->DoEnterTreasureRoom(arguments));
}

// Builds one of three texts: rank only, maps only, or both. For rank 10 together with a map, the
// rank line ends in a form that continues into the map line, and the names follow; for rank 10
// alone, the closing form is used instead.
std::string StageGroupSelectScroll::PlayConditionMessage(const StageGroupSelectCellData& data) const {
    const std::string rankWord = TextOr("UserRank", "ランク");
    const int rank = data.PlayConditionUserRank;
    const bool byMaps = data.PlayConditionID > 0 || data.PlayConditionDivision > 0;
    std::string message = TextOr("CategoryUnplayableLine1", "このステージをプレイするためには");
    if (rank > 0 && byMaps)
        message += "\n" + rankWord + std::to_string(rank) + " " + TextOr("CategoryUnplayableRank2", "以上が必要で、");
    if (byMaps) {
        message += "\n" + TextOr("CategoryUnplayableLine2", "以下のステージを全てクリアする必要があります。");
        if (data.PlayConditionID > 0) {
            // Searches all map records rather than the valid entries, so the name is found even if
            // the map is not open now.
            auto map = std::find_if(recordStageMaps.begin(), recordStageMaps.end(),
                                    [&](const StageMap& m) { return m.id == data.PlayConditionID; });
            if (map != recordStageMaps.end() && !map->name.empty()) message += "\n・" + map->name;
        }
        if (data.PlayConditionDivision > 0)
            for (const StageMap& map : recordStageMaps) {
                if (map.division != data.PlayConditionDivision) continue;
                const ValidEntry* entry = EntryOfMap(map.id);
                // Lists just the maps that SyncData counted as open but not cleared: with 3 open
                // and 2 cleared, one name appears.
                if (entry && !IsAllClear(*entry, 1)) message += "\n・" + map.name;
            }
    } else if (rank > 0) {
        message += "\n" + rankWord + std::to_string(rank) + " " + TextOr("CategoryUnplayableRank1", "以上が必要です。");
    }
    return message;
}

void StageGroupSelectScroll::OnLockButton(const StageGroupSelectCellData& data) {
    if (!isActiveAndEnabled()) return;
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxScroll>() : nullptr;
    // Without a manager, or when no box could be created, the tap has no effect.
    if (!box) return;
    box->SetTitle(TextOr("CategoryUnplayableTitle", "プレイ条件"));
    box->SetMessage(PlayConditionMessage(data));
    box->SetLayoutHeight({400, 600});
    manager->Show(box);
}

int StageGroupSelectScroll::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(groupDataList.size()); }

float StageGroupSelectScroll::GetCellViewSize(engine::RecyclingScroller&, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(groupDataList.size())) return unfocusCellSize;
    // Uses the same type test as GetCellView, and the two must agree, or a cell would get the
    // height of the other kind.
    return dynamic_cast<const BigCellData*>(groupDataList[static_cast<size_t>(dataIndex)].get()) ? focusCellSize
                                                                                                 : unfocusCellSize;
}

engine::RecyclingScrollerCell* StageGroupSelectScroll::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(groupDataList.size())) return nullptr;
    const auto& data = groupDataList[static_cast<size_t>(dataIndex)];
    StageGroupSelectCellView* cell = nullptr;
    if (dynamic_cast<const BigCellData*>(data.get()))
        cell = list.GetCellView(bigCellTemplate.Get());
    else
        cell = list.GetCellView(smallCellTemplate.Get());
    if (!cell) return nullptr;
    // Set before SetData, so the view already knows its scroll while it takes in the data.
    cell->scroll = this;
    cell->gameObject()->name = "Cell" + std::to_string(dataIndex);
    // The list reuses views, so this one may still hold another map's data and has to be filled
    // again on every request.
    cell->SetData(data);
    return cell;
}

}  // namespace game
