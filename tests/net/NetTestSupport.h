// The fixtures of the API client's tests: an engine stepped by the test, the API component on a
// persistent object, and an in-process transport that answers when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/API.h"
#include "net/JsonFields.h"
#include "support/AppTest.h"

namespace net_tests {

using game::ojson;

// One POST the queue handed to the in-process transport.
struct SentRequest {
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    std::shared_ptr<game::APIExchange> exchange;
};

// Records every POST; the test answers it, and the queue sees the answer on the next frame.
class InProcessTransport : public game::APITransport {
public:
    std::shared_ptr<game::APIExchange> Post(const std::string& url, const std::map<std::string, std::string>& headers,
                                            const std::string& body) override {
        auto exchange = std::make_shared<game::APIExchange>();
        sent.push_back({url, headers, body, exchange});
        return exchange;
    }

    // Answers the oldest unanswered POST.
    void Answer(const std::string& body, long status = 200) {
        auto& exchange = NextOpen();
        exchange.statusCode = status;
        exchange.body = body;
        exchange.done = true;
    }
    void FailNetwork() {
        auto& exchange = NextOpen();
        exchange.isNetworkError = true;
        exchange.error = "Cannot connect to destination host";
        exchange.done = true;
    }
    size_t OpenCount() const {
        size_t n = 0;
        for (const auto& s : sent) n += s.exchange->done ? 0 : 1;
        return n;
    }

    std::vector<SentRequest> sent;

private:
    game::APIExchange& NextOpen() {
        for (auto& s : sent)
            if (!s.exchange->done) return *s.exchange;
        ADD_FAILURE() << "no request is waiting for an answer";
        static game::APIExchange none;
        return none;
    }
};

// The JSON text of a response envelope with the given code, data and operations.
inline std::string Envelope(int code, const ojson& data = ojson::object(), const std::string& errorMessage = "",
                            const ojson& operations = ojson::array(),
                            const std::string& serverTime = "2024-05-01T12:00:00+09:00") {
    ojson envelope = ojson::object();
    envelope["response_code"] = code;
    envelope["latest_client_version"] = "1.2.3";
    envelope["force_update_client_version"] = "1.0.0";
    envelope["latest_master_data_bundle_version_code"] = 5;
    envelope["force_update_master_data_bundle_version_code"] = 4;
    envelope["latest_asset_bundle_version_code"] = 7;
    envelope["force_update_asset_bundle_version_code"] = 6;
    envelope["server_time"] = serverTime;
    envelope["user_data_update_operations"] = operations;
    envelope["error_message"] = errorMessage;
    if (code == 1) envelope["response_data"] = data;
    return envelope.dump();
}

// The development configuration, loaded once per test binary from CLIENT_CONFIG.
using test_support::LoadConfiguration;

// An engine with the API component on an object of its own.
class APITest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadConfiguration();
        holder = engine::GameObject::Create("API");
        api = holder->AddComponent<game::API>();
        api->Initialize();
        transport = std::make_shared<InProcessTransport>();
        api->SetTransport(transport);
        api->HostURL = "https://api.example.test/api/";
    }

    void Frame(int count = 1) { engine.Run(count, 1.0f / 30.0f); }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    game::API* api = nullptr;
    std::shared_ptr<InProcessTransport> transport;
};

}  // namespace net_tests
