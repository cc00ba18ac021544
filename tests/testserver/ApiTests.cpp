// The game API: signature, envelope, access token and renewal, account creation, journal upload and server
// operations.

#include "ServerTest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace testserver_tests {
namespace {

// Drives a running test server over HTTP and checks its answers. A test usually creates an
// account, prepares state through the admin interface (pushed operations, expired tokens, a fixed
// clock, scripted faults), sends a signed request to an endpoint and reads response_code and the
// operations in the returned envelope. What the server stored is then read back with a further
// /user_data call, so an answer and its lasting effect are checked apart. The order of calls
// matters: an operation is handed over by the account's next successful answer, so tests fetch
// pending ones first when they want to see only what the endpoint itself adds.
const std::string kCreateBody = R"({"platform":2,"device_name":"Pixel 7"})";

// The refused cases each change one thing about the signature: it is absent, covers too little,
// covers another path or body, or is cut short. The body sent stays the same throughout, so a
// different code can only come from the signature.
TEST_F(ServerTest, AnswersOnlyRequestsSignedOverTheExactBodyFollowedByThePath) {
    struct Case {
        const char* name;
        bool omit;
        std::string signature;
        int expectedCode;
    };
    // The signed path is the short form that is also passed to Api, without the /api prefix that
    // fault paths carry further down. The body with one more space is equal as JSON but not as
    // bytes, which shows that the signature covers the raw text.
    const Case cases[] = {
        {"signed body and path", false, Sign(kCreateBody, "/user/create"), 1},
        {"no signature header", true, "", 10001},
        {"body alone", false, Sign(kCreateBody, ""), 10001},
        {"another path", false, Sign(kCreateBody, "/user_data"), 10001},
        {"another body", false, Sign(R"({"platform":2,"device_name":"Pixel 8"})", "/user/create"), 10001},
        {"body with a space more", false, Sign(R"({"platform":2, "device_name":"Pixel 7"})", "/user/create"), 10001},
        {"truncated signature", false, Sign(kCreateBody, "/user/create").substr(0, 127), 10001},
    };
    for (const auto& c : cases) {
        // Each round starts without accounts. Otherwise the account made by the first case would
        // still be counted in the refused cases, which expect 0.
        Admin(base, "POST", "/reset");
        ApiOptions options;
        options.omitSignature = c.omit;
        options.signatureOverride = c.signature;
        HttpResult result = Api(base, "/user/create", kCreateBody, options);
        // A refusal is still HTTP 200; the reason stands in response_code. The assertion ends the
        // whole test, not just this round, since without an envelope the checks below have nothing
        // to read.
        ASSERT_EQ(result.status, 200) << c.name;
        ojson envelope = result.Json();
        EXPECT_EQ(envelope["response_code"], c.expectedCode) << c.name;
        size_t accounts = Admin(base, "GET", "/users")["users"].size();
        EXPECT_EQ(accounts, c.expectedCode == 1 ? 1u : 0u) << c.name << ": a refused request changes nothing";
        // A refused answer leaves out response_data altogether but keeps the operations key with
        // an empty list, so the two are checked differently.
        if (c.expectedCode != 1) {
            EXPECT_FALSE(envelope.contains("response_data")) << c.name;
            EXPECT_TRUE(envelope["user_data_update_operations"].empty()) << c.name;
        }
    }
}

TEST_F(ServerTest, AccountCreationAnswersATokenAndDeliversTheFirstRowsAsOneOperation) {
    HttpResult result = Api(base, "/user/create", kCreateBody);
    ojson envelope = result.Json();

    // The keys are gathered in iteration order and compared as a list, so a key added, missing or
    // moved fails the test.
    std::vector<std::string> keys;
    for (auto it = envelope.begin(); it != envelope.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"response_code", "latest_client_version", "force_update_client_version",
                                              "latest_master_data_bundle_version_code",
                                              "force_update_master_data_bundle_version_code",
                                              "latest_asset_bundle_version_code", "force_update_asset_bundle_version_code",
                                              "server_time", "user_data_update_operations", "error_message",
                                              "response_data"}));
    EXPECT_EQ(envelope["response_code"], 1);
    EXPECT_EQ(envelope["latest_client_version"], "1.0.0");
    EXPECT_EQ(envelope["latest_master_data_bundle_version_code"], 1);
    // regex_match must cover the whole text: 2024-05-01T12:00:00+09:00 passes, while fractional
    // seconds or a Z ending would not.
    EXPECT_TRUE(std::regex_match(envelope["server_time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+09:00)")));
    std::string token = envelope["response_data"]["access_token"].get<std::string>();
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));

    // Stops here when the list is empty, because the next lines index its first element.
    ASSERT_EQ(envelope["user_data_update_operations"].size(), 1u);
    const ojson& operation = envelope["user_data_update_operations"][0];
    EXPECT_TRUE(operation["operation_id"].is_number_integer());

    // The expected number of records is summed from the content file that describes a new user, so
    // editing that file needs no change here. CLIENT_SOURCE_DIR has to be defined by the build.
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/content/new_user.json");
    ojson template_ = ojson::parse(in);
    size_t templateRows = 0;
    for (const auto& table : template_["tables"]) templateRows += table["rows"].size();
    EXPECT_EQ(operation["update_records"].size(), templateRows);

    // The User row has to be the first record of the operation; the checks below read it by
    // position.
    const ojson& userRecord = operation["update_records"][0];
    ASSERT_EQ(userRecord["class_name"], "User");
    std::string values = userRecord["values"].get<std::string>();
    auto user = ValuesMap(values);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It fixes the order of the first three columns and that numbers are bare while the secret is
    // quoted.
    EXPECT_EQ(values.rfind("record_id=1;platform=2;secret=\"", 0), 0u) << values;
    EXPECT_TRUE(std::regex_match(user["secret"], std::regex("\"[0-9a-f]{64}\"")));
    // The pattern has no quotes, unlike the one for the secret: nine digits, the first not zero,
    // and nothing around them.
    EXPECT_TRUE(std::regex_match(user["user_code"], std::regex("[1-9][0-9]{8}"))) << "an all-digit text is written bare";
    EXPECT_EQ(user["device_name"], "\"Pixel 7\"");
    EXPECT_EQ(user["is_locked"], "0");
    // The row must repeat the envelope's time to the character, quotes added. Two separate clock
    // readings on either side of a second would differ here.
    EXPECT_EQ(user["registered_at"], "\"" + envelope["server_time"].get<std::string>() + "\"");

    // The rows are the server's copy of the account from now on.
    ojson data = Call("/user_data", ojson::object(), token);
    // Comparing the whole list shows two things at once: there is exactly one User row, and its
    // text is the same as the one delivered at creation.
    EXPECT_EQ(Records(data["response_data"]["tables"], "User"), std::vector<std::string>{values});
}

TEST_F(ServerTest, AccountCreationChecksThePlatformAndTheForm) {
    // Platforms 1 and 2 are accepted, and their neighbours 0 and 3 get 10002. Code 8 stands for a
    // body of the wrong form: a missing field, a number sent as text, an array in place of an
    // object, or text that is not JSON, the empty body included.
    const std::pair<std::string, int> cases[] = {
        {R"({"platform":2,"device_name":"a"})", 1},
        {R"({"platform":1,"device_name":"a"})", 1},
        {R"({"platform":0,"device_name":"a"})", 10002},
        {R"({"platform":3,"device_name":"a"})", 10002},
        {R"({"platform":2})", 8},
        {R"({"platform":"2","device_name":"a"})", 8},
        {R"([])", 8},
        {R"(not json)", 8},
        {"", 8},
    };
    // Api signs each body as it stands, malformed ones too, so they get past the signature check
    // and reach the check of the form.
    for (const auto& [body, code] : cases) {
        EXPECT_EQ(Api(base, "/user/create", body).Json()["response_code"], code) << body;
    }
}

TEST_F(ServerTest, DeviceNameCannotAddColumnsToTheUserRow) {
    // Written into the row unescaped, this name would end its own quotes and read as
    // device_name="x";is_locked=1;y="", which adds two columns.
    Account account = CreateAccount("x\";is_locked=1;y=\"");
    std::string values = account.envelope["user_data_update_operations"][0]["update_records"][0]["values"];
    std::vector<std::string> names;
    // Names are collected as a list because a lookup by name could hide a column that appears
    // twice; the list also fixes their order.
    for (const auto& [name, value] : SplitValues(values)) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"record_id", "platform", "secret", "reference_code", "user_code",
                                               "device_name", "device_code", "registered_at", "is_locked"}));
    EXPECT_EQ(ValuesMap(values)["is_locked"], "0");
}

TEST_F(ServerTest, StaleAccessTokenIsAnsweredWithCode3UntilItIsRenewedFromTheSecret) {
    Account account = CreateAccount();
    ASSERT_FALSE(account.secret.empty());
    // The request is the same each time and only the token varies, so a change of code is due to
    // the token.
    auto codeWith = [&](const std::string& token) { return Call("/user_data", ojson::object(), token)["response_code"]; };

    EXPECT_EQ(codeWith(account.accessToken), 1);
    EXPECT_EQ(codeWith(""), 3);
    EXPECT_EQ(codeWith("0123"), 3);

    ojson expire = ojson::object();
    expire["user_id"] = account.userId;
    // The account is named by its id and the token text stays as it was; the same token that was
    // answered 1 above now gets 3.
    Admin(base, "POST", "/expire_token", expire);
    EXPECT_EQ(codeWith(account.accessToken), 3);

    ojson renew = ojson::object();
    renew["secret"] = account.secret;
    // The account is found by the secret in the form. The token sent along is already stale and
    // does not hinder the renewal, and the next renewal below sends none.
    ojson renewed = Call("/user/access_token/update", renew, account.accessToken);
    ASSERT_EQ(renewed["response_code"], 1);
    std::string second = renewed["response_data"]["access_token"];
    EXPECT_NE(second, account.accessToken);
    EXPECT_EQ(codeWith(second), 1);
    EXPECT_EQ(codeWith(account.accessToken), 3);

    // A renewal makes the token before it stale.
    std::string third = Call("/user/access_token/update", renew)["response_data"]["access_token"];
    // This token was answered 1 a moment ago, so its refusal comes from the renewal alone and not
    // from the earlier expiry.
    EXPECT_EQ(codeWith(second), 3);
    EXPECT_EQ(codeWith(third), 1);

    // A secret of the right length that belongs to no account is answered like a stale token, with
    // 3; a form without a secret is a form error, 8.
    ojson wrong = ojson::object();
    wrong["secret"] = std::string(64, 'a');
    EXPECT_EQ(Call("/user/access_token/update", wrong)["response_code"], 3);
    EXPECT_EQ(Call("/user/access_token/update", ojson::object())["response_code"], 8);
}

TEST_F(ServerTest, JournalUploadReplacesRowsByTableAndRecordId) {
    Account account = CreateAccount();
    // Wraps the given records into a single operation, the shape in which the endpoint takes a
    // journal. It captures the account, so the uploads below all go to the same one.
    auto upload = [&](const ojson& records) {
        ojson operation = ojson::object();
        operation["update_records"] = records;
        ojson form = ojson::object();
        form["user_data_update_operations"] = ojson::array({operation});
        return Call("/user_data/update", form, account.accessToken);
    };
    auto record = [](const std::string& className, const std::string& values) {
        ojson r = ojson::object();
        r["class_name"] = className;
        r["values"] = values;
        return r;
    };

    // Record 100 comes twice in one upload to show that the later row wins: quantity 7 stays and 3
    // is gone. Record 1 replaces a row the account already has from its creation.
    ojson records = ojson::array();
    records.push_back(record("UserItem", "record_id=100;item_id=5;quantity=3"));
    records.push_back(record("UserItem", "record_id=100;item_id=5;quantity=7"));
    records.push_back(record("UserItem", "record_id=1;item_id=11;quantity=9"));
    // The ids 1 to 60 overlap with record 1 of UserItem on purpose. A row is identified by table
    // and record_id together, so the log rows must leave that item alone.
    for (int i = 1; i <= 60; ++i) {
        records.push_back(record("UserItemLog", "record_id=" + std::to_string(i) +
                                                    ";logged_scene_type=12;item_id=8;get_quantity=1;reduce_quantity=0;"
                                                    "logged_at=\"2024-05-01T12:00:00+09:00\""));
    }
    EXPECT_EQ(upload(records)["response_code"], 1);

    ojson tables = Call("/user_data", ojson::object(), account.accessToken)["response_data"]["tables"];
    std::vector<std::string> items = Records(tables, "UserItem");
    // Whole row texts are counted: exactly one match means the row was stored once, not appended a
    // second time.
    EXPECT_EQ(std::count(items.begin(), items.end(), "record_id=100;item_id=5;quantity=7"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "record_id=100;item_id=5;quantity=3"), 0);
    EXPECT_EQ(items.front(), "record_id=1;item_id=11;quantity=9") << "the upload replaced the first row";
    EXPECT_EQ(Records(tables, "UserItemLog").size(), 60u);
    // The number is fixed, so a change in which tables the answer lists has to be entered here as
    // well.
    EXPECT_EQ(tables.size(), 28u) << "every user table is listed";

    // One bad record refuses the whole upload.
    const ojson bad[] = {record("Follower", "id=1;name=\"x\""), record("UserItem", "item_id=5;quantity=1"),
                         record("UserItem", "record_id=\"x\";quantity=1"), record("UserItem", "")};
    // The bad records are, in turn, a table that is not taken, a row without record_id, a
    // record_id that is not a number, and empty values.
    for (const auto& badRecord : bad) {
        // The good row stands before the bad one. If rows were stored while the list is being
        // read, record 200 would be left behind, and the check after the loop would find it.
        ojson mixed = ojson::array({record("UserItem", "record_id=200;item_id=6;quantity=1"), badRecord});
        EXPECT_EQ(upload(mixed)["response_code"], 8) << badRecord.dump();
    }
    items = Records(Call("/user_data", ojson::object(), account.accessToken)["response_data"]["tables"], "UserItem");
    EXPECT_EQ(std::count(items.begin(), items.end(), "record_id=200;item_id=6;quantity=1"), 0);

    // A plain synchronisation carries no operations.
    EXPECT_EQ(Call("/user_data/update", ojson::object(), account.accessToken)["response_code"], 1);
    EXPECT_EQ(Call("/user_data/update", ojson::parse(R"({"user_data_update_operations":[]})"), account.accessToken)
                  ["response_code"], 1);

    // A class_name in the form narrows the answer to that one table.
    ojson only = ojson::object();
    only["class_name"] = "UserItemLog";
    ojson one = Call("/user_data", only, account.accessToken)["response_data"]["tables"];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["class_name"], "UserItemLog");
}

TEST_F(ServerTest, PushedOperationsArriveOnceInOrderAndAreAcknowledgedByOperationFinish) {
    Account account = CreateAccount();
    Account other = CreateAccount("other");

    // The id is above 2147483647, the largest signed 32-bit number, so it has to travel as 64 bits
    // both ways. The second record names an unknown table, which must still be delivered although
    // it is not stored.
    ojson first = ojson::parse(R"({"operation_id": 3000000000, "update_records": [
        {"class_name": "UserItem", "values": "record_id=50;item_id=21;quantity=4"},
        {"class_name": "NoSuchTable", "values": "record_id=1;x=\"y\""}]})");
    first["user_id"] = account.userId;
    // The other way to push: no operation_id, so the server assigns one, and the columns as a JSON
    // object, which the server writes out as values text. The account is named by its token here
    // and by its id in the first push.
    ojson second = ojson::parse(R"({"update_records": [
        {"class_name": "UserPlayingStatus", "row": {"record_id": 1, "free_gem": 500, "single_gacha_discount_enabled": false}}]})");
    second["access_token"] = account.accessToken;
    EXPECT_EQ(Admin(base, "POST", "/operations", first)["operation_id"], 3000000000LL);
    int64_t secondId = Admin(base, "POST", "/operations", second)["operation_id"].get<int64_t>();

    ojson envelope = Call("/user_data", ojson::object(), account.accessToken);
    ojson operations = envelope["user_data_update_operations"];
    // Two and not three: the operation with the account's first rows went out with the answer to
    // its creation.
    ASSERT_EQ(operations.size(), 2u);
    // Comparing the dumped text also fixes the key order, with update_records before operation_id,
    // and the quotes inside the unknown table's row.
    EXPECT_EQ(operations[0].dump(), R"({"update_records":[{"class_name":"UserItem","values":"record_id=50;item_id=21;quantity=4"},)"
                                    R"({"class_name":"NoSuchTable","values":"record_id=1;x=\"y\""}],"operation_id":3000000000})");
    EXPECT_EQ(operations[1]["update_records"][0]["values"], "record_id=1;free_gem=500;single_gacha_discount_enabled=0");
    EXPECT_EQ(operations[1]["operation_id"], secondId);
    EXPECT_TRUE(Call("/user_data", ojson::object(), account.accessToken)["user_data_update_operations"].empty())
        << "an operation is delivered once";
    EXPECT_TRUE(Call("/user_data", ojson::object(), other.accessToken)["user_data_update_operations"].empty())
        << "and only to its own account";

    // The server's copy holds the pushed rows of known tables.
    std::vector<std::string> items = Records(envelope["response_data"]["tables"], "UserItem");
    // The tables come from the same answer that delivered the operation, so a pushed row is in the
    // server's copy by then, before any acknowledgement.
    EXPECT_EQ(std::count(items.begin(), items.end(), "record_id=50;item_id=21;quantity=4"), 1);

    auto finish = [&](int64_t id, const std::string& token) {
        ojson form = ojson::object();
        form["operation_id"] = id;
        return Call("/operation/finish", form, token)["response_code"];
    };
    EXPECT_EQ(finish(3000000000LL, account.accessToken), 1);
    EXPECT_EQ(finish(3000000000LL, account.accessToken), 1) << "a second acknowledgement is harmless";
    // An operation of another account gets the same code as an id that does not exist.
    EXPECT_EQ(finish(secondId, other.accessToken), 10007) << "another account's operation";
    EXPECT_EQ(finish(987654321, account.accessToken), 10007);

    ojson states = Admin(base, "GET", "/operations?user_id=" + std::to_string(account.userId))["operations"];
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["state"], "acknowledged");  // the account's first rows
    EXPECT_EQ(states[1]["state"], "acknowledged");
    // Still only delivered: the other account's attempt to finish it above left its state alone.
    EXPECT_EQ(states[2]["state"], "delivered");

    // An operation left unacknowledged past the redelivery time comes again.
    Admin(base, "POST", "/settings", ojson::parse(R"({"operation_redelivery_seconds": 0})"));
    // With a redelivery time of 0 seconds, a delivered operation is due again at once. Only the
    // second comes back, since the first has been acknowledged.
    ojson again = Call("/user_data", ojson::object(), account.accessToken)["user_data_update_operations"];
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["operation_id"], secondId);
    // After this the list is empty although the redelivery time is still 0, so it is the
    // acknowledgement that stops the repeats.
    EXPECT_EQ(finish(secondId, account.accessToken), 1);
    EXPECT_TRUE(Call("/user_data", ojson::object(), account.accessToken)["user_data_update_operations"].empty());

    // Sent with Http instead of Admin because the HTTP status is what counts here, and Admin hands
    // back only the JSON.
    ojson unknown = ojson::parse(R"({"user_id": 999999, "update_records": []})");
    EXPECT_EQ(Http("POST", base + "/__admin/operations", unknown.dump()).status, 404);
    first["user_id"] = account.userId;
    // The id stays taken even though its operation was acknowledged long before.
    EXPECT_EQ(Http("POST", base + "/__admin/operations", first.dump()).status, 409) << "an operation id is used once";
}

TEST_F(ServerTest, AccountsSurviveARestartOnTheSameDatabase) {
    // The process id in the name keeps test runs going on at the same time from sharing a database
    // file.
    std::string db = (std::filesystem::temp_directory_path() / ("testserver-restart-" + std::to_string(getpid()) + ".db")).string();
    std::string token;
    {
        // The block limits the lifetime of this process object: it is destroyed at the closing
        // brace, before the second one opens the same file. The token is declared outside because
        // both halves need it.
        ServerProcess first(db);
        ASSERT_NE(first.Port(), 0);
        ojson envelope = Api(first.Base(), "/user/create", kCreateBody).Json();
        token = envelope["response_data"]["access_token"];
        ojson push = ojson::parse(R"({"update_records": [{"class_name": "UserItem", "values": "record_id=7;item_id=1;quantity=1"}]})");
        push["access_token"] = token;
        // Nothing is fetched after this push, so the operation is still undelivered when the first
        // server ends.
        Admin(first.Base(), "POST", "/operations", push);
    }
    {
        ServerProcess second(db);
        ASSERT_NE(second.Port(), 0);
        ApiOptions options;
        options.accessToken = token;
        // Uses the token issued by the first process; being answered 1 shows that tokens are kept
        // in the database too.
        ojson envelope = Api(second.Base(), "/user_data", "{}", options).Json();
        EXPECT_EQ(envelope["response_code"], 1);
        std::vector<std::string> items = Records(envelope["response_data"]["tables"], "UserItem");
        EXPECT_EQ(std::count(items.begin(), items.end(), "record_id=7;item_id=1;quantity=1"), 1);
        // One and not two: that the creation's operation had already been delivered also outlived
        // the restart.
        EXPECT_EQ(envelope["user_data_update_operations"].size(), 1u) << "the pushed operation was still pending";
    }
    std::filesystem::remove(db);
}

// The screens' entry checks: a signed request of the account is answered 1 with an empty response and the
// account's pending operations; the maintenance codes come from a fault scripted on the endpoint's path, which
// leaves the other endpoint open.
TEST_F(ServerTest, EntryChecksAnswerOpenUnlessAMaintenanceIsScriptedOnTheirPath) {
    Account account = CreateAccount();
    struct Case {
        const char* endpoint;
        const char* other;
        int maintenance;
    };
    // Each endpoint is tried with a code of its own, 9 or 10, and with 11, which both share.
    const Case cases[] = {
        {"/gacha/maintenance", "/shop/maintenance", 9},
        {"/gacha/maintenance", "/shop/maintenance", 11},
        {"/shop/maintenance", "/gacha/maintenance", 10},
        {"/shop/maintenance", "/gacha/maintenance", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " " + std::to_string(c.maintenance));
        ojson push = ojson::parse(R"({"update_records": [{"class_name": "UserItem", "values": "record_id=9;item_id=2;quantity=1"}]})");
        push["access_token"] = account.accessToken;
        // Pushed anew in each round, because the first open call below uses the operation up.
        Admin(base, "POST", "/operations", push);
        ojson open = Call(c.endpoint, ojson::object(), account.accessToken);
        EXPECT_EQ(open["response_code"], 1);
        EXPECT_EQ(open["response_data"], ojson::object());
        EXPECT_EQ(open["user_data_update_operations"].size(), 1u) << "the answer carries the pending operation";
        // Fields the endpoint does not know are ignored and do not count as a form error.
        EXPECT_EQ(Call(c.endpoint, ojson::parse(R"({"unknown": 1})"), account.accessToken)["response_code"], 1);

        ApiOptions noSignature;
        noSignature.accessToken = account.accessToken;
        // The token is valid here, so 10001 can only come from the missing signature. The next
        // call is the reverse: signed, but without a token.
        noSignature.omitSignature = true;
        EXPECT_EQ(Call(c.endpoint, ojson::object(), noSignature)["response_code"], 10001);
        EXPECT_EQ(Call(c.endpoint, ojson::object())["response_code"], 3) << "without the account's token";

        ojson fault = ojson::object();
        // Faults are matched on the full request path, so /api has to be put in front of the short
        // endpoint name.
        fault["path"] = std::string("/api") + c.endpoint;
        fault["response_code"] = c.maintenance;
        fault["error_message"] = "12:00まで";
        // The fault lasts for two answers. The loop below uses up both, and its calls to the other
        // endpoint do not count against them. That leaves none for the check after the loop or for
        // the next round.
        fault["count"] = 2;
        Admin(base, "POST", "/faults", fault);
        for (int i = 0; i < 2; ++i) {
            ojson closed = Call(c.endpoint, ojson::object(), account.accessToken);
            EXPECT_EQ(closed["response_code"], c.maintenance);
            EXPECT_EQ(closed["error_message"], "12:00まで");
            EXPECT_FALSE(closed.contains("response_data"));
            EXPECT_EQ(Call(c.other, ojson::object(), account.accessToken)["response_code"], 1);
        }
        EXPECT_EQ(Call(c.endpoint, ojson::object(), account.accessToken)["response_code"], 1) << "the maintenance ended";
    }
}

TEST_F(ServerTest, ServerTimeCanBeFixedByTests) {
    // The given text comes back unchanged, offset included: +00:00 is not turned into the +09:00
    // the server writes by itself.
    Admin(base, "POST", "/settings", ojson::parse(R"({"server_time": "2019-04-01T08:59:59+00:00"})"));
    EXPECT_EQ(Api(base, "/user/create", kCreateBody).Json()["server_time"], "2019-04-01T08:59:59+00:00");
    // Null lets the clock run again. Its value cannot be known beforehand, so the check is only
    // that the fixed time is gone.
    Admin(base, "POST", "/settings", ojson::parse(R"({"server_time": null})"));
    EXPECT_NE(Api(base, "/user/create", kCreateBody).Json()["server_time"], "2019-04-01T08:59:59+00:00");
}

}  // namespace
}  // namespace testserver_tests

namespace testserver_tests {
namespace {

// The continue after a lost battle takes 30 gems on the server, free ones first, and hands the changed
// status row over as an operation of the same answer; with too few gems it answers 1004 and takes nothing.
struct ContinueCase {
    // The gems before the call; freeAfter and paidAfter are what the server's row must hold
    // afterwards, and after a refusal they equal these.
    int freeGem;
    int paidGem;
    int code;
    int freeAfter;
    int paidAfter;
};

// Joins the server fixture with the parameter interface, so that the test body has both the server
// helpers and GetParam.
class StageContinue : public ServerTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(StageContinue, TakesThirtyGemsOnTheServerAndDeliversTheChangedStatusRow) {
    const ContinueCase& c = GetParam();
    Account account = CreateAccount();
    ojson push = ojson::parse(R"({"update_records": [{"class_name": "UserPlayingStatus", "row": {}}]})");
    push["access_token"] = account.accessToken;
    // A braced list whose entries are all pairs starting with a text becomes a JSON object, so
    // this fills the empty row with named columns.
    push["update_records"][0]["row"] = {{"record_id", 1}, {"exp", 1000}, {"android_pay_gem", c.paidGem},
                                        {"free_gem", c.freeGem}};
    Admin(base, "POST", "/operations", push);
    Call("/user_data", ojson::object(), account.accessToken);  // the pushed row is delivered

    ojson envelope = Call("/user/stage/continue", ojson::object(), account.accessToken);
    EXPECT_EQ(envelope["response_code"], c.code) << envelope.dump();
    // Reads the server's own copy, so the gems are checked independently of what the answer to the
    // continue claims.
    ojson status = Call("/user_data", ojson::parse(R"({"class_name": "UserPlayingStatus"})"), account.accessToken);
    std::vector<std::string> rows = Records(status["response_data"]["tables"], "UserPlayingStatus");
    ASSERT_EQ(rows.size(), 1u);
    auto values = ValuesMap(rows[0]);
    EXPECT_EQ(values["free_gem"], std::to_string(c.freeAfter));
    EXPECT_EQ(values["android_pay_gem"], std::to_string(c.paidAfter));
    // A refusal ends here: it has no operation to look at, and the gem checks above have already
    // shown that the row kept its amounts.
    if (c.code != 1) {
        EXPECT_TRUE(envelope["user_data_update_operations"].empty());
        return;
    }
    ASSERT_EQ(envelope["user_data_update_operations"].size(), 1u);
    const ojson& record = envelope["user_data_update_operations"][0]["update_records"][0];
    EXPECT_EQ(record["class_name"], "UserPlayingStatus");
    EXPECT_EQ(record["values"], rows[0]) << "the operation carries the server's new row";
}

// With 10 free and 25 paid gems, the 10 free ones go first and the other 20 are paid, leaving 0
// and 5. Exactly 30 of either kind is enough. With 20 and 9 the sum is 29, one short, so the
// answer is 1004 and both amounts stay.
INSTANTIATE_TEST_SUITE_P(Gems, StageContinue,
                         ::testing::Values(ContinueCase{300, 0, 1, 270, 0}, ContinueCase{30, 0, 1, 0, 0},
                                           ContinueCase{10, 25, 1, 0, 5}, ContinueCase{0, 30, 1, 0, 0},
                                           ContinueCase{20, 9, 1004, 20, 9}, ContinueCase{0, 0, 1004, 0, 0}));

}  // namespace
}  // namespace testserver_tests

namespace testserver_tests {
namespace {

// The stamina refill bought with gems takes 20 gems on the server, free ones first, sets the stamina to
// the value recovered by the call's time (a point a minute up to the maximum) plus 100, restarts its
// clock then, and hands the changed row over as an operation of the same answer; with too few gems it
// answers 1004 and changes nothing.
struct ChargeCase {
    int freeGem, paidGem;
    // The maximum limits only the recovery by time, not the result: 95 points after an hour
    // recover to 100 and end at 200. A stamina of 150 with a maximum of 100 is neither raised nor
    // cut by the recovery and ends at 250.
    int stamina, maximum;
    // Kept as text because the offset matters: 03:00 with Z is the same moment as 12:00 at +09:00,
    // so that case has no minutes to recover and goes from 10 to 110.
    const char* updatedAt;
    int code;
    // The result has an upper limit of its own: 9950 plus 100 would be 10050, and 9999 is stored.
    int freeAfter, paidAfter, staminaAfter;
};

class StaminaCharge : public ServerTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(StaminaCharge, TakesTwentyGemsAndSetsTheRecoveredStaminaPlusAHundred) {
    const ChargeCase& c = GetParam();
    const std::string now = "2026-12-28T12:00:00+09:00";
    // Fixes the clock so that the minutes since updatedAt are exact; with a running clock the
    // recovered points would depend on when the test runs.
    Admin(base, "POST", "/settings", ojson{{"server_time", now}});
    Account account = CreateAccount();
    ojson push = ojson::parse(R"({"update_records": [{"class_name": "UserPlayingStatus", "row": {}}]})");
    push["access_token"] = account.accessToken;
    push["update_records"][0]["row"] = {{"record_id", 1},         {"android_pay_gem", c.paidGem},
                                        {"free_gem", c.freeGem},  {"updated_stamina", c.stamina},
                                        {"max_stamina", c.maximum}, {"stamina_updated_at", c.updatedAt}};
    Admin(base, "POST", "/operations", push);
    // Takes delivery of the pushed row, so that the answer to the charge carries only the
    // operation the charge makes.
    Call("/user_data", ojson::object(), account.accessToken);

    ojson envelope = Call("/user/stamina/charge", ojson::object(), account.accessToken);
    // The clock is released before the first check that could end the test early, so a failed
    // assertion does not leave it fixed.
    Admin(base, "POST", "/settings", ojson{{"server_time", nullptr}});
    EXPECT_EQ(envelope["response_code"], c.code) << envelope.dump();
    ojson status = Call("/user_data", ojson::parse(R"({"class_name": "UserPlayingStatus"})"), account.accessToken);
    std::vector<std::string> rows = Records(status["response_data"]["tables"], "UserPlayingStatus");
    ASSERT_EQ(rows.size(), 1u);
    auto values = ValuesMap(rows[0]);
    EXPECT_EQ(values["free_gem"], std::to_string(c.freeAfter));
    EXPECT_EQ(values["android_pay_gem"], std::to_string(c.paidAfter));
    EXPECT_EQ(values["updated_stamina"], std::to_string(c.staminaAfter));
    if (c.code != 1) {
        // A refusal does not store the recovery either: the time keeps its original text,
        // milliseconds included, and the stamina stays at the value pushed.
        EXPECT_EQ(values["stamina_updated_at"], "\"" + std::string(c.updatedAt) + "\"");
        EXPECT_TRUE(envelope["user_data_update_operations"].empty());
        return;
    }
    // The recovery clock restarts at the moment of the call, so minutes already credited are not
    // counted again.
    EXPECT_EQ(values["stamina_updated_at"], "\"" + now + "\"");
    ASSERT_EQ(envelope["user_data_update_operations"].size(), 1u);
    const ojson& record = envelope["user_data_update_operations"][0]["update_records"][0];
    EXPECT_EQ(record["class_name"], "UserPlayingStatus");
    EXPECT_EQ(record["values"], rows[0]) << "the operation carries the server's new row";
}

// The first case has 10 points and ten minutes, so 20 are recovered and 120 stored. In the second,
// 5 free gems and 15 of the 30 paid ones make up the price of 20. The last has 19 gems, one too
// few, and stays at 10 points although ten minutes have passed.
INSTANTIATE_TEST_SUITE_P(
    GemsAndStamina, StaminaCharge,
    ::testing::Values(ChargeCase{20, 0, 10, 100, "2026-12-28T11:50:00.000+09:00", 1, 0, 0, 120},
                      ChargeCase{5, 30, 95, 100, "2026-12-28T11:00:00.000+09:00", 1, 0, 15, 200},
                      ChargeCase{40, 0, 150, 100, "2026-12-28T09:00:00.000+09:00", 1, 20, 0, 250},
                      ChargeCase{40, 0, 9950, 100, "2026-12-28T11:59:30.000+09:00", 1, 20, 0, 9999},
                      ChargeCase{40, 0, 10, 100, "2026-12-28T03:00:00.000Z", 1, 20, 0, 110},
                      ChargeCase{19, 0, 10, 100, "2026-12-28T11:50:00.000+09:00", 1004, 19, 0, 10}));

}  // namespace
}  // namespace testserver_tests
