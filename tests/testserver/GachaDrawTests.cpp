// "/gacha/draw" as the game server answers it: the cost is checked and taken on the server, the
// prizes are drawn from the gacha's lotteries, and the changed rows (status, pool, items) come back as
// one operation of the same answer, agreeing with what the server keeps for the account.
#include "ServerTest.h"

#include <set>

namespace testserver_tests {
namespace {

class GachaDraw : public ServerTest {
public:
    std::vector<std::map<std::string, std::string>> Table(const Account& account, const std::string& className) {
        ojson data = Call("/user_data", ojson{{"class_name", className}}, account.accessToken);
        std::vector<std::map<std::string, std::string>> rows;
        for (const std::string& row : Records(data["response_data"]["tables"], className)) rows.push_back(ValuesMap(row));
        return rows;
    }
    std::map<std::string, std::string> Status(const Account& account) { return Table(account, "UserPlayingStatus").at(0); }
    // The quantity of the account's row of an item ("" without one).
    std::string Item(const Account& account, int itemId) {
        for (const auto& row : Table(account, "UserItem"))
            if (row.at("item_id") == std::to_string(itemId)) return row.at("quantity");
        return "";
    }
    void SetItem(const Account& account, int itemId, int quantity) {
        for (auto row : Table(account, "UserItem"))
            if (row.at("item_id") == std::to_string(itemId)) {
                row["quantity"] = std::to_string(quantity);
                Push(account, "UserItem", row);
            }
    }

    // Puts a column of the account's status row (or an item row) on the server, as an operation would.
    void SetStatus(const Account& account, const std::string& column, const std::string& value) {
        auto row = Status(account);
        row[column] = value;
        Push(account, "UserPlayingStatus", row);
    }
    void Push(const Account& account, const std::string& className, const std::map<std::string, std::string>& row) {
        std::string values;
        for (const auto& [name, value] : row) values += (values.empty() ? "" : ";") + name + "=" + value;
        ojson body = ojson::object();
        body["user_id"] = account.userId;
        body["update_records"] = ojson::array({ojson{{"class_name", className}, {"values", values}}});
        Admin(base, "POST", "/operations", body);
    }
    // The account's draw counts, expected to be one row: of the gacha (whose schedule in the sample content
    // has the gacha's id), the draw kind and the count given.
    std::vector<std::map<std::string, std::string>> ExpectOneDrawCount(const Account& account, const std::string& gacha,
                                                                       const std::string& multiple, const std::string& count) {
        const auto counts = Table(account, "UserGachaCount");
        EXPECT_EQ(counts.size(), 1u);
        for (const auto& row : counts) {
            EXPECT_EQ(row.at("gacha_id"), gacha);
            EXPECT_EQ(row.at("gacha_schedule_id"), gacha);
            EXPECT_EQ(row.at("is_multiple"), multiple);
            EXPECT_EQ(row.at("draw_count"), count);
        }
        return counts;
    }
    ojson Draw(const Account& account, int gachaId, bool isMultiple) {
        return Call("/gacha/draw", ojson{{"gacha_id", gachaId}, {"is_multiple", isMultiple}}, account.accessToken);
    }
    // The follower and item contents of a gacha's lotteries in the sample content.
    static std::set<std::pair<int, int>> GachaOneContents() {
        return {{1, 1}, {1, 4}, {1, 7}, {1, 10}, {1, 13}, {1, 15}, {2, 8}, {2, 9}};
    }
};

// Checks one draw's answer against the operation it carries and against the server's rows.
void ExpectConsistentDraw(const ojson& envelope, size_t prizes, const std::vector<std::map<std::string, std::string>>& stock) {
    ASSERT_EQ(envelope["response_code"], 1) << envelope.dump();
    const ojson& data = envelope["response_data"];
    ASSERT_EQ(data["prizes"].size(), prizes);
    // The draw's rows come in the same answer, as its last operation (after any the server still had).
    ASSERT_FALSE(envelope["user_data_update_operations"].empty()) << "the rows come in the same answer";
    std::map<std::string, int> delivered;  // stock record id -> quantity in the operation
    for (const ojson& record : envelope["user_data_update_operations"].back()["update_records"]) {
        auto values = ValuesMap(record["values"].get<std::string>());
        if (record["class_name"] == "UserStockContent") delivered[values["record_id"]] = std::stoi(values["quantity"]);
    }
    std::map<std::string, int> drawn;
    for (const ojson& prize : data["prizes"]) {
        if (prize["content_type"] != 1) {
            EXPECT_EQ(prize["user_stock_content_record_id"], 0);
            continue;
        }
        const std::string id = std::to_string(prize["user_stock_content_record_id"].get<int64_t>());
        ASSERT_TRUE(delivered.count(id)) << "every follower copy's pool row is delivered: " << id;
        ++drawn[id];
        bool kept = false;
        for (const auto& row : stock)
            if (row.at("record_id") == id) {
                kept = true;
                EXPECT_EQ(row.at("content_id"), std::to_string(prize["content_id"].get<int>()));
                EXPECT_EQ(row.at("quantity"), std::to_string(delivered[id]));
            }
        EXPECT_TRUE(kept) << "the server keeps the row it delivered";
    }
    for (const auto& [id, quantity] : drawn) EXPECT_GE(delivered[id], quantity);
}

TEST_F(GachaDraw, SingleDrawsTakeTheTicketThenTheDiscountPriceOnceThenTheFullPrice) {
    Account account = CreateAccount();
    Admin(base, "POST", "/settings", ojson{{"gacha_seed", 7}});
    ASSERT_EQ(Status(account)["free_gem"], "300");
    ASSERT_EQ(Item(account, 21), "1");

    // The new account's ticket stands in for the gems.
    ojson first = Draw(account, 1, false);
    ExpectConsistentDraw(first, 1, Table(account, "UserStockContent"));
    EXPECT_EQ(Item(account, 21), "0");
    EXPECT_EQ(Status(account)["free_gem"], "300");
    const ojson& prize = first["response_data"]["prizes"][0];
    EXPECT_TRUE(GachaOneContents().count({prize["content_type"].get<int>(), prize["content_id"].get<int>()}))
        << prize.dump();

    ojson second = Draw(account, 1, false);
    ExpectConsistentDraw(second, 1, Table(account, "UserStockContent"));
    EXPECT_EQ(Status(account)["free_gem"], "250") << "the discount price of 50";
    EXPECT_EQ(Status(account)["single_gacha_discount_enabled"], "0");

    ojson third = Draw(account, 1, false);
    ExpectConsistentDraw(third, 1, Table(account, "UserStockContent"));
    EXPECT_EQ(Status(account)["free_gem"], "100") << "the full price of 150 once the discount is used";

    // The three draws are counted in one row of the gacha's schedule and kind.
    ExpectOneDrawCount(account, "1", "0", "3");
}

TEST_F(GachaDraw, ATenDrawTakesTheGemsAndPoolsEveryCopy) {
    Account account = CreateAccount();
    SetStatus(account, "free_gem", "1200");
    ojson envelope = Draw(account, 1, true);
    auto stock = Table(account, "UserStockContent");
    ExpectConsistentDraw(envelope, 10, stock);
    EXPECT_EQ(Status(account)["free_gem"], "200");
    EXPECT_EQ(Status(account)["multiple_gacha_discount_enabled"], "0");

    int followers = 0;
    std::map<int, int> items;
    for (const ojson& prize : envelope["response_data"]["prizes"]) {
        if (prize["content_type"] == 1) ++followers;
        if (prize["content_type"] == 2) ++items[prize["content_id"].get<int>()];
    }
    int pooled = 0;
    for (const auto& row : stock) pooled += std::stoi(row.at("quantity"));
    EXPECT_EQ(pooled, followers);
    std::map<int, int> changed;
    for (const ojson& item : envelope["response_data"]["changed_items"])
        changed[item["item_id"].get<int>()] = item["quantity"].get<int>();
    // The gacha's lottery reward, a ticket piece (item 22) a lottery: the ten pieces make two tickets.
    items[22] += 10;
    items[21] += 2;
    EXPECT_EQ(changed, items);
    EXPECT_EQ(Item(account, 22), "0");
    EXPECT_EQ(Item(account, 21), "3") << "the new account's ticket and the two made of pieces";
}

// Every lottery of gacha 1 gives a ticket piece; each full set of five pieces held becomes a ticket in
// the draw that completes it, and the gains name the pieces gained and the tickets made.
TEST_F(GachaDraw, ThePiecesOfADrawBecomeATicketAtFive) {
    struct Step {
        int piecesHeld;          // before the draw
        bool multiple;
        std::map<int, int> gains;  // item id -> quantity gained, beside the prizes' items
        std::string piecesAfter;
        int ticketsMade;
    };
    for (const Step& c : {Step{3, false, {{22, 1}}, "4", 0}, Step{4, false, {{22, 1}, {21, 1}}, "0", 1},
                          Step{7, true, {{22, 10}, {21, 3}}, "2", 3}}) {
        SCOPED_TRACE(std::to_string(c.piecesHeld) + (c.multiple ? " pieces, a ten-draw" : " pieces, a single draw"));
        Admin(base, "POST", "/reset");
        Account account = CreateAccount();
        SetStatus(account, "free_gem", "2000");
        SetItem(account, 21, 0);  // the gems pay
        Push(account, "UserItem", {{"record_id", "90"}, {"item_id", "22"}, {"quantity", std::to_string(c.piecesHeld)}});
        ojson envelope = Draw(account, 1, c.multiple);
        ExpectConsistentDraw(envelope, c.multiple ? 10 : 1, Table(account, "UserStockContent"));
        std::map<int, int> gains;
        for (const ojson& item : envelope["response_data"]["changed_items"])
            gains[item["item_id"].get<int>()] = item["quantity"].get<int>();
        for (const ojson& prize : envelope["response_data"]["prizes"])
            if (prize["content_type"] == 2) --gains[prize["content_id"].get<int>()];
        std::erase_if(gains, [](const auto& gain) { return gain.second == 0; });
        EXPECT_EQ(gains, c.gains);
        EXPECT_EQ(Item(account, 22), c.piecesAfter);
        EXPECT_EQ(Item(account, 21), std::to_string(c.ticketsMade));
    }
}

// Each draw is counted for the gacha's schedule and kind; a schedule that allows no further draw, or a
// gacha off its schedule, is refused as closed and takes nothing.
TEST_F(GachaDraw, ADrawIsCountedAndTheScheduleLimitsTheDraws) {
    Account account = CreateAccount();
    SetStatus(account, "free_gem", "1000");
    Admin(base, "POST", "/settings", ojson{{"server_time", "2026-01-07T12:00:00+09:00"}});
    ojson first = Draw(account, 3, true);  // the new players' gacha: one draw
    ExpectConsistentDraw(first, 10, Table(account, "UserStockContent"));
    bool delivered = false;
    for (const ojson& record : first["user_data_update_operations"].back()["update_records"])
        delivered = delivered || record["class_name"] == "UserGachaCount";
    EXPECT_TRUE(delivered) << "the count comes with the draw";
    const auto counts = ExpectOneDrawCount(account, "3", "1", "1");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].at("drawn_at"), "\"2026-01-07T12:00:00+09:00\"");
    const std::string gems = Status(account)["free_gem"];
    const auto stock = Table(account, "UserStockContent");

    struct Closed {
        const char* name;
        int gachaId;
        const char* serverTime;
    };
    for (const Closed& closed : {Closed{"the limit used up", 3, "2026-01-07T12:00:00+09:00"},
                                 Closed{"before the schedule starts", 1, "2023-12-31T23:59:59+09:00"}}) {
        SCOPED_TRACE(closed.name);
        Admin(base, "POST", "/settings", ojson{{"server_time", closed.serverTime}});
        ojson refused = Draw(account, closed.gachaId, true);
        EXPECT_EQ(refused["response_code"], 1005) << refused.dump();
        EXPECT_TRUE(refused["user_data_update_operations"].empty());
        EXPECT_EQ(Status(account)["free_gem"], gems);
        EXPECT_EQ(Table(account, "UserStockContent"), stock);
        EXPECT_EQ(Table(account, "UserGachaCount"), counts);
    }
}

TEST_F(GachaDraw, ATicketDrawTakesTheTicket) {
    Account account = CreateAccount();
    ASSERT_EQ(Item(account, 21), "1");
    ojson envelope = Draw(account, 2, false);
    ExpectConsistentDraw(envelope, 1, Table(account, "UserStockContent"));
    EXPECT_EQ(Item(account, 21), "0");
    EXPECT_EQ(Status(account)["free_gem"], "300");
}

struct Refusal {
    const char* name;
    ojson form;
    int code;
    int tickets = 1;
};

TEST_F(GachaDraw, RefusesWithoutTakingAnything) {
    const std::vector<Refusal> cases = {
        {"no gacha id", ojson{{"is_multiple", false}}, 8},
        {"an unknown gacha", ojson{{"gacha_id", 99}, {"is_multiple", false}}, 8},
        {"a draw kind the gacha has not", ojson{{"gacha_id", 3}, {"is_multiple", false}}, 8},
        {"too few gems for ten", ojson{{"gacha_id", 1}, {"is_multiple", true}}, 1004},
        {"no ticket for a ticket gacha", ojson{{"gacha_id", 2}, {"is_multiple", false}}, 1001, 0},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        Admin(base, "POST", "/reset");
        Account account = CreateAccount();
        if (refusal.tickets != 1) {
            SetItem(account, 21, refusal.tickets);
            Call("/user_data", ojson{{"class_name", "UserItem"}}, account.accessToken);  // delivers the change
        }
        ojson envelope = Call("/gacha/draw", refusal.form, account.accessToken);
        EXPECT_EQ(envelope["response_code"], refusal.code) << envelope.dump();
        EXPECT_TRUE(envelope["user_data_update_operations"].empty());
        EXPECT_EQ(Item(account, 21), std::to_string(refusal.tickets));
        EXPECT_EQ(Status(account)["free_gem"], "300");
        EXPECT_TRUE(Table(account, "UserStockContent").empty());
    }
}

}  // namespace
}  // namespace testserver_tests
