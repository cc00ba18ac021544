#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Layout.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class RecyclingScroller;
class RectTransform;
class ScrollRect;

// Base of the cells a RecyclingScroller shows. A concrete cell derives from it (with its own
// ENGINE_COMPONENT) and sits on the root of its template; the scroller tells each cell which entry it
// shows.
class RecyclingScrollerCell : public Component {
public:
    // The entry the cell shows; -1 while it waits to be reused.
    int dataIndex() const { return dataIndex_; }
    // The cell's place in the list; the list does not loop, so it equals the data index.
    int cellIndex() const { return cellIndex_; }
    // Redraws the cell from its entry; RecyclingScroller::RefreshActiveCellViews calls it on every shown cell.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingScroller;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    int templateId_ = 0;  // the instance id of the template the cell was made from; 0: not made by the scroller
};

// What a list tells its scroller: how many entries, how long each one's cell is along the list, and
// the filled cell of an entry (taken with RecyclingScroller::GetCellView from a template).
class IRecyclingScrollerDelegate {
public:
    virtual ~IRecyclingScrollerDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    virtual RecyclingScrollerCell* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

// A list of any length that keeps cells only for the entries in view. It sits on the scroll view's
// object next to a ScrollRect (added when missing), whose drags and inertia move the content; the
// content (the ScrollRect's, or a "Container" made under its viewport) is sized for every entry, and
// as it moves, cells that leave the viewport are put aside and reused for the entries that come
// into it, each for the template it was made from. Cells stretch across the list less the padding;
// along it they follow one another with `spacing` between them, from the padding at the start.
//
// A grid is a list of rows: each row's cell holds the entries of that row.
//
// The scroll position is in pixels from the start of the content (top, or left) to the start of the
// viewport, 0 to ScrollSize(); the normalised position divides it by ScrollSize().
class RecyclingScroller : public Component {
    ENGINE_COMPONENT(RecyclingScroller)

    enum class Direction { Vertical, Horizontal };

    RecyclingScroller() = default;
    // A copy takes the settings; it has no delegate and no cells of its own yet.
    RecyclingScroller(const RecyclingScroller& other)
        : Component(other),
          scrollDirection(other.scrollDirection),
          spacing(other.spacing),
          padding(other.padding),
          snapWatchOffset(other.snapWatchOffset),
          snapTweenTime(other.snapTweenTime) {}

    Direction scrollDirection = Direction::Vertical;
    float spacing = 0;
    RectOffset padding;
    // The snap point, as a fraction of the viewport from its start (0.5: its middle).
    float snapWatchOffset = 0.5f;
    // Seconds (unscaled) of the glide of a snap; 0 snaps in the next frame.
    float snapTweenTime = 0.2f;

    // The delegate is used until it is replaced; one that is an engine object is dropped when it is destroyed.
    void SetDelegate(IRecyclingScrollerDelegate* delegate);
    IRecyclingScrollerDelegate* Delegate() const;

    // Asks the delegate for the entries again and shows them from `scrollPositionFactor` (0 the
    // start, 1 the end) of the scroll size; every cell shown before is put aside first.
    void ReloadData(float scrollPositionFactor = 0);
    // Redraws the shown cells (RefreshCellView) without asking for them again.
    void RefreshActiveCellViews();
    // Destroys every cell, shown or put aside, and forgets the entries: the list shows nothing until
    // the next ReloadData.
    void ClearAll();

    // Raised whenever the content moved (drag, glide, spring back, or a position set), after the
    // cells were brought up to date: the scroller, the scroll area's normalised position and the
    // scroll position in pixels.
    Event<RecyclingScroller*, Vector2, float> scrollerScrolled;
    // True while a finger drags the content or it still glides or springs back.
    bool IsScrolling() const;

    // Glides the content until the entry found at the snap point starts at the start of the
    // viewport (as far as the content allows), stopping any other scrolling, then raises
    // scrollerSnapped. A new snap, a reload or ClearAll ends a glide under way.
    void Snap();
    bool IsSnapping() const { return snapping_; }
    // The entry whose cell (with the spacing after it) lies under the snap point; -1 without entries.
    int SnapDataIndex() const;
    // Raised when a snap has come to rest: the scroller, the cell index, the data index and the
    // entry's shown cell (none when the entry is not shown).
    Event<RecyclingScroller*, int, int, RecyclingScrollerCell*> scrollerSnapped;

    // For the delegate's GetCellView: a cell put aside that was made from this template, or else a
    // new clone of it, placed in the list and active.
    RecyclingScrollerCell* GetCellView(const RecyclingScrollerCell* cellTemplate);
    template <class T>
        requires std::derived_from<T, RecyclingScrollerCell>
    T* GetCellView(const T* cellTemplate) {
        return static_cast<T*>(GetCellView(static_cast<const RecyclingScrollerCell*>(cellTemplate)));
    }

    float ScrollPosition() const;
    // Moves the content at once (within 0 .. ScrollSize()) and stops any scrolling.
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    // How far the content can scroll: its length less the viewport's, at least 0.
    float ScrollSize() const;
    // Scrolls at once so that the entry's cell starts at the start of the viewport (as far as the
    // content allows).
    void JumpTo(int dataIndex);
    // The scroll position at which the entry's cell starts at the start of the viewport.
    float ScrollPositionOf(int dataIndex) const;

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    // The first and last entries shown; -1 for both when none is.
    int StartDataIndex() const { return activeCells_.empty() ? -1 : first_; }
    int EndDataIndex() const { return activeCells_.empty() ? -1 : last_ - 1; }
    // The shown cells in the order of their entries.
    std::vector<RecyclingScrollerCell*> ActiveCells() const;

    ScrollRect* scrollRect() const { return scrollRect_.Get(); }
    RectTransform* container() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Prepare();
    bool Vertical() const { return scrollDirection == Direction::Vertical; }
    float ViewSize() const;
    float LeadingPadding() const;
    void Measure();
    void UpdateVisibleCells(bool force);
    void Recycle(RecyclingScrollerCell* cell);
    void Place(RecyclingScrollerCell* cell, int dataIndex);

    IRecyclingScrollerDelegate* delegate_ = nullptr;
    bool delegateIsObject_ = false;
    Ref<Object> delegateObject_;
    Ref<ScrollRect> scrollRect_;
    int valueChangedHandler_ = 0;
    bool anchored_ = false;
    Direction anchoredFor_ = Direction::Vertical;
    Ref<GameObject> recycled_;
    std::vector<float> sizes_, offsets_;  // per entry: length along the list, start from the content's start
    float contentSize_ = 0;
    std::vector<Ref<RecyclingScrollerCell>> activeCells_;  // ordered by entry
    std::vector<Ref<RecyclingScrollerCell>> pool_;
    int first_ = 0, last_ = 0;  // the entries in view: first_ .. last_ - 1
    bool snapping_ = false;
    int snapIndex_ = -1;
    float snapFrom_ = 0, snapTo_ = 0, snapTimer_ = 0;
};

}  // namespace engine
