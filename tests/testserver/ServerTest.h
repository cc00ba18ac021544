// The fixture of the server's tests: one server per test binary, reset before every test.
#pragma once

#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testserver_tests {

struct Account {
    int64_t userId = 0;
    std::string accessToken;
    std::string secret;
    ojson envelope;  // the answer to /user/create
};

class ServerTest : public ::testing::Test {
protected:
    static ServerProcess& Process() {
        static ServerProcess process;
        return process;
    }

    void SetUp() override {
        ASSERT_NE(Process().Port(), 0);
        base = Process().Base();
        Admin(base, "POST", "/reset");
    }

    ojson Call(const std::string& endpoint, const ojson& form, const ApiOptions& options = {}) {
        HttpResult result = Api(base, endpoint, form.dump(), options);
        EXPECT_EQ(result.status, 200) << endpoint << ": " << result.body;
        return result.Json();
    }

    ojson Call(const std::string& endpoint, const ojson& form, const std::string& accessToken) {
        ApiOptions options;
        options.accessToken = accessToken;
        return Call(endpoint, form, options);
    }

    // Creates an account and acknowledges the operation that delivered its first rows.
    Account CreateAccount(const std::string& deviceName = "Pixel 7") {
        Account account;
        ojson form = ojson::object();
        form["platform"] = 2;
        form["device_name"] = deviceName;
        account.envelope = Call("/user/create", form);
        EXPECT_EQ(account.envelope["response_code"], 1) << account.envelope.dump();
        account.accessToken = account.envelope["response_data"]["access_token"].get<std::string>();
        for (const auto& operation : account.envelope["user_data_update_operations"]) {
            for (const auto& record : operation["update_records"]) {
                if (record["class_name"] != "User") continue;
                for (const auto& [name, value] : SplitValues(record["values"].get<std::string>())) {
                    if (name == "secret") account.secret = value.substr(1, value.size() - 2);
                }
            }
            ojson finish = ojson::object();
            finish["operation_id"] = operation["operation_id"];
            EXPECT_EQ(Call("/operation/finish", finish, account.accessToken)["response_code"], 1);
        }
        ojson users = Admin(base, "GET", "/users")["users"];
        account.userId = users.back()["user_id"].get<int64_t>();
        return account;
    }

    // The account's first row of the table whose column holds the value, as the server keeps it (none: empty).
    std::map<std::string, std::string> Row(const Account& account, const std::string& className, const std::string& column,
                                           const std::string& value);

    std::string base;
};

// A values text as a map from column to value text.
inline std::map<std::string, std::string> ValuesMap(const std::string& values) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : SplitValues(values)) out[name] = value;
    return out;
}

// The records of one table of a "tables" answer.
inline std::vector<std::string> Records(const ojson& tables, const std::string& className) {
    for (const auto& table : tables) {
        if (table["class_name"] == className) return table["records"].get<std::vector<std::string>>();
    }
    return {};
}

inline std::map<std::string, std::string> ServerTest::Row(const Account& account, const std::string& className,
                                                          const std::string& column, const std::string& value) {
    ojson data = Call("/user_data", ojson{{"class_name", className}}, account.accessToken);
    for (const std::string& row : Records(data["response_data"]["tables"], className)) {
        auto values = ValuesMap(row);
        if (values[column] == value) return values;
    }
    return {};
}

}  // namespace testserver_tests
