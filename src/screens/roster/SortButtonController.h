#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/SortType.h"

namespace game {

// The sort button of the follower grid: holds the key and the order for the life of the screen
// (never saved), shows them on its label (the arrow, then the key's name) and opens the sort box on
// them. A confirmed box that changes the key or the order stores both, raises onSortOrderChanged and
// relabels the button; confirming what is in force does nothing.
class SortButtonController : public ComponentBase {
    ENGINE_COMPONENT(SortButtonController)

    static constexpr const char* UpwardArrowTextKey = "UpwardArrow";
    static constexpr const char* DownwardArrowTextKey = "DownwardArrow";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Event<game::SortType, game::OrderType> onSortOrderChanged;

    game::SortType SortType() const { return sortType; }
    void SetSortType(game::SortType value) { sortType = value; }
    game::OrderType OrderType() const { return orderType; }
    void SetOrderType(game::OrderType value) { orderType = value; }
    bool IsAscendingOrder() const { return orderType == game::OrderType::Ascending; }

    void initialize();
    // Back to Rarity, Ascending, without an event.
    void Reset();
    void SetButtonText();
    void OnClick();
    // The label of a key and an order.
    static std::string ButtonText(game::SortType sortType, game::OrderType orderType);

private:
    void OnConfirmed(game::SortType newSortType, game::OrderType newOrderType);

    game::SortType sortType = game::SortType::Rarity;
    game::OrderType orderType = game::OrderType::Ascending;
    bool clickBound = false;
};

}  // namespace game
