#pragma once
// The list of the map list screen: builds one cell per open schedule of a listed map from the master
// and user records (display and play conditions, locks, levels, badges), orders the cells of the
// shown category, feeds the recycling list, refreshes once a second of the game clock while shown
// and handles the cells' taps: a playable map opens "StageSelect", an unplayable one shows its play
// conditions.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/Enumerations.h"
#include "data/MasterStages.h"
#include "engine/DateTime.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"
#include "screens/stage/StageGroupSelectCellData.h"
#include "screens/stage/StageSelectData.h"

namespace game {

class BigCellView;
class SmallCellView;
class StageGroupSelectSceneController;

class StageGroupSelectScroll : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(StageGroupSelectScroll)

public:
    struct ValidEntry {
        StageMap map;
        StageMapSchedule schedule;
        engine::DateTime windowEnd;
    };

    engine::Ref<StageGroupSelectSceneController> controller;
    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<BigCellView> bigCellTemplate;
    engine::Ref<SmallCellView> smallCellTemplate;
    StageCategory currentStageCategory = StageCategory::Main;
    float focusCellSize = 380;
    float unfocusCellSize = 136;
    engine::Ref<engine::Text> textUnplayable;

    void Awake() override;
    void OnDestroy() override;
    void Initialize();
    void SyncData();
    void Refresh(StageCategory category);
    void RefreshData(bool doResetPosition);
    bool CheckLegendPlayable() const;
    void ShowTextUnplayable();
    void OnSceneUpdate();
    void OnEnterStageSelect(const StageGroupSelectCellData& data);
    void OnEnterTreasureRoom(int stageMapID);
    void OnLockButton(const StageGroupSelectCellData& data);
    // The text of the play-condition box of a cell.
    std::string PlayConditionMessage(const StageGroupSelectCellData& data) const;

    int GetNumberOfCells(engine::RecyclingScroller& list) override;
    float GetCellViewSize(engine::RecyclingScroller& list, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;

    const std::vector<std::shared_ptr<StageGroupSelectCellData>>& GroupDataList() const { return groupDataList; }
    const std::vector<std::shared_ptr<StageGroupSelectCellData>>& AllDataList() const { return allDataList; }
    StageSelectData& SelectData() { return selectData; }

private:
    bool IsAllClear(const ValidEntry& entry, int level) const;
    const ValidEntry* EntryOfMap(int stageMapID) const;

    std::vector<std::shared_ptr<StageGroupSelectCellData>> groupDataList;
    std::vector<std::shared_ptr<StageGroupSelectCellData>> allDataList;
    StageSelectData selectData;
    std::vector<ValidEntry> validTupleList;
    std::vector<StageMap> recordStageMaps;
    int lastSec = -1;
    bool synced = false;
    bool hasShownList = false;
    bool delegateSet = false;
    StageCategory shownCategory = StageCategory::Main;
    bool shownOnce = false;
};

}  // namespace game
