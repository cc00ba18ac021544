/*
 * Draws a follower cell from a shared entry and passes its clicks to the callback given with that
 * entry. SetData stores entry, sort key and callback, then redraws; UpdateFromDatabase replaces
 * the row inside the entry and redraws the same way. Because the entry is shared, its other
 * holders see the new row too.
 */
#include "screens/roster/RowFollowerCellView.h"

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "ui/TextPictograph.h"

namespace game {

// Scans the table and stops at the first match; a caller can't tell a missing row from a failed
// read, which is only logged.
std::optional<UserFollower> ReadUserFollower(int recordId) {
    try {
        for (const UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>())
            if (row.record_id == recordId) return row;
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("UserFollower read failed: ") + e.what());
    }
    return std::nullopt;
}

void RowFollowerCellView::Initialize() {}

void RowFollowerCellView::Awake() {
    if (clickBound || !button) return;
    clickBound = true;
    engine::Ref<RowFollowerCellView> self(this);
    button->onClick += [self] {
        if (self) self->OnClick();
    };
}

void RowFollowerCellView::OnClick() {
    if (onParentCellViewClick) onParentCellViewClick(this);
}

void RowFollowerCellView::SetData(std::shared_ptr<ScrollerFollowerData> data, game::SortType sortType,
                                  std::function<void(RowFollowerCellView*)> onClick) {
    Data = std::move(data);
    SortType = sortType;
    onParentCellViewClick = std::move(onClick);
    // Comes last because the redraw reads the Data and SortType stored above.
    UpdateView();
}

void RowFollowerCellView::UpdateView() {
    const bool hasData = Data != nullptr;
    if (gameObject()->activeSelf() != hasData) gameObject()->SetActive(hasData);
    if (!hasData) return;
    std::shared_ptr<const Follower> follower = Data->DisplayFollower();
    const game::UserFollower& row = Data->UserFollower();
    if (nameText) nameText->SetText(follower ? follower->name : "");
    if (thumbnailImage) thumbnailImage->sprite = follower ? ThumbnailLoader::GetFollowerThumbnail(*follower) : nullptr;
    if (costText)
        costText->SetText(TextPictographExtensions::ToPictographTag(TextPictograph::Money) +
                          std::to_string(follower ? follower->dispatch_cost : 0));
    if (levelText) {
        std::string level = engine::Format("{0}", row.level);
        // Level 10 with plus 3 reads "10 + 3"; with plus 0 it reads "10".
        if (row.plus > 0) level += engine::Format(" + {0}", row.plus);
        levelText->SetText(level);
    }
    if (statusView) statusView->SetData(*Data, SortType);
    if (newBadge) newBadge->SetActive(row.is_new);
    if (readyIcon) readyIcon->SetActive(Data->CheckReadyIconVisible && Data->CheckReadyIconVisible(this));
}

void RowFollowerCellView::UpdateFromDatabase() {
    if (!Data) return;
    const int recordId = Data->UserFollower().record_id;
    // A missing row becomes a default one, so the cell stays visible and shows default values.
    Data->SetUserFollower(ReadUserFollower(recordId).value_or(game::UserFollower{}));
    UpdateView();
    // Raised after the redraw, so listeners get a cell that already shows the new row.
    Data->DataUpdated.Invoke(this);
}

}  // namespace game
