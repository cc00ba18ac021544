#pragma once
// The stage carousel of the stage-select screen: a horizontal snap scroller over the engine's
// recycling list. It owns the entry list (built from the model, or the one entry of the tutorial
// battle), is the list's data source (one cell "Cell<index>" per entry, one slot W wide), keeps the
// focused index, snaps to the nearest cell when a swipe slows down under the snap threshold, glides
// on its own to the model's NextIndex, scales and darkens the cells by their distance from the
// centre, lets only the focused cell take taps and starts the pre-battle checks on such a tap.
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "screens/stage/StageSelectScrollData.h"

namespace engine {
class GameObject;
class ScrollRect;
}

namespace game {

class StageSelectCheckFlow;
class StageSelectData;
class StageSelectSceneController;
class StageSelectScrollCellView;

class StageSelectScrollSnap : public ComponentBase, public engine::IRecyclingScrollerDelegate,
                              public engine::IBeginDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(StageSelectScrollSnap)

public:
    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<StageSelectScrollCellView> cellTemplate;
    // W: the slot of one cell (the step of the scroll position per entry); H: the focused cell's height.
    engine::Vector2 focusCellSize{316, 128};
    // The scale of a cell one slot or more away from the centre.
    float unfocusScale = 0.75f;
    // The visual gap between neighbouring cells after scaling.
    float eachCellSpacing = 65;
    // Below this speed (pixels per second) a pending snap starts its tween.
    float snapVelocityThreshold = 200;
    // Seconds of the snap and glide tweens.
    float snapTweenTime = 0.2f;
    // Easing of the tweens (0..1 to 0..1); the plain ratio when it has no keys.
    engine::AnimationCurve animCurveSnap = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Awake() override;
    void OnDestroy() override;

    void Initialize(StageSelectData& data);
    // Rebuilds the entry list for the model's map, level and schedule (the tutorial's one entry in
    // tutorial mode) and its cells, the scroll position at the start.
    void Refresh(StageSelectData& data);
    // After a change of level: the list again, focused on its last (furthest unlocked) entry.
    void LevelRefresh(StageSelectData& data);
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
    int RequireCurrentStageIndex() const { return currentSnapIndex; }
    // Places the carousel on the index (clamped to the list) without tween and without reporting a change.
    void SetCurrentIndex(int index);
    void RefreshPos(int index) { SetCurrentIndex(index); }
    float ScrollPosition() const { return currentScrollPosition(); }
    float currentScrollPosition() const;
    void SetCurrentScrollPosition(float position);
    // The entry at the index; null outside the list.
    const StageSelectScrollData* RequireStageScrollData(int index) const;
    const StageSelectScrollData* RequiredStageScrollDataByStageID(int stageID) const;
    bool RequireCurrentStageCanCoopPlay() const;
    // The pin of every entry, in list order.
    std::vector<int> CurrentPinIndexs() const;
    // The focused entry; null while the list is empty.
    const StageSelectScrollData* RequireCurrentScrollData() const;
    int RequireCurrentStageID() const;
    std::string RequireCurrentStageHint() const;
    std::string RequireHaveCondition() const;
    std::string RequireCurrentCondition() const;
    // Dragged, scrolling, snapping faster than the threshold or a move pending.
    bool RequireIsScrolling() const;
    // One step of the glide to the model's NextIndex (when set): it starts once the list is slower
    // than the threshold, reports the change at once, and at its end NextIndex goes back to -1 and
    // the screen refreshes.
    void MoveNextPos();
    // One step of the snap after a swipe; forced, it starts a snap to the focused index.
    void RefreshSnap(bool isForced);
    void OnDidAppear() { RefreshSnap(true); }
    // Each frame: snap, buttons, layout.
    void OnSceneUpdate();
    void RefreshButton();
    void RefreshLayout(bool skipSnapIndex);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnScrollerChanged(engine::RecyclingScroller* list, engine::Vector2 value, float position);

    int GetNumberOfCells(engine::RecyclingScroller& list) override;
    float GetCellViewSize(engine::RecyclingScroller& list, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;

    bool IsSnapping() const { return isSnapping; }
    bool IsDragging() const { return isDragging; }
    float Velocity() const { return velocity; }

private:
    void RebuildCells();
    void OnClickCellView(int dataIndex);
    void Reload(float factor);
    engine::ScrollRect* scrollRect() const;
    float TweenFactor() const;

    std::vector<StageSelectScrollData> cellDataList;
    std::vector<std::string> loadedAssetURIs;
    engine::Ref<StageSelectSceneController> controller;
    engine::Ref<StageSelectCheckFlow> checkFlow;
    int currentSnapIndex = 0;
    int lastSnapIndex = 0;
    int targetTreasureFestivalStageID = -1;
    bool isSnapping = false;
    bool isDragging = false;
    float posSnapStart = 0, posSnapEnd = 0;
    float timerSnap = 0;
    float velocity = 0;
    bool doSkipRefresh = false;
    bool doSkipScrollChangedEvent = false;
    float lastScrollPosition = -1;
    bool delegateSet = false;
    float paddedForWidth = -1;
};

}  // namespace game
