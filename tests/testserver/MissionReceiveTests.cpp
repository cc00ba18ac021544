// "/mission/receive" as the game server answers it for a facility reward: the account's facility gains
// the copies as plus, the row and the mission's received mark come back as one operation of the same
// answer, and a second receipt is refused with 1011 and gives nothing.
#include "ServerTest.h"

namespace testserver_tests {
namespace {

class MissionReceive : public ServerTest {
public:
    // The client's journal upload of a cleared, not yet received row of the mission.
    void UploadClearedMission(const Account& account, int missionId) {
        ojson record = ojson::object();
        record["class_name"] = "UserMission";
        record["values"] = "record_id=50;mission_id=" + std::to_string(missionId) +
                           ";progress_value=7;is_cleared=1;is_received=0;term_end_at=\"2099-12-31T23:59:59.000+09:00\"";
        ojson operation = ojson::object();
        operation["update_records"] = ojson::array({record});
        ojson form = ojson::object();
        form["user_data_update_operations"] = ojson::array({operation});
        ASSERT_EQ(Call("/user_data/update", form, account.accessToken)["response_code"], 1);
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

}  // namespace
}  // namespace testserver_tests
