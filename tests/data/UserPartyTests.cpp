/*
 * Checks how parties and their follower slots behave when they are filled, renumbered, copied,
 * swapped and edited automatically. A party row has a number that can change and a record id that
 * does not, and its slots name owned followers by record id. Slot rows and deleted party rows are
 * emptied and reused, so several tests compare row counts as well as members. Most tests build
 * followers with Owned and parties with Party, act through UserParty or a slot, then read back
 * through Places, Members or ActiveNumbers, which query afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UserRulesTestSupport.h"

namespace game::testing {
namespace {

class Parties : public UserRulesTest {
protected:
    // An owned follower of a group of its own (id = group = n), of that dispatch cost.
    UserFollower Owned(int n, int cost = 100, std::vector<AbilityTargetType> aims = {}) {
        // Rarity and the single-step tribe are the same for every follower made here, so dispatch
        // cost and aims are what tell them apart.
        Put(MakeFollower(n, n, Rarity::R, cost));
        FollowerTribe tribe;
        tribe.id = n;
        tribe.group_id = n;
        tribe.step = 1;
        tribe.follower_id = n;
        Put(tribe);
        for (AbilityTargetType aim : aims) {
            // One row per aim, so a follower can have several. The id is counted across followers,
            // since n would repeat for the second aim.
            FollowerTargetAttribute attribute;
            attribute.id = ++attributeIds;
            attribute.follower_id = n;
            attribute.ability_target_type = aim;
            Put(attribute);
        }
        return *UserFollower::GetOrCreateFromFollowerId(n, false);
    }
    // Stores the row directly instead of through AddEmptyParty, so a test can choose the number.
    // The name is escaped because that is the form in which names are stored.
    UserParty Party(int number) {
        UserParty party;
        party.name = UserParty::Escape("パーティ" + std::to_string(number));
        party.number = number;
        party.is_active = true;
        return Put(party);
    }
    // Places come in the order the party returns its slots, not sorted, so the tests can tell a
    // changed place from a changed row.
    static std::vector<int> Places(const UserParty& party) {
        std::vector<int> places;
        for (const UserPartyFollower& slot : party.GetValidUserPartyFollowers()) places.push_back(slot.place);
        return places;
    }
    // The members by place.
    static std::vector<int> Members(const UserParty& party) {
        std::vector<UserPartyFollower> slots = party.GetValidUserPartyFollowers();
        // Stable, so that slots with equal places stay in the order the party returned them.
        std::stable_sort(slots.begin(), slots.end(), [](auto& a, auto& b) { return a.place < b.place; });
        std::vector<int> members;
        for (const UserPartyFollower& slot : slots) members.push_back(slot.user_follower_record_id);
        return members;
    }
    static std::vector<int> ActiveNumbers() {
        std::vector<int> numbers;
        for (const UserParty& party : UserParty::GetActiveUserPartys()) numbers.push_back(party.number);
        // Sorted because the tests care which numbers are active, not in which order they are
        // listed.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // gtest builds a new fixture for each test, so the ids start again at 1.
    int attributeIds = 0;
};

TEST_F(Parties, RefusedMembersGiveNoneAndWriteNothing) {
    UserParty party = Party(1);
    std::vector<UserFollower> owned;
    for (int n = 1; n <= 11; ++n) owned.push_back(Owned(n));
    for (int n = 0; n < 10; ++n) ASSERT_TRUE(party.AddPartyFollower(owned[n].record_id));
    // The first follower joins a second party while still in the first: membership is exclusive
    // within a party, not between parties.
    UserParty second = Party(2);
    ASSERT_TRUE(second.AddPartyFollower(owned[0].record_id));
    TakeBatches();

    EXPECT_FALSE(party.AddPartyFollower(owned[10].record_id)) << "an eleventh member";
    EXPECT_FALSE(second.AddPartyFollower(owned[0].record_id)) << "a member already in the party";
    EXPECT_FALSE(second.AddPartyFollower(UserPartyFollower::InvalidUserFollowerRecodeId)) << "record id 0";
    EXPECT_FALSE(second.AddPartyFollower(4711)) << "no such follower";
    EXPECT_TRUE(TakeBatches().empty());
    EXPECT_EQ(party.GetValidUserPartyFollowers().size(), 10u);
    // This list includes emptied slots, so a size of 1 also shows that no refused call left an
    // empty slot behind.
    EXPECT_EQ(second.GetUserPartyFollowers().size(), 1u);
}

TEST_F(Parties, ANewMemberTakesTheLowestFreePlaceAndTheFirstEmptySlotRow) {
    UserParty party = Party(1);
    std::vector<UserFollower> owned;
    for (int n = 1; n <= 5; ++n) owned.push_back(Owned(n));
    std::vector<UserPartyFollower> slots;
    // Four additions to an empty party take the places 0 to 3 in turn.
    for (int n = 0; n < 4; ++n) slots.push_back(*party.AddPartyFollower(owned[n].record_id));
    // Places 0, 3 and 7 filled, the slot of place 1 emptied.
    slots[1].place = 7;
    DatabaseAccess::Update(slots[1]);
    slots[2].place = 3;
    DatabaseAccess::Update(slots[2]);
    ASSERT_TRUE(slots[3].RemoveFromParty());
    EXPECT_FALSE(slots[3].RemoveFromParty()) << "already empty";
    ASSERT_EQ(Places(party), (std::vector<int>{0, 7, 3}));

    // With 0, 3 and 7 taken, the lowest free place is 1. Place and row are chosen separately: the
    // row is the emptied one, which comes last in the table.
    std::optional<UserPartyFollower> added = party.AddPartyFollower(owned[4].record_id, 999);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->record_id, slots[3].record_id) << "the empty slot row is reused";
    EXPECT_EQ(added->place, 1);
    EXPECT_EQ(added->display_follower_id, 999);
    EXPECT_EQ(party.GetUserPartyFollowers().size(), 4u) << "no slot row is ever deleted";

    // By place the rows now stand at 0, 1, 3 and 7, which close up to 0, 1, 2 and 3. In table
    // order that reads 0, 3, 2, 1, because places are rewritten and rows stay where they are.
    party.NormalizeUserPartyFollowerPlace();
    EXPECT_EQ(Members(party), (std::vector<int>{owned[0].record_id, owned[4].record_id, owned[2].record_id,
                                                owned[1].record_id}));
    EXPECT_EQ(Places(party), (std::vector<int>{0, 3, 2, 1}));
}

TEST_F(Parties, AMemberShowsItsOwnFormUnlessAnotherIsGiven) {
    PutGroup(30, 31, 2);
    // Created as form 31 and then moved to 32 by hand, so the slot has two forms to cycle through.
    UserFollower evolved = *UserFollower::GetOrCreateFromFollowerId(31, false);
    evolved.follower_id = 32;
    evolved.display_follower_id = 32;
    DatabaseAccess::Update(evolved);
    UserParty party = Party(1);
    std::optional<UserPartyFollower> slot = party.AddPartyFollower(evolved.record_id);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->display_follower_id, 32);
    EXPECT_EQ(slot->GetUserFollower()->record_id, evolved.record_id);
    EXPECT_EQ(slot->GetDisplayFollower()->id, 32);

    // The slot's own form cycles up to the step its follower reached, independent of the follower.
    std::optional<UserPartyFollower> changed = UserPartyFollower::ChangeDisplayFollowerId(*slot);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->display_follower_id, 31);
    EXPECT_EQ(UserPartyFollower::ChangeDisplayFollowerId(*changed)->display_follower_id, 32);
    // Id 31 still finds the follower, which is now form 32, as the lookup goes by group. Its own
    // display form is untouched by the two changes to the slot.
    EXPECT_EQ(UserFollower::GetFromFollowerId(31)->display_follower_id, 32);
}

// With all three places equal, only the table order can decide. A sort that is not stable could
// hand out 0, 1 and 2 in another order.
TEST_F(Parties, NormalisingKeepsTheTableOrderOfEqualPlaces) {
    UserParty party = Party(1);
    std::vector<UserPartyFollower> slots;
    for (int n = 1; n <= 3; ++n) slots.push_back(*party.AddPartyFollower(Owned(n).record_id));
    for (UserPartyFollower& slot : slots) {
        slot.place = 5;
        DatabaseAccess::Update(slot);
    }
    party.NormalizeUserPartyFollowerPlace();
    EXPECT_EQ(Places(party), (std::vector<int>{0, 1, 2}));
}

TEST_F(Parties, AtMostTwentyAreActiveADeletedRowIsReusedByTheNextNewParty) {
    Party(1);
    for (int n = 2; n <= UserParty::MaxPartyCount; ++n) {
        std::optional<UserParty> added = UserParty::AddEmptyParty();
        ASSERT_TRUE(added);
        EXPECT_EQ(added->number, n);
        EXPECT_EQ(UserParty::Unescape(added->name), "パーティ" + std::to_string(n));
    }
    TakeBatches();
    EXPECT_FALSE(UserParty::AddEmptyParty());
    EXPECT_TRUE(TakeBatches().empty());

    UserParty fifth = *UserParty::GetFromPartyNumber(5);
    // A member gives the deletion a slot to empty; with an empty party that check would prove
    // nothing.
    fifth.AddPartyFollower(Owned(1).record_id);
    UserParty::DeleteParty(5);
    // Deleting 5 moves 6 to 20 down by one, so the 19 remaining parties are numbered 1 to 19
    // without a gap.
    std::vector<int> expected(19);
    for (int i = 0; i < 19; ++i) expected[i] = i + 1;
    EXPECT_EQ(ActiveNumbers(), expected);
    EXPECT_TRUE(fifth.GetValidUserPartyFollowers().empty()) << "a deleted party's slots are emptied";

    std::optional<UserParty> again = UserParty::AddEmptyParty();
    ASSERT_TRUE(again);
    // The new party takes over the deleted row but not its number: it goes to the end as 20 with a
    // fresh default name, and the table stays at 20 rows.
    EXPECT_EQ(again->record_id, fifth.record_id);
    EXPECT_EQ(again->number, 20);
    EXPECT_TRUE(again->is_active);
    EXPECT_EQ(again->name, UserParty::Escape("パーティ20"));
    EXPECT_EQ(Rows<UserParty>().size(), 20u);
}

TEST_F(Parties, TheLastActivePartyAndMissingNumbersAreNotDeleted) {
    Party(1);
    TakeBatches();
    UserParty::DeleteParty(1);
    EXPECT_EQ(ActiveNumbers(), (std::vector<int>{1}));
    Party(2);
    UserParty::DeleteParty(3);
    EXPECT_EQ(ActiveNumbers(), (std::vector<int>{1, 2}));
    UserParty::DeleteParty(1);
    EXPECT_EQ(ActiveNumbers(), (std::vector<int>{1}));
    // The surviving party moved from 2 to 1 and kept its name, so renumbering must not rebuild
    // default names.
    EXPECT_EQ(UserParty::GetFromPartyNumber(1)->name, UserParty::Escape("パーティ2"));
}

TEST_F(Parties, ACopyTakesTheNameAndTheMembersInPlaceOrderWithTheGapsClosed) {
    UserParty from = Party(1);
    from.name = UserParty::Escape("攻撃 隊");
    DatabaseAccess::Update(from);
    UserParty to = Party(2);
    std::vector<UserFollower> owned;
    for (int n = 1; n <= 4; ++n) owned.push_back(Owned(n));
    to.AddPartyFollower(owned[3].record_id);
    std::vector<UserPartyFollower> slots;
    for (int n = 0; n < 3; ++n) slots.push_back(*from.AddPartyFollower(owned[n].record_id, 100 + n));
    // The places become 8, 4 and 2 for the first three followers, so the copy must list them in
    // reverse: third, second, first. The display forms 100 to 102 show that each one travels with
    // its member.
    slots[0].place = 8;
    DatabaseAccess::Update(slots[0]);
    slots[1].place = 4;
    DatabaseAccess::Update(slots[1]);

    // The same number twice, a missing target and a missing source are refused.
    EXPECT_FALSE(UserParty::CopyParty(1, 1));
    EXPECT_FALSE(UserParty::CopyParty(1, 7));
    EXPECT_FALSE(UserParty::CopyParty(7, 1));
    ASSERT_TRUE(UserParty::CopyParty(1, 2));

    UserParty copy = *UserParty::GetFromPartyNumber(2);
    EXPECT_EQ(UserParty::Unescape(copy.name), "攻撃 隊");
    EXPECT_EQ(Members(copy), (std::vector<int>{owned[2].record_id, owned[1].record_id, owned[0].record_id}));
    EXPECT_EQ(Places(copy), (std::vector<int>{0, 1, 2}));
    // The target had one slot, so two rows are added for the three members.
    EXPECT_EQ(copy.GetUserPartyFollowers().size(), 3u) << "the old member's slot row took the first copy";
    std::vector<int> shown;
    for (const UserPartyFollower& slot : copy.GetValidUserPartyFollowers()) shown.push_back(slot.display_follower_id);
    EXPECT_EQ(shown, (std::vector<int>{102, 101, 100}));
    EXPECT_EQ(Members(from).size(), 3u);
}

// Numbers move between the rows while the record ids stay. Equal numbers or a missing partner must
// end without any write, or one party could be left with a changed number and no counterpart.
TEST_F(Parties, SwappingExchangesTheNumbersOfTwoActiveParties) {
    UserParty a = Party(1);
    UserParty b = Party(2);
    TakeBatches();
    UserParty::SwapPartyNumber(1, 1);
    UserParty::SwapPartyNumber(1, 3);
    EXPECT_TRUE(TakeBatches().empty());
    UserParty::SwapPartyNumber(1, 2);
    EXPECT_EQ(UserParty::GetFromPartyNumber(1)->record_id, b.record_id);
    EXPECT_EQ(UserParty::GetFromPartyNumber(2)->record_id, a.record_id);
}

TEST_F(Parties, AutoEditPicksTheCheapestTheMiddleAndTheDearestInItsOrder) {
    UserParty party = Party(1);
    party.AddPartyFollower(Owned(99, 50).record_id);
    // Costs in table order: 3000, 100, 1500, 300, 600 (the worked example, shuffled).
    std::vector<int> ids;
    int n = 1;
    for (int cost : {3000, 100, 1500, 300, 600}) ids.push_back(Owned(n++, cost).record_id);
    // At cost 50 this follower would win the first pass. Deleting it takes it out of the choice
    // but leaves its slot row in the party.
    DatabaseAccess::Delete(*UserFollower::GetFromFollowerId(99));
    ASSERT_TRUE(UserParty::AutoEdit(1, {}));
    // 100, 300, 600, 1500 (pass a), none of 500..2000 left (b), 3000 (c).
    EXPECT_EQ(Members(party), (std::vector<int>{ids[1], ids[3], ids[4], ids[2], ids[0]}));
    EXPECT_EQ(Places(party), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(party.GetUserPartyFollowers().size(), 5u) << "the old member's emptied slot row is reused";
}

TEST_F(Parties, AutoEditFillsTenInItsFourPasses) {
    UserParty party = Party(1);
    // Table order; ties keep it.
    const int costs[] = {400, 100, 900, 2500, 700, 3000, 200, 1200, 2500, 300, 5000, 2600, 100};
    std::vector<int> ids;
    int n = 1;
    for (int cost : costs) ids.push_back(Owned(n++, cost).record_id);
    // The passes give 4 + 2 + 4 = 10 members, so nothing is left for the fourth. The follower of
    // cost 400 is left out: four are cheaper, it lies below the middle range of 500 to 2000, and
    // it is not among the dearest.
    ASSERT_TRUE(UserParty::AutoEdit(1, {}));
    std::vector<int> expected = {
        ids[1], ids[12], ids[6], ids[9],   // a: 100, 100, 200, 300
        ids[4], ids[2],                    // b: 700, 900 of 700, 900, 1200
        ids[3], ids[11], ids[5], ids[10],  // c: 5000, 3000, 2600 and the first 2500, the fourth first
    };
    EXPECT_EQ(Members(party), expected);
}

TEST_F(Parties, AutoEditFillsUpWithTheCheapestWhenTheMiddlePassFindsTooFew) {
    UserParty party = Party(1);
    // After the four cheapest, nothing lies between 500 and 2000. The dearest four bring the party
    // to eight, and the last two places go to 300 and 400, ahead of 450 and 2100.
    const int costs[] = {2100, 10, 20, 30, 40, 2200, 2300, 2400, 2500, 400, 300, 450};
    std::vector<int> ids;
    int n = 1;
    for (int cost : costs) ids.push_back(Owned(n++, cost).record_id);
    ASSERT_TRUE(UserParty::AutoEdit(1, {}));
    EXPECT_EQ(Members(party), (std::vector<int>{ids[1], ids[2], ids[3], ids[4],   // a
                                                ids[5], ids[6], ids[7], ids[8],   // c, none in b
                                                ids[10], ids[9]}));               // d: 300, 400
}

TEST_F(Parties, AutoEditByTargetTypesKeepsOnlyFollowersAimingAtOneOfThem) {
    UserParty party = Party(1);
    UserFollower kept = Owned(1, 100);
    int metal = Owned(2, 200, {AbilityTargetType::MetalsOnly}).record_id;
    int heaven = Owned(3, 300, {AbilityTargetType::GorgeousOnly, AbilityTargetType::HeavenOnly}).record_id;
    // The cheapest of all, and with an aim of its own, so it would come first if the filter let it
    // through.
    Owned(4, 50, {AbilityTargetType::AbyssOnly});
    party.AddPartyFollower(kept.record_id);
    TakeBatches();

    const AbilityTargetType none[] = {AbilityTargetType::HeraklesOnly};
    // No follower has this aim. The refusal has to come before the old members are removed, or the
    // party would end up empty.
    EXPECT_FALSE(UserParty::AutoEdit(1, none));
    EXPECT_TRUE(TakeBatches().empty());
    EXPECT_EQ(Members(party), std::vector<int>{kept.record_id});

    const AbilityTargetType wanted[] = {AbilityTargetType::HeavenOnly, AbilityTargetType::MetalsOnly};
    // One matching aim is enough for the follower that has two. The result follows the cost, 200
    // before 300, not the order of the wanted types. An empty list, as in the tests above, filters
    // nothing: followers without aims are picked there.
    ASSERT_TRUE(UserParty::AutoEdit(1, wanted));
    EXPECT_EQ(Members(party), (std::vector<int>{metal, heaven}));
}

TEST_F(Parties, NamesSurviveEscapingAndAreStoredAsPlainUriDataText) {
    const std::string names[] = {"Party 1", "パーティ 壱", "a;b=\"c\"\td\ne", "100% 'x'); DROP TABLE UserParty; --",
                                 "~-._", ""};
    for (const std::string& name : names) {
        std::string escaped = UserParty::Escape(name);
        EXPECT_EQ(UserParty::Unescape(escaped), name);
        EXPECT_EQ(escaped.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
                  std::string::npos)
            << escaped;
        UserParty party = Party(1);
        party.name = escaped;
        DatabaseAccess::Update(party);
        EXPECT_EQ(UserParty::Unescape(UserParty::GetFromPartyNumber(1)->name), name);
        // The next round stores a party with number 1 again, and the lookup by number must find
        // that one.
        DatabaseAccess::Delete(party);
    }
    // Escaping works on UTF-8 bytes, so this one character becomes three groups. A space becomes
    // %20, not a plus sign.
    EXPECT_EQ(UserParty::Escape("パ"), "%E3%83%91");
    EXPECT_EQ(UserParty::Escape("a b"), "a%20b");
}

}  // namespace
}  // namespace game::testing
