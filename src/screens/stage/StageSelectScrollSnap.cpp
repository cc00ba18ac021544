/*
 * Builds the list of playable stages, feeds it to a recycling scroller and keeps one cell centred
 * and enlarged. Refresh rebuilds the entries from the database, or makes one fixed entry in the
 * tutorial, and OnSceneUpdate then advances the snap, the buttons and the cell layout. A swipe
 * passes from drag to coasting to a timed tween onto the nearest cell. MoveNextPos glides to the
 * controller's NextIndex with the same timer and end points, so the two must not overlap.
 * currentSnapIndex names the centred entry, which rests at scroll position index times
 * focusCellSize.x.
 */
#include "screens/stage/StageSelectScrollSnap.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "assets/Asset.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "framework/RealTime.h"
#include "framework/SceneBuilder.h"
#include "screens/stage/StageSelectCheckFlow.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollCellView.h"
#include "assets/AssetURI.h"
#include "assets/SpriteResource.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"
#include <cmath>

namespace game {
namespace {

template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("StageSelectScrollSnap");
}

}  // namespace

void StageSelectScrollSnap::Awake() {
    if (!scroller) engine::Log::Error("scroller is null.");
    if (!cellTemplate) engine::Log::Error("cellTemplate is null.");
    controller = GetComponentInParent<StageSelectSceneController>(true);
    checkFlow = GetComponentInParent<StageSelectCheckFlow>(true);
    if (!controller) engine::Log::Error("controller is null.");
    if (!checkFlow) engine::Log::Error("checkFlow is null.");
}

void StageSelectScrollSnap::OnDestroy() {
    // The cell object is destroyed here only if it reports itself to be a template; otherwise it
    // is left alone.
    if (cellTemplate && cellTemplate->gameObject()->IsTemplate()) engine::Destroy(cellTemplate->gameObject());
}

engine::ScrollRect* StageSelectScrollSnap::scrollRect() const { return scroller ? scroller->scrollRect() : nullptr; }

void StageSelectScrollSnap::Initialize(StageSelectData& data) {
    lastSnapIndex = data.StartIndex;
    // The start index is taken over on every call, but the delegate and the scroll handler are
    // attached once; a second handler would report each scroll to the controller twice.
    if (!scroller || delegateSet) return;
    delegateSet = true;
    scroller->SetDelegate(this);
    engine::Ref<StageSelectScrollSnap> self(this);
    scroller->scrollerScrolled += [self](engine::RecyclingScroller* list, engine::Vector2 value, float position) {
        if (self) self->OnScrollerChanged(list, value, position);
    };
}

void StageSelectScrollSnap::Refresh(StageSelectData& data) {
    // A rebuild ends any drag or snap in progress, since its target belongs to the old list.
    // Inertia comes back on because a running tween had switched it off.
    isSnapping = false;
    isDragging = false;
    if (engine::ScrollRect* area = scrollRect()) area->inertia = true;
    if (controller && controller->IsTutorial())
        TutorialData(data);
    else
        SyncData(data);
}

// Rebuilds the list for another level and rests on its last entry, the furthest stage open there.
// Refresh itself ends on entry 0, so the move to the end has to come after it.
void StageSelectScrollSnap::LevelRefresh(StageSelectData& data) {
    Refresh(data);
    Reload(1);
    currentSnapIndex = cellDataList.empty() ? 0 : cellDataList.back().StageIndex;
    SetCurrentScrollPosition(static_cast<float>(currentSnapIndex) * focusCellSize.x);
    RefreshSnap(true);
    RefreshLayout(true);
    // Drops the next layout pass that would run. The forced snap above still rewrites the scroll
    // position, and a pass at that moment would take the focused index from the cell distances
    // again.
    doSkipRefresh = true;
    lastSnapIndex = currentSnapIndex;
    lastScrollPosition = currentScrollPosition();
}

void StageSelectScrollSnap::SyncData(StageSelectData& data) {
    cellDataList.clear();
    std::vector<Stage> stages;
    for (Stage& stage : SelectAll<Stage>())
        if (stage.stage_map_id == data.StageMapID) stages.push_back(std::move(stage));
    // Ids give the carousel order, and so the StageIndex values and the default pins.
    std::stable_sort(stages.begin(), stages.end(), [](const Stage& a, const Stage& b) { return a.id < b.id; });
    const std::vector<StageDispatchCondition> conditions = SelectAll<StageDispatchCondition>();
    const std::vector<StageHint> hints = SelectAll<StageHint>();
    const std::vector<StageScoreReward> scoreRewards = SelectAll<StageScoreReward>();
    const std::vector<StageClearReward> clearRewards = SelectAll<StageClearReward>();
    const std::vector<StageEnemy> enemies = SelectAll<StageEnemy>();
    // Keyed by stage enemy, in the order of first appearance; a later row replaces an earlier one.
    std::vector<int> enemyRewardKeys;
    std::map<int, StageEnemyReward> enemyRewards;
    for (StageEnemyReward& reward : SelectAll<StageEnemyReward>()) {
        if (!enemyRewards.count(reward.stage_enemy_id)) enemyRewardKeys.push_back(reward.stage_enemy_id);
        enemyRewards[reward.stage_enemy_id] = std::move(reward);
    }

    std::optional<StageMapEventSchedule> event;
    if (StageSelectData::IsReachable()) StageMapEventSchedule::CheckValid(data.StageMapID, event, RealTime::Now());

    int count = 0;
    for (const Stage& stage : stages) {
        if (stage.prev_stage_id != 0) {
            // A stage with a predecessor is listed only if that one is cleared at this same level
            // and under this same schedule; a clear at another level does not open it.
            const bool unlocked = std::any_of(data.RecordUserStages().begin(), data.RecordUserStages().end(),
                                              [&](const UserStage& row) {
                                                  return row.stage_id == stage.prev_stage_id &&
                                                         row.stage_level == data.StageLevel &&
                                                         row.stage_map_schedule_id == data.StageMapScheduleID &&
                                                         row.is_cleared;
                                              });
            if (!unlocked) continue;
        }
        StageSelectScrollData entry;
        entry.ConditionID = stage.GetStageDispatchConditionID(data.StageLevel);
        for (const StageDispatchCondition& condition : conditions)
            if (condition.id == entry.ConditionID) {
                entry.recordStageCondition = condition;
                break;
            }
        for (const StageHint& hint : hints)
            if (hint.id == stage.stage_hint_id) {
                entry.recordStageHint = hint;
                break;
            }
        // count grows only for listed stages, so StageIndex equals the entry's position in
        // cellDataList. Scroll positions and RequireStageScrollData depend on that.
        entry.StageIndex = count;
        entry.NextStageIndex = -1;
        entry.IsFocus = false;
        // A pin_index of 0 means the pin follows the list order. The third listed stage (count 2)
        // then gets pin 3 and PinIndex 2; with MaxStages at 2 it is held at pin 2, PinIndex 1.
        int pin = stage.pin_index == 0 ? count + 1 : stage.pin_index;
        if (pin > data.MaxStages) pin = data.MaxStages;
        entry.PinIndex = pin - 1;
        entry.recordStage = stage;
        entry.SyncUserData(data.StageLevel, data.StageMapScheduleID);

        std::vector<StageEnemy> stageEnemies;
        for (const StageEnemy& enemy : enemies)
            if (enemy.stage_id == stage.id) stageEnemies.push_back(enemy);
        // The rewards are matched before the enemies are sorted and moved away below, and they
        // keep the order of the reward table, not that of the enemies' priority.
        for (int key : enemyRewardKeys)
            if (std::any_of(stageEnemies.begin(), stageEnemies.end(), [key](const StageEnemy& e) { return e.id == key; }))
                entry.recordStageEnemyRewards.push_back(enemyRewards[key]);
        std::stable_sort(stageEnemies.begin(), stageEnemies.end(),
                         [](const StageEnemy& a, const StageEnemy& b) { return a.priority < b.priority; });
        entry.recordStageEnemies = std::move(stageEnemies);
        for (const StageScoreReward& reward : scoreRewards)
            if (reward.stage_id == stage.id) entry.recordStageScoreRewards.push_back(reward);
        std::stable_sort(entry.recordStageScoreRewards.begin(), entry.recordStageScoreRewards.end(),
                         [](const StageScoreReward& a, const StageScoreReward& b) { return a.score < b.score; });
        for (const StageClearReward& reward : clearRewards)
            if (reward.stage_id == stage.id) entry.recordStageClearRewards.push_back(reward);
        std::stable_sort(entry.recordStageClearRewards.begin(), entry.recordStageClearRewards.end(),
                         [](const StageClearReward& a, const StageClearReward& b) { return a.percent < b.percent; });

        // The first event type halves the cost of every listed stage, the second only of stages
        // that allow it. This flag changes the displayed cost; the stage's own stamina value stays
        // whole.
        if (event && event->stage_map_event_type == StageMapEventType::HalfStamina)
            entry.IsValidHalfStamina = true;
        else if (event && event->stage_map_event_type == StageMapEventType::TargetStageHalfStamina)
            entry.IsValidHalfStamina = entry.EnabledHalfStamina();
        // Runs after the progress is read and the rewards are sorted: the acquired checks receive
        // this entry, and the first feature reward found is the one recommended.
        entry.CheckRecommendedReward(data);
        cellDataList.push_back(std::move(entry));
        ++count;
    }

    // Needs the complete list, hence a second pass. Among the listed stages that follow this one,
    // the lowest id wins: if 102 and 105 both follow 101, the entry of 101 points to 102. Without
    // a listed successor the index is -1.
    for (StageSelectScrollData& entry : cellDataList) {
        const StageSelectScrollData* next = nullptr;
        for (const StageSelectScrollData& other : cellDataList)
            if (other.recordStage->prev_stage_id == entry.StageID() && (!next || other.StageID() < next->StageID()))
                next = &other;
        entry.NextStageIndex = next ? next->StageIndex : -1;
    }
    RebuildCells();
}

// Builds the single tutorial entry without reading the database. The ConditionID of -1 keeps the
// dispatch limit hidden, and the defaults leave it on pin 0 with no next stage.
void StageSelectScrollSnap::TutorialData(StageSelectData&) {
    cellDataList.clear();
    Stage stage;
    stage.id = 101;
    stage.stage_map_id = 101;
    stage.name = "調布";
    stage.stamina = 2;
    stage.coop_play_enabled = false;
    stage.continue_enabled = true;
    stage.prev_stage_id = 0;
    StageSelectScrollData entry;
    entry.recordStage = stage;
    entry.ConditionID = -1;
    entry.StageIndex = 0;
    cellDataList.push_back(std::move(entry));
    RebuildCells();
}

// Picks the entry an event notice should lead to, or null when there is none or the event type has
// no target stage. The pointer looks into cellDataList and must not be kept across a rebuild.
const StageSelectScrollData* StageSelectScrollSnap::EventNoticeGetNearestScrollData(
    const StageMapEventSchedule* eventSchedule) {
    if (!eventSchedule) return nullptr;
    switch (eventSchedule->stage_map_event_type) {
        case StageMapEventType::TargetStageHalfStamina: {
            const StageSelectScrollData* nearest = nullptr;
            for (const StageSelectScrollData& entry : cellDataList)
                if (entry.EnabledHalfStamina() &&
                    (!nearest || std::abs(entry.StageIndex - currentSnapIndex) <
                                     std::abs(nearest->StageIndex - currentSnapIndex)))
                    nearest = &entry;
            return nearest;
        }
        case StageMapEventType::TargetStageTreasureFestival: {
            const StageSelectScrollData* target = nullptr;
            const int stored = StageSelectData::ImportTargetStageTreasureFestival(eventSchedule);
            // A remembered stage stays the target even after its treasure becomes Great; if it is
            // not in the list, the result is null and no other is chosen. Only a stored 0 starts a
            // search, and a search without a match stores 0, so the next call searches again.
            if (stored != 0) {
                for (const StageSelectScrollData& entry : cellDataList)
                    if (entry.StageID() == stored) {
                        target = &entry;
                        break;
                    }
            } else {
                for (const StageSelectScrollData& entry : cellDataList)
                    if (entry.EnabledTreasureFestival() && entry.Treasure() != TreasureStatus::Great) {
                        target = &entry;
                        break;
                    }
                StageSelectData::ExportTargetStageTreasureFestival(eventSchedule, target ? target->StageID() : 0);
            }
            targetTreasureFestivalStageID = target ? target->StageID() : -1;
            return target;
        }
        default: return nullptr;
    }
}

// Loads the pictures of the feature rewards. It reads cellDataList, so the list must have been
// built before. The tutorial needs none and returns at once.
engine::Task<> StageSelectScrollSnap::PreloadAssets() {
    loadedAssetURIs = {};
    if (controller && controller->IsTutorial()) co_return;
    std::vector<int> groups;
    for (const StageSelectScrollData& entry : cellDataList) {
        for (const StageClearReward& reward : entry.recordStageClearRewards)
            if (reward.is_feature) groups.push_back(reward.reward_content_group_id);
        for (const StageScoreReward& reward : entry.recordStageScoreRewards)
            if (reward.is_feature) groups.push_back(reward.reward_content_group_id);
    }
    if (!groups.empty()) {
        std::vector<RewardContent> contents;
        for (RewardContent& content : SelectAll<RewardContent>())
            if (content.content_type == ContentType::Follower || content.content_type == ContentType::Item)
                contents.push_back(std::move(content));
        std::stable_sort(contents.begin(), contents.end(),
                         [](const RewardContent& a, const RewardContent& b) { return a.priority < b.priority; });
        for (int group : groups) {
            // The contents are sorted by priority, so the first match is the same one that
            // CheckRecommendedReward picks for the group.
            auto first = std::find_if(contents.begin(), contents.end(),
                                      [group](const RewardContent& c) { return c.group_id == group; });
            if (first == contents.end()) continue;
            std::string uri;
            if (first->content_type == ContentType::Item) {
                const int resource = Item::GetResourceID(first->content_id);
                uri = AssetURI::Items::item_Arg0_item_Arg1(resource, resource);
            } else {
                uri = AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(first->content_id,
                                                                                                     first->content_id);
            }
            Asset::LoadAsync<SpriteResource>(uri, [](SpriteResource*) {});
            // One entry is kept per load request, repeats included, so UnloadAssets makes as many
            // Unload calls as there were loads.
            loadedAssetURIs.push_back(uri);
        }
    }
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void StageSelectScrollSnap::UnloadAssets() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

float StageSelectScrollSnap::currentScrollPosition() const { return scroller ? scroller->ScrollPosition() : 0; }

void StageSelectScrollSnap::SetCurrentScrollPosition(float position) {
    if (scroller) scroller->SetScrollPosition(position);
    // Makes the next RefreshLayout treat the position as changed, even when the list has been put
    // back where it already was.
    lastScrollPosition = -1;
}

void StageSelectScrollSnap::SetCurrentIndex(int index) {
    const int last = static_cast<int>(cellDataList.size()) - 1;
    // An index beyond either end is held at the nearest entry: with 3 entries, 7 becomes 2. The
    // inner max keeps the upper bound at 0 for an empty list, where clamp would otherwise get a
    // bound below its lower one.
    currentSnapIndex = std::clamp(index, 0, std::max(0, last));
    // Set before the scroll, so that a scroll event raised by the move sees equal indexes and
    // reports no change of stage.
    lastSnapIndex = currentSnapIndex;
    SetCurrentScrollPosition(static_cast<float>(currentSnapIndex) * focusCellSize.x);
    RefreshLayout(true);
}

// Returns null outside the list. The pointer is valid only until the entries are next rebuilt.
const StageSelectScrollData* StageSelectScrollSnap::RequireStageScrollData(int index) const {
    if (index < 0 || index >= static_cast<int>(cellDataList.size())) return nullptr;
    return &cellDataList[static_cast<size_t>(index)];
}

const StageSelectScrollData* StageSelectScrollSnap::RequireCurrentScrollData() const {
    return RequireStageScrollData(currentSnapIndex);
}

const StageSelectScrollData* StageSelectScrollSnap::RequiredStageScrollDataByStageID(int stageID) const {
    for (const StageSelectScrollData& entry : cellDataList)
        if (entry.StageID() == stageID) return &entry;
    return nullptr;
}

bool StageSelectScrollSnap::RequireCurrentStageCanCoopPlay() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    return entry && entry->CanCoopPlay();
}

std::vector<int> StageSelectScrollSnap::CurrentPinIndexs() const {
    std::vector<int> pins;
    for (const StageSelectScrollData& entry : cellDataList) pins.push_back(entry.PinIndex);
    return pins;
}

int StageSelectScrollSnap::RequireCurrentStageID() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    return entry ? entry->StageID() : 0;
}

std::string StageSelectScrollSnap::RequireCurrentStageHint() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    return entry && entry->recordStageHint ? entry->recordStageHint->message : std::string();
}

std::string StageSelectScrollSnap::RequireHaveCondition() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    if (!entry) return std::string();
    return entry->ConditionID > 0 ? StageSelectScrollData::ExistConditionMessage
                                  : StageSelectScrollData::NoneConditionMessage;
}

std::string StageSelectScrollSnap::RequireCurrentCondition() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    return entry && entry->ConditionID > 0 ? entry->ConditionMessage() : std::string();
}

bool StageSelectScrollSnap::RequireIsScrolling() const {
    if (isDragging) return true;
    if (scroller && scroller->IsScrolling()) return true;
    // The slow end of a snap does not count as scrolling. Callers that need the list fully at
    // rest, such as RefreshButton and OnClickCellView, therefore test isSnapping as well.
    if (isSnapping && velocity >= snapVelocityThreshold) return true;
    // A requested glide counts as scrolling from the moment NextIndex is set, even while it is
    // still waiting to start.
    return controller && controller->RequireStageSelectData().NextIndex != -1;
}

// Share of the tween covered so far, from 0 to 1: 0.1 s of 0.4 s gives 0.25 if no curve is set. A
// tween time of 0 counts as finished, and a curve that overshoots is cut off.
float StageSelectScrollSnap::TweenFactor() const {
    const float ratio = snapTweenTime > 0 ? timerSnap / snapTweenTime : 1;
    const float c = animCurveSnap.length() > 0 ? animCurveSnap.Evaluate(ratio) : ratio;
    return std::clamp(c, 0.0f, 1.0f);
}

// Carries a released list to rest. Inertia marks the phase: while it is on, the list coasts; once
// the speed falls below the threshold it goes off and the tween takes over. A forced call starts
// this sequence without a swipe.
void StageSelectScrollSnap::RefreshSnap(bool isForced) {
    engine::ScrollRect* area = scrollRect();
    if (!area) return;
    if (isForced) {
        area->inertia = true;
        timerSnap = 0;
        isSnapping = true;
        isDragging = false;
    }
    velocity = std::fabs(area->velocity().x);
    if (!isSnapping) return;
    if (velocity < snapVelocityThreshold && area->inertia) {
        // Switching inertia off also keeps this block from running again, so the start and end
        // stay fixed for the whole tween even if the nearest cell changes meanwhile.
        area->inertia = false;
        posSnapStart = currentScrollPosition();
        posSnapEnd = focusCellSize.x * static_cast<float>(currentSnapIndex);
    }
    if (area->inertia) return;
    timerSnap += engine::Time::unscaledDeltaTime();
    if (timerSnap >= snapTweenTime) {
        SetCurrentScrollPosition(posSnapEnd);
        area->inertia = true;
        isSnapping = false;
    } else {
        // From 640 to 600 at a factor of 0.25 the list stands at 630.
        SetCurrentScrollPosition(posSnapStart + (posSnapEnd - posSnapStart) * TweenFactor());
    }
}

// Advances the glide to NextIndex by one step per call and does nothing while that is -1.
// NextIndex has to be the position of a listed entry.
void StageSelectScrollSnap::MoveNextPos() {
    engine::ScrollRect* area = scrollRect();
    if (!controller || !area) return;
    StageSelectData& data = controller->RequireStageSelectData();
    if (data.NextIndex == -1) return;
    // A glide asked for while the player's own swipe is under way (the finger on the list, or the
    // list still coasting or snapping after the release) waits until the swipe's snap has ended: both
    // tweens would otherwise run on the one timer, and the glide would end on the swipe's cell. It
    // then starts from the cell the swipe came to rest on, in the frame that snap ends.
    if (isDragging || isSnapping) return;
    velocity = std::fabs(area->velocity().x);
    if (velocity < snapVelocityThreshold && area->inertia) {
        area->inertia = false;
        posSnapStart = currentScrollPosition();
        posSnapEnd = focusCellSize.x * static_cast<float>(data.NextIndex);
        timerSnap = 0;
        // The controller hears of the new stage once, here at the start; the scroll events of the
        // cells passed on the way are held back until the glide ends.
        doSkipScrollChangedEvent = true;
        controller->ScrollChanged(data.NextIndex, currentSnapIndex);
    }
    if (area->inertia) return;
    timerSnap += engine::Time::unscaledDeltaTime();
    if (timerSnap >= snapTweenTime) {
        SetCurrentScrollPosition(posSnapEnd);
        area->inertia = true;
        // The indexes are settled and NextIndex is cleared before the controller refreshes;
        // otherwise RequireIsScrolling would still report a glide during that refresh.
        currentSnapIndex = lastSnapIndex = data.NextIndex;
        doSkipScrollChangedEvent = false;
        isSnapping = false;
        data.NextIndex = -1;
        controller->Refresh();
    } else {
        SetCurrentScrollPosition(posSnapStart + (posSnapEnd - posSnapStart) * TweenFactor());
    }
}

void StageSelectScrollSnap::OnSceneUpdate() {
    // The viewport's width is known once the canvas has been laid out; the list is centred again
    // whenever it changes.
    if (engine::RectTransform* view = gameObject()->rectTransform(); view && scroller) {
        const float width = view->rect().width;
        if (std::fabs(width - paddedForWidth) > 0.5f) {
            Reload(0);
            SetCurrentScrollPosition(static_cast<float>(currentSnapIndex) * focusCellSize.x);
            RefreshLayout(true);
        }
    }
    // The snap moves the list first, so the layout pass below scales the cells for the position
    // reached in this update.
    RefreshSnap(false);
    RefreshButton();
    RefreshLayout(false);
}

void StageSelectScrollSnap::RefreshButton() {
    if (!scroller) return;
    // Only the centred cell can be pressed, and only when the character stands, the list is still
    // and the snap has ended.
    const bool still = !(controller && controller->IsMoving()) && !RequireIsScrolling() && !isSnapping;
    for (engine::RecyclingScrollerCell* cell : scroller->ActiveCells())
        if (auto* view = dynamic_cast<StageSelectScrollCellView*>(cell))
            if (engine::Button* button = view->GetButton())
                button->SetInteractable(view->RequireDataIndex() == currentSnapIndex && still);
}

// Scales, shifts and shades the active cells by their distance from the centre. With skipSnapIndex
// the index set by the caller is kept; without it the nearest cell becomes the current one.
void StageSelectScrollSnap::RefreshLayout(bool skipSnapIndex) {
    if (!scroller) return;
    const float position = currentScrollPosition();
    if (position == lastScrollPosition) return;
    lastScrollPosition = position;
    if (doSkipRefresh) {
        doSkipRefresh = false;
        return;
    }
    std::vector<StageSelectScrollCellView*> cells;
    for (engine::RecyclingScrollerCell* cell : scroller->ActiveCells())
        if (auto* view = dynamic_cast<StageSelectScrollCellView*>(cell)) cells.push_back(view);
    std::stable_sort(cells.begin(), cells.end(), [](const StageSelectScrollCellView* a, const StageSelectScrollCellView* b) {
        return a->RequireDistance() < b->RequireDistance();
    });
    if (cells.empty()) return;
    if (!skipSnapIndex) currentSnapIndex = cells.front()->RequireDataIndex();
    // Between two neighbours their distances add up to one slot: 100 and 300 make 400, so r is
    // 0.25 and 0.75. A lone cell gives 0, and r is then 0, which means full size.
    const float gap = cells.size() >= 2 ? std::fabs(cells[0]->RequireDistance() + cells[1]->RequireDistance()) : 0;
    const float w = focusCellSize.x;
    const float s = unfocusScale;
    for (StageSelectScrollCellView* cell : cells) {
        const int index = cell->RequireDataIndex();
        const float o = static_cast<float>(std::abs(index - currentSnapIndex));
        const float signedDistance = cell->RequireSignedDistance();
        const float r = gap > 0 ? std::min(1.0f, std::fabs(signedDistance) / gap) : 0;
        const bool focused = index == currentSnapIndex;
        // The focus flag goes to both the list entry and the cell's own copy, since SetData copied
        // the entry and the two no longer share it.
        if (index >= 0 && index < static_cast<int>(cellDataList.size()))
            cellDataList[static_cast<size_t>(index)].IsFocus = focused;
        cell->CellData.IsFocus = focused;
        cell->RefreshCondition(focused);
        cell->RefreshBlack(r, focused);
        engine::Button* button = cell->GetButton();
        engine::RectTransform* rect = button ? button->gameObject()->rectTransform() : nullptr;
        if (!rect) continue;
        // Runs from 1 at the centre down to unfocusScale one slot away: with s = 0.8 and r = 0.25
        // it is 0.95.
        const float scale = (1 - s) * (1 - r) + s;
        rect->localScale = {scale, scale, 1};
        // Closes the gaps left by shrinking. With w 400, s 0.8, spacing 20, r 1 and o 1 it is 40 +
        // 340 - 400 = -20, so a cell on the right moves 20 towards the centre. For o 2 it is -80,
        // which keeps the same spacing between the outer cells.
        const float shift = r * (w * (1 - s) / 2 + o * (s * w + eachCellSpacing) - o * w);
        rect->anchoredPosition = {signedDistance > 0 ? shift : -shift, -0.5f * focusCellSize.y * scale};
    }
}

void StageSelectScrollSnap::OnBeginDrag(engine::PointerEventData&) {
    isSnapping = false;
    isDragging = true;
    // A tween may have switched inertia off; without this the list would not coast after the
    // release.
    if (engine::ScrollRect* area = scrollRect()) area->inertia = true;
    timerSnap = 0;
}

void StageSelectScrollSnap::OnEndDrag(engine::PointerEventData&) {
    // If a rebuild cleared the drag while the finger was down, the release starts no snap.
    if (isDragging) {
        isSnapping = true;
        timerSnap = 0;
    }
    isDragging = false;
}

void StageSelectScrollSnap::OnScrollerChanged(engine::RecyclingScroller*, engine::Vector2, float) {
    if (doSkipScrollChangedEvent) return;
    // Called for every scroll event that is not held back, so the controller also gets calls in
    // which both indexes are equal.
    if (controller) controller->ScrollChanged(currentSnapIndex, lastSnapIndex);
    lastSnapIndex = currentSnapIndex;
}

int StageSelectScrollSnap::GetNumberOfCells(engine::RecyclingScroller&) { return static_cast<int>(cellDataList.size()); }

// All slots have the same width whatever the drawn scale; the scroll positions computed as index
// times this width depend on it.
float StageSelectScrollSnap::GetCellViewSize(engine::RecyclingScroller&, int) { return focusCellSize.x; }

engine::RecyclingScrollerCell* StageSelectScrollSnap::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    StageSelectScrollCellView* cell = list.GetCellView(cellTemplate.Get());
    if (!cell) return nullptr;
    engine::Ref<StageSelectScrollSnap> self(this);
    // Cells are reused, so the handler is set anew each time; the index it receives is the one the
    // cell has when tapped.
    cell->OnClickEvent = [self](int index) {
        if (self) self->OnClickCellView(index);
    };
    cell->gameObject()->name = "Cell" + std::to_string(dataIndex);
    if (const StageSelectScrollData* entry = RequireStageScrollData(dataIndex)) cell->SetData(*entry);
    return cell;
}

// The index is not needed: RefreshButton leaves only the centred cell pressable, and the checks
// work on the current stage.
void StageSelectScrollSnap::OnClickCellView(int) {
    // A touch stops a coasting list at once and the snap that follows runs slower than the
    // threshold; a tap that lands then is part of the swipe, not a choice of the stage.
    if (!controller || controller->IsMoving() || RequireIsScrolling() || isSnapping || !checkFlow) return;
    checkFlow->OnEnterCheck();
}

// The list is centred: the padding on both sides leaves the viewport's centre on the slot of the
// entry at scroll position index x W.
void StageSelectScrollSnap::Reload(float factor) {
    if (!scroller) return;
    engine::RectTransform* view = gameObject()->rectTransform();
    const float width = view ? view->rect().width : 0;
    // OnSceneUpdate compares against this width and reloads when it has changed by more than half
    // a unit.
    paddedForWidth = width;
    // A viewport of 1080 and a slot of 400 give 340 on each side. A viewport narrower than the
    // slot gives 0 instead of a negative padding.
    const int side = static_cast<int>(std::max(0.0f, (width - focusCellSize.x) / 2));
    scroller->padding.left = side;
    scroller->padding.right = side;
    scroller->ReloadData(factor);
    lastScrollPosition = -1;
}

// Ends on entry 0, with an empty list too; a caller that wants another entry has to move there
// afterwards.
void StageSelectScrollSnap::RebuildCells() {
    Reload(0);
    SetCurrentIndex(0);
}

}  // namespace game
