/*
 * Turns a party into the model of its page, with one member model per valid member row. The
 * owned-follower table is loaded before the loop, because the factory without a list would load it
 * again for each member.
 */
#include "screens/roster/PartyViewData.h"

#include "data/DatabaseAccess.h"

namespace game {

std::optional<PartyViewData> PartyViewData::MakeFromUserParty(const std::optional<UserParty>& party) {
    if (!party) return std::nullopt;
    PartyViewData data;
    data.userParty = *party;
    std::vector<UserFollower> followers = DatabaseAccess::SelectFrom<UserFollower>().ToList();
    for (const UserPartyFollower& row : party->GetValidUserPartyFollowers())
        data.partyFollowers.push_back(PartyFollowerViewData::MakeFromUserPartyFollower(row, followers));
    return data;
}

}  // namespace game
