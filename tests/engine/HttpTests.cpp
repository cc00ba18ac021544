/*
 * Runs web requests against peers on the loopback address and checks what was sent, what came back
 * and how each failure is reported. A request is built, given its headers and sent, and then moves
 * on only as the Engine is stepped; its results are read once it is done. The servers keep what
 * they received, so both ends of an exchange can be compared. Time limits come from configuration
 * values set before the request is sent. Several tests also bound the slowest frame, because a
 * wait on the network must not hold up the frame loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/WebRequest.h"
#include "support/ScopedConfiguration.h"

using namespace engine;

namespace {

// Bytes that text handling would damage: NUL, high bytes, UTF-8, line ends, and enough of them that
// a transport would ask for "100 Continue" before sending them.
std::string AwkwardBody() {
    std::string body("{\"name\":\"名前\",\"raw\":\"");
    // Pushed as a single character, since a NUL inside the literal would end the text being
    // appended.
    body.push_back('\0');
    body += "\xff\xfe\r\n\t\"}";
    while (body.size() < 5000) body += "0123456789";
    return body;
}

}  // namespace

TEST(WebRequest, PostCarriesHeadersAndBodyByteForByteAndReadsTheAnswer) {
    LoopbackServer server;
    server.server.Post("/api/user/create", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 200;
        // Two headers of one name go into the answer. The client has to keep both, which the count
        // at the end of the test checks.
        res.set_header("Set-Cookie", "a=1");
        res.headers.emplace("Set-Cookie", "b=2");
        res.set_header("X-Echo-Length", std::to_string(req.body.size()));
        std::string answer = "answer:";
        answer.push_back('\0');
        answer += "終";
        res.set_content(answer, "application/json");
    });
    Engine e;
    const std::string body = AwkwardBody();
    auto request = WebRequest::Post(server.Url("/api/user/create"), body);
    EXPECT_TRUE(request->SetRequestHeader("Api-Hash", "abc123"));
    EXPECT_TRUE(request->SetRequestHeader("Content-Type", "application/json"));
    EXPECT_TRUE(request->SetRequestHeader("Cookie", "CloudFront-Policy=p;CloudFront-Key-Pair-Id=k"));
    EXPECT_TRUE(request->SetRequestHeader("Master-Data-Bundle-Version-Code", ""));
    EXPECT_TRUE(request->SetRequestHeader("api-hash", "def456"));  // same header, another spelling: replaced
    request->Send();
    // Sending alone finishes nothing: the outcome appears only when a later frame is stepped, so
    // this holds even if the server answers at once.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);

    double slowest = 0;
    // Steps frames until the request is done and leaves the longest step in slowest, which is then
    // held to a limit.
    StepUntilDone(e, *request, 2000, &slowest);
    ASSERT_TRUE(request->isDone());
    EXPECT_GT(request->finishedFrame(), request->requestedFrame());
    EXPECT_LT(slowest, 200.0);

    auto received = server.Requests();
    // An ASSERT rather than an EXPECT, because the lines below index received[0] and must not run
    // on an empty list.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, body);
    // The second spelling replaced the first value, so the server sees def456 and not abc123.
    EXPECT_EQ(received[0].Header("Api-Hash"), "def456");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("Cookie"), "CloudFront-Policy=p;CloudFront-Key-Pair-Id=k");
    // With this header a client would wait for the server's go-ahead before sending the body; the
    // body must go out directly.
    EXPECT_FALSE(received[0].HasHeader("Expect"));

    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    // The expected text is built in the same three parts as on the server, as the NUL in the
    // middle could not be written in one plain literal.
    std::string answer = "answer:";
    answer.push_back('\0');
    answer += "終";
    EXPECT_EQ(request->text(), answer);
    // The lookup ignores case: the server wrote X-Echo-Length. The value is the body size the
    // server counted, so a body cut at its NUL would fail here.
    EXPECT_EQ(request->GetResponseHeader("x-echo-length"), std::to_string(body.size()));
    int cookies = 0;
    for (auto& [name, value] : request->responseHeaders())
        if (name == "Set-Cookie") ++cookies;
    EXPECT_EQ(cookies, 2);
}

TEST(WebRequest, AnEmptyHeaderIsSentWithAnEmptyValue) {
    // This peer gives back the request head as raw text, so the exact spelling of an empty header
    // on the wire can be checked.
    RawPeer peer;
    Engine e;
    auto get = WebRequest::Get(peer.Url("/assetbundle/Android/x"));
    get->SetRequestHeader("Cookie", "");
    get->SetRequestHeader("Asset-Bundle-Version-Code", "3");
    get->Send();
    StepUntilDone(e, *get);
    ASSERT_EQ(get->result(), WebRequestResult::Success);
    std::string head = peer.Head();
    // rfind with position 0 can match only at the very start, so this tests that the head begins
    // with the request line.
    EXPECT_EQ(head.rfind("GET /assetbundle/Android/x HTTP/1.1\r\n", 0), 0u) << head;
    // The line end must follow the colon at once: the header is neither dropped nor padded with a
    // space.
    EXPECT_NE(head.find("\r\nCookie:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nAsset-Bundle-Version-Code: 3\r\n"), std::string::npos) << head;
}

TEST(WebRequest, ARawPostWithoutATypeSaysItIsBytes) {
    LoopbackServer server;
    server.server.Post("/raw", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    Engine e;
    auto post = WebRequest::Post(server.Url("/raw"), "\x01\x02");
    post->Send();
    StepUntilDone(e, *post);
    ASSERT_EQ(post->result(), WebRequestResult::Success);
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    // No Content-Type was set on the request, so the default for a raw body has to be the one for
    // plain bytes.
    EXPECT_EQ(received[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(received[0].body, std::string("\x01\x02"));
}

// Each way a request can fail, against a real peer, without any frame waiting on the network.
TEST(WebRequest, FailuresAreToldApartWithoutBlockingAFrame) {
    LoopbackServer server;
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server.StallOn("/stalled");
    // A port with no listener, so connecting to it is refused at once instead of running into a
    // time limit.
    int closedPort = ClosedLoopbackPort();

    struct Case {
        const char* what;
        std::string url;
        // 0 leaves the request without a time limit of its own; only the stalled server case sets
        // one.
        float timeout;
        WebRequestResult result;
        // 0 where no HTTP answer came, so a status is expected only for the 404.
        long status;
        std::string error;
        bool timedOut;
    };
    std::vector<Case> cases = {
        {"HTTP error status", server.Url("/missing"), 0, WebRequestResult::ProtocolError, 404,
         "HTTP/1.1 404 Not Found", false},
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/api/user_data", 0,
         WebRequestResult::ConnectionError, 0, "Cannot connect to destination host", false},
        {"stalled server", server.Url("/stalled"), 0.3f, WebRequestResult::ConnectionError, 0, "Request timeout",
         true},
        {"not http", "file:///etc/passwd", 0, WebRequestResult::ConnectionError, 0, "Unsupported protocol", false},
        // (No host is looked up for a bare path: its first part is no host name.)
        {"no scheme", "thumbnails/Follower_00001", 0, WebRequestResult::ConnectionError, 0, "Not an absolute URL",
         false},
        {"host and port without a scheme", "127.0.0.1:" + std::to_string(closedPort) + "/x", 0,
         WebRequestResult::ConnectionError, 0, "Not an absolute URL", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        auto request = WebRequest::Get(c.url);
        request->timeout = c.timeout;
        request->Send();
        double slowest = 0;
        StepUntilDone(e, *request, 2000, &slowest);
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->result(), c.result);
        // The two flags follow from the result and exclude each other: the 404 is an HTTP error
        // but no network error, and the other cases are the reverse.
        EXPECT_EQ(request->isNetworkError(), c.result == WebRequestResult::ConnectionError);
        EXPECT_EQ(request->isHttpError(), c.result == WebRequestResult::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->isTimedOut(), c.timedOut);
        EXPECT_LT(slowest, 200.0);
        // The body of an error answer stays readable; a request that never got an answer has an
        // empty text.
        EXPECT_EQ(request->text(), c.result == WebRequestResult::ProtocolError ? "no such page" : "");
    }
}

// Without a time-out of its own, a request to a server that accepts and never answers, or that stops
// half way through a body, ends as a time-out once the configured stall time has passed with no byte
// moving; the frames go on meanwhile. A slow answer whose bytes keep coming is not cut off.
TEST(WebRequest, AServerThatStallsEndsTheRequestAfterTheConfiguredStallTime) {
    test_support::ScopedConfiguration config;
    // 0.6 s is six times the gap between two trickled pieces, yet shorter than the whole trickle
    // of about 1 s. A limit on the total time would therefore cut that answer off, while a limit
    // on silence does not.
    config.Set(Http::StallTimeoutKey, "0.6");
    LoopbackServer server;
    server.StallOn("/stalled");
    server.StallHalfWayOn("/half", std::string(6000, 'x'));
    server.server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        // Ten pieces, 100 ms apart: longer than the stall time in all, much shorter between two pieces.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // Each call writes one byte, so the offset equals the number of pieces sent, and the
            // answer ends after ten.
            if (offset >= 10) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sink.write("x", 1);
            return true;
        });
    });
    struct Case {
        const char* path;
        WebRequestResult result;
        std::string error;
        // The bytes that arrived before the stall stay in the text even though the request failed:
        // half of the 6000 for /half.
        size_t received;
    };
    for (const Case& c : {Case{"/stalled", WebRequestResult::ConnectionError, "Request timeout", 0},
                          Case{"/half", WebRequestResult::ConnectionError, "Request timeout", 3000},
                          Case{"/trickle", WebRequestResult::Success, "", 10}}) {
        SCOPED_TRACE(c.path);
        Engine e;
        auto request = WebRequest::Get(server.Url(c.path));
        // The stall limit counts from the sending: the interval measured here must hold the whole of it.
        auto start = std::chrono::steady_clock::now();
        request->Send();
        double slowest = 0;
        int frames = StepUntilDone(e, *request, 3000, &slowest);
        auto elapsed = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(request->isDone()) << "still waiting after " << frames << " frames";
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->isTimedOut(), c.result != WebRequestResult::Success);
        EXPECT_EQ(request->text().size(), c.received);
        // One lower bound serves all three cases: the stalled ones wait out 600 ms of silence, and
        // the trickle needs ten pauses of 100 ms.
        EXPECT_GE(elapsed, std::chrono::milliseconds(600));
        EXPECT_LT(slowest, 200.0);
        // A request that ended, by time-out or by success, must leave the list of running ones.
        EXPECT_EQ(e.Get<Http>().InFlightCount(), 0u);
    }
}

// A server that never completes the connection (its queue of connections to accept is full) ends the
// request after the configured connect time.
TEST(WebRequest, AConnectionThatIsNeverSetUpEndsAfterTheConfiguredConnectTime) {
    test_support::ScopedConfiguration config;
    // The stall limit is put far away at 60 s, so a time-out within this test can come only from
    // the connect limit.
    config.Set(Http::ConnectTimeoutKey, "0.3").Set(Http::StallTimeoutKey, "60");
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind. getsockname then writes
    // the chosen port back into addr, from where the URL takes it.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A backlog of 0 asks for the shortest queue, so a few connections are enough to fill it.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    // Connections that nobody accepts fill the queue.
    std::vector<int> waiting;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because once the queue is full a blocking connect would hang the test
        // itself.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        waiting.push_back(fd);
    }
    Engine e;
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/api/user_data");
    auto start = std::chrono::steady_clock::now();
    request->Send();
    StepUntilDone(e, *request, 3000);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Closed before the first assertion on the outcome, since a failing ASSERT_TRUE returns from
    // the test and would skip the closing.
    for (int fd : waiting) ::close(fd);
    ::close(listener);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_TRUE(request->isTimedOut());
    // The transfer library counts the connect time in whole milliseconds of its own clock.
    EXPECT_GE(elapsed, std::chrono::milliseconds(295));
    // Far below the 60 s stall limit, so a request that ignored the connect limit would fail here.
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

// The limits come from the configuration; what is not a number of seconds above 0 gives the default.
TEST(WebRequest, TheLimitsAreReadFromTheConfiguration) {
    struct Case {
        const char* text;
        std::optional<double> seconds;  // none: the default
        bool warned;
    };
    // Empty text counts as not set and gives the default silently; 0, a negative number and a word
    // also give the default, but with a warning.
    for (const Case& c : {Case{"12.5", 12.5, false}, Case{"", std::nullopt, false}, Case{"0", std::nullopt, true},
                          Case{"-3", std::nullopt, true}, Case{"soon", std::nullopt, true}}) {
        SCOPED_TRACE(c.text);
        test_support::ScopedConfiguration config;
        config.Set(Http::StallTimeoutKey, c.text).Set(Http::ConnectTimeoutKey, c.text);
        // Cleared for each case, so that a warning from the one before is not taken for this
        // one's.
        Log::Clear();
        EXPECT_EQ(Http::StallTimeoutSeconds(), c.seconds.value_or(Http::DefaultStallTimeoutSeconds));
        EXPECT_EQ(Http::ConnectTimeoutSeconds(), c.seconds.value_or(Http::DefaultConnectTimeoutSeconds));
        // The warning names its key, so each of the two limits is checked for its own message.
        EXPECT_EQ(Log::Contains(Http::StallTimeoutKey), c.warned);
        EXPECT_EQ(Log::Contains(Http::ConnectTimeoutKey), c.warned);
    }
}

TEST(WebRequest, ASlowRequestDoesNotHoldUpAQuickOne) {
    LoopbackServer server;
    server.StallOn("/slow");
    server.server.Get("/quick", [](const httplib::Request&, httplib::Response& res) { res.set_content("q", "text/plain"); });
    Engine e;
    // The stalled request goes first on purpose: if requests ran one after another, the quick one
    // would be stuck behind it.
    auto slow = WebRequest::Get(server.Url("/slow"));
    slow->Send();
    auto quick = WebRequest::Get(server.Url("/quick"));
    quick->Send();
    StepUntilDone(e, *quick);
    EXPECT_EQ(quick->result(), WebRequestResult::Success);
    EXPECT_FALSE(slow->isDone());
    // The quick request has left the count and only the stalled one remains.
    EXPECT_EQ(e.Get<Http>().InFlightCount(), 1u);

    // Aborted, it ends as a connection error on a later frame.
    slow->Abort();
    // Abort does not change the outcome on the spot. The request is finished by the next step, as
    // with any other ending, so code that reads it in the same frame still sees it running.
    EXPECT_FALSE(slow->isDone());
    e.Step(1.0f / 60.0f);
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(slow->error(), "Request aborted");
    EXPECT_EQ(e.Get<Http>().InFlightCount(), 0u);
}

TEST(WebRequest, RedirectsAreFollowedOnlyToHttpAddresses) {
    LoopbackServer server;
    server.server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    server.server.Get("/new", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Page", "new");
        res.set_content("moved here", "text/plain");
    });
    server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    Engine e;
    auto moved = WebRequest::Get(server.Url("/old"));
    moved->Send();
    StepUntilDone(e, *moved);
    EXPECT_EQ(moved->result(), WebRequestResult::Success);
    EXPECT_EQ(moved->text(), "moved here");
    EXPECT_EQ(moved->GetResponseHeader("X-Page"), "new");
    EXPECT_FALSE(moved->GetResponseHeader("Location"));  // the headers are the last answer's

    auto toFile = WebRequest::Get(server.Url("/to-file"));
    toFile->Send();
    StepUntilDone(e, *toFile);
    // The redirect itself arrives over HTTP, but its file target is refused. The request ends as a
    // connection error with no text, so nothing of the local file gets into the answer.
    EXPECT_EQ(toFile->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(toFile->text(), "");
}

TEST(WebRequest, HeadersThatWouldWriteFurtherLinesAreRefused) {
    Engine e;
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    Log::Clear();
    EXPECT_FALSE(request->SetRequestHeader("Cookie", "a=1\r\nX-Injected: yes"));
    // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string
    // would end after the a.
    EXPECT_FALSE(request->SetRequestHeader("Cookie", std::string("a\0b", 3)));
    EXPECT_FALSE(request->SetRequestHeader("Bad Name", "v"));
    EXPECT_FALSE(request->SetRequestHeader("", "v"));
    // A refused value leaves no trace: the header is still unset after two failed attempts, and a
    // valid value is accepted afterwards.
    EXPECT_FALSE(request->GetRequestHeader("Cookie"));
    EXPECT_FALSE(Log::Contains("X-Injected"));  // the refused value is not logged
    EXPECT_TRUE(request->SetRequestHeader("Cookie", "a=1"));
    request->Send();
    // Once the request is sent its headers are closed; a late one is refused and not stored.
    EXPECT_FALSE(request->SetRequestHeader("Api-Hash", "late"));
    EXPECT_FALSE(request->GetRequestHeader("Api-Hash"));
}

namespace {
// Awaits the same request twice, first through the shared pointer and then by reference. The
// pointer is taken by value, so the coroutine keeps the request alive while it is suspended. The
// results go out through raw pointers, so the caller's variables must outlive the task.
Task<> AwaitRequest(std::shared_ptr<WebRequest> request, long long* resumedFrame, long* status) {
    co_await request;
    *resumedFrame = Engine::Current().frameCount();
    *status = request->responseCode();
    co_await *request;  // already finished: goes straight on
    *status += 1000;
}
}  // namespace

TEST(WebRequest, ATaskAwaitingARequestResumesInTheFrameItFinishes) {
    LoopbackServer server;
    server.server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_content("pong", "text/plain");
    });
    Engine e;
    auto request = WebRequest::Get(server.Url("/ping"));
    request->Send();
    // No frame has this number, so it shows that the task is still suspended after StartTask
    // returns.
    long long resumed = -1;
    long status = 0;
    e.StartTask(AwaitRequest(request, &resumed, &status));
    EXPECT_EQ(resumed, -1);
    StepUntilDone(e, *request);
    // The task must resume within the step that finishes the request, not one frame later.
    EXPECT_EQ(resumed, request->finishedFrame());
    // 201 from the server plus 1000 added after the second await. A plain 201 would mean that
    // awaiting a finished request had suspended the task again.
    EXPECT_EQ(status, 1201);
}
