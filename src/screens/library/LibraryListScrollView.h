#pragma once
// One grid of the library list: rows of six thumbnails in a recycling scroller, each row 180 high,
// with the thumbnails it loaded kept for the life of the screen and the scroll position saved when
// the detail screen opens.
#include <array>
#include <functional>

#include "engine/Object.h"
#include "engine/RecyclingScroller.h"
#include "engine/ScrollRect.h"
#include "framework/ComponentBase.h"
#include "screens/library/LibraryData.h"
#include "screens/library/LibraryThumbnailView.h"

namespace game {

class LibraryListCellView : public engine::RecyclingScrollerCell {
    ENGINE_COMPONENT(LibraryListCellView)

public:
    static constexpr int SlotCount = 6;
    std::array<engine::Ref<LibraryThumbnailView>, SlotCount> rowCellView;

    void SetData(const LibraryDataList& list, int startIndex, const std::function<void(int)>& thumbnailClickCallback,
                 const std::function<void(const std::string&, std::shared_ptr<engine::Sprite>)>& loadSpriteCallback,
                 const ThumbnailCache* cache);
};

class LibraryListScrollView : public ComponentBase, public engine::IRecyclingScrollerDelegate {
    ENGINE_COMPONENT(LibraryListScrollView)

public:
    static constexpr float CELLVIEW_HEIGHT_SIZE = 180;
    static constexpr int MAX_ROW_CELL_COUNT = 6;

    engine::Ref<engine::RecyclingScroller> scroller;
    engine::Ref<LibraryListCellView> cellTemplate;
    SharedLibraryDataList libraryListCellDataList = std::make_shared<LibraryDataList>();
    std::function<void(int dataIndex)> OnCellClickCallback = [](int) {};
    float scrollPosition = 0;
    ThumbnailCache cacheThumbnailDic;

    void Init(std::function<void(int)> cellClickCallback);
    void SetList(SharedLibraryDataList list) { libraryListCellDataList = std::move(list); }
    void SaveScrollPosition();
    void ReloadData();
    void CacheThumbnail(const std::string& path, std::shared_ptr<engine::Sprite> picture);

    int GetNumberOfCells(engine::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::RecyclingScroller& scroller, int dataIndex) override;
    engine::RecyclingScrollerCell* GetCellView(engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;
};

}  // namespace game
