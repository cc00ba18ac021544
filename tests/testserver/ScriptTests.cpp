// The admin interface: scripted faults hit exactly the scripted requests, and the request log shows what arrived.

#include "ServerTest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace testserver_tests {
namespace {

// Each case scripts its fault for count requests and then sends one more. With count 2, requests 0
// and 1 must show the fault and request 2 must be answered normally. The cases share one account
// and one path, so a use left over from one case would spill into the next.
TEST_F(ServerTest, ScriptedFaultsHitExactlyTheScriptedRequests) {
    Account account = CreateAccount();
    struct Case {
        const char* name;
        const char* fault;  // without the path
        int count;
    };
    // The raw strings leave the backslashes to the JSON parser, so the body in the third case
    // comes back as {"records": ["id=1"]}.
    const Case cases[] = {
        {"result code", R"({"response_code": 2, "error_message": "メンテナンス中です"})", 2},
        {"HTTP status", R"({"http_status": 503})", 1},
        {"HTTP status with a body", R"({"http_status": 200, "body": "{\"records\": [\"id=1\"]}"})", 1},
        {"dropped connection", R"({"drop": true})", 2},
        {"delay", R"({"delay_ms": 700})", 1},
        {"delay then result code", R"({"delay_ms": 300, "response_code": 1005})", 1},
    };
    for (const auto& c : cases) {
        // The parsed fault goes to the server and also serves below as the expectation, so a case
        // states its values once.
        ojson fault = ojson::parse(c.fault);
        fault["path"] = "/api/user_data";
        fault["count"] = c.count;
        Admin(base, "POST", "/faults", fault);

        // Another path is not touched by the script.
        EXPECT_EQ(Call("/user_data/update", ojson::object(), account.accessToken)["response_code"], 1) << c.name;

        for (int i = 0; i <= c.count; ++i) {
            bool scripted = i < c.count;
            ApiOptions options;
            options.accessToken = account.accessToken;
            auto start = std::chrono::steady_clock::now();
            HttpResult result = Api(base, "/user_data", "{}", options);
            auto elapsed = std::chrono::steady_clock::now() - start;
            std::string which = std::string(c.name) + (scripted ? " (scripted request)" : " (next request)");
            if (!scripted) {
                EXPECT_EQ(result.curlCode, CURLE_OK) << which;
                EXPECT_EQ(result.Json()["response_code"], 1) << which;
                // Not even delayed: the log shows no fault on it.
                ojson log = Admin(base, "GET", "/requests?path=/api/user_data")["requests"];
                // back() on an empty array is undefined, so the test has to stop here when nothing
                // was logged.
                ASSERT_FALSE(log.empty()) << which;
                EXPECT_TRUE(log.back()["fault"].is_null()) << which;
                continue;
            }
            // A delay can go together with another outcome, so it is checked apart from the
            // branches below. It is only a lower bound, which a slow machine cannot break.
            if (fault.contains("delay_ms")) {
                EXPECT_GE(elapsed, std::chrono::milliseconds(fault["delay_ms"].get<int>())) << which;
            }
            // A fault with nothing but a delay matches none of the named keys and ends in the last
            // branch: late, but answered as usual.
            if (fault.contains("response_code")) {
                ojson envelope = result.Json();
                EXPECT_EQ(envelope["response_code"], fault["response_code"]) << which;
                // A fault scripted without a message, like the one with code 1005, must give an
                // empty error_message, not a missing one.
                EXPECT_EQ(envelope["error_message"], fault.value("error_message", "")) << which;
                EXPECT_FALSE(envelope.contains("response_data")) << which;
            } else if (fault.contains("http_status")) {
                EXPECT_EQ(result.status, fault["http_status"]) << which;
                EXPECT_EQ(result.body, fault.value("body", "")) << which;
            } else if (fault.contains("drop")) {
                // libcurl gives this code when the connection was made but closed without a single
                // byte of answer. A refused connection or a body cut short would give another one.
                EXPECT_EQ(result.curlCode, CURLE_GOT_NOTHING) << which;
            } else {
                EXPECT_EQ(result.Json()["response_code"], 1) << which;
            }
        }
    }
    EXPECT_TRUE(Admin(base, "GET", "/faults")["faults"].empty()) << "spent faults are gone";
}

// The answer alone would not tell whether an account was made before the code was put in, so the
// user list is checked too. No account may be created earlier in this test.
TEST_F(ServerTest, ScriptedFaultStopsTheRequestBeforeTheServerActsOnIt) {
    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/api/user/create", "response_code": 3})"));
    EXPECT_EQ(Api(base, "/user/create", R"({"platform":2,"device_name":"a"})").Json()["response_code"], 3);
    EXPECT_TRUE(Admin(base, "GET", "/users")["users"].empty());
}

// Two different files use up one fault, so its uses are counted per script and not per path. The
// third request repeats the first URL with the same cookie and succeeds, which shows that the 504
// came from the script.
TEST_F(ServerTest, FaultByPathPrefixHitsContentDownloads) {
    Account account = CreateAccount();
    ApiOptions options;
    options.accessToken = account.accessToken;
    std::string cookie = FormatCookie(Call("/asset_bundle/difference", ojson::object(), options)["response_data"]
                                          ["cloudfront_cookie"]);
    Admin(base, "POST", "/faults", ojson::parse(R"({"path_prefix": "/assetbundle/", "http_status": 504, "count": 2})"));
    std::vector<std::string> header = {"Cookie: " + cookie};
    EXPECT_EQ(Http("GET", base + "/assetbundle/Android/item_001", "", header).status, 504);
    EXPECT_EQ(Http("GET", base + "/assetbundle/Android/item_007", "", header).status, 504);
    EXPECT_EQ(Http("GET", base + "/assetbundle/Android/item_001", "", header).status, 200);
}

// The faults of a server that answers badly: no answer while the connection stays open, the head and
// half the body, the body with a byte added, a body of the test's own. The stalled connections are let
// go when the client hangs up, so that more of them than the server has threads do not wear it out.
TEST_F(ServerTest, StalledHalfSentTamperedAndScriptedBodiesAnswerAsScripted) {
    const std::string url = base + "/config/1.0.0.json";
    // The untouched answer, against which the half-sent and the tampered ones are compared byte
    // for byte.
    HttpResult sound = Http("GET", url);
    ASSERT_EQ(sound.status, 200);
    ASSERT_GT(sound.body.size(), 10u);

    // The uses left of the first fault; a request that the client has given up on may reach the server
    // later, so each step waits until the server has taken its fault before the next request goes.
    auto usesLeft = [&] {
        const ojson faults = Admin(base, "GET", "/faults")["faults"];
        // A spent fault drops out of the list, so an empty list means 0. Looking at the first
        // entry is enough because one fault at a time is scripted while this is in use.
        return faults.empty() ? 0 : faults[0]["remaining"].get<int>();
    };
    auto untilUsesLeft = [&](int uses) {
        // Each turn is a full request to the admin interface, and the bound keeps a fault that is
        // never taken from hanging the test. The state is read once more afterwards to decide the
        // result.
        for (int i = 0; i < 10000 && usesLeft() != uses; ++i) {
        }
        return usesLeft() == uses;
    };

    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/config/1.0.0.json", "stall": true, "count": 20})"));
    for (int i = 0; i < 20; ++i) {
        auto start = std::chrono::steady_clock::now();
        HttpResult stalled = Http("GET", url, "", {}, 150);
        EXPECT_EQ(stalled.curlCode, CURLE_OPERATION_TIMEDOUT) << i;
        EXPECT_EQ(stalled.status, 0) << i;
        // Nothing came before the client gave up at its time-out (libcurl's timer may end the wait a
        // fraction of a millisecond before the 150 ms it was given).
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(145)) << i;
        // Request i leaves 19 - i of the 20 uses: 19 after the first, 0 after the last.
        ASSERT_TRUE(untilUsesLeft(19 - i)) << i;
    }
    EXPECT_EQ(Http("GET", url).body, sound.body) << "the server still answers";

    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/config/1.0.0.json", "half_body": true})"));
    // The connection stays open after the half body, so this request can only end by its time-out.
    // The status and the bytes received until then are still in the result.
    HttpResult half = Http("GET", url, "", {}, 1000);
    ASSERT_TRUE(untilUsesLeft(0));
    EXPECT_EQ(half.curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(half.status, 200);
    // The division rounds down: of a body of 11 bytes, 5 arrive.
    EXPECT_EQ(half.body, sound.body.substr(0, sound.body.size() / 2));

    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/config/1.0.0.json", "tamper": true})"));
    HttpResult tampered = Http("GET", url);
    EXPECT_EQ(tampered.status, 200);
    // One byte more with the beginning unchanged puts the added byte at the end, whatever its
    // value is.
    ASSERT_EQ(tampered.body.size(), sound.body.size() + 1);
    EXPECT_EQ(tampered.body.substr(0, sound.body.size()), sound.body);

    // Two faults wait for the same path and are used in the order they were posted. The first
    // names no status and so goes out with 200.
    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/config/1.0.0.json", "body": "{\"records\": 5}"})"));
    Admin(base, "POST", "/faults",
          ojson::parse(R"({"path": "/config/1.0.0.json", "body": "gone", "http_status": 410})"));
    HttpResult scripted = Http("GET", url);
    EXPECT_EQ(scripted.status, 200);
    EXPECT_EQ(scripted.body, R"({"records": 5})");
    HttpResult gone = Http("GET", url);
    EXPECT_EQ(gone.status, 410);
    EXPECT_EQ(gone.body, "gone");

    std::vector<std::string> kinds;
    const ojson log = Admin(base, "GET", "/requests?path=/config/1.0.0.json");
    for (const auto& request : log["requests"])
        kinds.push_back(request["fault"].is_null() ? "none" : request["fault"].get<std::string>());
    // One sound request, 20 stalled, one sound, then half_body, tamper and two scripted bodies
    // make 26. The "none" among the last five is the request sent right after the stalls. A body
    // scripted with a status is still logged as "body".
    EXPECT_EQ(kinds.size(), 26u);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "stall"), 20);
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 5, kinds.end()),
              (std::vector<std::string>{"none", "half_body", "tamper", "body", "body"}));
}

// A held request waits, however long, until the test lets it go; then it has its scripted outcome.
TEST_F(ServerTest, HeldRequestsWaitForTheReleaseThenTakeTheirOutcome) {
    const std::string url = base + "/config/1.0.0.json";
    auto held = [&] { return Admin(base, "GET", "/faults")["held"].get<int>(); };
    // The first script holds two requests at once and answers both with 503. The second names no
    // outcome, so its request goes on to the normal 200.
    for (const char* fault : {R"({"path": "/config/1.0.0.json", "hold": true, "http_status": 503, "count": 2})",
                              R"({"path": "/config/1.0.0.json", "hold": true})"}) {
        ojson script = ojson::parse(fault);
        Admin(base, "POST", "/faults", script);
        const int count = script.value("count", 1);
        std::vector<std::future<HttpResult>> answers;
        // The async policy gives each request its own thread at once. A deferred one would not be
        // sent before get(), and the held count would never be reached.
        for (int i = 0; i < count; ++i) answers.push_back(std::async(std::launch::async, [&] { return Http("GET", url); }));
        for (int i = 0; i < 100000 && held() != count; ++i) {
        }
        // When this ends the test early, the destructors of the futures still wait for their
        // threads, which finish at the latest with Http's default time-out of 10 seconds.
        ASSERT_EQ(held(), count) << fault;
        // Waiting for zero seconds only asks for the state: timeout means that the request is
        // still without an answer.
        for (auto& answer : answers)
            EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << fault;
        Admin(base, "POST", "/faults/release");
        for (auto& answer : answers) {
            HttpResult result = answer.get();
            EXPECT_EQ(result.status, script.contains("http_status") ? 503 : 200) << fault;
        }
        EXPECT_EQ(held(), 0) << fault;
    }
    // A request held after a release waits for the next one.
    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/config/1.0.0.json", "hold": true})"));
    auto late = std::async(std::launch::async, [&] { return Http("GET", url); });
    for (int i = 0; i < 100000 && held() != 1; ++i) {
    }
    ASSERT_EQ(held(), 1);
    // The earlier releases were not stored up: they did not let this request through, and it needs
    // its own.
    Admin(base, "POST", "/faults/release");
    EXPECT_EQ(late.get().status, 200);
}

// A script needs exactly one of path and path_prefix, at least one effect, and a count of at least
// 1. A body must be a string and a flag must be true, not "yes" or false. Some effects exclude
// each other, such as stall with drop or tamper with body, while a delay with a response code or a
// hold with a status is accepted in the tests above.
TEST_F(ServerTest, BadFaultScriptsAreRefused) {
    const char* bad[] = {
        R"({"response_code": 2})",
        R"({"path": "/api/user_data", "path_prefix": "/api/", "drop": true})",
        R"({"path": "/api/user_data"})",
        R"({"path": "/api/user_data", "drop": true, "http_status": 500})",
        R"({"path": "/api/user_data", "count": 0, "drop": true})",
        R"({"path": "/api/user_data", "response_code": 2, "body": "{}"})",
        R"({"path": "/api/user_data", "http_status": 200, "body": 3})",
        R"({"path": "/api/user_data", "stall": true, "drop": true})",
        R"({"path": "/api/user_data", "half_body": true, "http_status": 500})",
        R"({"path": "/api/user_data", "tamper": true, "body": "x"})",
        R"({"path": "/api/user_data", "body": 5})",
        R"({"path": "/api/user_data", "stall": "yes"})",
        R"({"path": "/api/user_data", "hold": "yes"})",
        R"({"path": "/api/user_data", "hold": false})",
    };
    // These go through Http directly because Admin records a failure for any status other than
    // 200.
    for (const char* body : bad) EXPECT_EQ(Http("POST", base + "/__admin/faults", body).status, 400) << body;
    EXPECT_EQ(Http("POST", base + "/__admin/no_such_thing", "{}").status, 404);
}

TEST_F(ServerTest, RequestLogShowsEachRequestWithItsHeadersBodyAndOutcome) {
    // The name is not ASCII, so the comparison with the logged body also shows that UTF-8 text
    // comes through unchanged.
    std::string body = R"({"platform":2,"device_name":"ログ"})";
    Api(base, "/user/create", body);
    Admin(base, "POST", "/faults", ojson::parse(R"({"path": "/api/user/create", "response_code": 2})"));
    Api(base, "/user/create", body);
    Http("GET", base + "/config/1.0.0.json");

    ojson log = Admin(base, "GET", "/requests?path=/api/user/create")["requests"];
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["method"], "POST");
    EXPECT_EQ(log[0]["path"], "/api/user/create");
    EXPECT_EQ(log[0]["body"], body);
    // The signature covers the endpoint without the leading "/api", although the logged path has
    // it.
    EXPECT_EQ(log[0]["headers"]["Api-Hash"], Sign(body, "/user/create"));
    // This and the next value are the defaults of ApiOptions, as the request was sent without
    // options.
    EXPECT_EQ(log[0]["headers"]["Client-Version"], "1.0.0");
    EXPECT_EQ(log[0]["headers"]["Master-Data-Bundle-Version-Code"], "0");
    EXPECT_EQ(log[0]["fault"], nullptr);
    EXPECT_EQ(log[0]["http_status"], 200);
    EXPECT_EQ(log[0]["response_code"], 1);
    EXPECT_EQ(log[1]["fault"], "response_code");
    EXPECT_EQ(log[1]["response_code"], 2);
    EXPECT_LT(log[0]["seq"].get<int64_t>(), log[1]["seq"].get<int64_t>());

    // The two creations and the config download. The admin requests made in between are not in the
    // log.
    EXPECT_EQ(Admin(base, "GET", "/requests")["requests"].size(), 3u);
    EXPECT_EQ(Admin(base, "GET", "/requests?path_prefix=/config/")["requests"].size(), 1u);
    Admin(base, "POST", "/requests/clear");
    EXPECT_TRUE(Admin(base, "GET", "/requests")["requests"].empty());
}

}  // namespace
}  // namespace testserver_tests
