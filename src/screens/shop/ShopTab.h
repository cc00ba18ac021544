#pragma once
// One tab of the shop's strip, cloned from a template per tabbed shop: the shop's name (after the
// icon of the item its merchandise costs, when it costs one), the time left in the shop's display
// window, a new badge until the shop has been opened once (the setting "IsNewShop" + shop id: 1 or
// absent new, 0 seen) and, in the template that has the label, how many of the cost item the player
// holds. Outside its display window the whole tab hides itself; while it is active its countdown
// rewrites the time text when the minute changes in the last hour of a day, or when the time is up.
#include <string>

#include "data/Enumerations.h"
#include "engine/DateTime.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "ui/UITab.h"

namespace game {

class ShopTab : public ComponentBase {
    ENGINE_COMPONENT(ShopTab)

public:
    static constexpr const char* IsNewShopKey = "IsNewShop";
    static constexpr const char* SimplePropertyLabel = "所持数";

    struct DataModel {
        int ShopId = 0;
        game::ShopType ShopType{};
        bool IsDisplayForever = false;
        engine::TimeSpan RemainingDate;
        engine::TimeSpan DisplayRemainingDate;
        std::string TabName;
        std::string SimplePropertyName;
        int SimplePropertyParam = 0;
        int CostItemId = 0;
        engine::DateTime DisplayStartAt;
        engine::DateTime DisplayEndAt;
    };

    engine::Ref<engine::Text> promotion;
    engine::Ref<engine::Text> remainingDate;
    engine::Ref<engine::Text> tabName;
    engine::Ref<engine::Text> simplePropertylName;  // only in the template with the owned count
    engine::Ref<engine::Text> simplePropertyParam;
    engine::Ref<UITab> button;
    DataModel model;

    void SetModel(const DataModel& value);
    void UpdateHUD();
    bool GetIsNewShop() const;
    void SetIsNewShop(bool value);
    int GetShopId() const { return model.ShopId; }
    // Within the display window (or shown for ever): the tab is shown.
    bool IsInDisplayWindow() const;

protected:
    void Update() override;

private:
    std::string Key() const;
};

}  // namespace game
