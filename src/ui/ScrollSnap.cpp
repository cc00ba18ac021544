/*
 * Makes a horizontal scroll view come to rest on whole cells. The end of a drag, or SnapToNext and
 * SnapToPrev, chooses a cell; SnapToIndex records it and starts a timed glide, which LateUpdate
 * carries out before firing onLerpComplete. With wrapping on, that event moves an element from one
 * end to the other. cellIndex is the place in the current order of elements, while actualIndex
 * keeps counting through wraps and feeds CurrentIndex.
 */
#include "ui/ScrollSnap.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

void ScrollSnap::Awake() {
    actualIndex = startingIndex;
    cellIndex = startingIndex;
    scrollRect = GetComponent<engine::ScrollRect>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    content = scrollRect ? scrollRect->content.Get() : nullptr;
    // Read before the calls below, since the content's position, its width and the index limit all
    // depend on cellSize.
    if (content)
        if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) cellSize = grid->cellSize;
    SetContentX(-cellSize.x * static_cast<float>(cellIndex));
    int count = LayoutElementCount();
    SetContentSize(count);
    if (startingIndex < count) MoveToIndex(startingIndex);
}

int ScrollSnap::CurrentIndex() const {
    int count = LayoutElementCount();
    if (count == 0) return 0;
    // The remainder keeps the sign of actualIndex, hence the correction below: with 5 elements, 7
    // gives 2, and -1 gives -1 and then 4.
    int index = actualIndex % count;
    return index < 0 ? index + count : index;
}

int ScrollSnap::LayoutElementCount() const {
    engine::RectTransform* c = content.Get();
    if (!c) return 0;
    int count = 0;
    for (engine::LayoutElement* element : c->gameObject()->GetComponentsInChildren<engine::LayoutElement>())
        if (element->transform()->parent() == c) ++count;
    return count;
}

std::vector<engine::LayoutElement*> ScrollSnap::ElementsUnderContent() const {
    engine::RectTransform* c = content.Get();
    if (!c) return {};
    return c->gameObject()->GetComponentsInChildren<engine::LayoutElement>();
}

engine::LayoutElement* ScrollSnap::GetElement(int index) const {
    std::vector<engine::LayoutElement*> elements = ElementsUnderContent();
    if (index < 0 || index >= static_cast<int>(elements.size())) return nullptr;
    return elements[static_cast<size_t>(index)];
}

int ScrollSnap::MaximumCellIndex() const {
    float viewWidth = gameObject()->rectTransform() ? gameObject()->rectTransform()->rect().width : 0;
    // Whole cells that fit in the view: 650 wide with cells of 200 gives 3, so 10 elements allow a
    // highest index of 7. A zero cell width gives 0 here and avoids the division.
    int perView = cellSize.x != 0 ? static_cast<int>(std::floor(viewWidth / cellSize.x)) : 0;
    return LayoutElementCount() - perView;
}

engine::Vector2 ScrollSnap::TargetPositionOf(int index) const {
    float y = content ? content->anchoredPosition.y : 0;
    // The content moves left to show later cells: cell 3 at a width of 200 lies at x = -600.
    return {-cellSize.x * static_cast<float>(index), y};
}

void ScrollSnap::SetContentX(float x) {
    if (content) content->anchoredPosition.x = x;
}

void ScrollSnap::SetContentSize(int count) {
    if (content) content->SetSizeWithCurrentAnchors(true, cellSize.x * static_cast<float>(count));
}

void ScrollSnap::MoveToIndex(int index) {
    if (index >= 0 && index <= MaximumCellIndex()) {
        actualIndex += index - cellIndex;
        cellIndex = index;
    } else {
        // A refused index falls back to the current cell, so onRelease reports where the view
        // really stays.
        index = cellIndex;
    }
    onRelease.Invoke(index);
    if (content) content->anchoredPosition = TargetPositionOf(cellIndex);
}

void ScrollSnap::SnapToIndex(int index) {
    maxIndex = MaximumCellIndex();
    if (maxIndex >= 1 && wrapAround) {
        // The index is not range-checked when wrapping: from cell 0, SnapToPrev glides to -1, and
        // WrapElementAround then brings cellIndex back to 0.
        actualIndex += index - cellIndex;
        cellIndex = index;
        // A non-zero id means the handler is already waiting, so a second snap during a glide does
        // not add it twice.
        if (wrapHandler_ == 0) {
            engine::Ref<ScrollSnap> self(this);
            wrapHandler_ = onLerpComplete.Add([self] {
                if (self) self->WrapElementAround();
            });
        }
    } else {
        if (index >= 0 && index <= maxIndex) {
            actualIndex += index - cellIndex;
            cellIndex = index;
        }
        onWrapAroundComplete.Invoke();
    }
    onRelease.Invoke(cellIndex);
    StartLerping();
}

void ScrollSnap::SnapToNext() {
    currentDirection_ = 1;
    SnapToIndex(cellIndex + 1);
}

void ScrollSnap::SnapToPrev() {
    currentDirection_ = -1;
    SnapToIndex(cellIndex - 1);
}

void ScrollSnap::StartLerping() {
    releasedPosition = content ? content->anchoredPosition : engine::Vector2{};
    targetPosition = TargetPositionOf(cellIndex);
    lerpStartedAt = engine::Engine::Current().Now();
    // Touches on the content are held off during the glide; LateUpdate lets them through again on
    // arrival.
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    isLerping = true;
}

// After the frame's updates, so that the glide has the last word over the scroll view's own motion.
void ScrollSnap::LateUpdate() {
    if (!isLerping || !content) return;
    double elapsed = (engine::Engine::Current().Now() - lerpStartedAt).TotalMilliseconds();
    // Progress follows elapsed time and not the number of frames: with a lerp time of 200, 50 ms
    // gives t = 0.25, a quarter of the way.
    float t = engine::Mathf::Clamp01(static_cast<float>(elapsed) / lerpTimeMilliSeconds);
    content->anchoredPosition.x = engine::Mathf::Lerp(releasedPosition.x, targetPosition.x, t);
    if (std::fabs(content->anchoredPosition.x - targetPosition.x) < 0.001f) {
        isLerping = false;
        if (canvasGroup) canvasGroup->blocksRaycasts = true;
        // A listener of onLerpComplete may destroy this component, so the Ref is checked before
        // members are touched again.
        engine::Ref<ScrollSnap> self(this);
        onLerpComplete.Invoke();
        if (!self) return;
        if (wrapHandler_ != 0) {
            onLerpComplete.Remove(wrapHandler_);
            wrapHandler_ = 0;
        }
    }
}

void ScrollSnap::WrapElementAround() {
    std::vector<engine::LayoutElement*> elements = ElementsUnderContent();
    if (cellIndex <= 0) {
        if (!elements.empty()) elements.back()->transform()->SetAsFirstSibling();
        cellIndex += 1;
        // Moving the last element to the front pushes the others one cell right, and this shift
        // cancels that. With cells of 200, x = 0 at index 0 becomes x = -200 at index 1, with the
        // same element in view.
        SetContentX(content ? content->anchoredPosition.x - cellSize.x : 0);
    } else if (cellIndex >= MaximumCellIndex()) {
        if (!elements.empty()) elements.front()->transform()->SetAsLastSibling();
        cellIndex -= 1;
        SetContentX(content ? content->anchoredPosition.x + cellSize.x : 0);
    }
    onWrapAroundComplete.Invoke();
}

void ScrollSnap::PushLayoutElement(engine::LayoutElement* element) {
    if (!element || !content) return;
    element->transform()->SetParent(content.Get(), false);
    element->transform()->SetAsLastSibling();
    SetContentSize(LayoutElementCount());
}

void ScrollSnap::PopLayoutElement() {
    std::vector<engine::LayoutElement*> elements = ElementsUnderContent();
    if (elements.empty()) return;
    engine::Destroy(elements.back()->gameObject());
    SetContentSize(LayoutElementCount() - 1);
    // At the highest index the view has to step back, as that index goes with the element: with 5
    // elements and one in view it was 4 and becomes 3.
    if (cellIndex == MaximumCellIndex()) cellIndex -= 1;
}

void ScrollSnap::UnshiftLayoutElement(engine::LayoutElement* element) {
    if (!element || !content) return;
    // The new first element pushes the rest along by one, so the index goes up and the content
    // moves one cell left to keep the same element in view.
    cellIndex += 1;
    element->transform()->SetParent(content.Get(), false);
    element->transform()->SetAsFirstSibling();
    SetContentSize(LayoutElementCount());
    SetContentX(content->anchoredPosition.x - cellSize.x);
}

void ScrollSnap::ShiftLayoutElement() {
    engine::LayoutElement* first = gameObject()->GetComponentInChildren<engine::LayoutElement>();
    if (!first) return;
    engine::Destroy(first->gameObject());
    SetContentSize(LayoutElementCount() - 1);
    cellIndex -= 1;
    SetContentX(content ? content->anchoredPosition.x + cellSize.x : 0);
}

void ScrollSnap::OnBeginDrag(engine::PointerEventData& e) { beginDragPosX = e.delta.x; }

void ScrollSnap::OnDrag(engine::PointerEventData& e) {
    OnScrollerDraggingCallback.Invoke();
    currentPointerId = e.pointerId;
}

void ScrollSnap::OnEndDrag(engine::PointerEventData& e) {
    // Ends the drag only for the pointer that OnDrag saw last; another finger lifting is ignored.
    if (e.pointerId != currentPointerId) return;
    endDragPosX = e.delta.x;
    // Both values are movement deltas of single events, not positions: a first delta of 2 and a
    // last of -30 differ by 32, which is held against triggerDragPosX.
    bool flick = std::fabs(endDragPosX - beginDragPosX) >= triggerDragPosX;
    // Pressed at 500 and released at 300 gives 200, so the next cell; an equal x counts as the
    // previous one.
    int direction = e.pressPosition.x - e.position.x > 0 ? 1 : -1;
    if (flick && canChanging_) {
        currentDirection_ = direction;
        SnapToIndex(cellIndex + direction);
    } else if (flick) {
        // Listeners hear which cell was asked for, but cellIndex is unchanged, so the glide
        // returns to the current cell.
        onRelease.Invoke(cellIndex + direction);
        StartLerping();
    } else {
        StartLerping();
    }
}

}  // namespace game
