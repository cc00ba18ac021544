// Rewards that are copies of followers and facilities, as the game server gives them wherever they
// come from (a daily present, a login bonus, the inbox): a follower not yet owned joins with its first copy, further copies and those of an owned
// follower go into the pool, and an owned facility gains its copies as plus; the server keeps what it
// sent to the client.
#include "ServerTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testserver_tests {
namespace {

// A server on a copy of the sample content whose daily present 1 has a single lottery and whose
// calendar bonus's first day both give reward group 90: copies of followers and of a facility, two of
// follower 1 (a new account owns it), two of follower 16 (not owned) and three of facility 1 (owned).
class CopiesServerTest : public ServerTest {
public:
    // The copy of the sample content, removed when the binary ends (after its server has stopped).
    struct ContentCopy {
        std::filesystem::path folder;
        ~ContentCopy() { std::filesystem::remove_all(folder); }
    };
    static ServerProcess& CopiesProcess() {
        static const ContentCopy content{[] {
            namespace fs = std::filesystem;
            const fs::path folder = fs::temp_directory_path() / ("testserver-copies-" + std::to_string(getpid()));
            fs::remove_all(folder);
            fs::copy(fs::path(CLIENT_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
            auto read = [&](const char* table) {
                std::ifstream in(folder / "master" / (std::string(table) + ".json"));
                return ojson::parse(in);
            };
            auto rewrite = [&](const char* table, const ojson& rows) {
                std::ofstream(folder / "master" / (std::string(table) + ".json")) << rows.dump(1);
            };
            rewrite("DailyPresentLottery", ojson::parse(R"([{"id": 1, "daily_present_id": 1, "reward_content_group_id": 90, "weight": 1}])"));
            ojson days = read("MultipleLoginBonusReward");
            for (auto& day : days)
                if (day["login_count"] == 1) day["reward_content_group_id"] = 90;
            rewrite("MultipleLoginBonusReward", days);
            ojson rewards = ojson::array();
            for (const auto& row : read("RewardContent"))
                if (row["group_id"] != 90) rewards.push_back(row);
            rewards.push_back({{"id", 901}, {"group_id", 90}, {"priority", 1}, {"content_type", 1}, {"content_id", 1}, {"quantity", 2}});
            rewards.push_back({{"id", 902}, {"group_id", 90}, {"priority", 2}, {"content_type", 1}, {"content_id", 16}, {"quantity", 2}});
            rewards.push_back({{"id", 903}, {"group_id", 90}, {"priority", 3}, {"content_type", 6}, {"content_id", 1}, {"quantity", 3}});
            rewrite("RewardContent", rewards);
            return folder;
        }()};
        static ServerProcess process("", content.folder.string());
        return process;
    }
    void SetUp() override {
        ASSERT_NE(CopiesProcess().Port(), 0);
        base = CopiesProcess().Base();
        Admin(base, "POST", "/reset");
    }
    // The values of each row the answer's operations carry for the table.
    static std::vector<std::map<std::string, std::string>> Delivered(const ojson& answer, const std::string& table) {
        std::vector<std::map<std::string, std::string>> rows;
        for (const auto& operation : answer["user_data_update_operations"])
            for (const auto& record : operation["update_records"])
                if (record["class_name"] == table) rows.push_back(ValuesMap(record["values"].get<std::string>()));
        return rows;
    }
};

struct CopiesCase {
    const char* name;
    std::string endpoint;
    ojson form;
    bool inInbox = false;  // the copies wait in the account's inbox; the form receives their codes
};

void PrintTo(const CopiesCase& c, std::ostream* out) { *out << c.name; }

class RewardCopies : public CopiesServerTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(RewardCopies, EveryCopyReachesTheAccount) {
    Account account = CreateAccount();
    const auto facilityBefore = Row(account, "UserFacility", "facility_id", "1");
    ASSERT_FALSE(facilityBefore.empty());
    ASSERT_TRUE(Row(account, "UserFollower", "follower_id", "16").empty());
    ojson form = GetParam().form;
    if (GetParam().inInbox) {
        ojson presents = ojson::array({{{"content_type", 1}, {"content_id", 1}, {"quantity", 2}},
                                       {{"content_type", 1}, {"content_id", 16}, {"quantity", 2}},
                                       {{"content_type", 6}, {"content_id", 1}, {"quantity", 3}}});
        form["present_codes"] =
            Admin(base, "POST", "/inbox_presents", ojson{{"user_id", account.userId}, {"presents", presents}})["present_codes"];
    }
    ojson answer = Call(GetParam().endpoint, form, account.accessToken);
    ASSERT_EQ(answer["response_code"], 1) << answer.dump();

    const auto followers = Delivered(answer, "UserFollower");
    ASSERT_EQ(followers.size(), 1u) << "only the follower not yet owned gets a row";
    EXPECT_EQ(followers[0].at("follower_id"), "16");
    EXPECT_EQ(followers[0].at("plus"), "0");
    std::map<std::string, std::string> pooled;
    for (const auto& row : Delivered(answer, "UserStockContent"))
        if (row.at("content_type") == "1") pooled[row.at("content_id")] = row.at("quantity");
    EXPECT_EQ(pooled, (std::map<std::string, std::string>{{"1", "2"}, {"16", "1"}}));
    const auto facilities = Delivered(answer, "UserFacility");
    ASSERT_EQ(facilities.size(), 1u);
    EXPECT_EQ(facilities[0].at("facility_id"), "1");
    EXPECT_EQ(std::stoi(facilities[0].at("plus")), std::stoi(facilityBefore.at("plus")) + 3);

    EXPECT_EQ(Row(account, "UserFollower", "follower_id", "16").size(), followers[0].size());
    EXPECT_EQ(Row(account, "UserFacility", "facility_id", "1").at("plus"), facilities[0].at("plus"));
    EXPECT_EQ(Row(account, "UserStockContent", "content_id", "1").at("quantity"), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardCopies,
    ::testing::Values(CopiesCase{"DailyPresent", "/user/daily_present/receive", ojson{{"daily_present_id", 1}}},
                      CopiesCase{"LoginBonusFirstDay", "/login_bonus/receive", ojson::object()},
                      CopiesCase{"Inbox", "/user/inbox_present/receive", ojson::object(), true}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace testserver_tests
