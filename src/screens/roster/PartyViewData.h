#pragma once
#include <optional>
#include <vector>

#include "data/UserTables.h"
#include "screens/roster/PartyFollowerViewData.h"

namespace game {

// A throw-away model of one party page: the party and one model per filled member row (table order).
struct PartyViewData {
    UserParty userParty;
    std::vector<PartyFollowerViewData> partyFollowers;

    // None for none; the owned followers are read once for all members.
    static std::optional<PartyViewData> MakeFromUserParty(const std::optional<UserParty>& party);
};

}  // namespace game
