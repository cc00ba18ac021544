/*
 * Checks how item quantities, the item table and the stock pool turn a request into stored rows. A
 * test puts the rows a rule depends on, calls the rule, then reads whole tables back with Rows, so
 * it sees what was stored and not just what was returned. TakeBatches gives the tables written
 * since it was last called, which is why some tests call it before the action and again after it.
 * StockPool adds the sale rows, follower group and facility that the pool tests share; there a
 * unit is either used for a follower or facility, or converted to experience and VIP points.
 */
#include <gtest/gtest.h>

#include "UserRulesTestSupport.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

using Items = UserRulesTest;

// Clamping is checked at both ends: 997 + 5 would be 1002 and stays at 999, while 3 - 10 would be
// -7 and stays at 0. Experience has a cap of 0, so a gift of 5 leaves nothing. The last case adds
// the largest int to 10, so the sum must not wrap to a negative number before it is capped.
TEST_F(Items, QuantitiesAreCappedByTypeAndFlooredAtZeroEachCallLoggingTheAmountsAsked) {
    // A non-zero reduce selects ReduceItem, otherwise GiveItem runs. Both amounts are later
    // compared with the log, so a row may fill in just one of them.
    struct Case {
        ItemType type;
        int held;
        int give;
        int reduce;
        int left;
    };
    const Case cases[] = {
        {ItemType::GachaTicket, 997, 5, 0, 999},
        {ItemType::VipPoint, 9'999'998, 5, 0, 9'999'999},
        {ItemType::Sniper, 3, 0, 10, 0},
        {ItemType::Experience, 0, 5, 0, 0},
        {ItemType::StaminaCharger, 10, 0, 0, 10},
        {ItemType::StaminaCharger, 10, 2'147'483'647, 0, 999},
    };
    // A fresh id for each case keeps the item rows of earlier cases out of the comparison.
    int id = 1;
    for (const Case& c : cases) {
        PutItem(id, c.type);
        // Cases that start from 0 get no row here, so the call under test has to cope with an item
        // that was not held before.
        if (c.held) Hold(id, c.held);
        // Drops the batches of the setup; the exact comparison below would otherwise include them.
        TakeBatches();
        if (c.reduce)
            UserItem::ReduceItem(id, c.reduce, LoggedSceneType::Stage);
        else
            UserItem::GiveItem(id, c.give, LoggedSceneType::Shop);
        UserItem held;
        for (const UserItem& row : Rows<UserItem>())
            if (row.item_id == id) held = row;
        EXPECT_EQ(held.quantity, c.left) << "item type " << static_cast<int>(c.type) << ", held " << c.held;

        // The newest log row holds the amount asked for, not the amount that fitted: for 997 + 5
        // it says 5 although the quantity rose by 2.
        UserItemLog log = Rows<UserItemLog>().back();
        EXPECT_EQ(log.item_id, id);
        EXPECT_EQ(log.get_quantity, c.give);
        EXPECT_EQ(log.reduce_quantity, c.reduce);
        EXPECT_EQ(log.logged_scene_type, c.reduce ? LoggedSceneType::Stage : LoggedSceneType::Shop);
        EXPECT_EQ(log.logged_at, Now());
        // The quantity and its log go out as two batches, the item first. Merging or reordering
        // them breaks this comparison.
        EXPECT_EQ(TakeBatches(), (std::vector<std::vector<std::string>>{{"UserItem"}, {"UserItemLog"}}));
        ++id;
    }
    // One log row per case, which includes the gift of 0 that changes no quantity.
    EXPECT_EQ(Rows<UserItemLog>().size(), std::size(cases));
}

// Item 77 is never put in the item table, so both calls must stop before the quantity and the log.
// The engine log is cleared first so that a message left by earlier work can't satisfy the last
// check.
TEST_F(Items, AnIdWithoutAnItemRowWritesNothing) {
    engine::Log::Clear();
    UserItem::GiveItem(77, 5, LoggedSceneType::Shop);
    UserItem::ReduceItem(77, 5, LoggedSceneType::Shop);
    EXPECT_TRUE(TakeBatches().empty());
    EXPECT_TRUE(Rows<UserItem>().empty());
    EXPECT_TRUE(Rows<UserItemLog>().empty());
    EXPECT_TRUE(engine::Log::Contains("アイテムID77は存在しません。"));
}

// 0 - 4 is floored at 0, and the result is inserted as a new row instead of being skipped because
// nothing changed.
TEST_F(Items, ReducingAnItemNeverHeldStillMakesItsRowAtZero) {
    PutItem(1, ItemType::Sniper);
    UserItem::ReduceItem(1, 4, LoggedSceneType::Stage);
    std::vector<UserItem> rows = Rows<UserItem>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].quantity, 0);
    EXPECT_EQ(Rows<UserItemLog>().size(), 1u);
}

// Two things must come together to raise the notice: the item is an evolution material, and some
// of it was given. The ticket fails the first, the reduction of item 1 the second, and the gift of
// item 2 meets both.
TEST_F(Items, TheFirstEvolutionMaterialGotRaisesTheNoticeOncePerInstallation) {
    PutItem(1, ItemType::EvolutionMaterial);
    PutItem(2, ItemType::EvolutionMaterial, 0, 1);
    PutItem(3, ItemType::GachaTicket);
    UserItem::GiveItem(3, 1, LoggedSceneType::Shop);
    UserItem::ReduceItem(1, 1, LoggedSceneType::Shop);  // a new row, but nothing got
    EXPECT_FALSE(Prefs::HasKey(PrefsKeys::EvolutionMaterialIsFirstNotice.Name));
    EXPECT_FALSE(Item::CanShowEvolutionMaterialFirstNotice());

    UserItem::GiveItem(2, 1, LoggedSceneType::Stage);
    EXPECT_TRUE(Item::CanShowEvolutionMaterialFirstNotice());
    Item::DidEvolutionMaterialFirstNotice();
    EXPECT_FALSE(Item::CanShowEvolutionMaterialFirstNotice());
    // The key outlives the notice. Its presence therefore doesn't mean that a notice is waiting;
    // CanShowEvolutionMaterialFirstNotice answers that.
    EXPECT_TRUE(Prefs::HasKey(PrefsKeys::EvolutionMaterialIsFirstNotice.Name));

    // Later materials, new rows included, leave it alone.
    UserItem::GiveItem(1, 1, LoggedSceneType::Stage);
    // Item 1 already has a row from the reduction above, item 4 has none; neither gift may raise
    // the notice again.
    PutItem(4, ItemType::EvolutionMaterial);
    UserItem::GiveItem(4, 1, LoggedSceneType::Stage);
    EXPECT_FALSE(Item::CanShowEvolutionMaterialFirstNotice());
}

TEST_F(Items, NamesCounterWordsCapsAndListingFollowTheItemType) {
    struct Case {
        ItemType type;
        int value2;
        std::string name;
        std::string counter;
        int cap;
        bool listed;
    };
    // The position in this list is the item id, and most expected names end in that id: the third
    // row expects アイテム3. Inserting a row in the middle shifts the names below it. Evolution
    // materials are the exception, as value2 chooses both their name and their counter word.
    const Case cases[] = {
        {ItemType::EvolutionMaterial, 0, "経典", "冊", 999, true},
        {ItemType::EvolutionMaterial, 3, "お札", "枚", 999, true},
        {ItemType::LevelLimitRaiser, 0, "アイテム3", "個", 999, true},
        {ItemType::LevelLimitAllRaiser, 0, "アイテム4", "個", 999, false},
        {ItemType::GachaTicket, 0, "アイテム5", "枚", 999, true},
        {ItemType::GachaTicketPiece, 0, "アイテム6", "個", 999, false},
        {ItemType::VipPoint, 0, "アイテム7", "pt", 9'999'999, true},
        {ItemType::FacilityLevelLimitAllRaiser, 0, "アイテム8", "個", 999, false},
        {ItemType::Experience, 0, "アイテム9", "個", 999, true},
    };
    int id = 1;
    for (const Case& c : cases) {
        PutItem(id, c.type, 0, c.value2);
        // The row was put a moment ago, after earlier rounds had already looked items up, so a
        // list kept from the first lookup would miss it.
        std::shared_ptr<const Item> item = Item::GetFromID(id);
        ASSERT_NE(item, nullptr) << "the lookup follows the table";
        EXPECT_EQ(item->GetLocalizedName(), c.name);
        EXPECT_EQ(item->GetItemCountName(), c.counter);
        EXPECT_EQ(item->GetItemMaxQuantity(), c.cap);
        EXPECT_EQ(item->IsDisplayed(), c.listed);
        EXPECT_EQ(Item::GetResourceID(id), id);
        ++id;
    }
    // An unknown id gives null from the item lookup but 0 from the resource lookup, so callers
    // have to test for different values.
    EXPECT_EQ(Item::GetFromID(99), nullptr);
    EXPECT_EQ(Item::GetResourceID(99), 0);
}

// This cap differs from Item::GetItemMaxQuantity: for Experience the item reports 999 while
// MaxQuantity gives 0. The 0 is what makes a gift of experience items leave a quantity of 0. The
// raw type values 0 and 17 get the same 0.
TEST(ItemTypeCaps, AddedItemsAreCappedByType) {
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(ItemType::VipPoint), 9'999'999);
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(ItemType::TreasureRadar), 999);
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(ItemType::FacilityLevelLimitAllRaiser), 999);
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(ItemType::Experience), 0);
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(static_cast<ItemType>(0)), 0);
    EXPECT_EQ(ItemTypeSupplement::MaxQuantity(static_cast<ItemType>(17)), 0);
}

// The stock pool. Follower 11 (group 1, rarity SR, maximum plus 3) sells for 50 experience and
// 2 + 1 VIP points a unit; facility 6 is the stamina facility.
class StockPool : public UserRulesTest {
protected:
    // The group has two forms, 11 and 12, which share the sale rows. Sniper item 40 stands before
    // the VIP-point items and 42 after the first of them, so the payout must select by type and
    // then take the first match, 41. The status row starts with 0 experience, which lets the tests
    // compare totals directly.
    void SetUp() override {
        UserRulesTest::SetUp();
        PutGroup(1, 11, 2, Rarity::SR);
        HoldFollowerLimit(900, Rarity::SR, 30, 3);
        Facility facility;
        facility.id = 6;
        facility.facility_type = FacilityType::Stamina;
        Put(facility);
        sale(1, ContentType::Experience, 0, 50);
        sale(2, ContentType::Experience, 0, 70);  // only the first experience row counts
        sale(3, ContentType::Item, 7, 2);
        sale(4, ContentType::Item, 8, 1);
        PutItem(40, ItemType::Sniper);
        PutItem(41, ItemType::VipPoint);
        PutItem(42, ItemType::VipPoint);
        PutStatus(0);
    }
    // The yield hangs on the group, here 1 throughout, so followers 11 and 12 sell for the same
    // amounts.
    static void sale(int id, ContentType type, int contentId, int quantity) {
        FollowerSaleContent row;
        row.id = id;
        row.group_id = 1;
        row.content_type = type;
        row.content_id = contentId;
        row.quantity = quantity;
        Put(row);
    }
    // Use the returned copy and not a hand-made one: it carries the record_id by which the tests
    // find the row again.
    static UserStockContent Pool(ContentType type, int contentId, int quantity) {
        UserStockContent row;
        row.content_type = static_cast<int>(type);
        row.content_id = contentId;
        row.quantity = quantity;
        return Put(row);
    }
    // Reads the stored row, not the caller's copy. -1 stands for a row that is gone, which keeps
    // it distinct from a row emptied to 0.
    static int PoolQuantity(int recordId) {
        for (const UserStockContent& row : Rows<UserStockContent>())
            if (row.record_id == recordId) return row.quantity;
        return -1;
    }
};

// Five units of form 12: the first creates the follower, the next three raise its plus from 0 to
// 3, and the fifth finds no room and stays. The lookup by id 12 finds a follower whose follower_id
// is 11, so it matches across the forms of a group.
TEST_F(StockPool, UsingAFollowerNotOwnedCreatesItThenRaisesItsPlusUpToTheMaximum) {
    UserStockContent pool = Pool(ContentType::Follower, 12, 5);
    pool.UseAll();
    EXPECT_EQ(pool.quantity, 1);
    EXPECT_EQ(PoolQuantity(pool.record_id), 1) << "units beyond the maximum plus stay in the pool";
    std::optional<UserFollower> owned = UserFollower::GetFromFollowerId(12);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->follower_id, 11) << "a new follower starts at its first form";
    EXPECT_EQ(owned->level, 1);
    EXPECT_EQ(owned->plus, 3);
    EXPECT_EQ(Rows<UserFollowerLibrary>().size(), 1u);
    EXPECT_TRUE(calls.rankReports.empty()) << "the pool leaves the rank to its screen";
    EXPECT_EQ(calls.missionProgress, 0);
}

TEST_F(StockPool, OneUnitOfAFollowerNotOwnedIsTheFollowerItself) {
    UserStockContent pool = Pool(ContentType::Follower, 11, 4);
    // The static form takes a record id and returns the row after the write. The instance form
    // instead updates the quantity of the object it is called on.
    std::optional<UserStockContent> used = UserStockContent::Use(pool.record_id, 1);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->quantity, 3);
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->plus, 0);
    // The follower exists now, so both units go into the plus: 0 + 2, and 3 - 2 leaves 1 in the
    // pool.
    used = UserStockContent::Use(pool.record_id, 2);
    EXPECT_EQ(used->quantity, 1);
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->plus, 2);
}

// The room is 3 - 5 = -2 and has to count as 0; taken as it is, it would lower the plus or add
// units to the pool. The call still returns a row, so a result alone doesn't prove that units were
// used.
TEST_F(StockPool, AFollowerAlreadyAboveItsMaximumPlusTakesNoUnits) {
    UserFollower owned = *UserFollower::GetOrCreateFromFollowerId(11, false);
    owned.plus = 5;
    DatabaseAccess::Update(owned);
    UserStockContent pool = Pool(ContentType::Follower, 11, 2);
    std::optional<UserStockContent> used = UserStockContent::Use(pool.record_id, 2);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->quantity, 2);
    EXPECT_EQ(PoolQuantity(pool.record_id), 2);
    EXPECT_EQ(UserFollower::GetFromFollowerId(11)->plus, 5);
}

// All five units go in, 9 + 5 = 14, where a follower would have stopped at its maximum. The level
// stays as it was.
TEST_F(StockPool, FacilityUnitsRaiseThePlusWithoutACap) {
    UserFacility owned;
    owned.facility_id = 6;
    owned.level = 4;
    owned.plus = 9;
    owned = Put(owned);
    UserStockContent pool = Pool(ContentType::Facility, 6, 5);
    pool.UseAll();
    EXPECT_EQ(pool.quantity, 0);
    EXPECT_EQ(PoolQuantity(pool.record_id), 0);
    EXPECT_EQ(Rows<UserFacility>().front().plus, 14);
    EXPECT_EQ(Rows<UserFacility>().front().level, 4);
}

// Of the two units used, one becomes the facility at level 1 and the other raises its plus to 1.
TEST_F(StockPool, TheFirstUnitOfAFacilityNeverHadIsTheFacilityItself) {
    UserStockContent pool = Pool(ContentType::Facility, 6, 3);
    pool.Use(2);
    EXPECT_EQ(pool.quantity, 1);
    std::vector<UserFacility> rows = Rows<UserFacility>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].facility_id, 6);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].plus, 1);
}

TEST_F(StockPool, MissingOrEmptyRowsAndCountsBelowOneUseNothing) {
    UserStockContent empty = Pool(ContentType::Follower, 11, 0);
    UserStockContent full = Pool(ContentType::Follower, 11, 3);
    TakeBatches();
    EXPECT_FALSE(UserStockContent::Use(4711, 1));
    EXPECT_FALSE(UserStockContent::Use(empty.record_id, 1));
    EXPECT_FALSE(UserStockContent::Use(full.record_id, 0));
    EXPECT_FALSE(UserStockContent::ConvertToExp(4711, 1));
    EXPECT_FALSE(UserStockContent::ConvertToExp(empty.record_id, 1));
    EXPECT_TRUE(TakeBatches().empty());
    // A stale quantity in the caller's object must not count: the stored row holds 0, so the use
    // fails and the 9 is corrected.
    empty.quantity = 9;
    EXPECT_FALSE(empty.Use(1));
    EXPECT_EQ(empty.quantity, 0) << "the instance form takes 0 for an empty row";
    UserStockContent missing = full;
    missing.record_id = 4711;
    EXPECT_FALSE(missing.ConvertToExp(1));
    EXPECT_EQ(missing.quantity, 0) << "and for a missing one";
}

TEST_F(StockPool, ConvertingPaysExperienceAndVipPointsPerUnitConverted) {
    UserStockContent pool = Pool(ContentType::Follower, 11, 1);
    EXPECT_EQ(pool.GetSaleExp(), 50);
    EXPECT_EQ(pool.GetSaleVipPoint(), 3);
    // Two units are asked for but one is held, so the payout is for one: 50 experience, not 100,
    // and 3 points.
    std::optional<UserStockContent> converted = UserStockContent::ConvertToExp(pool.record_id, 2);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->quantity, 0);
    EXPECT_EQ(StatusRow().exp, 50);
    // The points go to the first VIP-point item of the table.
    std::vector<UserItem> items = Rows<UserItem>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back().item_id, 41);
    EXPECT_EQ(items.back().quantity, 3);
    EXPECT_EQ(Rows<UserExperienceLog>().back().logged_scene_type, LoggedSceneType::Gacha);
    EXPECT_EQ(Rows<UserItemLog>().back().logged_scene_type, LoggedSceneType::Gacha);

    UserStockContent more = Pool(ContentType::Follower, 12, 4);
    // Form 12 sells through the same group rows: 4 x 50 = 200 on top of the 50 already earned.
    more.ConvertToExpAll();
    EXPECT_EQ(more.quantity, 0);
    EXPECT_EQ(StatusRow().exp, 250);
}

// Facility 6 has no sale rows, so a unit leaves the pool for nothing. An experience log of 0 is
// written all the same, while the points, also 0, write no item log.
TEST_F(StockPool, AConversionWithoutYieldStillLogsTheExperience) {
    UserStockContent facility = Pool(ContentType::Facility, 6, 2);
    EXPECT_EQ(facility.GetSaleExp(), 0);
    EXPECT_EQ(facility.GetSaleVipPoint(), 0);
    facility.ConvertToExp(1);
    EXPECT_EQ(facility.quantity, 1);
    std::vector<UserExperienceLog> logs = Rows<UserExperienceLog>();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].get_value, 0);
    EXPECT_TRUE(Rows<UserItemLog>().empty());
}

// A write the database refuses half way through a use or a conversion rolls back the others: no
// unit leaves the pool without what it became, and nothing is granted for units still in it.
TEST_F(StockPool, ARefusedWriteLeavesThePoolAndTheOwnedRowsAsTheyWere) {
    // The trigger text names the moment and the table of the write to refuse, and is pasted into
    // the CREATE TRIGGER statement below. The cases fail at different steps, so the writes that
    // came before differ too.
    struct Case {
        const char* name;
        const char* trigger;
        ContentType type;
        int contentId;
        bool convert;
    };
    const Case cases[] = {
        {"new follower", "BEFORE INSERT ON UserFollower", ContentType::Follower, 12, false},
        {"owned follower's plus", "BEFORE UPDATE ON UserFollower", ContentType::Follower, 12, false},
        {"new facility", "BEFORE INSERT ON UserFacility", ContentType::Facility, 6, false},
        {"pool row of a use", "BEFORE UPDATE ON UserStockContent", ContentType::Follower, 12, false},
        {"experience log", "BEFORE INSERT ON UserExperienceLog", ContentType::Follower, 11, true},
        {"VIP-point item", "BEFORE INSERT ON UserItem", ContentType::Follower, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Followers and facilities left by an earlier case would turn a creation into a plus
        // update, and the trigger meant for the insert would not fire.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM UserFollower");
        DatabaseAccess::ExecuteNonQuery("DELETE FROM UserFollowerLibrary");
        DatabaseAccess::ExecuteNonQuery("DELETE FROM UserFacility");
        // This depends on the label in the table above; renaming that case means changing the text
        // here as well.
        if (std::string(c.name) == "owned follower's plus") {
            ASSERT_TRUE(UserFollower::GetOrCreateFromFollowerId(12, false));
        }
        UserStockContent pool = Pool(c.type, c.contentId, 3);
        // The snapshot is taken after the setup and before the trigger exists, so it is the state
        // a rollback must restore.
        const std::vector<UserFollower> followers = Rows<UserFollower>();
        const size_t libraries = Rows<UserFollowerLibrary>().size();
        const size_t experienceLogs = Rows<UserExperienceLog>().size();
        const int exp = StatusRow().exp;
        // In SQLite, RAISE(ABORT) undoes the failing statement but keeps the transaction and its
        // earlier writes. Undoing those is left to the code under test.
        ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(std::string("CREATE TRIGGER refuse ") + c.trigger +
                                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const bool done = c.convert ? UserStockContent::ConvertToExp(pool.record_id, 2).has_value()
                                    : UserStockContent::Use(pool.record_id, 2).has_value();
        // The instance form keeps the units the database still holds.
        UserStockContent shown = pool;
        const bool shownDone = c.convert ? shown.ConvertToExp(2) : shown.Use(2);
        // The trigger has to go before the next round, which creates one of the same name.
        ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery("DROP TRIGGER refuse"));
        EXPECT_FALSE(done);
        EXPECT_FALSE(shownDone);
        EXPECT_EQ(shown.quantity, 3);
        EXPECT_FALSE(DatabaseAccess::IsInTransaction());
        EXPECT_EQ(PoolQuantity(pool.record_id), 3);
        EXPECT_EQ(Rows<UserFollower>().size(), followers.size());
        // Without this guard, front() would be called on an empty vector in the cases that start
        // with no follower.
        if (!followers.empty()) {
            EXPECT_EQ(Rows<UserFollower>().front().plus, followers.front().plus);
        }
        EXPECT_EQ(Rows<UserFollowerLibrary>().size(), libraries);
        EXPECT_TRUE(Rows<UserFacility>().empty());
        EXPECT_EQ(Rows<UserExperienceLog>().size(), experienceLogs);
        EXPECT_EQ(StatusRow().exp, exp);
        EXPECT_EQ(UserPlayingStatus::Shared()->exp, exp) << "the cached status follows the rollback";
    }
    // Inside a transaction already open the writes join it and its owner decides.
    UserStockContent pool = Pool(ContentType::Facility, 6, 2);
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] {
        EXPECT_TRUE(UserStockContent::Use(pool.record_id, 1));
        // Returning false rolls back the outer transaction. The use inside had reported success,
        // yet the facility it created disappears and its unit returns to the pool.
        return false;
    });
    EXPECT_FALSE(outcome);
    EXPECT_EQ(PoolQuantity(pool.record_id), 2);
    EXPECT_TRUE(Rows<UserFacility>().empty());
}

TEST_F(StockPool, IsFullAtOneHundredFollowerUnitsFacilityUnitsAside) {
    Pool(ContentType::Follower, 11, 60);
    UserStockContent second = Pool(ContentType::Follower, 12, 39);
    Pool(ContentType::Facility, 6, 50);
    EXPECT_EQ(UserStockContent::GetFollowerQuantity(), 99);
    EXPECT_FALSE(UserStockContent::CheckMaxFollowerQuantity());
    // The count is static and can't see this object, so the change has to be stored first: 60 + 40
    // reaches 100, where 60 + 39 stopped one short.
    second.quantity = 40;
    DatabaseAccess::Update(second);
    EXPECT_TRUE(UserStockContent::CheckMaxFollowerQuantity());
    EXPECT_FALSE(UserStockContent::CheckMaxMaterialQuantity());
}

}  // namespace
}  // namespace game::testing
