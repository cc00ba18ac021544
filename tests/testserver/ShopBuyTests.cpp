// "/shop/basic/merchandise/buy" and "/shop/lottery/merchandise/buy" as the game server answers them: a
// purchase takes the price, gives the contents and counts the purchase, all as one operation of the
// answer; a purchase the account cannot make is refused with its code and changes nothing.
#include "ServerTest.h"

namespace testserver_tests {
namespace {

class ShopBuy : public ServerTest {
public:
    // Sends one purchase and hands back the whole envelope. A refusal also arrives with HTTP
    // status 200, which Call expects, so callers tell success from failure by response_code alone.
    ojson Buy(const Account& account, int merchandiseId) {
        return Call("/shop/basic/merchandise/buy", ojson{{"shop_basic_merchandise_id", merchandiseId}}, account.accessToken);
    }
};

TEST_F(ShopBuy, AGemPurchaseTakesThePriceGivesTheItemAndCountsUntilTheLimit) {
    Account account = CreateAccount();
    // Row returns an empty map when the account holds no item 7, and operator[] on that map yields
    // an empty string. The next line turns it into 0, because std::stoi throws on empty text.
    const std::string heldBefore = Row(account, "UserItem", "item_id", "7")["quantity"];
    const int held = heldBefore.empty() ? 0 : std::stoi(heldBefore);
    ojson first = Buy(account, 1);  // 50 gems for one item 7, at most 5 times
    ASSERT_EQ(first["response_code"], 1) << first.dump();
    // CreateAccount has already finished the operations of the account's creation, so the one
    // counted here is the purchase itself.
    ASSERT_EQ(first["user_data_update_operations"].size(), 1u);
    // Keyed by table name, which suits an answer with one record per table; a second record of the
    // same table would replace the first.
    std::map<std::string, std::map<std::string, std::string>> delivered;
    for (const auto& record : first["user_data_update_operations"][0]["update_records"])
        delivered[record["class_name"].get<std::string>()] = ValuesMap(record["values"].get<std::string>());
    // A new account starts with 300 gems, so one purchase at 50 leaves 250. Values are compared as
    // text, as they stand in the record.
    EXPECT_EQ(delivered["UserPlayingStatus"]["free_gem"], "250");
    EXPECT_EQ(delivered["UserItem"]["quantity"], std::to_string(held + 1));
    EXPECT_EQ(delivered["UserShopBasicMerchandiseCount"]["buy_count"], "1");
    // Read back through /user_data, which shows that the price left the server's own row and not
    // just the answer.
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "250");

    // Five purchases leave 300 - 5 * 50 = 50 gems, exactly the price of one more, so the sixth is
    // refused for the limit and not for want of gems.
    for (int i = 2; i <= 5; ++i) ASSERT_EQ(Buy(account, 1)["response_code"], 1) << "purchase " << i;
    EXPECT_EQ(Buy(account, 1)["response_code"], 10003) << "the sixth purchase passes the limit";
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "50");
    EXPECT_EQ(Row(account, "UserShopBasicMerchandiseCount", "shop_basic_merchandise_id", "1")["buy_count"], "5");
}

// The lottery's follower こぎつね (follower 10, 500 gems, stage 5 cleared) joins the account's pool row of
// that follower when there is one, as the gacha's followers do, and makes the row otherwise.
TEST_F(ShopBuy, ABoughtFollowerJoinsItsPoolRow) {
    struct Case {
        const char* name;
        int heldBefore;  // units of follower 10 already pooled (0: no row)
    };
    for (const Case& c : {Case{"NoRowYet", 0}, Case{"RowHeld", 2}}) {
        SCOPED_TRACE(c.name);
        // SetUp resets the server once per test, not once per case, so the loop does it again to
        // keep the first case's account out of the second.
        Admin(base, "POST", "/reset");
        Account account = CreateAccount();
        ojson rows = ojson::array();
        rows.push_back({{"class_name", "UserPlayingStatus"}, {"row", {{"record_id", 1}, {"free_gem", 1000}}}});
        rows.push_back({{"class_name", "UserStage"}, {"row", {{"record_id", 90}, {"stage_id", 5}, {"is_cleared", true}}}});
        rows.push_back({{"class_name", "UserShopLotteryMerchandise"},
                        {"row", {{"record_id", 1}, {"shop_lottery_id", 3}, {"shop_lottery_merchandise_id", 3}, {"is_bought", false}}}});
        // Shares content_id 10 with the follower but has content_type 6 instead of 1, so a match
        // by id alone would hit this row. In the first case its record_id 40 is the last one,
        // which makes the follower's new row 41.
        rows.push_back({{"class_name", "UserStockContent"}, {"row", {{"record_id", 40}, {"content_type", 6}, {"content_id", 10}, {"quantity", 1}}}});
        // With two units held, row 45 must come back with quantity 3 under its own number.
        if (c.heldBefore > 0)
            rows.push_back({{"class_name", "UserStockContent"},
                            {"row", {{"record_id", 45}, {"content_type", 1}, {"content_id", 10}, {"quantity", c.heldBefore}}}});
        Admin(base, "POST", "/operations", ojson{{"access_token", account.accessToken}, {"update_records", rows}});

        ojson answer = Call("/shop/lottery/merchandise/buy", ojson{{"shop_lottery_id", 3}, {"shop_lottery_merchandise_id", 3}},
                            account.accessToken);
        ASSERT_EQ(answer["response_code"], 1) << answer.dump();
        std::vector<std::map<std::string, std::string>> pooled;
        // The purchase's own operation comes after the one that put the rows in.
        for (const auto& record : answer["user_data_update_operations"].back()["update_records"])
            if (record["class_name"] == "UserStockContent") pooled.push_back(ValuesMap(record["values"].get<std::string>()));
        // Guards the indexing below and also shows that the purchase changed a single pool row.
        ASSERT_EQ(pooled.size(), 1u);
        EXPECT_EQ(pooled[0]["content_type"], "1");
        EXPECT_EQ(pooled[0]["content_id"], "10");
        EXPECT_EQ(pooled[0]["quantity"], std::to_string(c.heldBefore + 1));
        if (c.heldBefore > 0) EXPECT_EQ(pooled[0]["record_id"], "45") << "the held row, not a second one";
        else EXPECT_EQ(pooled[0]["record_id"], "41") << "a new row after the account's last";
        EXPECT_EQ(Row(account, "UserStockContent", "record_id", "40")["quantity"], "1") << "the facility of the same id is not touched";
    }
}

struct Refusal {
    const char* name;
    std::string endpoint;
    ojson form;
    int code;
};

// gtest finds this by argument-dependent lookup, and PrintToStringParamName makes the test's name
// from its output. Case names must therefore be unique and hold only letters, digits and
// underscores.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class ShopRefusal : public ShopBuy, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShopRefusal, IsAnsweredWithItsCodeAndChangesNothing) {
    Account account = CreateAccount();
    ojson answer = Call(GetParam().endpoint, GetParam().form, account.accessToken);
    EXPECT_EQ(answer["response_code"], GetParam().code) << answer.dump();
    EXPECT_TRUE(answer["user_data_update_operations"].empty());
    // The gems and experience a new account starts with; both are read because either could have
    // been taken as the price.
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "300");
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["exp"], "1000");
}

// Id 999 is a complete form that matches no merchandise (10007), while the empty object carries no
// id at all (8). Code 10004 answers both the uncleared stage and the low rank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRefusal,
    ::testing::Values(
        Refusal{"ShortOfExperience", "/shop/basic/merchandise/buy", ojson{{"shop_basic_merchandise_id", 2}}, 1003},
        Refusal{"StageNotCleared", "/shop/basic/merchandise/buy", ojson{{"shop_basic_merchandise_id", 3}}, 10004},
        Refusal{"RankTooLow", "/shop/basic/merchandise/buy", ojson{{"shop_basic_merchandise_id", 4}}, 10004},
        Refusal{"UnknownMerchandise", "/shop/basic/merchandise/buy", ojson{{"shop_basic_merchandise_id", 999}}, 10007},
        Refusal{"MissingForm", "/shop/basic/merchandise/buy", ojson::object(), 8},
        Refusal{"LotteryNotOffered", "/shop/lottery/merchandise/buy",
                ojson{{"shop_lottery_id", 1}, {"shop_lottery_merchandise_id", 1}}, 10007}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace testserver_tests
