// "/user/daily_present/receive" as the game server answers it: the daily count and the wait are the
// server's, the prize is drawn from the present's lottery and arrives as one operation of the answer
// together with the new counters.
#include "ServerTest.h"

#include <set>

namespace testserver_tests {
namespace {

class DailyPresent : public ServerTest {
public:
    void SetTime(const std::string& time) { Admin(base, "POST", "/settings", ojson{{"server_time", time}}); }
    ojson Receive(const Account& account, int presentId = 1) {
        return Call("/user/daily_present/receive", ojson{{"daily_present_id", presentId}}, account.accessToken);
    }
    std::map<std::string, std::string> Status(const Account& account) {
        ojson data = Call("/user_data", ojson{{"class_name", "UserPlayingStatus"}}, account.accessToken);
        auto rows = Records(data["response_data"]["tables"], "UserPlayingStatus");
        return rows.empty() ? std::map<std::string, std::string>{} : ValuesMap(rows.front());
    }
};

// Each answer's rewards are the contents of one group of present 1's lottery (groups 90 to 92 of the
// sample: 300 experience, one item 7, five free gems), and the operation carries them with the counters.
TEST_F(DailyPresent, TheDrawIsDeliveredWithTheCountersAsOneOperation) {
    Account account = CreateAccount();
    SetTime("2026-12-28T10:00:00+09:00");
    const auto before = Status(account);
    ojson answer = Receive(account);
    ASSERT_EQ(answer["response_code"], 1) << answer.dump();
    const ojson& rewards = answer["response_data"]["reward_contents"];
    ASSERT_EQ(rewards.size(), 1u);
    const int group = rewards[0]["group_id"].get<int>();
    EXPECT_TRUE(group == 90 || group == 91 || group == 92) << group;
    ASSERT_EQ(answer["user_data_update_operations"].size(), 1u);
    std::set<std::string> tables;
    std::map<std::string, std::string> status;
    for (const auto& record : answer["user_data_update_operations"][0]["update_records"]) {
        tables.insert(record["class_name"].get<std::string>());
        if (record["class_name"] == "UserPlayingStatus") status = ValuesMap(record["values"].get<std::string>());
    }
    EXPECT_EQ(status["daily_present_received_count"], "1");
    EXPECT_EQ(status["daily_present_received_at"], "\"2026-12-28T10:00:00+09:00\"");
    if (group == 90) {
        EXPECT_EQ(std::stoi(status["exp"]), std::stoi(before.at("exp")) + 300);
    } else if (group == 92) {
        EXPECT_EQ(std::stoi(status["free_gem"]), std::stoi(before.at("free_gem")) + 5);
    } else {
        EXPECT_TRUE(tables.count("UserItem")) << "the item comes as its row";
    }
    EXPECT_EQ(Status(account)["daily_present_received_count"], "1") << "the server keeps what it sent";
}

// The server's own rules at their boundaries: the wait of 4 hours, cut at the midnight that ends the
// day of the receipt, three receipts a day, and a count that starts again on the next day.
TEST_F(DailyPresent, TheWaitAndTheDailyCountAreEnforced) {
    struct Step {
        const char* time;
        int code;
    };
    const Step steps[] = {
        {"2026-12-28T10:00:00+09:00", 1},      {"2026-12-28T13:59:59+09:00", 10014},
        {"2026-12-28T14:00:00+09:00", 1},      {"2026-12-28T21:30:00+09:00", 1},
        {"2026-12-28T23:59:59+09:00", 10003},  {"2026-12-29T00:00:00+09:00", 1},
        {"2026-12-29T00:00:01+09:00", 10014},
    };
    Account account = CreateAccount();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        SetTime(step.time);
        EXPECT_EQ(Receive(account)["response_code"], step.code);
    }
    EXPECT_EQ(Status(account)["daily_present_received_count"], "1") << "counted again from the new day";
}

// The advertisement network's report ends the wait once; the day's limit still holds.
TEST_F(DailyPresent, AWatchedAdvertisementEndsTheWaitOnce) {
    Account account = CreateAccount();
    SetTime("2026-12-28T10:00:00+09:00");
    ASSERT_EQ(Receive(account)["response_code"], 1);
    ASSERT_EQ(Receive(account)["response_code"], 10014);
    Admin(base, "POST", "/daily_present/shorten_wait", ojson{{"access_token", account.accessToken}});
    EXPECT_EQ(Receive(account)["response_code"], 1);
    EXPECT_EQ(Receive(account)["response_code"], 10014) << "the report served one receipt";
    Admin(base, "POST", "/daily_present/shorten_wait", ojson{{"access_token", account.accessToken}});
    EXPECT_EQ(Receive(account)["response_code"], 1);
    Admin(base, "POST", "/daily_present/shorten_wait", ojson{{"access_token", account.accessToken}});
    EXPECT_EQ(Receive(account)["response_code"], 10003);
}

// The present must be the one of the account's rank (a new account has rank 0: present 1).
TEST_F(DailyPresent, RefusesAnotherRanksPresentAndAMissingForm) {
    Account account = CreateAccount();
    EXPECT_EQ(Receive(account, 2)["response_code"], 8);
    EXPECT_EQ(Receive(account, 0)["response_code"], 8);
    EXPECT_EQ(Call("/user/daily_present/receive", ojson::object(), account.accessToken)["response_code"], 8);
    EXPECT_EQ(Status(account)["daily_present_received_count"], "0");
}

}  // namespace
}  // namespace testserver_tests
