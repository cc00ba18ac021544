#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"
#include "engine/Event.h"

namespace game {

class RowFollowerCellView;
class RowFacilityCellView;

// One owned follower of the management grid: its row, the displayed form looked up again only when
// the row's displayed form changed, the ready-icon test and the events of its cell.
class ScrollerFollowerData {
public:
    using FollowerCellEvent = engine::Event<RowFollowerCellView*>;

    ScrollerFollowerData() = default;
    explicit ScrollerFollowerData(game::UserFollower row) : userFollower(std::move(row)) {}

    const game::UserFollower& UserFollower() const { return userFollower; }
    void SetUserFollower(game::UserFollower row) { userFollower = std::move(row); }

    // The Follower of the row's display_follower_id; null when there is none.
    std::shared_ptr<const Follower> DisplayFollower();

    // Whether the cell shows the ready icon; none: never.
    std::function<bool(RowFollowerCellView*)> CheckReadyIconVisible;
    FollowerCellEvent Selected;
    FollowerCellEvent DataUpdated;

private:
    game::UserFollower userFollower;
    std::shared_ptr<const Follower> displayFollower;
    int displayFollowerId = 0;
};

// One facility of the management grid.
class ScrollerFacilityData {
public:
    game::Facility Facility;
    std::function<void(RowFacilityCellView*)> Selected = [](RowFacilityCellView*) {};

    // A null `selected` becomes the no-op.
    static std::shared_ptr<ScrollerFacilityData> CreateFromFacility(const game::Facility& facility,
                                                                    std::function<void(RowFacilityCellView*)> selected) {
        auto data = std::make_shared<ScrollerFacilityData>();
        data->Facility = facility;
        if (selected) data->Selected = std::move(selected);
        return data;
    }
};

using FollowerDataList = std::shared_ptr<const std::vector<std::shared_ptr<ScrollerFollowerData>>>;
using FacilityDataList = std::shared_ptr<const std::vector<std::shared_ptr<ScrollerFacilityData>>>;

}  // namespace game
