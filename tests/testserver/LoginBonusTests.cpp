// The server's login bonuses and notice pages: one day of the multi-day bonus per calendar day of
// logins (wrapping after its last day, as the sample bonus loops), the one-off bonus once, the rewards
// and the day's login as one operation, and the topic pages ending in 404 past the last one.
#include "ServerTest.h"

#include <string>
#include <vector>

namespace testserver_tests {
namespace {

class LoginBonus : public ServerTest {
protected:
    void At(const std::string& time) { Admin(base, "POST", "/settings", ojson{{"server_time", time}}); }

    // The bonuses of one call as "multiple <id> day <n>" and "single <id>".
    std::vector<std::string> Receive(const std::string& token, ojson* envelope = nullptr) {
        ojson answer = Call("/login_bonus/receive", ojson::object(), token);
        EXPECT_EQ(answer["response_code"], 1) << answer.dump();
        std::vector<std::string> list;
        for (const auto& bonus : answer["response_data"]["received_login_bonuses"])
            list.push_back(bonus["is_multiple"].get<bool>()
                               ? "multiple " + std::to_string(bonus["login_bonus_id"].get<int>()) + " day " +
                                     std::to_string(bonus["login_count"].get<int>())
                               : "single " + std::to_string(bonus["login_bonus_id"].get<int>()));
        if (envelope) *envelope = answer;
        return list;
    }
    // The value of a column in the values text of the operation's record of that table.
    static std::string Column(const ojson& envelope, const std::string& table, const std::string& column) {
        for (const auto& operation : envelope["user_data_update_operations"])
            for (const auto& record : operation["update_records"])
                if (record["class_name"] == table)
                    for (const auto& [name, value] : SplitValues(record["values"].get<std::string>()))
                        if (name == column) return value;
        return "";
    }
};

TEST_F(LoginBonus, OneDayOfTheCalendarPerDayOfLoginsAndTheOneOffBonusOnce) {
    At("2026-03-01T10:00:00+09:00");
    Account account = CreateAccount();
    ojson envelope;
    EXPECT_EQ(Receive(account.accessToken, &envelope), (std::vector<std::string>{"multiple 1 day 1", "single 1"}));
    // The first day's 30 gems and the one-off 300 on top of the new player's 300, and the login.
    EXPECT_EQ(Column(envelope, "UserPlayingStatus", "free_gem"), "630");
    EXPECT_EQ(Column(envelope, "UserPlayingStatus", "total_login_count"), "1");
    EXPECT_EQ(Column(envelope, "UserPlayingStatus", "logged_in_at"), "\"2026-03-01T10:00:00+09:00\"");
    EXPECT_EQ(Column(envelope, "UserItem", "item_id"), "21") << "the one-off bonus's three items";
    EXPECT_EQ(Column(envelope, "UserItem", "quantity"), "4");

    At("2026-03-01T23:59:59+09:00");
    EXPECT_EQ(Receive(account.accessToken, &envelope), std::vector<std::string>{}) << "the same calendar day";
    EXPECT_TRUE(envelope["user_data_update_operations"].empty());

    // The day turns at midnight in UTC+9; days without a login do not count.
    const char* days[] = {"2026-03-02T00:00:00+09:00", "2026-03-05T08:00:00+09:00", "2026-03-06T08:00:00+09:00",
                          "2026-03-07T08:00:00+09:00", "2026-03-08T08:00:00+09:00", "2026-03-09T08:00:00+09:00",
                          "2026-03-10T08:00:00+09:00"};
    std::vector<std::string> calendar;
    for (const char* day : days) {
        At(day);
        for (const auto& bonus : Receive(account.accessToken, &envelope)) calendar.push_back(bonus);
    }
    EXPECT_EQ(calendar, (std::vector<std::string>{"multiple 1 day 2", "multiple 1 day 3", "multiple 1 day 4",
                                                  "multiple 1 day 5", "multiple 1 day 6", "multiple 1 day 7",
                                                  "multiple 1 day 1"}))
        << "the looping bonus starts again after its seventh day";
    EXPECT_EQ(Column(envelope, "UserPlayingStatus", "total_login_count"), "8");
}

TEST_F(LoginBonus, TheTopicPagesEndIn404PastTheLastOne) {
    Admin(base, "POST", "/settings", ojson{{"topic_pages", 3}});
    std::vector<int> statuses;
    for (const char* page : {"topics?p=1", "topics?p=2", "topics?p=3", "topics?p=4", "topics?p=0", "topics?p=x"})
        statuses.push_back(Http("GET", base + "/webview/" + page, "").status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 404, 404, 404}));
    EXPECT_EQ(Http("GET", base + "/webview/", "").status, 200) << "the notice list";
    EXPECT_EQ(Admin(base, "GET", "/settings")["topic_pages"], 3);
    Admin(base, "POST", "/reset");
    EXPECT_EQ(Http("GET", base + "/webview/topics?p=2", "").status, 200) << "two pages unless told otherwise";
    EXPECT_EQ(Http("GET", base + "/webview/topics?p=3", "").status, 404);
}

}  // namespace
}  // namespace testserver_tests
