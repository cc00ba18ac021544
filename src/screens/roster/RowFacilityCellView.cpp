/*
 * Fills a facility cell from the entry handed to SetData, which stores it and redraws at once.
 * Each redraw with an entry reads the player's row from the database again and takes over the
 * entry's callback. The click handler bound in Awake later calls that callback with the cell.
 */
#include "screens/roster/RowFacilityCellView.h"

#include "assets/ThumbnailLoader.h"
#include "data/DatabaseException.h"
#include "data/Enumerations.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "ui/LocalizedText.h"

namespace game {

void RowFacilityCellView::Awake() {
    if (clickBound || !button) return;
    clickBound = true;
    engine::Ref<RowFacilityCellView> self(this);
    // onSelected is looked up at click time, so a cell given another entry needs no new binding.
    button->onClick += [self] {
        if (self && self->onSelected) self->onSelected(self.Get());
    };
}

void RowFacilityCellView::SetData(std::shared_ptr<ScrollerFacilityData> data) {
    Data = std::move(data);
    UpdateViewData();
}

void RowFacilityCellView::UpdateViewData() {
    const bool hasData = Data != nullptr;
    if (gameObject()->activeSelf() != hasData) gameObject()->SetActive(hasData);
    if (!hasData) return;
    const Facility& facility = Data->Facility;
    if (nameText) nameText->SetText(GetFacilityName(facility));
    UserFacility row;
    try {
        // A failed read is logged and leaves row at its defaults, so the level, icon and callback
        // below are still set.
        row = UserFacility::GetFromFacility(facility);
    } catch (const DatabaseException& e) {
        engine::Log::Error(std::string("UserFacility read failed: ") + e.what());
    }
    if (levelText) {
        std::string level = std::to_string(row.level);
        if (row.plus > 0) level += engine::Format(" +{0}", row.plus);
        levelText->SetText(level);
    }
    if (iconImage) iconImage->sprite = ThumbnailLoader::GetFacilityThumbnail(facility);
    onSelected = Data->Selected;
}

std::string RowFacilityCellView::GetFacilityName(const Facility& facility) {
    return LocalizedText::GetText("FacilityType" + ToString(facility.facility_type));
}

}  // namespace game
