// The account transfer of the API: a code and its password hand the account over to another device once;
// the device that issued it is then told that the account is not found.
#include "ServerTest.h"

namespace testserver_tests {
namespace {

const char* kPassword = "pass-word8";

int Code(const ojson& envelope) { return envelope["response_code"].get<int>(); }

ojson FinishForm(const std::string& code, const std::string& password) {
    return {{"transfer_code", code}, {"transfer_password", password}, {"platform", 2}, {"device_name", "new phone"}};
}

TEST_F(ServerTest, ATransferCodeHandsTheAccountOverOnceAndTheOldTokensAnswerNotFound) {
    Account old = CreateAccount();
    // The password takes 8 to 20 characters.
    for (const char* password : {"1234567", "123456789012345678901"})
        EXPECT_EQ(Code(Call("/transfer/entry", {{"transfer_password", password}}, old.accessToken)), 1007) << password;
    ojson entry = Call("/transfer/entry", {{"transfer_password", kPassword}}, old.accessToken);
    ASSERT_EQ(Code(entry), 1);
    const std::string code = entry["response_data"]["transfer_code"];
    EXPECT_EQ(code.size(), 8u);
    EXPECT_FALSE(entry["response_data"]["expiration_at"].get<std::string>().empty());

    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm("NOSUCH00", kPassword))), 1008);
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(code, "wrong-password"))), 1009);
    ojson finished = Call("/transfer/finish", FinishForm(code, kPassword));
    ASSERT_EQ(Code(finished), 1);
    const std::string token = finished["response_data"]["access_token"];
    // Once only.
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(code, kPassword))), 1008);

    // The new device reads the account; its User row carries a renewed secret.
    ojson tables = Call("/user_data", {{"class_name", "User"}}, token)["response_data"]["tables"];
    const std::string user = tables[0]["records"][0];
    EXPECT_EQ(user.find(old.secret), std::string::npos);
    EXPECT_NE(user.find("secret=\""), std::string::npos);
    // The old device: its token answers 10007 everywhere, its secret renews nothing.
    EXPECT_EQ(Code(Call("/transfer/cancel", ojson::object(), old.accessToken)), 10007);
    EXPECT_EQ(Code(Call("/user_data", ojson::object(), old.accessToken)), 10007);
    EXPECT_EQ(Code(Call("/user/access_token/update", {{"secret", old.secret}})), 3);
    EXPECT_EQ(Admin(base, "GET", "/users")["users"].size(), 1u);
}

TEST_F(ServerTest, AWithdrawnOrExpiredCodeHandsNothingOver) {
    Account account = CreateAccount();
    ojson entry = Call("/transfer/entry", {{"transfer_password", kPassword}}, account.accessToken);
    ASSERT_EQ(Code(Call("/transfer/cancel", ojson::object(), account.accessToken)), 1);
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(entry["response_data"]["transfer_code"], kPassword))), 1008);
    // Nothing left to withdraw is no failure.
    EXPECT_EQ(Code(Call("/transfer/cancel", ojson::object(), account.accessToken)), 1);

    Admin(base, "POST", "/settings", {{"transfer_lifetime_seconds", 0}});
    entry = Call("/transfer/entry", {{"transfer_password", kPassword}}, account.accessToken);
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(entry["response_data"]["transfer_code"], kPassword))), 1010);
    // A later entry replaces the earlier code.
    Admin(base, "POST", "/settings", {{"transfer_lifetime_seconds", 3600}});
    ojson second = Call("/transfer/entry", {{"transfer_password", kPassword}}, account.accessToken);
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(entry["response_data"]["transfer_code"], kPassword))), 1008);
    EXPECT_EQ(Code(Call("/transfer/finish", FinishForm(second["response_data"]["transfer_code"], kPassword))), 1);
    EXPECT_EQ(Code(Call("/user_data", ojson::object(), account.accessToken)), 10007);
}

}  // namespace
}  // namespace testserver_tests
