// The API manager's error boxes against the test server: for every result code the exact message and
// buttons, and what each button does to the request queue, the scene stacks and the boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "APIManagerTestSupport.h"
#include "engine/Configuration.h"
#include "engine/Uri.h"
#include "engine/WebRequest.h"
#include "net/Mailer.h"
#include "net/PlatformStore.h"
#include "support/ScopedConfiguration.h"

namespace net_tests {
namespace {

using ::testing::ElementsAreArray;

// The server matches its faults and the Requests() filter against this full path. RequestPaths()
// cuts off the first four characters, so the same request appears there as
// "/master_data_bundle/difference".
const char* const TargetPath = "/api/master_data_bundle/difference";

// What the server is told to answer the first request with.
struct Failure {
    std::optional<int> responseCode;  // else an HTTP 500
    // Takes precedence over responseCode: FaultFor looks at it first.
    bool drop = false;                // the connection closed without an answer
};

// Builds the fault for one kind of failure. {9} gives response_code 9 with the message "E!",
// {std::nullopt, true} a dropped connection, and {} an HTTP 500. With the default count of 1 only
// the first request to the path fails, which is what lets a retry succeed.
game::ojson FaultFor(const Failure& failure, int count = 1) {
    game::ojson fault = {{"path", TargetPath}, {"count", count}};
    if (failure.drop) {
        fault["drop"] = true;
    } else if (failure.responseCode) {
        fault["response_code"] = *failure.responseCode;
        // This text comes back at the end of the expected box messages and in the contact mail.
        // The other two kinds of failure send none, so their expected message stops after its line
        // break.
        fault["error_message"] = "E!";
    } else {
        fault["http_status"] = 500;
    }
    return fault;
}

// One failure and the box it must lead to. Empty labels select the branch that expects no box, and
// the message is then not compared.
struct BoxCase {
    std::string name;
    Failure failure;
    // What the device reports about its network, not whether the server can be reached: the row
    // with 1001 and false still shows the server's "E!".
    bool reachable;
    // No box expected when empty and no labels.
    std::string message;
    std::vector<std::string> labels;
};

const std::string DataUpdate = "最新バージョンのデータでしか\n実行できません。\nアップデート後に再度お試しください。\nE!";
const std::string Generic = "通信時にエラーが発生しました。\nE!";
const std::string NoNetwork = "ネットワークに接続されていません。";
const std::vector<std::string> TitleOnly = {"タイトル"};
// The line break belongs to the label. Click() compares the whole text, so a button case has to
// spell it the same way.
const std::vector<std::string> HomeOnly = {"ぽむたの\nへや"};
const std::vector<std::string> OkOnly = {"OK"};
const std::vector<std::string> GenericLabels = {"タイトル", "問い合わせ"};
// The offline box offers a retry even for a code that has none online: code 8 gives title and
// contact when reachable, title and retry when not.
const std::vector<std::string> NoNetworkLabels = {"タイトル", "リトライ"};

std::vector<BoxCase> BoxCases() {
    return {
        {"ServerMaintenance", {2}, true, "E!", TitleOnly},
        {"LockedUser", {4}, true, "このアカウントはロックされています。\nサポートへお問い合わせください。\nE!", {"タイトル", "問い合わせ"}},
        {"RequiredClientUpdate", {5}, true, "最新バージョンのアプリでしか\n実行できません。\nアップデート後に再度お試しください。\nE!",
         {"タイトル", "ストア"}},
        {"RequiredMasterDataUpdate", {6}, true, DataUpdate, HomeOnly},
        {"RequiredAssetBundleUpdate", {7}, true, DataUpdate, HomeOnly},
        {"InvalidParams", {8}, true, Generic, GenericLabels},
        {"GachaMaintenance", {9}, true, "ガチャはメンテナンス中です。\nE!", OkOnly},
        {"ShopMaintenance", {10}, true, "ショップはメンテナンス中です。\nE!", OkOnly},
        {"GachaAndShopMaintenance", {11}, true, "ガチャとショップはメンテナンス中です。\nE!", OkOnly},
        {"InvalidUserData", {1001}, true, "データの異常を検知しました。\nデータを修復した後に\n再度お試しください。\nE!", TitleOnly},
        {"ShortOfItem", {1002}, true, "アイテムが不足しています。\nデータを修復した後に\n再度お試しください。\nE!", TitleOnly},
        {"ShortOfExperience", {1003}, true, "経験値が不足しています。\nデータを修復した後に\n再度お試しください。\nE!", TitleOnly},
        {"ShortOfGem", {1004}, true, "虹水晶が不足しています。\nデータを修復した後に\n再度お試しください。\nE!", TitleOnly},
        {"Closed", {1005}, true, "期間が終了しました。\nE!", HomeOnly},
        {"AlreadyStaminaMax", {1006}, true, "統率力は満タンです。\nE!", OkOnly},
        {"InvalidTransferEntryPassword", {1007}, true, "パスワードが正しくありません。\nE!", OkOnly},
        {"NotExistTransfer", {1008}, true, "引き継ぎコードが存在しません。\nE!", OkOnly},
        {"InvalidTransferPassword", {1009}, true, "引き継ぎコードまたは\nパスワードが正しくありません。\nE!", OkOnly},
        {"InvalidTransfer", {1010}, true, "引き継ぎコードの有効期限が\n切れています。\n再度発行し直してください。\nE!", OkOnly},
        {"AlreadyReceived", {1011}, true, "", {}},
        {"AlreadyReceivedOffline", {1011}, false, "", {}},
        // Codes without a box of their own, named or not.
        {"InvalidSignature", {10001}, true, Generic, GenericLabels},
        {"Collision", {10015}, true, Generic, GenericLabels},
        {"Unnamed12", {12}, true, Generic, GenericLabels},
        {"Unnamed99999", {99999}, true, Generic, GenericLabels},
        {"HttpError", {}, true, "通信時にエラーが発生しました。\n", {"タイトル", "リトライ", "問い合わせ"}},
        {"Dropped", {std::nullopt, true}, true, "通信時にエラーが発生しました。\n", {"タイトル", "リトライ", "問い合わせ"}},
        // Without the network the generic row asks for it; the other rows keep their boxes.
        {"HttpErrorOffline", {}, false, NoNetwork, NoNetworkLabels},
        {"InvalidParamsOffline", {8}, false, NoNetwork, NoNetworkLabels},
        {"UnnamedOffline", {12}, false, NoNetwork, NoNetworkLabels},
        {"InvalidUserDataOffline", {1001}, false, "データの異常を検知しました。\nデータを修復した後に\n再度お試しください。\nE!", TitleOnly},
        {"GachaMaintenanceOffline", {9}, false, "ガチャはメンテナンス中です。\nE!", OkOnly},
    };
}

class APIManagerBoxTest : public APIManagerWireTest {
protected:
    // Changes only the reachability that the device reports; requests still go to the test server
    // and are answered. The value stays until the next call, so each row of a loop has to set its
    // own.
    void SetOnline(bool reachable) {
        Device().internetReachability = reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                  : engine::NetworkReachability::NotReachable;
    }
};

// All rows share one run of the application and one account, so a row must leave no box, queued
// request, logged request or fault to the next one.
TEST_F(APIManagerBoxTest, EveryResultCodeShowsItsMessageAndButtonsInOrder) {
    // Comes before any fault is set, and empties the server's request log at its end, so the
    // counts below start from zero.
    CreateAccount();
    for (const BoxCase& c : BoxCases()) {
        SCOPED_TRACE(c.name);
        SetOnline(c.reachable);
        Fault(FaultFor(c.failure));
        auto request = game::MasterDataBundleDifferenceAPI::CreateRequest();
        api->Call(request);
        // Waits for the manager's state and not for a box, because the rows for code 1011 never
        // show one.
        ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
        // Some more frames let the box come up, and give an unwanted box or a repeated request the
        // time to show itself before the checks.
        Frames(3);

        if (c.labels.empty()) {
            // Left to the screens: no box, and the queue waits with the request at its head.
            EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
            // Has to stop the test on failure, since the next line reads the front of the queue.
            ASSERT_FALSE(api->RequestQueue().empty());
            EXPECT_EQ(api->RequestQueue().front().get(), request.get());
        } else {
            ASSERT_EQ(boxes->ActiveMessageBoxCount(), 1);
            game::MessageBoxMultipleButton* box = Forefront();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Message(), c.message);
            EXPECT_EQ(box->Title(), "");
            EXPECT_FALSE(box->Cancelable()) << "the back key does not close it";
            EXPECT_THAT(Labels(box), ElementsAreArray(c.labels));
        }
        EXPECT_EQ(Requests(TargetPath).size(), 1u) << "nothing is sent again by itself";

        boxes->DismissAll();
        // The queue is emptied while the manager still waits for a decision; ending the wait first
        // would do so with the failed request still at the head.
        api->Clear();
        api->ResolveError();
        Frames(2);
        // Without this the next row would find two requests for the path where it expects one.
        server().Admin("POST", "/requests/clear");
        server().Admin("POST", "/faults/clear");
    }
}

// What a press leaves behind.
enum class Queue {
    Dropped,  // idle and empty; the request behind the failed one was never sent
    SentAgain,  // the failed request went again and succeeded, then the one behind it
    Waiting,  // still waiting for a decision, both requests queued
};

struct ButtonCase {
    std::string name;
    Failure failure;
    bool reachable;
    std::string label;
    std::string screen;  // stack 2's top afterwards
    // 0 when the press closes the box; 1 for the contact and store buttons, which open something
    // outside the application and leave the decision open.
    int boxesLeft;
    Queue queue;
    std::string opened;  // "mail", "store" or nothing
    // What follows the line with the reference code; read only when opened is "mail".
    std::string mailEnd;  // how the mail's body ends
};

// GoogleTest finds this through the namespace of ButtonCase and prints the name of a failing case
// instead of the bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

// Each case runs in a fixture of its own, with a new application run and account, so the test
// needs no cleaning up between cases.
class APIManagerButtonTest : public APIManagerBoxTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(APIManagerButtonTest, EachButtonSettlesTheQueueAndTheStacksItsWay) {
    const ButtonCase& c = GetParam();
    CreateAccount();
    SetOnline(c.reachable);
    Fault(FaultFor(c.failure));
    auto failed = game::MasterDataBundleDifferenceAPI::CreateRequest();
    // The second request shows what the press did to the rest of the queue: dropped unsent, sent
    // after the retry, or still held. The fault does not match its path.
    auto behind = game::AssetBundleDifferenceAPI::CreateRequest();
    int failedDrained = 0;
    // Counts how often the failed request is completed out of the queue: 1 after a successful
    // retry, 0 when the press drops it.
    failed->OnCompleteQueue += [&] { ++failedDrained; };
    api->Call(failed);
    api->Call(behind);
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));

    ASSERT_TRUE(Click(c.label)) << "labels: " << ::testing::PrintToString(Labels(Forefront()));
    // For the cases that stay on "Stage" with one box this is already true at the moment of the
    // press, so it proves little by itself; the frames and checks further down do.
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == c.screen && boxes->ActiveMessageBoxCount() == c.boxesLeft; }));
    // Only a retry has further requests to wait for. In the waiting cases Idle() must stay false,
    // so this wait could not end there.
    if (c.queue == Queue::SentAgain) {
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    }
    // Gives a late request, box or change of screen time to appear; the screen and the boxes are
    // then checked a second time.
    Frames(10);

    EXPECT_EQ(TopScreen(), c.screen);
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), c.boxesLeft);
    switch (c.queue) {
        case Queue::Dropped:
            EXPECT_TRUE(Idle());
            EXPECT_TRUE(api->RequestQueue().empty());
            EXPECT_THAT(RequestPaths(), ElementsAreArray({"/master_data_bundle/difference"}));
            EXPECT_EQ(failedDrained, 0);
            break;
        case Queue::SentAgain:
            // The failed request goes twice before the one behind it goes once, so the order of
            // the queue survives the retry.
            EXPECT_THAT(RequestPaths(), ElementsAreArray({"/master_data_bundle/difference", "/master_data_bundle/difference",
                                                          "/asset_bundle/difference"}));
            // The same request object was sent again, so its error from the first try must be
            // gone.
            EXPECT_FALSE(failed->HasError());
            EXPECT_EQ(failedDrained, 1);
            break;
        case Queue::Waiting:
            EXPECT_TRUE(api->IsWaitingErrorSolution());
            // Both requests are still queued although only the first has reached the server.
            EXPECT_EQ(api->RequestQueue().size(), 2u);
            EXPECT_THAT(RequestPaths(), ElementsAreArray({"/master_data_bundle/difference"}));
            break;
    }

    const std::vector<std::string>& opened = Device().openedUrls;
    if (c.opened.empty()) {
        EXPECT_TRUE(opened.empty());
    } else if (c.opened == "store") {
        EXPECT_THAT(opened, ElementsAreArray({game::PlatformStore::URL().value()}));
    } else {
        ASSERT_EQ(opened.size(), 1u);
        std::string prefix = "mailto:" + engine::Configuration::Global().Get(game::Mailer::ConfigurationKey).value() + "?subject=";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // leading prefix.
        ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
        // The 6 is the length of "&body=". The body is escaped in the link and has to be unescaped
        // before it can be compared with plain text and line breaks.
        std::string body = engine::UriUnescapeDataString(opened[0].substr(opened[0].find("&body=") + 6));
        std::string code = "Code: " + game::User::Shared()->reference_code + "-0-0\n";
        // Only the end of the body is compared. For code 8 that is the reference code followed by
        // "-0-0", a line break and "ErrorMessage: E!" with its own line break.
        EXPECT_TRUE(body.ends_with(code + c.mailEnd)) << body;
    }
}

// The name of each case becomes part of the test's name, so it must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Buttons, APIManagerButtonTest,
    ::testing::Values(
        ButtonCase{"TitleDropsTheQueueAndClearsToTitle", {1001}, true, "タイトル", "Title", 0, Queue::Dropped, "", ""},
        ButtonCase{"HomeDropsTheQueueAndClearsToHome", {1005}, true, "ぽむたの\nへや", "Home", 0, Queue::Dropped, "", ""},
        ButtonCase{"TitleOfTheOfflineBox", {}, false, "タイトル", "Title", 0, Queue::Dropped, "", ""},
        ButtonCase{"RetrySendsTheFailedRequestAgain", {}, true, "リトライ", "Stage", 0, Queue::SentAgain, "", ""},
        ButtonCase{"RetryOfTheOfflineBox", {8}, false, "リトライ", "Stage", 0, Queue::SentAgain, "", ""},
        ButtonCase{"OkDropsTheQueueAndStays", {9}, true, "OK", "Stage", 0, Queue::Dropped, "", ""},
        ButtonCase{"ContactOfALockedUserAddsNothing", {4}, true, "問い合わせ", "Stage", 1, Queue::Waiting, "mail", "\n"},
        ButtonCase{"ContactOfTheGenericBoxAddsTheErrorMessage", {8}, true, "問い合わせ", "Stage", 1, Queue::Waiting, "mail",
                   "ErrorMessage: E!\n"},
        ButtonCase{"ContactAfterATransportFailure", {}, true, "問い合わせ", "Stage", 1, Queue::Waiting, "mail",
                   "ErrorMessage: \n"},
        ButtonCase{"StoreOpensTheStorePage", {5}, true, "ストア", "Stage", 1, Queue::Waiting, "store", ""}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// A server that accepts a request and never answers it, or stops half way through the answer's body,
// ends in the box of a dropped connection once the configured stall time has passed; its "リトライ"
// sends the request again.
TEST_F(APIManagerBoxTest, AStalledAnswerEndsInTheBoxOfANetworkFailure) {
    test_support::ScopedConfiguration limits;
    // Set before the first request, so the short limit also holds while the account is created.
    limits.Set(engine::Http::StallTimeoutKey, "1");
    CreateAccount();
    for (const char* fault : {"stall", "half_body"}) {
        SCOPED_TRACE(fault);
        // Written out here because FaultFor() knows neither kind. It carries no count, and the
        // retry below relies on the server applying it to one request only.
        server().Admin("POST", "/faults", {{"path", TargetPath}, {fault, true}});
        auto request = game::MasterDataBundleDifferenceAPI::CreateRequest();
        api->Call(request);
        // Frames, each after the transfers under way have been waited for, until the box is up.
        ASSERT_TRUE(RunUntil([&] { return api->IsWaitingErrorSolution(); }));
        Frames(3);
        ASSERT_EQ(boxes->ActiveMessageBoxCount(), 1);
        EXPECT_EQ(Forefront()->Message(), "通信時にエラーが発生しました。\n");
        EXPECT_THAT(Labels(Forefront()), ElementsAreArray({"タイトル", "リトライ", "問い合わせ"}));
        // The retry is answered; a busy machine gets the usual time for it.
        limits.Set(engine::Http::StallTimeoutKey, "30");
        ASSERT_TRUE(Click("リトライ"));
        // The longer limit is in force before the press, because the press is what sends the
        // request again.
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        EXPECT_FALSE(request->HasError());
        // The stalled request and its retry are both in the server's log.
        EXPECT_EQ(Requests(TargetPath).size(), 2u);
        // Back to the short limit, or the second kind of fault would have to wait out the long
        // one.
        limits.Set(engine::Http::StallTimeoutKey, "1");
        Frames(2);
        EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
        server().Admin("POST", "/requests/clear");
    }
}

// No request is made here: the check itself reports the network state by its result and shows the
// box only when the network is missing.
TEST_F(APIManagerBoxTest, TheNetworkCheckWarnsWithABoxThatOnlyCloses) {
    EXPECT_TRUE(manager->CheckReachableAndShowWarningMessage());
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);

    SetOnline(false);
    EXPECT_FALSE(manager->CheckReachableAndShowWarningMessage());
    ASSERT_EQ(boxes->ActiveMessageBoxCount(), 1);
    EXPECT_EQ(Forefront()->Message(), "ネットワークに接続されていません。");
    EXPECT_THAT(Labels(Forefront()), ElementsAreArray({"OK"}));
    ASSERT_TRUE(Click("OK"));
    Frames(2);
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
    // The box does not come from a failed request, so closing it leaves no decision pending and
    // the screen as it was.
    EXPECT_TRUE(Idle());
    EXPECT_EQ(TopScreen(), "Stage");
}

}  // namespace
}  // namespace net_tests
