#pragma once
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/LayoutGroup.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"

namespace game {

// Turns a horizontal scroll view into a pager of equal cells. After a drag, or when code asks for a
// cell, the content glides to a whole cell within lerpTimeMilliSeconds of wall-clock time; a flick
// (the pointer's movement in its last frame differing from that at the start of the drag by at least
// triggerDragPosX) takes the next or the previous cell. With wrapAround the row never ends: after a
// glide beyond either end a cell is moved from the far end, and the view shows the same picture.
//
// It sits on the scroll view's object next to a canvas group (which stops pointer input while it
// glides); the content carries a grid layout whose cell width is the step, and every cell is a
// direct child of the content with a layout element. Two indexes: the cell at the left edge of the
// view (GetCellIndex, 0 to the maximum cell index) and the page index (GetPageIndex), which moves by
// the same steps and is not bounded.
class ScrollSnap : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollSnap)

    using OnLerpCompleteEvent = engine::Event<>;
    using OnReleaseEvent = engine::Event<int>;
    using OnWrapAroundCompleteEvent = engine::Event<>;

    ScrollSnap() = default;
    // A copy starts idle with the template's settings; it takes its parts when it is created.
    ScrollSnap(const ScrollSnap& other)
        : engine::Component(other),
          startingIndex(other.startingIndex),
          wrapAround(other.wrapAround),
          lerpTimeMilliSeconds(other.lerpTimeMilliSeconds),
          triggerDragPosX(other.triggerDragPosX) {}

    int startingIndex = 0;
    bool wrapAround = false;
    float lerpTimeMilliSeconds = 200;
    float triggerDragPosX = 8;

    OnLerpCompleteEvent onLerpComplete;
    OnReleaseEvent onRelease;  // the new cell index
    OnWrapAroundCompleteEvent onWrapAroundComplete;

    int maxIndex = 0;
    int actualIndex = 0;
    int cellIndex = 0;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> content;
    engine::Vector2 cellSize;
    bool isLerping = false;
    engine::DateTime lerpStartedAt;
    engine::Vector2 releasedPosition;
    engine::Vector2 targetPosition;
    int currentPointerId = 0;
    float beginDragPosX = 0;
    float endDragPosX = 0;

    engine::Event<> OnScrollerDraggingCallback;

    int GetCellIndex() const { return cellIndex; }
    int GetPageIndex() const { return actualIndex; }
    // The page index folded into 0 .. count - 1 (0 without cells).
    int CurrentIndex() const;
    int CurrentDirection() const { return currentDirection_; }
    void SetCurrentDirection(int direction) { currentDirection_ = direction; }
    bool CanChanging() const { return canChanging_; }
    void SetCanChanging(bool value) { canChanging_ = value; }

    // The active layout elements whose parent is the content.
    int LayoutElementCount() const;
    // The layout element at that place among every active layout element under the content, in
    // hierarchy order; none outside them.
    engine::LayoutElement* GetElement(int index) const;

    // Puts the content at a cell at once, without a glide; an index outside 0 .. maximum keeps the
    // cell. Raises onRelease with the cell.
    void MoveToIndex(int index);
    // Glides to a cell (one beyond either end while wrapping), raising onRelease with it first.
    void SnapToIndex(int index);
    void SnapToNext();
    void SnapToPrev();

    // The content becomes count cells wide, keeping its height.
    void SetContent(int count) { SetContentSize(count); }
    void SetContentSize(int count);
    void UpdateCellSize(engine::Vector2 size) { cellSize = size; }

    // Cells at the ends of the row; the view keeps its picture.
    void PushLayoutElement(engine::LayoutElement* element);
    void PopLayoutElement();
    void UnshiftLayoutElement(engine::LayoutElement* element);
    void ShiftLayoutElement();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int MaximumCellIndex() const;
    engine::Vector2 TargetPositionOf(int index) const;
    std::vector<engine::LayoutElement*> ElementsUnderContent() const;
    void SetContentX(float x);
    void StartLerping();
    void WrapElementAround();

    bool canChanging_ = true;
    int currentDirection_ = 0;
    int wrapHandler_ = 0;  // the wrap step's subscription to onLerpComplete; 0 when none
};

}  // namespace game
