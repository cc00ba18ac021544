// The server's inbox: presents kept per account with codes of their own, a receive that gives them (up
// to the holding cap) as one operation and takes them out of the list, and 1011 for a code that is
// not waiting.
#include "ServerTest.h"

#include <string>
#include <vector>

namespace testserver_tests {
namespace {

// The helpers work both sides of the server: Give posts presents through the admin endpoint, while
// Codes and Receive call the player endpoints with the account's token. The codes that Give
// returns tie the two together, as the tests receive by them and compare them with what is still
// listed. Column then reads the changed rows out of an answer.
class InboxPresent : public ServerTest {
protected:
    // The tests index the returned codes by position, so they count on one code per present, in
    // the order the presents were given.
    std::vector<int> Give(const Account& account, const ojson& presents) {
        ojson body = ojson::object();
        body["user_id"] = account.userId;
        body["presents"] = presents;
        return Admin(base, "POST", "/inbox_presents", body)["present_codes"].get<std::vector<int>>();
    }
    // The response code is checked with EXPECT because ASSERT macros cannot be used in a function
    // that returns a value. The codes keep the order of the answer, so comparisons with this list
    // check order too.
    std::vector<int> Codes(const Account& account) {
        ojson answer = Call("/user/inbox_present/list", ojson::object(), account.accessToken);
        EXPECT_EQ(answer["response_code"], 1) << answer.dump();
        std::vector<int> codes;
        for (const auto& present : answer["response_data"]["inbox_presents"]) codes.push_back(present["present_code"]);
        return codes;
    }
    // The response code is left to the caller, since some tests expect a refusal.
    ojson Receive(const Account& account, const std::vector<int>& codes) {
        return Call("/user/inbox_present/receive", ojson{{"present_codes", codes}}, account.accessToken);
    }
    // Reads the first record of the table and looks no further, whichever row it is. An empty
    // result means either no record of the table or no such column in it.
    static std::string Column(const ojson& envelope, const std::string& table, const std::string& column) {
        for (const auto& operation : envelope["user_data_update_operations"])
            for (const auto& record : operation["update_records"])
                if (record["class_name"] == table) return ValuesMap(record["values"].get<std::string>())[column];
        return "";
    }
};

TEST_F(InboxPresent, EachAccountListsItsOwnPresentsWithTheirFields) {
    Account one = CreateAccount();
    Account two = CreateAccount("Pixel 8");
    // The two presents differ in form: the first has a message and a time but no content id, the
    // second a content id but neither of the others.
    const auto codes = Give(one, ojson::array({{{"message", "お詫び"}, {"content_type", 4}, {"quantity", 100},
                                                {"presented_at", "2026-03-01T10:00:00+09:00"}},
                                               {{"content_type", 2}, {"content_id", 21}, {"quantity", 3}}}));
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_NE(codes[0], codes[1]);
    EXPECT_EQ(Codes(one), codes);
    EXPECT_TRUE(Codes(two).empty());

    ojson answer = Call("/user/inbox_present/list", ojson::object(), one.accessToken);
    const ojson& first = answer["response_data"]["inbox_presents"][0];
    EXPECT_EQ(first["message"], "お詫び");
    EXPECT_EQ(first["content_type"], 4);
    EXPECT_EQ(first["quantity"], 100);
    EXPECT_EQ(first["presented_at"], "2026-03-01T10:00:00+09:00");
}

TEST_F(InboxPresent, AReceiveGivesThePresentsAsOneOperationAndTakesThemOutOfTheList) {
    Account account = CreateAccount();
    // The third present is never received, so the list at the end shows that only the named codes
    // leave it.
    const auto codes = Give(account, ojson::array({{{"content_type", 4}, {"quantity", 100}},
                                                   {{"content_type", 2}, {"content_id", 21}, {"quantity", 3}},
                                                   {{"content_type", 3}, {"quantity", 50}}}));
    ojson answer = Receive(account, {codes[0], codes[1]});
    ASSERT_EQ(answer["response_code"], 1) << answer.dump();
    const ojson& presents = answer["response_data"]["presents"];
    ASSERT_EQ(presents.size(), 2u);
    EXPECT_EQ(presents[0]["content_type"], 4);
    EXPECT_EQ(presents[1]["content_id"], 21);
    EXPECT_EQ(presents[1]["quantity"], 3);
    EXPECT_EQ(answer["user_data_update_operations"].size(), 1u);
    EXPECT_EQ(Column(answer, "UserPlayingStatus", "free_gem"), "400") << "the new player's 300 and the present's 100";
    EXPECT_EQ(Column(answer, "UserItem", "quantity"), "4") << "the new player's one and the present's three";
    EXPECT_EQ(Codes(account), std::vector<int>{codes[2]});
}

TEST_F(InboxPresent, ACodeNotWaitingFailsWith1011AndGivesNothing) {
    Account account = CreateAccount();
    Account other = CreateAccount("Pixel 8");
    const auto codes = Give(account, ojson::array({{{"content_type", 4}, {"quantity", 100}},
                                                   {{"content_type", 4}, {"quantity", 5}}}));
    const auto foreign = Give(other, ojson::array({{{"content_type", 4}, {"quantity", 1}}}));
    // Uses up codes[0] for the first case below and leaves codes[1] as the one present still
    // waiting.
    ASSERT_EQ(Receive(account, {codes[0]})["response_code"], 1);

    struct Case {
        const char* name;
        std::vector<int> codes;
    };
    // Two cases put the waiting codes[1] first, so a receive that gave presents one by one before
    // meeting the bad code would lose it from the list. The cases share one account, and each
    // relies on the one before having taken nothing.
    for (const Case& c : {Case{"received before", {codes[1], codes[0]}}, Case{"another account's", {foreign[0]}},
                          Case{"twice in one call", {codes[1], codes[1]}}}) {
        SCOPED_TRACE(c.name);
        ojson answer = Receive(account, c.codes);
        EXPECT_EQ(answer["response_code"], 1011);
        EXPECT_FALSE(answer["error_message"].get<std::string>().empty());
        EXPECT_TRUE(answer["user_data_update_operations"].empty());
        EXPECT_EQ(Codes(account), std::vector<int>{codes[1]}) << "nothing taken";
    }
}

// Each item type has its cap: 999 for most, 9,999,999 for VIP points (item 24).
TEST_F(InboxPresent, AnItemIsGivenUpToItsHoldingCap) {
    struct Case {
        int itemId;
        int cap;
    };
    for (const Case& c : {Case{21, 999}, Case{24, 9'999'999}}) {
        SCOPED_TRACE("item " + std::to_string(c.itemId));
        Admin(base, "POST", "/reset");
        Account account = CreateAccount();
        // An account without a row of the item gives an empty text, which counts as none held.
        const std::string heldText = Row(account, "UserItem", "item_id", std::to_string(c.itemId))["quantity"];
        const int held = heldText.empty() ? 0 : std::stoi(heldText);
        // The first present fills the item to one below its cap, whatever the account already
        // holds. With one of item 21 held it is 999 - 1 - 1 = 997, making 998; the second
        // present's 5 would then make 1003, and the row must stop at 999.
        const auto codes = Give(account, ojson::array({{{"content_type", 2}, {"content_id", c.itemId}, {"quantity", c.cap - 1 - held}},
                                                       {{"content_type", 2}, {"content_id", c.itemId}, {"quantity", 5}}}));
        ASSERT_EQ(Receive(account, {codes[0]})["response_code"], 1);
        ojson answer = Receive(account, {codes[1]});
        ASSERT_EQ(answer["response_code"], 1);
        EXPECT_EQ(answer["response_data"]["presents"][0]["quantity"], 5) << "the answer names the present as given";
        EXPECT_EQ(Column(answer, "UserItem", "quantity"), std::to_string(c.cap));
        EXPECT_EQ(Row(account, "UserItem", "item_id", std::to_string(c.itemId))["quantity"], std::to_string(c.cap));
        // The second present leaves the list even though only one of its five fitted under the
        // cap.
        EXPECT_TRUE(Codes(account).empty());
    }
}

}  // namespace
}  // namespace testserver_tests
