#pragma once
// The stage carousel of the stage-select screen, as far as the screen needs it: it owns the entry
// list (built from the model, or the one entry of the tutorial battle), shows one cell per entry
// under its "Cells" row (a button named "Cell<index>" labelled with the stage name), keeps the
// focused index, reports index changes to the screen, moves on its own to the model's NextIndex,
// and starts the pre-battle checks when the focused cell is tapped; a tap on another cell focuses
// it. Swiping, snapping, scaling and the recycling list are the carousel's own later work; the
// operations the screen calls stay as they are.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/stage/StageSelectScrollData.h"

namespace engine {
class GameObject;
}

namespace game {

class StageSelectCheckFlow;
class StageSelectData;
class StageSelectSceneController;

class StageSelectScrollSnap : public ComponentBase {
    ENGINE_COMPONENT(StageSelectScrollSnap)

    // The row under which the cells are made.
    engine::Ref<engine::GameObject> cellRoot;
    // Width of one cell slot; the scroll position moves by it per entry.
    float focusCellWidth = 316;

    void Awake() override;

    void Initialize(StageSelectData& data);
    // Rebuilds the entry list for the model's map, level and schedule (the tutorial's one entry in
    // tutorial mode) and its cells, the scroll position at the start.
    void Refresh(StageSelectData& data);
    // The same after a change of level.
    void LevelRefresh(StageSelectData& data) { Refresh(data); }
    // Builds the list from the model (after its SyncData).
    void SyncData(StageSelectData& data);
    // The one-entry list of the tutorial battle, made without the database.
    void TutorialData(StageSelectData& data);
    // The entry an event's notice points to; null for none.
    const StageSelectScrollData* EventNoticeGetNearestScrollData(const StageMapEventSchedule* eventSchedule);
    // The stage id of the entry last chosen as a targeted treasure festival's target; -1 for none.
    int TargetTreasureFestivalStageID() const { return targetTreasureFestivalStageID; }

    // Loads what the cells show and waits until nothing loads; UnloadAssets gives it back.
    engine::Task<> PreloadAssets();
    void UnloadAssets();

    const std::vector<StageSelectScrollData>& CellDataList() const { return cellDataList; }
    int CurrentIndex() const { return currentSnapIndex; }
    // Places the carousel on the index (clamped to the list) without reporting a change.
    void SetCurrentIndex(int index);
    float ScrollPosition() const { return scrollPosition; }
    // The focused entry; null while the list is empty.
    const StageSelectScrollData* RequireCurrentScrollData() const;
    int RequireCurrentStageID() const;
    std::string RequireCurrentStageHint() const;
    std::string RequireHaveCondition() const;
    std::string RequireCurrentCondition() const;
    // Dragged, scrolling, snapping or a move pending.
    bool RequireIsScrolling() const;
    // Moves to the model's NextIndex (when set): the change is reported, NextIndex goes back to -1
    // and the screen refreshes.
    void MoveNextPos();
    void RefreshSnap(bool immediately);

private:
    void RebuildCells();
    void UpdateCellLooks();
    void OnClickCellView(int dataIndex);
    void ChangeIndex(int index);

    std::vector<StageSelectScrollData> cellDataList;
    std::vector<std::string> loadedAssetURIs;
    engine::Ref<StageSelectSceneController> controller;
    engine::Ref<StageSelectCheckFlow> checkFlow;
    int currentSnapIndex = 0;
    int lastSnapIndex = 0;
    int targetTreasureFestivalStageID = -1;
    float scrollPosition = 0;
};

}  // namespace game
