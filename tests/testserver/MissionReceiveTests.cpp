// "/mission/receive" as the game server answers it for a facility reward: the account's facility gains
// the copies as plus, the row and the mission's received mark come back as one operation of the same
// answer, and a second receipt is refused with 1011 and gives nothing.
#include "ServerTest.h"

namespace testserver_tests {
namespace {

class MissionReceive : public ServerTest {
public:
    // The client's journal upload of a cleared, not yet received row of the mission.
    void UploadClearedMission(const Account& account, int missionId, bool cleared = true,
                              const std::string& termEnd = "2099-12-31T23:59:59.000+09:00") {
        ojson record = ojson::object();
        record["class_name"] = "UserMission";
        record["values"] = "record_id=50;mission_id=" + std::to_string(missionId) + ";progress_value=7;is_cleared=" +
                           (cleared ? "1" : "0") + ";is_received=0;term_end_at=\"" + termEnd + "\"";
        ojson operation = ojson::object();
        operation["update_records"] = ojson::array({record});
        ojson form = ojson::object();
        form["user_data_update_operations"] = ojson::array({operation});
        ASSERT_EQ(Call("/user_data/update", form, account.accessToken)["response_code"], 1);
    }
    // The free gems of the account's status row, as the server keeps them.
    std::string FreeGems(const Account& account) {
        ojson data = Call("/user_data", ojson{{"class_name", "UserPlayingStatus"}}, account.accessToken);
        const auto rows = Records(data["response_data"]["tables"], "UserPlayingStatus");
        return rows.empty() ? "" : ValuesMap(rows.front())["free_gem"];
    }
};

TEST_F(MissionReceive, AFacilityRewardRaisesTheAccountsFacilityOnce) {
    // Mission 9 (seven days of logins) gives one copy of facility 2.
    Account account = CreateAccount();
    ASSERT_EQ(Row(account, "UserFacility", "facility_id", "2")["plus"], "0");
    UploadClearedMission(account, 9);
    ASSERT_FALSE(HasFatalFailure());

    ojson first = Call("/mission/receive", ojson{{"mission_id", 9}}, account.accessToken);
    ASSERT_EQ(first["response_code"], 1) << first.dump();
    EXPECT_EQ(Row(account, "UserFacility", "facility_id", "2")["plus"], "1");
    EXPECT_EQ(Row(account, "UserMission", "mission_id", "9")["is_received"], "1");
    ASSERT_EQ(first["user_data_update_operations"].size(), 1u);
    std::map<std::string, std::map<std::string, std::string>> delivered;
    for (const ojson& record : first["user_data_update_operations"][0]["update_records"])
        delivered[record["class_name"].get<std::string>()] = ValuesMap(record["values"].get<std::string>());
    EXPECT_EQ(delivered["UserFacility"]["facility_id"], "2");
    EXPECT_EQ(delivered["UserFacility"]["plus"], "1");
    EXPECT_EQ(delivered["UserMission"]["is_received"], "1");
    EXPECT_EQ(delivered.count("UserStockContent"), 0u) << "an owned facility does not go into the pool";
    Call("/operation/finish", ojson{{"operation_id", first["user_data_update_operations"][0]["operation_id"]}},
         account.accessToken);

    ojson second = Call("/mission/receive", ojson{{"mission_id", 9}}, account.accessToken);
    EXPECT_EQ(second["response_code"], 1011);
    EXPECT_TRUE(second["user_data_update_operations"].empty());
    EXPECT_EQ(Row(account, "UserFacility", "facility_id", "2")["plus"], "1");
}

// The server takes the completion from the account's own rows and the term from its own clock: a
// mission is given only when its row is cleared and its term (the row's for a daily mission, none
// for a one-time mission without end) has not ended on the server's clock.
TEST_F(MissionReceive, OnlyAClearedMissionWithinItsTermOnTheServersClockIsGiven) {
    struct Case {
        const char* name;
        ojson form;
        int uploadedMission;  // 0: no row uploaded
        bool cleared;
        std::string termEnd;
        const char* serverTime;  // nullptr: the server's own clock
        int code;
    };
    const std::vector<Case> cases = {
        {"no mission named", ojson::object(), 1, true, "2099-12-31T23:59:59.000+09:00", nullptr, 8},
        {"an unknown mission", ojson{{"mission_id", 999}}, 999, true, "2099-12-31T23:59:59.000+09:00", nullptr, 1001},
        {"no row of the mission", ojson{{"mission_id", 1}}, 0, true, "", nullptr, 1001},
        {"a row not cleared", ojson{{"mission_id", 1}}, 1, false, "2099-12-31T23:59:59.000+09:00", nullptr, 1001},
        {"a daily term ended a second ago", ojson{{"mission_id", 1}}, 1, true, "2030-05-01T00:00:00.000+09:00",
         "2030-05-01T00:00:01+09:00", 1011},
        {"a daily term at its last instant", ojson{{"mission_id", 1}}, 1, true, "2030-05-01T00:00:00.000+09:00",
         "2030-05-01T00:00:00+09:00", 1},
        // Mission 10 has no end: its master end date is no limit.
        {"a one-time mission without end past its end date", ojson{{"mission_id", 10}}, 10, true,
         "2099-12-31T23:59:59.000+09:00", "2100-01-02T00:00:00+09:00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Admin(base, "POST", "/reset");
        Account account = CreateAccount();
        if (c.uploadedMission != 0) UploadClearedMission(account, c.uploadedMission, c.cleared, c.termEnd);
        ASSERT_FALSE(HasFatalFailure());
        if (c.serverTime) Admin(base, "POST", "/settings", ojson{{"server_time", c.serverTime}});
        const std::string gems = FreeGems(account);
        ojson answer = Call("/mission/receive", c.form, account.accessToken);
        EXPECT_EQ(answer["response_code"], c.code) << answer.dump();
        const std::string received = c.uploadedMission != 0
                                         ? Row(account, "UserMission", "mission_id", std::to_string(c.uploadedMission))["is_received"]
                                         : "";
        if (c.code == 1) {
            EXPECT_EQ(received, "1");
            EXPECT_NE(FreeGems(account), gems) << "the gems were given";
        } else {
            EXPECT_TRUE(answer["user_data_update_operations"].empty());
            if (c.uploadedMission != 0) {
                EXPECT_EQ(received, "0");
            }
            EXPECT_EQ(FreeGems(account), gems) << "nothing was given";
        }
    }
}

}  // namespace
}  // namespace testserver_tests
