// "/library/read" as the game server answers it: the first reading of a form marks its library row
// read and grants the reward of its group once, both as one operation of the answer; a second reading
// grants nothing; a form outside the account's library and a form without follower_id are refused.
#include "ServerTest.h"

namespace testserver_tests {
namespace {

class LibraryRead : public ServerTest {};

TEST_F(LibraryRead, TheFirstReadingGrantsTheRewardOnce) {
    Account account = CreateAccount();
    ASSERT_EQ(Row(account, "UserFollowerLibrary", "follower_id", "1")["is_already_read"], "0");
    ASSERT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "300");

    ojson first = Call("/library/read", ojson{{"follower_id", 1}}, account.accessToken);
    ASSERT_EQ(first["response_code"], 1) << first.dump();
    EXPECT_EQ(Row(account, "UserFollowerLibrary", "follower_id", "1")["is_already_read"], "1");
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "350");
    ASSERT_EQ(first["user_data_update_operations"].size(), 1u);
    const ojson& records = first["user_data_update_operations"][0]["update_records"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["class_name"], "UserFollowerLibrary");
    EXPECT_EQ(ValuesMap(records[0]["values"].get<std::string>())["is_already_read"], "1");
    EXPECT_EQ(records[1]["class_name"], "UserPlayingStatus");
    EXPECT_EQ(ValuesMap(records[1]["values"].get<std::string>())["free_gem"], "350");
    Call("/operation/finish", ojson{{"operation_id", first["user_data_update_operations"][0]["operation_id"]}},
         account.accessToken);

    ojson second = Call("/library/read", ojson{{"follower_id", 1}}, account.accessToken);
    ASSERT_EQ(second["response_code"], 1) << second.dump();
    EXPECT_TRUE(second["user_data_update_operations"].empty());
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "350");
}

TEST_F(LibraryRead, RefusesAFormOutsideTheLibraryAndAMissingForm) {
    Account account = CreateAccount();
    EXPECT_EQ(Call("/library/read", ojson{{"follower_id", 2}}, account.accessToken)["response_code"], 1001);
    EXPECT_EQ(Call("/library/read", ojson::object(), account.accessToken)["response_code"], 8);
    EXPECT_EQ(Row(account, "UserPlayingStatus", "record_id", "1")["free_gem"], "300");
}

}  // namespace
}  // namespace testserver_tests
