// API's requests over real HTTP on loopback to the test server: signatures, headers, bodies byte for
// byte, and every kind of failure the server can be told to give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "net/APIHash.h"
#include "net/Endpoints.h"
#include "NetTestSupport.h"
#include "TestServer.h"
#include "support/ScreenTest.h"

namespace net_tests {
namespace {

using game::APIErrorHandler;
using game::IAPIRequest;

// Connects a client to one test server shared by all tests, over real HTTP. Answers arrive in
// their own time, so tests run frames until a condition holds instead of counting them.
class APIWireTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadConfiguration();
        ASSERT_NE(server().Port(), 0);
        // The server is shared, so its state from the previous test has to go before the client
        // makes its first request.
        server().Admin("POST", "/reset");
        holder = engine::GameObject::Create("API");
        api = holder->AddComponent<game::API>();
        api->Initialize();
        api->HostURL = server().APIHost();
        api->RequestHeaders["Content-Type"] = "application/json";
        api->RequestHeaders["Client-Version"] = "1.0.0";
        api->RequestHeaders["Access-Token"] = "";
        // Each attempt signs the body it is about to send, followed by the endpoint path.
        api->OnRequestPreparing += [this](IAPIRequest& request) {
            // The signed text is the form's JSON followed directly by the path without host or
            // "/api", such as {"class_name":null}/user_data. The hash has to be set for every
            // attempt, because the form may have changed since the last one.
            api->RequestHeaders["Api-Hash"] = game::APIHash::Get(request.GetFormBytes() + request.URL());
            api->RequestHeaders["Master-Data-Bundle-Version-Code"] = "0";
            api->RequestHeaders["Asset-Bundle-Version-Code"] = "0";
        };
        // Takes each failure that reaches it and leaves the client waiting, so a test can look at
        // the failed request. A handler added with a lower priority is asked first and can keep a
        // failure out of `failures`.
        api->AddErrorHandler(std::make_shared<APIErrorHandler>(
            [this](IAPIRequest& request) {
                failures.push_back(request.URL());
                return true;
            },
            100));
    }

    static TestServer& server() { return TestServer::Shared(); }

    bool RunUntil(const std::function<bool()>& condition) { return test_support::RunFramesUntil(engine, condition); }
    // Also true while the client waits for a decision after a failure. Tests that need a finished
    // queue have to check IsWaitingErrorSolution as well.
    bool Idle() const { return !api->IsCalling(); }

    // Creates an account through the client and installs its token.
    std::string CreateAccount() {
        auto create = game::UserCreateAPI::CreateRequest();
        create->Form.platform = game::Platform::Android;
        create->Form.device_name = "Pixel 7";
        api->Call(create);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(RunUntil([&] { return Idle(); }));
        EXPECT_FALSE(create->HasError()) << create->Result.Text();
        std::string token = create->Result.ResponseData().access_token;
        api->RequestHeaders["Access-Token"] = token;
        return token;
    }

    // Reads the server's own log, so checks show what arrived and not what the client believes it
    // sent. The path includes "/api", unlike the one from URL().
    game::ojson Requests(const std::string& path) {
        return server().Admin("GET", "/requests?path=" + path)["requests"];
    }

    // A fault is used up by the request it hits: in the ResolveError test below, the second
    // request to the same path succeeds without the fault being removed.
    void Fault(const game::ojson& fault) { server().Admin("POST", "/faults", fault); }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    game::API* api = nullptr;
    std::vector<std::string> failures;
};

// Follows one signed request to the server and back, then uses the token it returned for a second
// endpoint that needs an account.
TEST_F(APIWireTest, SignedRequestCarriesItsHeadersAndBodyAndTheServerAcceptsIt) {
    auto create = game::UserCreateAPI::CreateRequest();
    create->Form.platform = game::Platform::Android;
    create->Form.device_name = "Pixel 7 ぽむた";
    std::string completedToken;
    bool queueDone = false;
    create->OnComplete += [&](auto& r) { completedToken = r.Result.ResponseData().access_token; };
    create->OnCompleteQueue += [&] { queueDone = true; };
    api->Call(create);
    // Waits for the last callback of the run, so OnComplete has already stored the token when the
    // checks begin.
    ASSERT_TRUE(RunUntil([&] { return queueDone; })) << create->Result.Text();

    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(create->Result.ResponseCode(), game::ResponseCode::Ok);
    EXPECT_EQ(completedToken.size(), 64u);
    EXPECT_FALSE(create->Result.user_data_update_operations.empty()) << "the new account's rows";
    EXPECT_EQ(create->Result.ServerTime().Offset(), game::APIBasicResult::ReferenceOffset());

    game::ojson logged = Requests("/api/user/create");
    ASSERT_EQ(logged.size(), 1u);
    const auto& entry = logged[0];
    EXPECT_EQ(entry["method"], "POST");
    EXPECT_EQ(entry["body"], create->GetFormBytes()) << "the body arrives byte for byte";
    // The check above compares with what the client serialises; this one fixes the text itself:
    // the order of the fields, Android as the number 2 and the Japanese letters unescaped in
    // UTF-8.
    EXPECT_EQ(entry["body"], R"({"platform":2,"device_name":"Pixel 7 ぽむた"})");
    EXPECT_EQ(entry["response_code"], 1);
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : entry["headers"].items()) headers[name] = value.get<std::string>();
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["Client-Version"], "1.0.0");
    EXPECT_EQ(headers["Access-Token"], "");
    EXPECT_EQ(headers["Master-Data-Bundle-Version-Code"], "0");
    EXPECT_EQ(headers["Asset-Bundle-Version-Code"], "0");
    EXPECT_EQ(headers["Api-Hash"], game::APIHash::Get(create->GetFormBytes() + "/user/create"));
    // 128 lower-case hex digits, which is a hash of 64 bytes.
    EXPECT_THAT(headers["Api-Hash"], ::testing::MatchesRegex("[0-9a-f]{128}"));

    // The token opens the endpoints that need an account; an unset class name asks for every table.
    api->RequestHeaders["Access-Token"] = completedToken;
    auto data = game::GetUserDataAPI::CreateRequest();
    api->Call(data);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_TRUE(failures.empty()) << data->Result.Text();
    EXPECT_EQ(data->Result.ResponseData().tables.size(), 28u);
    EXPECT_EQ(Requests("/api/user_data")[0]["body"], R"({"class_name":null})");
}

// Shows that the server really checks the signature. A refusal arrives as an ordinary failed
// envelope with its own code and goes through the error chain.
TEST_F(APIWireTest, SignatureOverADifferentTextIsRefusedAndGoesToTheErrorChain) {
    // Added after the fixture's listener, so it runs later in the same event and replaces the
    // correct hash just before sending.
    api->OnRequestPreparing += [this](IAPIRequest& request) {
        // Signed without the path: the server must not take it.
        api->RequestHeaders["Api-Hash"] = game::APIHash::Get(request.GetFormBytes());
    };
    auto create = game::UserCreateAPI::CreateRequest();
    create->Form.platform = game::Platform::Android;
    api->Call(create);
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    EXPECT_EQ(create->Result.ResponseCode(), game::ResponseCode::InvalidSignature);
    EXPECT_THAT(failures, ::testing::ElementsAre("/user/create"));
    EXPECT_EQ(api->RequestQueue().front(), create);
}

// Separates two kinds of failure. An HTTP error status gives Unknown with empty message and text,
// while a readable envelope keeps the server's code and message.
TEST_F(APIWireTest, FailuresOfTheWireReadAsCodeZeroAndScriptedCodesAsTheirOwn) {
    CreateAccount();
    struct Case {
        const char* name;
        game::ojson fault;  // null: no fault
        const char* path;
        game::ResponseCode code;
        const char* message;
        bool bodyRead;
    };
    const Case cases[] = {
        {"HTTP 500", {{"path", "/api/user_data"}, {"http_status", 500}}, "user_data", game::ResponseCode::Unknown, "",
         false},
        {"scripted code", {{"path", "/api/user_data"}, {"response_code", 1011}, {"error_message", "received"}},
         "user_data", game::ResponseCode::AlreadyReceived, "received", true},
        {"scripted maintenance", {{"path", "/api/user_data"}, {"response_code", 2}, {"error_message", "メンテ中"}},
         "user_data", game::ResponseCode::ServerMaintenance, "メンテ中", true},
        {"endpoint the server lacks (404)", nullptr, "lacking", game::ResponseCode::Unknown, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        if (!c.fault.is_null()) Fault(c.fault);
        std::shared_ptr<IAPIRequest> request;
        // The result belongs to the typed request, so its address is taken before the request is
        // held as IAPIRequest. It stays valid because `request` shares ownership of the same
        // object.
        const game::APIBasicResult* result = nullptr;
        if (std::string(c.path) == "lacking") {
            // The server answers every endpoint the client has: a request of a path it does not know.
            auto lacking = std::make_shared<game::MissionReceiveAPI::Request>("/no/such/endpoint");
            result = &lacking->Result;
            request = lacking;
        } else {
            auto data = game::GetUserDataAPI::CreateRequest();
            result = &data->Result;
            request = data;
        }
        api->Call(request);
        ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(result->ResponseCode(), c.code);
        EXPECT_EQ(result->ErrorMessage(), c.message);
        EXPECT_EQ(!result->Text().empty(), c.bodyRead);
        // Clear goes first, otherwise ResolveError would send the failed request again and the
        // next case would start with the client still calling.
        api->Clear();
        api->ResolveError();
        ASSERT_TRUE(Idle());
    }
}

// The account request leaves an open connection behind. A drop on a reused connection is where an
// HTTP library may send a request again by itself, so the server's log has to show exactly one.
TEST_F(APIWireTest, DroppedConnectionIsANetworkErrorAndIsNotSentAgainByItself) {
    CreateAccount();  // the connection of this request stays open for the next one
    // Removes the account request from the log, so the count at the end covers this test alone.
    server().Admin("POST", "/requests/clear");
    Fault({{"path", "/api/user_data"}, {"drop", true}});
    auto data = game::GetUserDataAPI::CreateRequest();
    api->Call(data);
    // Accepts either ending, so a wrong outcome shows up in the next check and not as a wait that
    // runs out.
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution() || Idle(); }));
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    EXPECT_EQ(data->Result.ResponseCode(), game::ResponseCode::Unknown);
    EXPECT_THAT(failures, ::testing::ElementsAre("/user_data"));
    // Ten frames, a third of a second of engine time, give a retry the chance to appear before the
    // log is read.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_EQ(Requests("/api/user_data").size(), 1u) << "no automatic retry: a POST may have been carried out";
}

// A handler may correct the form and call ResolveError before it returns. The request then goes
// out again with a new body and a hash made for that body.
TEST_F(APIWireTest, ResolveErrorSendsTheFailedRequestAgainWithAFreshSignature) {
    CreateAccount();
    server().Admin("POST", "/requests/clear");
    Fault({{"path", "/api/user_data"}, {"response_code", 8}, {"error_message", "bad form"}});
    auto data = game::GetUserDataAPI::CreateRequest();
    bool resent = false;
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [&](IAPIRequest&) {
            // Declines a second failure, which then reaches the fixture's handler and is recorded.
            // Without this, a request that keeps failing would be sent again without end.
            if (resent) return false;
            resent = true;
            data->Form.class_name = "UserItem";  // the next attempt serialises the form anew
            api->ResolveError();
            return true;
        },
        1));
    api->Call(data);
    // Idle alone would already be true in the waiting state, so both conditions are needed to know
    // that the second attempt has finished.
    ASSERT_TRUE(RunUntil([&] { return Idle() && !api->IsWaitingErrorSolution(); }));
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(data->HasError()) << data->Result.Text();
    ASSERT_EQ(data->Result.ResponseData().tables.size(), 1u);
    EXPECT_EQ(data->Result.ResponseData().tables[0].class_name, "UserItem");

    game::ojson logged = Requests("/api/user_data");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["body"], R"({"class_name":null})");
    EXPECT_EQ(logged[0]["fault"], "response_code");
    EXPECT_EQ(logged[1]["body"], R"({"class_name":"UserItem"})");
    EXPECT_EQ(logged[1]["response_code"], 1);
    // The bodies differ, so the hashes must differ too. Equal ones would mean that the first
    // signature had been used again.
    EXPECT_NE(logged[0]["headers"]["Api-Hash"], logged[1]["headers"]["Api-Hash"]);
}

// The queue is data, behind when the first request fails, and ahead, data, behind after
// CallInterrupt. The server therefore sees four requests: data, ahead, data again and behind.
TEST_F(APIWireTest, RequestPutAheadDuringAWaitReachesTheServerFirst) {
    CreateAccount();
    server().Admin("POST", "/requests/clear");
    Fault({{"path", "/api/user_data"}, {"response_code", 3}});
    auto data = game::GetUserDataAPI::CreateRequest();
    auto ahead = game::MasterDataBundleDifferenceAPI::CreateRequest();
    auto behind = game::AssetBundleDifferenceAPI::CreateRequest();
    api->Call(data);
    api->Call(behind);
    ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
    api->CallInterrupt(ahead);
    // Gives the client frames in which it could send, so that the single log entry proves it is
    // holding back.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_EQ(server().Admin("GET", "/requests")["requests"].size(), 1u) << "nothing goes while a decision is awaited";

    api->ResolveError();
    ASSERT_TRUE(RunUntil([&] { return Idle() && !api->IsWaitingErrorSolution(); }));
    std::vector<std::string> paths;
    // Copied into a variable first. Before C++23, looping directly over the element of the
    // temporary that Admin returns would read an object already destroyed.
    game::ojson log = server().Admin("GET", "/requests")["requests"];
    for (const auto& entry : log) paths.push_back(entry["path"]);
    EXPECT_THAT(paths, ::testing::ElementsAre("/api/user_data", "/api/master_data_bundle/difference", "/api/user_data",
                                              "/api/asset_bundle/difference"));
    EXPECT_FALSE(ahead->HasError());
    EXPECT_GT(ahead->Result.ResponseData().master_data_bundles.size(), 0u);
    EXPECT_FALSE(behind->HasError());
    EXPECT_GT(behind->Result.ResponseData().asset_bundles.size(), 0u);
}

// The server keeps the answer back until it is told to release it, so the length of the wait
// depends on the test and not on a timer.
TEST_F(APIWireTest, SlowAnswerKeepsFramesRunningAndIsWaitedForWithoutATimeOut) {
    CreateAccount();
    // The server holds the answer until the frames below have run.
    Fault({{"path", "/api/user_data"}, {"hold", true}});
    auto data = game::GetUserDataAPI::CreateRequest();
    api->Call(data);
    // Frames are counted only once the server reports that it holds the request. Before that, they
    // might pass while the request is still on its way.
    ASSERT_TRUE(RunUntil([&] { return server().Admin("GET", "/faults")["held"] == 1; }));
    long long startFrame = engine.frameCount();
    // 150 steps of a thirtieth of a second are five seconds of engine time. The client has to be
    // calling after each of them.
    for (int i = 0; i < 150; ++i) {
        engine.Get<engine::Http>().WaitForTransfers(10);
        engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(api->IsCalling()) << "no frame waits on the network, and nothing gives up: frame " << i;
    }
    EXPECT_GE(engine.frameCount() - startFrame, 150);
    // Only now can the answer leave the server. The request then ends as a normal success, without
    // passing through the error chain.
    server().Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_FALSE(data->HasError()) << data->Result.Text();
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace net_tests
