/*
 * Checks the static content lookups against rows that each test writes to the user database:
 * names, counter words, descriptions, icon addresses, receive caps and limit previews. The fixture
 * puts the master rows in first, and every test adds the holdings it needs. The cap tests follow a
 * fixed order, because LoadCheckMaxQuantityData takes a snapshot of the user's rows and
 * IsGetContentMaxQuantity then answers from it. Some answers also use current table rows, so
 * several tests change a row after the snapshot to show which source counts. A cap answer of true
 * means that the held amount plus the received amount goes over the cap.
 */
#include <gtest/gtest.h>

#include "UserRulesTestSupport.h"
#include "data/ContentHelper.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

// Follower 11 "フォロワー11" (group 1, SR, maximum plus 4), item 7 (a sniper of resource 7),
// item 8 (an evolution material), facility 6 (stamina).
class Contents : public UserRulesTest {
protected:
    void SetUp() override {
        UserRulesTest::SetUp();
        PutGroup(1, 11, 2, Rarity::SR);
        // The 40 and the 4 are the level limit and the plus limit that later tests start from: 40
        // + 5 * 2 = 50 in the previews, and a plus of 4 as the last one that still fits in the
        // follower caps.
        HoldFollowerLimit(900, Rarity::SR, 40, 4);
        PutItem(7, ItemType::Sniper);
        PutItem(8, ItemType::EvolutionMaterial);
        PutItem(9, ItemType::VipPoint);
        Facility facility;
        facility.id = 6;
        facility.facility_type = FacilityType::Stamina;
        Put(facility);
    }
};

// An empty counter and a missing one differ: experience and facilities exist but have no counter
// word, so they give an empty string, while an id without a master row or an unlisted type gives
// nullopt for both texts.
TEST_F(Contents, NamesAndCounterWordsComeFromTheMasterRowsAndTheTexts) {
    struct Case {
        ContentType type;
        int id;
        std::optional<std::string> name;
        std::optional<std::string> counter;
    };
    const Case cases[] = {
        {ContentType::Follower, 12, "フォロワー12", "体"},
        {ContentType::Item, 7, "アイテム7", "個"},
        {ContentType::Item, 8, "アイテム8", "冊"},  // the name column, not the material's fixed name
        {ContentType::Experience, 0, "経験値", ""},
        {ContentType::FreeGem, 0, "ジェム", "個"},
        {ContentType::PayGem, 0, "ジェム", "個"},
        {ContentType::Facility, 6, "スタミナ", ""},
        {ContentType::Follower, 99, std::nullopt, std::nullopt},
        {ContentType::Item, 99, std::nullopt, std::nullopt},
        {ContentType::Facility, 99, std::nullopt, std::nullopt},
        {static_cast<ContentType>(7), 7, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ContentHelper::ContentData data = ContentHelper::GetContentTypeData(c.type, c.id);
        EXPECT_EQ(data.ContentName, c.name) << "type " << static_cast<int>(c.type) << ", id " << c.id;
        EXPECT_EQ(data.ContentCountName, c.counter) << "type " << static_cast<int>(c.type) << ", id " << c.id;
    }
}

// The description depends on facility_type alone, so a Facility that was never stored and has no
// id set still finds its text.
TEST_F(Contents, FacilityDescriptionsAreTheTextsKeyedByTheTypesMemberName) {
    const std::pair<int, std::string> cases[] = {
        {6, "スタミナの上限が上がります。"},
        {5, "戦闘中に魂が貯まる速さが上がります。"},
        {12, "十二番の施設"},  // an unlisted type is keyed by its number
        {1, ""},               // a type without a text
    };
    for (const auto& [type, text] : cases) {
        Facility facility;
        facility.facility_type = static_cast<FacilityType>(type);
        EXPECT_EQ(facility.GetDescription(), text) << type;
    }
    // The stored row gives its own type's text.
    auto stored = DatabaseAccess::SelectFrom<Facility>().ToList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].GetDescription(), "スタミナの上限が上がります。");
}

// Contents without an icon and ids without a master row start no load and never call back, so nine
// requests leave three entries. A caller that waits for the callback must not count on it for
// those contents. Item and facility ids are padded to three digits, 7 becoming item_007, while
// follower id 11 goes in unpadded.
TEST_F(Contents, IconsLoadFromTheAddressOfTheirTypeAndOnlyForContentsThatHaveOne) {
    std::vector<std::string> delivered;
    auto icon = [&](ContentType type, int id) {
        ContentHelper::SetContentResourceData(type, id, [&](std::shared_ptr<engine::Sprite> sprite) {
            delivered.push_back(sprite ? sprite->name : "none");
        });
    };
    icon(ContentType::Follower, 11);
    icon(ContentType::Item, 7);
    icon(ContentType::Facility, 6);
    icon(ContentType::Experience, 0);
    icon(ContentType::FreeGem, 0);
    icon(ContentType::PayGem, 0);
    icon(ContentType::Follower, 99);
    icon(ContentType::Item, 99);
    icon(ContentType::Facility, 99);
    const std::vector<std::string> expected = {
        "assetbundle:///Thumbnails/Normal/Character_11_Thumbnail/Character_11_Thumbnail",
        "assetbundle:///Items/item_007/item_007",
        "resources:///Textures/FacilityIcon/FacilityIcon_006",
    };
    EXPECT_EQ(calls.spriteLoads, expected);
    EXPECT_EQ(delivered, expected) << "each loaded sprite reaches its callback";
}

// The cap is the last total that fits. With 990 held, 9 more gives 999 and passes unnoticed, while
// 10 more gives 1000 and is reported. The VIP point item has a higher cap of its own, 9,999,999.
TEST_F(Contents, ItemCapsTestTheSnapshotAgainstTheReceiveCap) {
    ContentHelper::LoadCheckMaxQuantityData();
    // Written after the snapshot on purpose: 990 + 10 would be over the cap, but the check still
    // sees the earlier state until the data is loaded again.
    Hold(7, 990);
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 7, 10)) << "the snapshot predates the row";
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 7, 9));
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 7, 10));
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 8, 999)) << "none held";
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 8, 1000));
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 9, 9'999'999));
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 9, 10'000'000));

    engine::Log::Clear();
    // An id without a master row gives the same false as an amount that fits; the log line is what
    // tells the two apart.
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 99, 1'000'000));
    EXPECT_TRUE(engine::Log::Contains("itemID: 99は存在しません。"));
}

// An empty item list in the snapshot is a case of its own. An item that merely lacks a row counts
// as zero held, so item 8 above is over the cap at 1000, but with no item rows at all even
// 1,000,000 is not reported.
TEST_F(Contents, WithoutAnyItemRowNothingPassesTheItemCap) {
    DatabaseAccess::ExecuteNonQuery("DELETE FROM \"UserItem\"");
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Item, 7, 1'000'000));
}

TEST_F(Contents, GemAndExperienceCapsTestTheStatusRowOfTheSnapshot) {
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::FreeGem, 0, 2'000'000)) << "no status row";
    UserPlayingStatus status = PutStatus(99'999'000);
    // Each start value sits just below its cap. Free gems reach 999,000 + 999 = 999,999 and still
    // fit, and one more is over. Experience fits up to 99,999,000 + 999 = 99,999,999.
    status.free_gem = 999'000;
    // The two paid balances differ by one to show which is tested: 999,998 + 1 still fits, whereas
    // the iOS balance of 999,999 would already be over with 1.
    status.android_pay_gem = 999'998;
    status.ios_pay_gem = 999'999;
    DatabaseAccess::Update(status);
    ContentHelper::LoadCheckMaxQuantityData();
    struct Case {
        ContentType type;
        int quantity;
        bool passes;
    };
    const Case cases[] = {
        {ContentType::FreeGem, 999, false},   {ContentType::FreeGem, 1000, true},
        {ContentType::PayGem, 1, false},      {ContentType::PayGem, 2, true},
        {ContentType::Experience, 999, false}, {ContentType::Experience, 1000, true},
        {ContentType::Experience, 2'147'483'647, true},
    };
    // The largest int is among the quantities because 99,999,000 + 2,147,483,647 does not fit in
    // 32 bits; a sum that wrapped to a negative number would look as if it were under the cap.
    for (const Case& c : cases)
        EXPECT_EQ(ContentHelper::IsGetContentMaxQuantity(c.type, 0, c.quantity), c.passes)
            << "type " << static_cast<int>(c.type) << " + " << c.quantity;
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(static_cast<ContentType>(9), 0, 2'000'000'000));
}

// The snapshot only has to contain followers; the plus itself is read from the table at the time
// of the check. Followers 11 and 12 share one group, so owning 11 also decides the answer for 12.
TEST_F(Contents, FollowerCapsTestThePlusOfTheGroupAsItIsNow) {
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Follower, 11, 100)) << "no follower in the snapshot";
    UserFollower owned = *UserFollower::GetOrCreateFromFollowerId(11, false);
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Follower, 12, 4));
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Follower, 12, 5));
    // Without a new snapshot, 3 + 2 = 5 is already over the limit of 4. The plus of 0 from the
    // time of the snapshot would have given 2, which fits.
    owned.plus = 3;
    DatabaseAccess::Update(owned);
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Follower, 11, 2)) << "read from the table now";

    engine::Log::Clear();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Follower, 99, 100));
    EXPECT_TRUE(engine::Log::Contains("followerID: 99は存在しません。"));
}

// The two sides of this comparison have different ages: the facility's plus comes from the
// snapshot, the maximum from the raiser items held now. Two raisers of 5 give a maximum of 10, so
// 7 + 3 fits and 7 + 4 does not.
TEST_F(Contents, FacilityCapsTestTheSnapshotsPlusAgainstTheCurrentMaximumPlus) {
    PutItem(50, ItemType::FacilityLevelLimitAllRaiser, 5, UserFacility::PlusLimitAllRaiserValue);
    Hold(50, 2);
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Facility, 6, 100)) << "no facility in the snapshot";
    UserFacility owned;
    owned.facility_id = 6;
    owned.level = 1;
    owned.plus = 7;
    Put(owned);
    ContentHelper::LoadCheckMaxQuantityData();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Facility, 6, 3));
    EXPECT_TRUE(ContentHelper::IsGetContentMaxQuantity(ContentType::Facility, 6, 4));
    Hold(50, 1);  // a second row of the raiser: the maximum plus is computed now
    // Three raisers now give 15, and 7 + 8 = 15 just fits. Against the maximum of 10 from before
    // the extra raiser it would be over.
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Facility, 6, 8));

    engine::Log::Clear();
    EXPECT_FALSE(ContentHelper::IsGetContentMaxQuantity(ContentType::Facility, 99, 100));
    EXPECT_TRUE(engine::Log::Contains("facilityID: 99は存在しません。"));
}

// For followers value_1 is the rarity, value_2 the step and value_3 picks the level limit (1) or
// the plus limit (2): 4 + 1 * 3 = 7. For facilities value_1 is the step and value_2 the pick: two
// held raisers of 5 give 10, and 10 + 4 * 3 = 22. The facility plus limit starts from 0 here,
// hence 12. Any other pick or item type leaves 0.
TEST_F(Contents, LimitRaiserPreviewsAddTheirStepsToTheCurrentLimit) {
    PutItem(60, ItemType::FacilityLevelLimitAllRaiser, 5, UserFacility::LevelLimitAllRaiserValue);
    Hold(60, 2);
    struct Case {
        ItemType type;
        int value1;
        int value2;
        int value3;
        int quantity;
        int after;
    };
    const Case cases[] = {
        {ItemType::LevelLimitAllRaiser, static_cast<int>(Rarity::SR), 5, 1, 2, 50},
        {ItemType::LevelLimitAllRaiser, static_cast<int>(Rarity::SR), 1, 2, 3, 7},
        {ItemType::LevelLimitAllRaiser, static_cast<int>(Rarity::SR), 5, 3, 2, 0},
        {ItemType::FacilityLevelLimitAllRaiser, 4, 1, 0, 3, 22},
        {ItemType::FacilityLevelLimitAllRaiser, 4, 2, 0, 3, 12},
        {ItemType::FacilityLevelLimitAllRaiser, 4, 3, 0, 3, 0},
        {ItemType::Sniper, 4, 1, 1, 3, 0},
    };
    for (const Case& c : cases) {
        Item item;
        item.item_type = c.type;
        item.value_1 = c.value1;
        item.value_2 = c.value2;
        item.value_3 = c.value3;
        EXPECT_EQ(ContentHelper::GetLevelLimitItemData(item, c.quantity).AfterLimitUserValue, c.after)
            << "type " << static_cast<int>(c.type) << " values " << c.value1 << ", " << c.value2 << ", " << c.value3;
    }
}

}  // namespace
}  // namespace game::testing
