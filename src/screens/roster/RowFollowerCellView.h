#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"
#include "screens/roster/ScrollerFollowerData.h"
#include "screens/roster/SmallFollowerStatusView.h"
#include "screens/roster/SortType.h"

namespace game {

// The UserFollower row of that record id, read afresh; none when it is gone or the read fails.
std::optional<UserFollower> ReadUserFollower(int recordId);

// One follower cell of the management grid: the displayed form's name, thumbnail and cost, the level
// (" + n" when the follower has a plus), the status row of the grid's sort key, the "new" badge and
// the ready icon of a member of the selected party. A cell without data is hidden.
class RowFollowerCellView : public ComponentBase {
    ENGINE_COMPONENT(RowFollowerCellView)

    std::shared_ptr<ScrollerFollowerData> Data;
    game::SortType SortType = game::SortType::Rarity;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> thumbnailImage;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<SmallFollowerStatusView> statusView;
    engine::Ref<engine::GameObject> newBadge;
    engine::Ref<engine::GameObject> readyIcon;
    std::function<void(RowFollowerCellView*)> onParentCellViewClick;

    bool ReadyIconVisible() const { return readyIcon && readyIcon->activeSelf(); }

    void Initialize();
    void SetData(std::shared_ptr<ScrollerFollowerData> data, game::SortType sortType,
                 std::function<void(RowFollowerCellView*)> onClick);
    void UpdateView();
    // The row read again by its record id (none when it is gone), the cell redrawn and the entry's
    // DataUpdated raised with the cell.
    void UpdateFromDatabase();
    void OnClick();

protected:
    void Awake() override;

private:
    bool clickBound = false;
};

}  // namespace game
