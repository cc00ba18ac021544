#pragma once
#include <memory>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"

namespace game {

// What one figure of the follower stock pool shows: the stock row and the follower of its content id.
struct PoolContentData {
    game::UserStockContent UserStockContent;
    std::shared_ptr<const game::Follower> Follower;
};

}  // namespace game
