/*
 * Shows a long list with cells only for the entries that overlap the viewport. ReloadData measures
 * the entries through the delegate into sizes_ and offsets_. UpdateVisibleCells, run on scroll
 * events and in LateUpdate, then finds the range in view, puts aside the cells that left it and
 * asks the delegate for the new ones. The delegate calls back into GetCellView, which takes a
 * matching cell from pool_ or clones the template. Prepare has to succeed before the content is
 * measured or moved.
 */
#include "engine/RecyclingScroller.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "engine/Transform.h"

namespace engine {

void RecyclingScroller::SetDelegate(IRecyclingScrollerDelegate* delegate) {
    delegate_ = delegate;
    // An engine object is also held through a Ref, which tells when it has been destroyed. Other
    // delegates cannot be watched, so they must outlive their use here or be replaced with null.
    auto* object = dynamic_cast<Object*>(delegate);
    delegateIsObject_ = object != nullptr;
    delegateObject_ = Ref<Object>(object);
}

IRecyclingScrollerDelegate* RecyclingScroller::Delegate() const {
    // The object is gone, so delegate_ would point to freed memory.
    if (delegateIsObject_ && !delegateObject_) return nullptr;
    return delegate_;
}

RectTransform* RecyclingScroller::container() const {
    ScrollRect* scroll = scrollRect_.Get();
    return scroll ? scroll->content.Get() : nullptr;
}

// Finds or makes the scroll area and its content, and anchors the content at the start of the list.
bool RecyclingScroller::Prepare() {
    // A template gets no scroll area or content; callers stop when this gives false.
    if (!gameObject() || gameObject()->IsTemplate()) return false;
    if (!scrollRect_) {
        ScrollRect* scroll = GetComponent<ScrollRect>();
        if (!scroll) scroll = gameObject()->AddComponent<ScrollRect>();
        scrollRect_ = scroll;
        // The handler holds a Ref instead of this, so an event raised after the scroller is gone
        // does nothing.
        Ref<RecyclingScroller> self(this);
        valueChangedHandler_ = scroll->onValueChanged.Add([self](Vector2 value) {
            RecyclingScroller* s = self.Get();
            if (!s) return;
            s->UpdateVisibleCells(false);
            s->scrollerScrolled.Invoke(s, value, s->ScrollPosition());
        });
        anchored_ = false;
    }
    ScrollRect* scroll = scrollRect_.Get();
    if (!scroll->content) {
        GameObject* content = GameObject::CreateUI("Container", scroll->viewRect());
        scroll->content = content->rectTransform();
        anchored_ = false;
    }
    // Applied on each call, so a changed scrollDirection takes effect at the next Prepare.
    scroll->vertical = Vertical();
    scroll->horizontal = !Vertical();
    // Anchoring also sends the content back to the start, so it is done only for a new area, new
    // content or a new direction.
    if (!anchored_ || anchoredFor_ != scrollDirection) {
        RectTransform* content = scroll->content.Get();
        content->pivot = {0, 1};
        if (Vertical()) {
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->sizeDelta = {0, contentSize_};
        } else {
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->sizeDelta = {contentSize_, 0};
        }
        content->anchoredPosition = {};
        anchored_ = true;
        anchoredFor_ = scrollDirection;
    }
    return true;
}

float RecyclingScroller::ViewSize() const {
    ScrollRect* scroll = scrollRect_.Get();
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    // A size of 0 makes the range in view empty.
    if (!view) return 0;
    Rect r = view->rect();
    return Vertical() ? r.height : r.width;
}

float RecyclingScroller::LeadingPadding() const {
    return static_cast<float>(Vertical() ? padding.top : padding.left);
}

float RecyclingScroller::ScrollPosition() const {
    RectTransform* content = container();
    if (!content) return 0;
    // Scrolling 120 pixels moves the content up, to y = 120, or left, to x = -120, hence the
    // opposite signs.
    return Vertical() ? content->anchoredPosition.y : -content->anchoredPosition.x;
}

float RecyclingScroller::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewSize()); }

float RecyclingScroller::NormalizedScrollPosition() const {
    float size = ScrollSize();
    // The content can be dragged past its ends, so the ratio is clamped; a list that fits the
    // viewport gives 0 without dividing.
    return size > 0 ? std::clamp(ScrollPosition() / size, 0.0f, 1.0f) : 0;
}

void RecyclingScroller::SetScrollPosition(float position) {
    if (!Prepare()) return;
    position = std::clamp(position, 0.0f, ScrollSize());
    ScrollRect* scroll = scrollRect_.Get();
    // Stopped before the move, so that leftover inertia does not carry the content away from the
    // new position.
    scroll->StopMovement();
    RectTransform* content = scroll->content.Get();
    if (Vertical())
        content->anchoredPosition.y = position;
    else
        content->anchoredPosition.x = -position;
    UpdateVisibleCells(false);
}

float RecyclingScroller::ScrollPositionOf(int dataIndex) const {
    if (offsets_.empty()) return 0;
    // Indices out of range take the nearest entry. With a leading padding of 10 the first entry is
    // at 10, not 0.
    return offsets_[std::clamp(dataIndex, 0, NumberOfCells() - 1)];
}

void RecyclingScroller::JumpTo(int dataIndex) { SetScrollPosition(ScrollPositionOf(dataIndex)); }

// Needs the content that Prepare makes. With paddings of 10 and 5, spacing 4 and cells of 100 and
// 50, the offsets are 10 and 114 and the content is 169 long.
void RecyclingScroller::Measure() {
    IRecyclingScrollerDelegate* source = Delegate();
    int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    sizes_.assign(static_cast<size_t>(count), 0);
    offsets_.assign(static_cast<size_t>(count), 0);
    float at = LeadingPadding();
    for (int i = 0; i < count; ++i) {
        // A negative length counts as 0, since the binary searches need offsets that do not go
        // down.
        float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        sizes_[i] = size;
        offsets_[i] = at;
        at += size + (i + 1 < count ? spacing : 0);
    }
    contentSize_ = at + static_cast<float>(Vertical() ? padding.bottom : padding.right);
    RectTransform* content = container();
    if (Vertical())
        content->sizeDelta = {0, contentSize_};
    else
        content->sizeDelta = {contentSize_, 0};
}

void RecyclingScroller::ReloadData(float scrollPositionFactor) {
    if (!Prepare()) return;
    snapping_ = false;
    scrollRect_->StopMovement();
    // The old cells go to the pool before anything is measured, so the new entries can reuse them.
    for (auto& cell : activeCells_)
        if (cell) Recycle(cell.Get());
    activeCells_.clear();
    first_ = last_ = 0;
    Measure();
    RectTransform* content = container();
    // ScrollSize needs the length Measure has just set. A content of 1000 in a view of 400 with a
    // factor of 0.5 starts at 300.
    float position = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
    if (Vertical())
        content->anchoredPosition = {content->anchoredPosition.x, position};
    else
        content->anchoredPosition = {-position, content->anchoredPosition.y};
    UpdateVisibleCells(true);
}

void RecyclingScroller::RefreshActiveCellViews() {
    // ActiveCells returns a copy, so the loop's iterators stay valid even if a refresh changes
    // activeCells_.
    for (RecyclingScrollerCell* cell : ActiveCells()) cell->RefreshCellView();
}

void RecyclingScroller::ClearAll() {
    snapping_ = false;
    for (auto& cell : activeCells_)
        if (cell) Destroy(cell->gameObject());
    for (auto& cell : pool_)
        if (cell) Destroy(cell->gameObject());
    activeCells_.clear();
    pool_.clear();
    first_ = last_ = 0;
    // With no sizes the count is 0, so the LateUpdate that follows asks the delegate for nothing.
    sizes_.clear();
    offsets_.clear();
    contentSize_ = 0;
    if (RectTransform* content = container()) {
        content->sizeDelta = {};
        content->anchoredPosition = {};
    }
    if (ScrollRect* scroll = scrollRect_.Get()) scroll->StopMovement();
}

bool RecyclingScroller::IsScrolling() const {
    ScrollRect* scroll = scrollRect_.Get();
    return scroll && (scroll->dragging() || scroll->velocity() != Vector2{});
}

std::vector<RecyclingScrollerCell*> RecyclingScroller::ActiveCells() const {
    std::vector<RecyclingScrollerCell*> out;
    for (auto& cell : activeCells_)
        if (cell) out.push_back(cell.Get());
    return out;
}

RecyclingScrollerCell* RecyclingScroller::GetCellView(const RecyclingScrollerCell* cellTemplate) {
    if (!cellTemplate || !Prepare()) return nullptr;
    // The pool mixes cells of different templates; the id makes sure a cell is reused only for the
    // one it was cloned from.
    int templateId = cellTemplate->GetInstanceID();
    RectTransform* content = container();
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        RecyclingScrollerCell* cell = it->Get();
        if (!cell || cell->templateId_ != templateId) continue;
        pool_.erase(it);
        cell->transform()->SetParent(content, false);
        return cell;
    }
    // Reached when no waiting cell matched; references to destroyed cells are dropped here so they
    // do not pile up.
    std::erase_if(pool_, [](const Ref<RecyclingScrollerCell>& c) { return !c; });
    RecyclingScrollerCell* cell = Instantiate(cellTemplate, content);
    if (!cell) return nullptr;
    // Marks the clone as one that Recycle may keep.
    cell->templateId_ = templateId;
    cell->gameObject()->SetActive(true);
    return cell;
}

// A cell that leaves the view waits, inactive, under a hidden object until a template's cell is wanted.
void RecyclingScroller::Recycle(RecyclingScrollerCell* cell) {
    cell->dataIndex_ = cell->cellIndex_ = -1;
    // A cell the delegate made in its own way has no template to be matched by, so it is destroyed
    // instead of pooled.
    if (cell->templateId_ == 0) {
        Destroy(cell->gameObject());
        return;
    }
    if (!recycled_) {
        GameObject* holder = GameObject::CreateUI("Recycled", transform());
        holder->SetActive(false);
        recycled_ = holder;
    }
    cell->transform()->SetParent(recycled_->transform(), false);
    pool_.emplace_back(cell);
}

void RecyclingScroller::Place(RecyclingScrollerCell* cell, int dataIndex) {
    cell->dataIndex_ = cell->cellIndex_ = dataIndex;
    RectTransform* content = container();
    // Cells from GetCellView are already in the content and active; these two checks serve cells
    // the delegate got elsewhere.
    if (cell->transform()->parent() != content) cell->transform()->SetParent(content, false);
    if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
    RectTransform* rect = cell->gameObject()->rectTransform();
    if (!rect) return;
    float size = sizes_[static_cast<size_t>(dataIndex)];
    float at = offsets_[static_cast<size_t>(dataIndex)];
    if (Vertical()) {
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {-static_cast<float>(padding.horizontal()), size};
        // The cell stretches across the list about its centre, so uneven paddings shift it by half
        // their difference: left 20 and right 10 move it 5 to the right. Entries further on lie
        // lower, hence -at.
        rect->anchoredPosition = {static_cast<float>(padding.left - padding.right) / 2, -at};
    } else {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = {size, -static_cast<float>(padding.vertical())};
        // y points up, so a larger top padding pushes the cell down.
        rect->anchoredPosition = {at, static_cast<float>(padding.bottom - padding.top) / 2};
    }
}

// Puts aside the cells whose entries left the viewport and asks the delegate for the entries that
// came into it.
void RecyclingScroller::UpdateVisibleCells(bool force) {
    if (!container()) return;
    float from = ScrollPosition(), to = from + ViewSize();
    // The entries whose cells overlap the viewport: ends after its start, starts before its end.
    int count = NumberOfCells();
    // Both stay 0 for an empty list or a viewport without size, which recycles whatever was shown.
    int first = 0, last = 0;
    if (count > 0 && to > from) {
        auto end = [this](int i) { return offsets_[static_cast<size_t>(i)] + sizes_[static_cast<size_t>(i)]; };
        // Finds the first entry that ends after the viewport's start. For three cells of 100
        // without spacing, a view of 150 at position 100 covers 100 to 250: entry 0 ends at 100
        // and is out, so first is 1 and last becomes 3.
        int lo = 0, hi = count;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (end(mid) > from) hi = mid; else lo = mid + 1;
        }
        first = lo;
        auto startsBefore = std::lower_bound(offsets_.begin(), offsets_.end(), to);
        last = std::max(first, static_cast<int>(startsBefore - offsets_.begin()));
    }
    // Scrolling within the same cells ends here, without a call to the delegate.
    if (!force && first == first_ && last == last_) return;

    // The cells that left are all recycled before the delegate is asked for new ones, so they can
    // be reused in this same pass. kept stays in entry order, which lets the loop below merge it
    // with one index.
    std::vector<Ref<RecyclingScrollerCell>> kept;
    for (auto& ref : activeCells_) {
        RecyclingScrollerCell* cell = ref.Get();
        if (!cell) continue;
        if (cell->dataIndex_ >= first && cell->dataIndex_ < last)
            kept.push_back(ref);
        else
            Recycle(cell);
    }
    // Stored before the delegate runs, so an unforced call back into this method for the same
    // range returns at once.
    first_ = first;
    last_ = last;
    IRecyclingScrollerDelegate* source = Delegate();
    std::vector<Ref<RecyclingScrollerCell>> shown;
    size_t k = 0;
    for (int i = first; i < last; ++i) {
        if (k < kept.size() && kept[k]->dataIndex_ == i) {
            shown.push_back(kept[k++]);
            continue;
        }
        RecyclingScrollerCell* cell = source ? source->GetCellView(*this, i, i) : nullptr;
        // An entry without a cell stays a gap until the range changes or the list is reloaded.
        if (!cell) continue;
        Place(cell, i);
        shown.emplace_back(cell);
    }
    activeCells_ = std::move(shown);
}

int RecyclingScroller::SnapDataIndex() const {
    if (offsets_.empty()) return -1;
    // With offsets 0, 100 and 200, position 50 and a view of 300, the point is 50 + 0.5 * 300 =
    // 200. upper_bound passes the entry starting right there, so the result is 2. A point inside
    // the leading padding is clamped to entry 0.
    const float point = ScrollPosition() + snapWatchOffset * ViewSize();
    auto after = std::upper_bound(offsets_.begin(), offsets_.end(), point);
    return std::clamp(static_cast<int>(after - offsets_.begin()) - 1, 0, NumberOfCells() - 1);
}

void RecyclingScroller::Snap() {
    if (!Prepare()) return;
    scrollRect_->StopMovement();
    snapIndex_ = SnapDataIndex();
    snapFrom_ = ScrollPosition();
    // The last entries may be unable to reach the viewport's start, so the target is clamped.
    // Without entries the content stays put, and scrollerSnapped is still raised, with index -1.
    snapTo_ = snapIndex_ >= 0 ? std::clamp(ScrollPositionOf(snapIndex_), 0.0f, ScrollSize()) : snapFrom_;
    snapTimer_ = 0;
    snapping_ = true;
}

void RecyclingScroller::LateUpdate() {
    if (snapping_) {
        snapTimer_ += Time::unscaledDeltaTime();
        // t is capped at 1, so a long frame does not overshoot. With a tween of 0.2, 0.05 seconds
        // gives t = 0.25, and a glide from 100 to 200 stands at 125.
        const float t = snapTweenTime > 0 ? std::min(1.0f, snapTimer_ / snapTweenTime) : 1.0f;
        SetScrollPosition(snapFrom_ + (snapTo_ - snapFrom_) * t);
        if (t >= 1) {
            // Cleared before the event, so a listener can start another Snap without having it
            // cancelled here.
            snapping_ = false;
            RecyclingScrollerCell* shown = nullptr;
            for (RecyclingScrollerCell* cell : ActiveCells())
                if (cell->dataIndex_ == snapIndex_) shown = cell;
            scrollerSnapped.Invoke(this, snapIndex_, snapIndex_, shown);
        }
    }
    // Catches changes that raise no scroll event, such as a viewport that was resized.
    if (scrollRect_) UpdateVisibleCells(false);
}

void RecyclingScroller::OnDestroy() {
    // The ScrollRect can outlive this component, so its event should not keep a handler that no
    // longer has a scroller.
    if (ScrollRect* scroll = scrollRect_.Get()) scroll->onValueChanged.Remove(valueChangedHandler_);
}

}  // namespace engine
