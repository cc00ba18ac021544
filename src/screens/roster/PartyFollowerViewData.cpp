/*
 * Joins a party member row with the owned follower it points to and the follower it is displayed
 * as, and compares two such snapshots. The one-argument factory loads the whole owned-follower
 * table and hands it to the two-argument one. Code that builds several members should read that
 * table once and pass it in.
 */
#include "screens/roster/PartyFollowerViewData.h"

#include "data/DatabaseAccess.h"

namespace game {

PartyFollowerViewData PartyFollowerViewData::MakeFromUserPartyFollower(const UserPartyFollower& row,
                                                                       const std::vector<UserFollower>& followers) {
    PartyFollowerViewData data;
    data.userPartyFollower = row;
    // The first match wins; without one, userFollower stays empty, which users of the model must
    // allow for.
    for (const UserFollower& follower : followers)
        if (follower.record_id == row.user_follower_record_id) {
            data.userFollower = follower;
            break;
        }
    data.displayFollower = Follower::GetFromID(row.display_follower_id);
    return data;
}

PartyFollowerViewData PartyFollowerViewData::MakeFromUserPartyFollower(const UserPartyFollower& row) {
    return MakeFromUserPartyFollower(row, DatabaseAccess::SelectFrom<UserFollower>().ToList());
}

void PartyFollowerViewData::UpdateUserFollower() { userFollower = userPartyFollower.GetUserFollower(); }

bool PartyFollowerViewData::IsSame(const PartyFollowerViewData* a, const PartyFollowerViewData* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const UserPartyFollower& x = a->userPartyFollower;
    const UserPartyFollower& y = b->userPartyFollower;
    if (x.record_id != y.record_id || x.user_party_record_id != y.user_party_record_id || x.place != y.place ||
        x.user_follower_record_id != y.user_follower_record_id || x.display_follower_id != y.display_follower_id)
        return false;
    // Of the owned follower only presence, level and plus count, so a change in another of its
    // columns still compares as the same.
    if (a->userFollower.has_value() != b->userFollower.has_value()) return false;
    return !a->userFollower ||
           (a->userFollower->level == b->userFollower->level && a->userFollower->plus == b->userFollower->plus);
}

}  // namespace game
