/*
 * Lays a flat list of library entries out as rows for a recycling scroller. The scroller asks for
 * the row count and then for each row, which maps its slots back to list indexes and reports
 * clicks and loaded thumbnails to the view.
 */
#include "screens/library/LibraryListScrollView.h"

namespace game {

void LibraryListCellView::SetData(const LibraryDataList& list, int startIndex,
                                  const std::function<void(int)>& thumbnailClickCallback,
                                  const std::function<void(const std::string&, std::shared_ptr<engine::Sprite>)>& loadSpriteCallback,
                                  const ThumbnailCache* cache) {
    for (int i = 0; i < SlotCount; ++i) {
        if (!rowCellView[i]) continue;
        const int index = startIndex + i;
        // With 13 entries, row 2 starts at 12: slot 0 gets the last entry and slots 1 to 5 get
        // null. Those are still passed on, because a recycled row may have shown other entries
        // before.
        LibraryDataPtr entry = index < static_cast<int>(list.size()) ? list[index] : nullptr;
        rowCellView[i]->SetDataButton(entry, index, thumbnailClickCallback, loadSpriteCallback, cache);
    }
}

void LibraryListScrollView::Init(std::function<void(int)> cellClickCallback) {
    OnCellClickCallback = std::move(cellClickCallback);
    if (scroller) scroller->SetDelegate(this);
}

void LibraryListScrollView::SaveScrollPosition() {
    if (scroller) scrollPosition = scroller->NormalizedScrollPosition();
}

void LibraryListScrollView::ReloadData() {
    // Restores the last saved position, or 0 if none was saved.
    if (scroller) scroller->ReloadData(scrollPosition);
}

void LibraryListScrollView::CacheThumbnail(const std::string& path, std::shared_ptr<engine::Sprite> picture) {
    cacheThumbnailDic.emplace(path, std::move(picture));
}

int LibraryListScrollView::GetNumberOfCells(engine::RecyclingScroller&) {
    const int count = static_cast<int>(libraryListCellDataList->size());
    // Rounds up so that a partly filled row counts: 13 entries give 18 / 6 = 3 rows, and an empty
    // list gives 5 / 6 = 0.
    return (count + MAX_ROW_CELL_COUNT - 1) / MAX_ROW_CELL_COUNT;
}

float LibraryListScrollView::GetCellViewSize(engine::RecyclingScroller&, int) { return CELLVIEW_HEIGHT_SIZE; }

engine::RecyclingScrollerCell* LibraryListScrollView::GetCellView(engine::RecyclingScroller& list, int dataIndex, int) {
    if (!cellTemplate) return nullptr;
    LibraryListCellView* row = list.GetCellView(cellTemplate.Get());
    if (!row) return nullptr;
    engine::Ref<LibraryListScrollView> self(this);
    // The start index fits only while MAX_ROW_CELL_COUNT equals the row's SlotCount; otherwise
    // entries would be skipped or repeated.
    row->SetData(
        *libraryListCellDataList, dataIndex * MAX_ROW_CELL_COUNT,
        [self](int index) {
            if (self) self->OnCellClickCallback(index);
        },
        [self](const std::string& path, std::shared_ptr<engine::Sprite> picture) {
            if (self) self->CacheThumbnail(path, std::move(picture));
        },
        &cacheThumbnailDic);
    return row;
}

}  // namespace game
