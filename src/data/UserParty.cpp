/*
 * Manages the player's parties and the followers placed in them. Neither kind of row is deleted
 * here: a removed party turns inactive and a vacated slot gets the invalid follower id, and later
 * additions reuse those rows. Active parties are numbered upwards from MinPartyNumber, and
 * deleting one closes the gap. Slots belong to a party by its record id, so renumbering or
 * swapping parties leaves the members where they are. Copying and automatic editing both empty the
 * target party and refill it through AddPartyFollower, which assigns the places.
 */
#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/UserTables.h"
#include "engine/Uri.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

std::vector<UserParty> AllParties() { return DatabaseAccess::SelectFrom<UserParty>().ToList(); }

// Returns vacated slots too, in table order. Callers that want only members must filter with
// IsValid.
std::vector<UserPartyFollower> SlotsOf(int partyRecordId) {
    std::vector<UserPartyFollower> slots;
    for (UserPartyFollower& slot : DatabaseAccess::SelectFrom<UserPartyFollower>().ToList())
        if (slot.user_party_record_id == partyRecordId) slots.push_back(std::move(slot));
    return slots;
}

std::vector<UserPartyFollower> SortedByPlace(std::vector<UserPartyFollower> slots) {
    std::stable_sort(slots.begin(), slots.end(),
                     [](const UserPartyFollower& a, const UserPartyFollower& b) { return a.place < b.place; });
    return slots;
}

std::optional<UserFollower> FollowerByRecordId(int recordId) {
    for (UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList())
        if (row.record_id == recordId) return std::move(row);
    return std::nullopt;
}

}  // namespace

// ---- UserParty: members ----

std::vector<UserPartyFollower> UserParty::GetUserPartyFollowers() const { return SlotsOf(record_id); }

std::vector<UserPartyFollower> UserParty::GetValidUserPartyFollowers() const {
    std::vector<UserPartyFollower> filled;
    for (UserPartyFollower& slot : SlotsOf(record_id))
        if (slot.IsValid()) filled.push_back(std::move(slot));
    return filled;
}

// Puts a follower into the lowest free place. Returns nothing and changes nothing if the id is the
// invalid one, the party is full, the follower is already a member, or the player has no such row.
std::optional<UserPartyFollower> UserParty::AddPartyFollower(int userFollowerRecordId,
                                                             std::optional<int> displayFollowerId) {
    if (userFollowerRecordId == UserPartyFollower::InvalidUserFollowerRecodeId) return std::nullopt;
    std::vector<UserPartyFollower> all = GetUserPartyFollowers();
    // These pointers lead into the vector above, which therefore must not be changed while they
    // are in use.
    std::vector<const UserPartyFollower*> filled;
    for (const UserPartyFollower& slot : all)
        if (slot.IsValid()) filled.push_back(&slot);
    if (filled.size() >= static_cast<std::size_t>(MaxPartyMemberCount)) return std::nullopt;
    for (const UserPartyFollower* slot : filled)
        if (slot->user_follower_record_id == userFollowerRecordId) return std::nullopt;
    std::optional<UserFollower> follower = FollowerByRecordId(userFollowerRecordId);
    if (!follower) return std::nullopt;

    // A vacated slot of this party is taken over if there is one, so its record id and party link
    // are kept; otherwise a new row is linked and inserted below.
    UserPartyFollower slot;
    bool reused = false;
    for (const UserPartyFollower& candidate : all) {
        if (candidate.IsValid()) continue;
        slot = candidate;
        reused = true;
        break;
    }
    int place = UserPartyFollower::MinPlace;
    // Only filled slots block a place, as vacated ones still carry their old number. If MinPlace
    // is 1 and places 1, 2 and 4 are filled, the loop stops at 3. It ends because the list of
    // filled slots is finite.
    while (std::any_of(filled.begin(), filled.end(), [&](const UserPartyFollower* s) { return s->place == place; }))
        ++place;
    slot.place = place;
    slot.user_follower_record_id = userFollowerRecordId;
    // Without an explicit form the slot starts with the form the follower itself is shown in. From
    // then on the slot has its own value.
    slot.display_follower_id = displayFollowerId.value_or(follower->display_follower_id);
    if (reused) {
        DatabaseAccess::Update(slot);
    } else {
        slot.user_party_record_id = record_id;
        DatabaseAccess::Insert(slot);
    }
    return slot;
}

// Closes gaps between members while keeping their order: with a MinPlace of 1, places 2, 5 and 6
// become 1, 2 and 3. Vacated slots are not touched.
void UserParty::NormalizeUserPartyFollowerPlace() const {
    int place = UserPartyFollower::MinPlace;
    for (UserPartyFollower& slot : SortedByPlace(GetValidUserPartyFollowers())) {
        slot.place = place++;
        DatabaseAccess::Update(slot);
    }
}

void UserParty::RemoveAllPartyFollowers(const UserParty& userParty) {
    for (UserPartyFollower& slot : userParty.GetUserPartyFollowers()) slot.RemoveFromParty();
}

// ---- UserParty: parties ----

std::vector<UserParty> UserParty::GetActiveUserPartys() {
    std::vector<UserParty> active;
    for (UserParty& party : AllParties())
        if (party.is_active) active.push_back(std::move(party));
    return active;
}

std::optional<UserParty> UserParty::GetFromPartyNumber(int number) {
    for (UserParty& party : GetActiveUserPartys())
        if (party.number == number) return std::move(party);
    return std::nullopt;
}

// Adds a party numbered after the highest active one, or returns nothing once MaxPartyCount
// parties are active. Inactive rows count towards neither the limit nor the number.
std::optional<UserParty> UserParty::AddEmptyParty() {
    std::vector<UserParty> all = AllParties();
    int activeCount = 0;
    // With no active party at all the new one is the first.
    int highestNumber = MinPartyNumber - 1;
    for (const UserParty& party : all) {
        if (!party.is_active) continue;
        ++activeCount;
        highestNumber = std::max(highestNumber, party.number);
    }
    if (activeCount >= MaxPartyCount) return std::nullopt;

    UserParty party;
    bool reused = false;
    for (const UserParty& candidate : all) {
        if (candidate.is_active) continue;
        party = candidate;
        reused = true;
        // The reused row keeps its record id, so slots still linked to it would otherwise show up
        // as members of the new party.
        RemoveAllPartyFollowers(party);
        break;
    }
    party.number = highestNumber + 1;
    // Names are stored escaped, so whoever displays one has to call Unescape first.
    party.name = Escape(LocalizedText::GetTextFormat("DefaultPartyName", party.number));
    party.is_active = true;
    if (reused)
        DatabaseAccess::Update(party);
    else
        DatabaseAccess::Insert(party);
    return party;
}

// Overwrites the name and members of the target and leaves the source alone. Fails without a
// change if the numbers are equal or either party is not active.
bool UserParty::CopyParty(int fromNumber, int toNumber) {
    if (fromNumber == toNumber) return false;
    std::optional<UserParty> from = GetFromPartyNumber(fromNumber);
    std::optional<UserParty> to = GetFromPartyNumber(toNumber);
    if (!from || !to) return false;
    // Copied as stored, so it is already escaped and must not be escaped again.
    to->name = from->name;
    DatabaseAccess::Update(*to);
    RemoveAllPartyFollowers(*to);
    // Added in order of place, so the members keep their sequence but gaps vanish: with a MinPlace
    // of 1, places 1, 3 and 4 arrive as 1, 2 and 3. The shown form of each slot is handed on, or
    // it would fall back to the follower's own.
    for (const UserPartyFollower& slot : SortedByPlace(from->GetValidUserPartyFollowers()))
        to->AddPartyFollower(slot.user_follower_record_id, slot.display_follower_id);
    return true;
}

void UserParty::SwapPartyNumber(int numberA, int numberB) {
    if (numberA == numberB) return;
    std::optional<UserParty> a = GetFromPartyNumber(numberA);
    std::optional<UserParty> b = GetFromPartyNumber(numberB);
    if (!a || !b) return;
    // Both rows were loaded before either was written. Looking up the second after the first write
    // could find the wrong party, since both would then carry the same number.
    std::swap(a->number, b->number);
    DatabaseAccess::Update(*a);
    DatabaseAccess::Update(*b);
}

void UserParty::DeleteParty(int number) {
    // The last active party cannot be deleted.
    if (GetActiveUserPartys().size() == 1) return;
    std::optional<UserParty> party = GetFromPartyNumber(number);
    if (!party) return;
    RemoveAllPartyFollowers(*party);
    party->is_active = false;
    DatabaseAccess::Update(*party);
    // Has to run after the party is stored as inactive, because it renumbers whatever is active in
    // the table. Deleting party 2 of 1, 2 and 3 turns party 3 into 2, so numbers held by callers
    // may be outdated afterwards.
    NormalizePartyNumber();
}

void UserParty::NormalizePartyNumber() {
    std::vector<UserParty> active = GetActiveUserPartys();
    std::stable_sort(active.begin(), active.end(),
                     [](const UserParty& a, const UserParty& b) { return a.number < b.number; });
    int number = MinPartyNumber;
    for (UserParty& party : active) {
        // Parties already in their position are not written again.
        if (party.number != number) {
            party.number = number;
            DatabaseAccess::Update(party);
        }
        ++number;
    }
}

// Fills a party by cost in four rounds, each drawing on what the earlier ones left. Suppose the
// costs are 100, 200, 300, 400, 600, 900, 1500, 2500, 3000, 4000 and 5000: the rounds take 100 to
// 400, then 600 and 900, then 2500 to 5000, and 1500 only if there is still room. The party is
// changed only once someone was picked and the party was found.
bool UserParty::AutoEdit(int number, std::span<const AbilityTargetType> targetTypes) {
    struct Candidate {
        int recordId;
        int cost;
    };
    std::vector<FollowerTargetAttribute> attributes = DatabaseAccess::SelectFrom<FollowerTargetAttribute>().ToList();
    std::vector<Candidate> remaining;
    for (const UserFollower& owned : DatabaseAccess::SelectFrom<UserFollower>()) {
        std::shared_ptr<const Follower> follower = owned.GetFollower();
        // A follower whose master row is gone has no cost to be placed by.
        if (!follower) continue;
        // An empty list means no filter. Otherwise one matching target type is enough to stay in.
        if (!targetTypes.empty()) {
            bool aims = false;
            for (const FollowerTargetAttribute& attribute : follower->GetTargetAttributes(attributes))
                aims = aims || std::find(targetTypes.begin(), targetTypes.end(), attribute.ability_target_type) !=
                                   targetTypes.end();
            if (!aims) continue;
        }
        remaining.push_back({owned.record_id, follower->dispatch_cost});
    }

    std::vector<int> picked;
    auto ascending = [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; };
    auto descending = [](const Candidate& a, const Candidate& b) { return a.cost > b.cost; };
    // Takes the chosen candidates out of the remaining ones, which keep their table order.
    auto takeOut = [&](const std::vector<Candidate>& chosen) {
        // Matched by record id, since several followers can have the same cost.
        std::erase_if(remaining, [&](const Candidate& c) {
            return std::any_of(chosen.begin(), chosen.end(), [&](const Candidate& x) { return x.recordId == c.recordId; });
        });
    };
    // Takes its list by value, so sorting does not disturb the table order of the caller's list.
    // The stable sort lets that order decide between equal costs.
    auto firstOf = [](std::vector<Candidate> list, auto order, std::size_t count) {
        std::stable_sort(list.begin(), list.end(), order);
        if (list.size() > count) list.resize(count);
        return list;
    };

    // The cheapest four.
    std::vector<Candidate> cheapest = firstOf(remaining, ascending, 4);
    for (const Candidate& c : cheapest) picked.push_back(c.recordId);
    takeOut(cheapest);
    // Two of the middle costs.
    std::vector<Candidate> middle;
    // Both ends of the range are included. With too few followers in it, the last round makes up
    // the number.
    for (const Candidate& c : remaining)
        if (c.cost >= 500 && c.cost <= 2000) middle.push_back(c);
    middle = firstOf(middle, ascending, 2);
    for (const Candidate& c : middle) picked.push_back(c.recordId);
    takeOut(middle);
    // The four most expensive, the fourth most expensive first.
    std::vector<Candidate> dearest = firstOf(remaining, descending, 4);
    // Sorted from the highest cost down to cut off the top four, then read backwards so that the
    // costs rise again.
    for (auto it = dearest.rbegin(); it != dearest.rend(); ++it) picked.push_back(it->recordId);
    takeOut(dearest);
    // The cheapest of the rest until the party is full.
    if (picked.size() < static_cast<std::size_t>(MaxPartyMemberCount)) {
        for (const Candidate& c : firstOf(remaining, ascending, MaxPartyMemberCount - picked.size()))
            picked.push_back(c.recordId);
    }

    if (picked.empty()) return false;
    std::optional<UserParty> party = GetFromPartyNumber(number);
    if (!party) return false;
    RemoveAllPartyFollowers(*party);
    // The order of picking becomes the order of places, as the party was just emptied and each
    // call takes the lowest free place. Calls beyond the member limit add nothing.
    for (int recordId : picked) party->AddPartyFollower(recordId);
    return true;
}

std::string UserParty::Escape(std::string_view partyName) { return engine::UriEscapeDataString(partyName); }

std::string UserParty::Unescape(std::string_view partyName) { return engine::UriUnescapeDataString(partyName); }

// ---- UserPartyFollower ----

std::optional<UserFollower> UserPartyFollower::GetUserFollower() const {
    return FollowerByRecordId(user_follower_record_id);
}

std::shared_ptr<const Follower> UserPartyFollower::GetDisplayFollower() const {
    return Follower::GetFromID(display_follower_id);
}

// Vacates the slot but keeps its row, place and party link for reuse. Returns false, without a
// write, if it was vacant already.
bool UserPartyFollower::RemoveFromParty() {
    if (!IsValid()) return false;
    user_follower_record_id = InvalidUserFollowerRecodeId;
    DatabaseAccess::Update(*this);
    return true;
}

// Changes the form for this one slot; the follower's own display form and its slots in other
// parties stay as they are. The slot is read anew, so only the record id of the argument matters.
std::optional<UserPartyFollower> UserPartyFollower::ChangeDisplayFollowerId(const UserPartyFollower& userPartyFollower) {
    std::optional<UserPartyFollower> slot;
    for (UserPartyFollower& row : DatabaseAccess::SelectFrom<UserPartyFollower>().ToList())
        if (row.record_id == userPartyFollower.record_id) {
            slot = std::move(row);
            break;
        }
    if (!slot) return std::nullopt;
    std::shared_ptr<const Follower> shown = slot->GetDisplayFollower();
    std::optional<UserFollower> owner = slot->GetUserFollower();
    if (!shown) return slot;
    // The owner's step is passed along, or 0 if the slot is vacant or its follower row is gone.
    std::optional<FollowerTribe> next = shown->GetNextStepTribe(owner ? owner->GetStep() : 0, true);
    if (!next) return slot;
    slot->display_follower_id = next->follower_id;
    DatabaseAccess::Update(*slot);
    return slot;
}

}  // namespace game
