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

namespace game {
namespace {

template <class T>
std::vector<T> SelectAll() {
    try {
        return DatabaseAccess::SelectFrom<T>().ToList();
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectScrollSnap: ") + e.what());
        return {};
    }
}

}  // namespace

void StageSelectScrollSnap::Awake() {
    controller = GetComponentInParent<StageSelectSceneController>(true);
    checkFlow = GetComponentInParent<StageSelectCheckFlow>(true);
    if (!controller) engine::Log::Error("controller is null.");
    if (!checkFlow) engine::Log::Error("checkFlow is null.");
    if (!cellRoot) engine::Log::Error("scroller is null.");
}

void StageSelectScrollSnap::Initialize(StageSelectData& data) {
    currentSnapIndex = std::max(0, data.StartIndex);
    lastSnapIndex = currentSnapIndex;
}

void StageSelectScrollSnap::Refresh(StageSelectData& data) {
    if (controller && controller->IsTutorial())
        TutorialData(data);
    else
        SyncData(data);
}

void StageSelectScrollSnap::SyncData(StageSelectData& data) {
    cellDataList.clear();
    std::vector<Stage> stages;
    for (Stage& stage : SelectAll<Stage>())
        if (stage.stage_map_id == data.StageMapID) stages.push_back(std::move(stage));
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
        entry.StageIndex = count;
        entry.NextStageIndex = -1;
        entry.IsFocus = false;
        int pin = stage.pin_index == 0 ? count + 1 : stage.pin_index;
        if (pin > data.MaxStages) pin = data.MaxStages;
        entry.PinIndex = pin - 1;
        entry.recordStage = stage;
        entry.SyncUserData(data.StageLevel, data.StageMapScheduleID);

        std::vector<StageEnemy> stageEnemies;
        for (const StageEnemy& enemy : enemies)
            if (enemy.stage_id == stage.id) stageEnemies.push_back(enemy);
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

        if (event && event->stage_map_event_type == StageMapEventType::HalfStamina)
            entry.IsValidHalfStamina = true;
        else if (event && event->stage_map_event_type == StageMapEventType::TargetStageHalfStamina)
            entry.IsValidHalfStamina = entry.EnabledHalfStamina();
        entry.CheckRecommendedReward(data);
        cellDataList.push_back(std::move(entry));
        ++count;
    }

    for (StageSelectScrollData& entry : cellDataList) {
        const StageSelectScrollData* next = nullptr;
        for (const StageSelectScrollData& other : cellDataList)
            if (other.recordStage->prev_stage_id == entry.StageID() && (!next || other.StageID() < next->StageID()))
                next = &other;
        entry.NextStageIndex = next ? next->StageIndex : -1;
    }
    RebuildCells();
}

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

engine::Task<> StageSelectScrollSnap::PreloadAssets() {
    loadedAssetURIs.clear();
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void StageSelectScrollSnap::UnloadAssets() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

void StageSelectScrollSnap::SetCurrentIndex(int index) {
    const int last = static_cast<int>(cellDataList.size()) - 1;
    currentSnapIndex = std::clamp(index, 0, std::max(0, last));
    lastSnapIndex = currentSnapIndex;
    scrollPosition = static_cast<float>(currentSnapIndex) * focusCellWidth;
    UpdateCellLooks();
}

const StageSelectScrollData* StageSelectScrollSnap::RequireCurrentScrollData() const {
    if (currentSnapIndex < 0 || currentSnapIndex >= static_cast<int>(cellDataList.size())) return nullptr;
    return &cellDataList[currentSnapIndex];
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
    return entry && entry->ConditionID > 0 ? StageSelectScrollData::ExistConditionMessage
                                           : StageSelectScrollData::NoneConditionMessage;
}

std::string StageSelectScrollSnap::RequireCurrentCondition() const {
    const StageSelectScrollData* entry = RequireCurrentScrollData();
    return entry ? entry->ConditionMessage() : std::string();
}

bool StageSelectScrollSnap::RequireIsScrolling() const {
    return controller && controller->RequireStageSelectData().NextIndex != -1;
}

void StageSelectScrollSnap::MoveNextPos() {
    if (!controller) return;
    StageSelectData& data = controller->RequireStageSelectData();
    if (data.NextIndex == -1) return;
    const int target = data.NextIndex;
    data.NextIndex = -1;
    ChangeIndex(target);
    controller->Refresh();
}

void StageSelectScrollSnap::RefreshSnap(bool) { UpdateCellLooks(); }

void StageSelectScrollSnap::ChangeIndex(int index) {
    const int last = lastSnapIndex;
    SetCurrentIndex(index);
    if (controller && currentSnapIndex != last) controller->ScrollChanged(currentSnapIndex, last);
}

void StageSelectScrollSnap::RebuildCells() {
    if (!cellRoot) return;
    for (const auto& child : cellRoot->Children()) {
        child->SetActive(false);
        engine::Destroy(child.get());
    }
    for (size_t i = 0; i < cellDataList.size(); ++i) {
        engine::GameObject* cell = engine::GameObject::CreateUI("Cell" + std::to_string(i), cellRoot->transform());
        SceneBuilder::AddLayoutElement(cell, 200, 120);
        engine::Button* button = SceneBuilder::AddLabeledButton(cell, engine::Color{0.25f, 0.2f, 0.15f, 1},
                                                                cellDataList[i].Title());
        const int index = static_cast<int>(i);
        engine::Ref<StageSelectScrollSnap> self(this);
        button->onClick += [self, index] {
            if (self) self->OnClickCellView(index);
        };
        engine::GameObject* focus = engine::GameObject::CreateUI("Focus", cell->transform());
        SceneBuilder::AddImage(focus, engine::Color{1, 0.85f, 0.3f, 0.4f}, false);
    }
    SetCurrentIndex(0);
}

void StageSelectScrollSnap::UpdateCellLooks() {
    if (!cellRoot) return;
    for (size_t i = 0; i < cellDataList.size(); ++i) cellDataList[i].IsFocus = static_cast<int>(i) == currentSnapIndex;
    int i = 0;
    for (const auto& child : cellRoot->Children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        for (const auto& part : child->Children())
            if (part->name == "Focus") part->SetActive(i == currentSnapIndex);
        ++i;
    }
}

void StageSelectScrollSnap::OnClickCellView(int dataIndex) {
    if (!controller || controller->ButtonIsUnactive()) return;
    if (dataIndex == currentSnapIndex) {
        if (checkFlow) checkFlow->OnEnterCheck();
        return;
    }
    ChangeIndex(dataIndex);
    controller->Refresh();
}

}  // namespace game
