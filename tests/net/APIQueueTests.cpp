// The orders of API's queue and error chain, over the in-process transport.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "net/Endpoints.h"
#include "NetTestSupport.h"

namespace net_tests {
namespace {

using game::API;
using game::APIErrorHandler;
using game::IAPIRequest;
using ::testing::ElementsAre;

// A request that writes its callbacks into a shared journal.
std::shared_ptr<game::GachaDrawAPI::Request> Draw(int gachaId, std::vector<std::string>& journal) {
    auto request = game::GachaDrawAPI::CreateRequest();
    request->Form.gacha_id = gachaId;
    std::string name = "draw" + std::to_string(gachaId);
    // The name is copied into both callbacks because the local is gone once Draw returns. The
    // journal is held by reference, so it has to outlive each request that can still call back.
    request->OnComplete += [&journal, name](auto&) { journal.push_back("OnComplete " + name); };
    request->OnCompleteQueue += [&journal, name] { journal.push_back("OnCompleteQueue " + name); };
    return request;
}

// Builds an error handler that notes its name and the failed request's URL, then returns
// `handles`. True takes the failure and ends the chain; false lets the client ask the next
// handler. A lower priority is asked earlier.
std::shared_ptr<APIErrorHandler> Handler(std::vector<std::string>& journal, const std::string& name, int priority,
                                         bool handles) {
    return std::make_shared<APIErrorHandler>(
        [&journal, name, handles](IAPIRequest& request) {
            journal.push_back(name + " " + request.URL());
            return handles;
        },
        priority);
}

// Four client events write into the same journal as the callbacks from Draw and the handlers from
// Handler, so one list shows the order across client, requests and error chain. An answer comes
// only when a test gives it through the transport, and the client acts on it in the next Frame.
class APIQueueTest : public APITest {
protected:
    void SetUp() override {
        // The base has to run first: it provides the client that the next lines subscribe to.
        APITest::SetUp();
        api->OnBeginCalling += [this] { journal.push_back("OnBeginCalling"); };
        api->OnRequestPreparing += [this](IAPIRequest& r) { journal.push_back("OnRequestPreparing " + r.URL()); };
        api->OnEndCalling += [this](IAPIRequest& r) { journal.push_back("OnEndCalling " + r.URL()); };
        api->OnEndAllCalling += [this] { journal.push_back("OnEndAllCalling"); };
    }

    // Some tests clear it midway, so that their checks see only the entries written after that
    // point.
    std::vector<std::string> journal;
};

// Follows one request through a whole run. OnComplete belongs to the request's own answer, while
// OnCompleteQueue waits until the queue is empty and OnEndAllCalling has been raised.
TEST_F(APIQueueTest, SuccessRunsCompleteBeforeEndCallingAndQueueCallbacksAfterTheDrain) {
    auto request = Draw(1, journal);
    api->Call(request);
    // An ASSERT, because the next line reads sent[0], which would be out of range if nothing had
    // been sent.
    ASSERT_EQ(transport->sent.size(), 1u) << "an idle queue sends at once";
    EXPECT_EQ(transport->sent[0].url, "https://api.example.test/api/gacha/draw");
    // A marker from the test itself, written after Call has returned. Its place in the expected
    // list shows that OnBeginCalling and OnRequestPreparing ran inside Call, and that OnComplete
    // did not.
    journal.push_back("POST");
    Frame();
    EXPECT_TRUE(api->IsCalling()) << "no answer yet";

    transport->Answer(Envelope(1));
    Frame();
    EXPECT_THAT(journal, ElementsAre("OnBeginCalling", "OnRequestPreparing /gacha/draw", "POST", "OnComplete draw1",
                                     "OnEndCalling /gacha/draw", "OnEndAllCalling", "OnCompleteQueue draw1"));
    EXPECT_FALSE(api->IsCalling());
    EXPECT_TRUE(api->RequestQueue().empty());
    // Succeeded requests are kept in this second queue until their OnCompleteQueue is due, so a
    // finished run has to leave both queues empty.
    EXPECT_TRUE(api->CompletedRequestQueue().empty());
}

// Only one request is under way at a time. The second Call just queues, and the answer to the
// first is what sends it, within the same run.
TEST_F(APIQueueTest, TwoCallsGoOneAfterTheOtherInOneRun) {
    auto first = Draw(1, journal);
    auto second = Draw(2, journal);
    api->Call(first);
    api->Call(second);
    ASSERT_EQ(transport->sent.size(), 1u);
    // Both requests have the same URL, so gacha_id in the body is what tells them apart.
    EXPECT_EQ(ojson::parse(transport->sent[0].body)["gacha_id"], 1);

    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u) << "the second goes once the first succeeded";
    EXPECT_EQ(ojson::parse(transport->sent[1].body)["gacha_id"], 2);
    // Between the two requests there is neither an OnEndAllCalling nor a second OnBeginCalling,
    // and OnCompleteQueue of draw1 is still held back although draw1 has succeeded.
    EXPECT_THAT(journal, ElementsAre("OnBeginCalling", "OnRequestPreparing /gacha/draw", "OnComplete draw1",
                                     "OnEndCalling /gacha/draw", "OnRequestPreparing /gacha/draw"));

    transport->Answer(Envelope(1));
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnBeginCalling"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnEndAllCalling"), 1);
    // The last three entries show that both queue callbacks wait for the single OnEndAllCalling
    // and then run in the order in which the requests succeeded.
    EXPECT_THAT(std::vector<std::string>(journal.end() - 3, journal.end()),
                ElementsAre("OnEndAllCalling", "OnCompleteQueue draw1", "OnCompleteQueue draw2"));
}

// A Call made from OnComplete lengthens the current run. The queue would be empty after draw1, but
// draw2 is added before the client checks for that, so OnCompleteQueue of draw1 also waits for
// draw2.
TEST_F(APIQueueTest, RequestQueuedFromOnCompleteRunsBeforeAnyQueueCallback) {
    auto follow = Draw(2, journal);
    auto first = Draw(1, journal);
    // Added after the listener from Draw, so "OnComplete draw1" is written before draw2 is queued.
    first->OnComplete += [&](auto&) { api->Call(follow); };
    api->Call(first);
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u);
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_THAT(journal, ElementsAre("OnBeginCalling", "OnRequestPreparing /gacha/draw", "OnComplete draw1",
                                     "OnEndCalling /gacha/draw", "OnRequestPreparing /gacha/draw", "OnComplete draw2",
                                     "OnEndCalling /gacha/draw", "OnEndAllCalling", "OnCompleteQueue draw1",
                                     "OnCompleteQueue draw2"));
}

// OnRequestAdding is raised before the request enters the queue. A Call made by a listener
// therefore gets its own request in first: here the upload is sent at once and the draw has to
// wait for its answer.
TEST_F(APIQueueTest, RequestQueuedFromOnRequestAddingLandsAheadOfTheOneBeingAdded) {
    auto upload = game::UserDataUpdateAPI::CreateRequest();
    bool added = false;
    api->OnRequestAdding += [&](IAPIRequest& r) {
        // `added` is set before the nested Call, so the upload is queued at most once, however
        // often the event is raised.
        if (r.URL() != "/gacha/draw" || added) return;
        added = true;
        api->Call(upload);
    };
    api->Call(Draw(1, journal));
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].url, "https://api.example.test/api/user_data/update");
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].url, "https://api.example.test/api/gacha/draw");
}

// When the queue callbacks run, the first run is already over, so a Call made there opens a second
// one. OnBeginCalling is counted twice, and the second drain must not run the queue callback of
// draw1 again.
TEST_F(APIQueueTest, QueueCallbackThatCallsStartsANewRunWithoutMixingTheRuns) {
    auto second = Draw(2, journal);
    auto first = Draw(1, journal);
    first->OnCompleteQueue += [&] { api->Call(second); };
    api->Call(first);
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u);
    // The client is calling again after a single Frame: the end of the first run and the sending
    // of draw2 both happened in it.
    EXPECT_TRUE(api->IsCalling());
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnCompleteQueue draw1"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnBeginCalling"), 2);
    EXPECT_EQ(journal.back(), "OnCompleteQueue draw2");
}

// A handler that returns true only takes charge of the failure; it does not end the wait. The
// client keeps the failed request at the head and sends nothing until ResolveError is called.
TEST_F(APIQueueTest, FailureStopsTheQueueUntilResolveErrorSendsTheHeadAgain) {
    api->AddErrorHandler(Handler(journal, "handler", 1, true));
    auto failing = Draw(1, journal);
    api->Call(failing);
    transport->Answer(Envelope(1011, {}, "already received"));
    Frame();
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    // Waiting for a decision does not count as calling. Code that wants to know whether the client
    // is really idle has to check both flags.
    EXPECT_FALSE(api->IsCalling());
    ASSERT_EQ(api->RequestQueue().size(), 1u);
    EXPECT_EQ(api->RequestQueue().front(), failing) << "the failed request stays at the head";
    EXPECT_EQ(journal.back(), "handler /gacha/draw");
    EXPECT_EQ(failing->Result.ResponseCode(), game::ResponseCode::AlreadyReceived);

    // Call while waiting: queued behind the failed one, nothing sent.
    auto behind = Draw(2, journal);
    api->Call(behind);
    Frame(3);
    EXPECT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(api->RequestQueue().back(), behind);

    // Sends within the call itself: the new entry is checked below without a Frame in between.
    api->ResolveError();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(ojson::parse(transport->sent[1].body)["gacha_id"], 1) << "the failed request goes again";
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 3u);
    EXPECT_EQ(ojson::parse(transport->sent[2].body)["gacha_id"], 2);
    transport->Answer(Envelope(1));
    Frame();
    // The two beginnings are the first Call and the resume by ResolveError. The Call for draw2
    // made during the wait adds none.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnBeginCalling"), 2)
        << "a run that failed and was resumed begins again";
    EXPECT_THAT(std::vector<std::string>(journal.end() - 2, journal.end()),
                ElementsAre("OnCompleteQueue draw1", "OnCompleteQueue draw2"));
}

// Shows how a handler can put a request before the failed one. During the wait the queue becomes
// renewal, draw1, so the sends are draw1, renewal and draw1 again.
TEST_F(APIQueueTest, CallInterruptDuringAWaitGoesFirstAfterResolveError) {
    auto failing = Draw(1, journal);
    auto renewal = game::UserAccessTokenUpdateAPI::CreateRequest();
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [&](IAPIRequest&) {
            // The client is already in its waiting state when it asks the handlers, which is why
            // this only changes the queue and sends nothing.
            api->CallInterrupt(renewal);
            return true;
        },
        100));
    api->Call(failing);
    transport->Answer(Envelope(3));
    Frame(2);
    EXPECT_EQ(transport->sent.size(), 1u) << "CallInterrupt while a decision is awaited sends nothing";
    ASSERT_EQ(api->RequestQueue().size(), 2u);
    EXPECT_EQ(api->RequestQueue().front(), renewal);

    api->ResolveError();
    // The renewal goes alone. The failed draw follows only after the renewal has been answered
    // with success.
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].url, "https://api.example.test/api/user/access_token/update");
    transport->Answer(Envelope(1, {{"access_token", "new"}}));
    Frame();
    ASSERT_EQ(transport->sent.size(), 3u);
    EXPECT_EQ(transport->sent[2].url, "https://api.example.test/api/gacha/draw");
}

// OnEndCalling is raised after the finished request has left the queue and before the next one is
// taken. With draw2 waiting, the ack put in front here is sent second, and draw2 has to wait for
// it.
TEST_F(APIQueueTest, CallInterruptFromOnEndCallingIsTheNextRequestSent) {
    auto ack = game::OperationFinishAPI::CreateRequest();
    api->OnEndCalling += [&](IAPIRequest& r) {
        if (r.URL() == "/gacha/draw") api->CallInterrupt(ack);
    };
    api->Call(Draw(1, journal));
    api->Call(Draw(2, journal));
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].url, "https://api.example.test/api/operation/finish");
}

// Gives up a run with one request of each kind: draw1 has succeeded, draw2 fails and draw3 has not
// been sent. Clear drops all three, including the queue callback that draw1 was still owed.
TEST_F(APIQueueTest, ClearThenResolveErrorDropsEverythingAndIdles) {
    auto done = Draw(1, journal);
    auto failing = Draw(2, journal);
    auto behind = Draw(3, journal);
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [&](IAPIRequest&) {
            // Clear has to come before ResolveError. In the other order ResolveError would find
            // the failed request at the head and send it again; with an empty queue it only ends
            // the wait.
            api->Clear();
            api->ResolveError();
            return true;
        },
        100));
    api->Call(done);
    api->Call(failing);
    api->Call(behind);
    transport->Answer(Envelope(1));
    Frame();
    transport->FailNetwork();
    Frame(3);
    EXPECT_FALSE(api->IsCalling());
    EXPECT_FALSE(api->IsWaitingErrorSolution());
    EXPECT_TRUE(api->RequestQueue().empty());
    EXPECT_TRUE(api->CompletedRequestQueue().empty());
    // The two sends are draw1 and draw2. The extra frames above give a stray send of draw3 time to
    // show up.
    EXPECT_EQ(transport->sent.size(), 2u);
    // A run that was cleared does not raise OnEndAllCalling. A listener that undoes its
    // OnBeginCalling work there needs another way to hear of this ending.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnEndAllCalling"), 0);
    for (const auto& line : journal) EXPECT_EQ(line.find("OnCompleteQueue"), std::string::npos) << line;

    // The client is idle again: the next call goes at once.
    api->Call(Draw(4, journal));
    EXPECT_EQ(transport->sent.size(), 3u);
}

// When every handler declines, the failure is neither dropped nor retried. The client stays in the
// waiting state just as if a handler had taken it, and ResolveError is still needed to go on.
TEST_F(APIQueueTest, UnhandledFailureLeavesTheRequestWaitingAtTheHead) {
    api->AddErrorHandler(Handler(journal, "screen", 1, false));
    auto request = Draw(1, journal);
    api->Call(request);
    transport->Answer(Envelope(1011));
    Frame(5);
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    EXPECT_EQ(api->RequestQueue().front(), request);
    EXPECT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(journal.back(), "screen /gacha/draw");
}

// The handlers are added as 100, 0, 1, 1 and kept as 0, 1, 1, 100. Equal priorities keep their
// order of adding, so screenA1 is asked before screenB1.
TEST_F(APIQueueTest, HandlersRunByPriorityAndEqualPrioritiesInOrderOfAdding) {
    api->AddErrorHandler(Handler(journal, "manager100", 100, false));
    api->AddErrorHandler(Handler(journal, "overlay0", 0, false));
    api->AddErrorHandler(Handler(journal, "screenA1", 1, false));
    api->AddErrorHandler(Handler(journal, "screenB1", 1, false));
    std::vector<int> priorities;
    for (const auto& h : api->ErrorHandlers()) priorities.push_back(h->Priority);
    EXPECT_THAT(priorities, ElementsAre(0, 1, 1, 100));

    auto request = Draw(1, journal);
    api->Call(request);
    // Drops the entries written by Call, leaving only those of the handlers.
    journal.clear();
    // Runs the chain directly, without a failed answer. The result is false because all four
    // handlers decline, which also means that each of them is asked.
    EXPECT_FALSE(api->HandleError(*request));
    EXPECT_THAT(journal, ElementsAre("overlay0 /gacha/draw", "screenA1 /gacha/draw", "screenB1 /gacha/draw",
                                     "manager100 /gacha/draw"));
}

TEST_F(APIQueueTest, AHandlerThatTakesTheFailureEndsTheChainAndRemovedHandlersAreNotAsked) {
    // Kept in a variable because RemoveHandler needs the same pointer that was added.
    auto screen = Handler(journal, "screen", 1, true);
    api->AddErrorHandler(Handler(journal, "overlay", 0, false));
    api->AddErrorHandler(screen);
    api->AddErrorHandler(Handler(journal, "manager", 100, true));
    auto request = Draw(1, journal);
    journal.clear();
    EXPECT_TRUE(api->HandleError(*request));
    // The overlay declines and the screen takes the failure, so the manager is not reached. With
    // the screen removed, the same chain goes on to the manager.
    EXPECT_THAT(journal, ElementsAre("overlay /gacha/draw", "screen /gacha/draw"));

    api->RemoveHandler(screen);
    journal.clear();
    EXPECT_TRUE(api->HandleError(*request));
    EXPECT_THAT(journal, ElementsAre("overlay /gacha/draw", "manager /gacha/draw"));
}

// The HTTP status is looked at before the body. An error status ends the attempt as a failure with
// an empty result, whatever the server wrote.
TEST_F(APIQueueTest, HttpErrorStatusReadsAsCodeZeroWithoutParsingTheBody) {
    api->AddErrorHandler(Handler(journal, "handler", 100, true));
    auto request = Draw(1, journal);
    api->Call(request);
    // The body is a complete success envelope on purpose: if the status were ignored, the draw
    // would succeed and OnComplete would run.
    transport->Answer(Envelope(1), 503);
    Frame();
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    EXPECT_EQ(request->Result.ResponseCode(), game::ResponseCode::Unknown);
    EXPECT_EQ(request->Result.Text(), "") << "the body of an HTTP error is not read";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnComplete draw1"), 0);
    EXPECT_EQ(journal.back(), "handler /gacha/draw");
}

// With no HTTP answer at all, the client ends in the same state as with an error status: code
// Unknown, handlers asked and the request waiting.
TEST_F(APIQueueTest, NetworkErrorTakesTheSameRoad) {
    api->AddErrorHandler(Handler(journal, "handler", 100, true));
    auto request = Draw(1, journal);
    api->Call(request);
    transport->FailNetwork();
    Frame();
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    EXPECT_EQ(request->Result.ResponseCode(), game::ResponseCode::Unknown);
    EXPECT_EQ(journal.back(), "handler /gacha/draw");
}

// The first attempt fills code, message and text; the second fails on the network and brings none
// of them. Anything found afterwards could only be left over from the first attempt.
TEST_F(APIQueueTest, EveryAttemptStartsFromAFreshEnvelope) {
    api->AddErrorHandler(Handler(journal, "handler", 100, true));
    auto request = Draw(1, journal);
    api->Call(request);
    transport->Answer(Envelope(1011, {}, "already received"));
    Frame();
    // Makes sure the first attempt really filled the result. Otherwise the checks after the second
    // attempt would pass without proving anything.
    ASSERT_EQ(request->Result.ResponseCode(), game::ResponseCode::AlreadyReceived);

    api->ResolveError();
    transport->FailNetwork();
    Frame();
    EXPECT_EQ(request->Result.ResponseCode(), game::ResponseCode::Unknown)
        << "a transport failure on a re-send never reads the previous attempt's code";
    EXPECT_EQ(request->Result.ErrorMessage(), "");
    EXPECT_EQ(request->Result.Text(), "");
}

// An answer that cannot be read as an envelope counts as a failure, even where its response_code
// is 1. OnComplete must not run on half-read data.
TEST_F(APIQueueTest, BodyThatIsNoEnvelopeEndsInTheErrorChain) {
    api->AddErrorHandler(Handler(journal, "handler", 100, true));
    // Each body breaks one expectation: not JSON, empty, an array instead of an object, a code
    // given as a string, then four successes whose server time is missing, unreadable or in year
    // 1, or whose prizes are an object instead of a list.
    const std::vector<std::string> bodies = {
        "<html>gateway</html>",
        "",
        "[1,2]",
        R"({"response_code":"1"})",
        R"({"response_code":1,"response_data":{}})",  // a success without a server time
        R"({"response_code":1,"server_time":"soon","response_data":{}})",
        R"({"response_code":1,"server_time":"0001-01-01T00:00:00Z","response_data":{}})",
        R"({"response_code":1,"server_time":"2024-05-01T12:00:00+09:00","response_data":{"prizes":{}}})",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        auto request = Draw(1, journal);
        // The previous round left the client waiting with its failed request at the head, and a
        // new Call would only queue behind it. Initialize also drops the handlers, so the next
        // line adds one again.
        api->Initialize();
        api->AddErrorHandler(Handler(journal, "handler", 100, true));
        journal.clear();
        api->Call(request);
        transport->Answer(body);
        Frame();
        EXPECT_TRUE(api->IsWaitingErrorSolution());
        EXPECT_EQ(request->Result.ResponseCode(), game::ResponseCode::Unknown);
        // The raw text is kept when the envelope cannot be read, unlike with an HTTP error status,
        // where it stays empty.
        EXPECT_EQ(request->Result.Text(), body);
        EXPECT_TRUE(request->Result.ResponseData().prizes.empty());
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnComplete draw1"), 0);
        EXPECT_EQ(journal.back(), "handler /gacha/draw");
    }
}

// Each attempt is built anew from the current headers and form, so a handler can correct either
// one before calling ResolveError.
TEST_F(APIQueueTest, ResendTakesFreshHeadersAndABodySerialisedAtTheAttempt) {
    int attempt = 0;
    // Raised once per attempt and before the headers are taken, so the value set here travels with
    // that same attempt: "1" on the first send, "2" on the second.
    api->OnRequestPreparing += [&](IAPIRequest&) { api->RequestHeaders["Attempt"] = std::to_string(++attempt); };
    api->RequestHeaders["Access-Token"] = "old";
    api->AddErrorHandler(Handler(journal, "handler", 100, true));
    auto request = Draw(1, journal);
    api->Call(request);
    transport->Answer(Envelope(3));
    Frame();

    // Changed after the first send. If the body had been stored when Call was made, the second
    // send would still carry gacha_id 1.
    request->Form.gacha_id = 9;
    api->RequestHeaders["Access-Token"] = "new";
    api->ResolveError();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[0].headers.at("Attempt"), "1");
    EXPECT_EQ(transport->sent[0].headers.at("Access-Token"), "old");
    EXPECT_EQ(transport->sent[1].headers.at("Attempt"), "2");
    EXPECT_EQ(transport->sent[1].headers.at("Access-Token"), "new");
    // Comparing the whole text also fixes the order of the fields and shows that is_multiple is
    // sent as false when nobody sets it.
    EXPECT_EQ(transport->sent[1].body, R"({"gacha_id":9,"is_multiple":false})");
}

// Brings the client into a state where the header list, the handler list and the queue each hold
// something and the waiting flag is set, so that every check after Initialize has something to
// prove.
TEST_F(APIQueueTest, InitializeEmptiesQueuesFlagsHeadersAndHandlers) {
    api->RequestHeaders["Content-Type"] = "application/json";
    api->AddErrorHandler(Handler(journal, "handler", 100, false));
    api->Call(Draw(1, journal));
    transport->Answer(Envelope(8));
    Frame();
    ASSERT_TRUE(api->IsWaitingErrorSolution());
    api->Initialize();
    EXPECT_FALSE(api->IsWaitingErrorSolution());
    EXPECT_FALSE(api->IsCalling());
    EXPECT_TRUE(api->RequestQueue().empty());
    EXPECT_TRUE(api->RequestHeaders.empty());
    EXPECT_TRUE(api->ErrorHandlers().empty());
}

// Both a local network and a carrier network count as reachable. The device value is changed
// between the checks, so IsReachable has to read it anew each time.
TEST_F(APIQueueTest, ReachabilityFollowsTheDevice) {
    auto& device = engine.Get<engine::Device>();
    const std::pair<engine::NetworkReachability, bool> cases[] = {
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {engine::NetworkReachability::NotReachable, false},
    };
    for (const auto& [reachability, reachable] : cases) {
        device.internetReachability = reachability;
        EXPECT_EQ(api->IsReachable(), reachable);
    }
    EXPECT_TRUE(transport->sent.empty()) << "asking makes no request";
}

// The trace hides the values of Access-Token and Api-Hash and of the two transfer fields. The
// client version and the device name stay readable, so a trace can still be matched to a client.
TEST_F(APIQueueTest, RequestTraceGoesToTheLogWithSecretsMasked) {
    engine::Log::SetEnabled(true);
    // Empties the log after the setup, so the trace found below comes from this Call.
    engine::Log::Clear();
    api->RequestHeaders["Access-Token"] = "token-abc";
    api->RequestHeaders["Api-Hash"] = "hash-def";
    api->RequestHeaders["Client-Version"] = "1.0.0";
    auto request = game::TransferFinishAPI::CreateRequest();
    request->Form.transfer_code = "CODE-123";
    request->Form.transfer_password = "pass-456";
    request->Form.platform = game::Platform::Android;
    request->Form.device_name = "Pixel 7";
    api->Call(request);

    std::string trace;
    for (const auto& line : engine::Log::Lines())
        if (line.text.find("/transfer/finish") != std::string::npos) trace = line.text;
    // Needed before the checks for masked values: a search in an empty string finds nothing, so
    // they would all pass if there were no trace.
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.find("https://api.example.test/api/transfer/finish"), std::string::npos);
    EXPECT_NE(trace.find("Client-Version: 1.0.0"), std::string::npos);
    EXPECT_NE(trace.find("\"device_name\":\"Pixel 7\""), std::string::npos);
    for (const char* secret : {"token-abc", "hash-def", "CODE-123", "pass-456"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret << " in " << trace;
    // Masking applies to the log line alone. The server has to receive the real transfer code.
    EXPECT_EQ(transport->sent[0].body.find("CODE-123") != std::string::npos, true) << "the body itself is not masked";

    engine::Log::Clear();
    engine::Log::SetEnabled(false);
    api->Call(Draw(1, journal));
    EXPECT_TRUE(engine::Log::Lines().empty()) << "no trace while the log is off";
    // The switch belongs to the log and not to the fixture, so it is turned on again before the
    // test ends.
    engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace net_tests

namespace net_tests {
namespace {

// A failure reported after a success (a server operation that could not be applied): the run stops
// once OnEndCalling has returned, the handlers are asked about the reported request in the waiting
// state, and the succeeded request keeps its OnCompleteQueue for the run that drains the queue.
TEST_F(APIQueueTest, AFailureReportedAfterASuccessStopsTheRunUntilADecision) {
    auto first = Draw(1, journal);
    auto second = Draw(2, journal);
    // Never passed to Call, so it is not in the queue. It only tells the handlers what went wrong,
    // and ResolveError does not send it.
    auto reported = Draw(9, journal);
    bool stop = true;
    api->OnEndCalling += [&](IAPIRequest&) {
        // Stops only the first time. Without the flag, the success of draw2 would stop the resumed
        // run as well, and the queue would not drain.
        if (stop) api->StopForError(reported);
        stop = false;
    };
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [&](IAPIRequest& request) {
            // Compares addresses because all three requests have the same URL. The second part
            // records the state seen inside the handler: the client must already be waiting and no
            // longer calling.
            journal.push_back(std::string("handler ") + (&request == reported.get() ? "reported" : "other") +
                              (api->IsWaitingErrorSolution() && !api->IsCalling() ? " waiting" : " running"));
            return true;
        },
        100));
    api->Call(first);
    api->Call(second);
    transport->Answer(Envelope(1));
    Frame(3);
    EXPECT_THAT(journal, ElementsAre("OnBeginCalling", "OnRequestPreparing /gacha/draw", "OnComplete draw1",
                                     "OnEndCalling /gacha/draw", "handler reported waiting"));
    EXPECT_EQ(transport->sent.size(), 1u) << "the request behind is not sent";
    // The succeeded request stays here through the stop, which is how a later run still knows that
    // it owes draw1 its OnCompleteQueue.
    EXPECT_THAT(api->CompletedRequestQueue(), ElementsAre(first));

    journal.clear();
    // The head is now draw2, since draw1 succeeded and is not sent again. The new run begins with
    // its own OnBeginCalling and, once drained, runs the queue callbacks of both.
    api->ResolveError();
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_THAT(journal, ElementsAre("OnBeginCalling", "OnRequestPreparing /gacha/draw", "OnComplete draw2",
                                     "OnEndCalling /gacha/draw", "OnEndAllCalling", "OnCompleteQueue draw1",
                                     "OnCompleteQueue draw2"));
}

}  // namespace
}  // namespace net_tests
