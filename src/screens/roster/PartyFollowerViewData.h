#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"

namespace game {

// A throw-away model of one party member, read from the database: the member row, the owned
// follower and the shown form.
struct PartyFollowerViewData {
    UserPartyFollower userPartyFollower;
    std::optional<UserFollower> userFollower;
    std::shared_ptr<const Follower> displayFollower;

    int Place() const { return userPartyFollower.place; }
    static PartyFollowerViewData MakeFromUserPartyFollower(const UserPartyFollower& row,
                                                           const std::vector<UserFollower>& followers);
    static PartyFollowerViewData MakeFromUserPartyFollower(const UserPartyFollower& row);
    // Same rows and the same level and plus of the owned follower; both null counts as the same.
    // Reads the owned follower again.
    void UpdateUserFollower();
    static bool IsSame(const PartyFollowerViewData* a, const PartyFollowerViewData* b);
};

}  // namespace game
