#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/MasterCharacters.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/ScrollerFollowerData.h"

namespace game {

// One facility cell of the management grid: icon, name and level (" +n" when it has a plus). Drawing
// a facility the player has no row for yet creates that row at level 1. A cell without data is hidden.
class RowFacilityCellView : public ComponentBase {
    ENGINE_COMPONENT(RowFacilityCellView)

    std::shared_ptr<ScrollerFacilityData> Data;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    std::function<void(RowFacilityCellView*)> onSelected = [](RowFacilityCellView*) {};

    void SetData(std::shared_ptr<ScrollerFacilityData> data);
    void UpdateViewData();

    // The localised text of "FacilityType{0}" with the facility type's member name.
    static std::string GetFacilityName(const Facility& facility);

protected:
    void Awake() override;

private:
    bool clickBound = false;
};

}  // namespace game
