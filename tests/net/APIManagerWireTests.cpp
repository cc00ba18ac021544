// The API manager against the test server: headers and signatures, the journal upload ahead of
// requests, server operations one per response, token renewal, the clock and versions, and the
// storing of the user secret.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "APIManagerTestSupport.h"
#include "data/Prefs.h"
#include "data/TableValueContainer.h"
#include "framework/RealTime.h"
#include "net/APIHash.h"
#include "net/ClientVersion.h"
#include "net/DataUpdateValidator.h"

namespace net_tests {
namespace {

using ::testing::ElementsAre;
using game::DatabaseAccess;
using game::DataUpdateValidator;

// Copies the logged headers into a map that tests read with []. A header that was not sent then
// reads as an empty string, which fails a comparison with an expected value instead of throwing.
std::map<std::string, std::string> HeadersOf(const game::ojson& entry) {
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : entry["headers"].items()) headers[name] = value.get<std::string>();
    return headers;
}

// A request to the difference list of master data: any path the journal is uploaded before.
std::shared_ptr<game::MasterDataBundleDifferenceAPI::Request> Difference() {
    return game::MasterDataBundleDifferenceAPI::CreateRequest();
}

game::UserItem Item(int recordId, int itemId, int quantity) {
    game::UserItem item;
    item.record_id = recordId;
    item.item_id = itemId;
    item.quantity = quantity;
    return item;
}

// Searches the device's own database, not the server's. An empty result means no row has that
// record_id, so the tests use it directly as a condition.
std::optional<game::UserItem> StoredItem(int recordId) {
    for (const game::UserItem& item : DatabaseAccess::SelectFrom<game::UserItem>())
        if (item.record_id == recordId) return item;
    return std::nullopt;
}

TEST_F(APIManagerWireTest, EveryAttemptCarriesTheSixHeadersWithASignatureTheServerAccepts) {
    CreateAccount();
    // The two versions differ so that headers filled from the wrong one would show up.
    game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 3);
    game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 12);

    auto request = game::AssetBundleDifferenceAPI::CreateRequest();
    request->Form.record_count = 2;
    api->Call(request);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    ASSERT_FALSE(request->HasError()) << request->Result.Text();

    game::ojson logged = Requests("/api/asset_bundle/difference");
    ASSERT_EQ(logged.size(), 1u);
    std::map<std::string, std::string> headers = HeadersOf(logged[0]);
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["Client-Version"], std::string(game::ClientVersion));
    EXPECT_EQ(headers["Access-Token"], manager->AccessToken());
    EXPECT_EQ(headers["Master-Data-Bundle-Version-Code"], "3");
    EXPECT_EQ(headers["Asset-Bundle-Version-Code"], "12");
    // The signature covers the body followed by the path without "/api", so it is worked out again
    // here from the body the server logged. A change to the form's serialization after signing
    // would break the match.
    EXPECT_EQ(headers["Api-Hash"], game::APIHash::Get(logged[0]["body"].get<std::string>() + "/asset_bundle/difference"));
    EXPECT_EQ(logged[0]["response_code"], 1);
    // The installed versions reached the server: bundles above version 12 only.
    for (const auto& bundle : request->Result.ResponseData().asset_bundles) EXPECT_GT(bundle.version_code, 12);
}

TEST_F(APIManagerWireTest, PendingJournalRowsAreUploadedAheadOfARequestButNotAheadOfExemptPaths) {
    CreateAccount();
    game::UserItem item = Item(500, 7, 2);
    // The insert also writes a journal row, and that row is what the later request has to send
    // ahead. It is made before the exempt request, so the exemption is tried with something really
    // pending.
    DatabaseAccess::Insert(item);

    // "/user_data" is exempt: nothing goes ahead of it.
    auto userData = game::GetUserDataAPI::CreateRequest();
    api->Call(userData);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_THAT(RequestPaths(), ElementsAre("/user_data"));

    // Emptying the server's log makes the next list of paths cover the next call alone.
    server().Admin("POST", "/requests/clear");
    auto difference = Difference();
    api->Call(difference);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_THAT(RequestPaths(), ElementsAre("/user_data/update", "/master_data_bundle/difference"));
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0) << "the uploaded rows are gone";

    // The server has the row now.
    game::ojson tables = server().Admin("GET", "/user_data?access_token=" + manager->AccessToken() + "&class_name=UserItem")["tables"];
    ASSERT_EQ(tables.size(), 1u);
    // The server keeps records as values texts, so the local row is turned into the same form
    // before comparing.
    EXPECT_THAT(tables[0]["records"], ::testing::Contains(game::TableValueContainer::CreateFromRecord(item).ToValuesString()));

    // With the journal empty, nothing goes ahead.
    server().Admin("POST", "/requests/clear");
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference"));
}

TEST_F(APIManagerWireTest, ThreeOperationsAreAppliedOnePerResponseEachAcknowledgedAtTheHeadOfTheQueue) {
    CreateAccount();
    game::ojson ids = game::ojson::array();
    for (int i = 1; i <= 3; ++i) {
        // Operation i carries row 100 + i with item i and quantity 10 * i, for example record 102
        // with item 2 and quantity 20. A row that is mixed up or skipped can then be told from its
        // numbers.
        game::ojson records = {{{"class_name", "UserItem"},
                                {"values", "record_id=" + std::to_string(100 + i) + ";item_id=" + std::to_string(i) + ";quantity=" + std::to_string(10 * i)}}};
        ids.push_back(PushOperation(records)["operation_id"]);
    }

    std::vector<std::string> trace;
    // Creating the account may already have brought in items, so the trace counts the rows added
    // since this point.
    const int before = DatabaseAccess::SelectFrom<game::UserItem>().Count();
    auto added = [before] { return std::to_string(DatabaseAccess::SelectFrom<game::UserItem>().Count() - before); };
    auto first = Difference();
    // The second request is queued before the first is answered. Otherwise nothing would be
    // waiting that the acknowledgements have to overtake.
    auto second = game::AssetBundleDifferenceAPI::CreateRequest();
    first->OnComplete += [&](auto&) {
        // OnComplete comes before the operations of its own response.
        trace.push_back("first.OnComplete items=" + added());
    };
    first->OnCompleteQueue += [&] {
        trace.push_back("first.OnCompleteQueue items=" + added());
    };
    second->OnCompleteQueue += [&] { trace.push_back("second.OnCompleteQueue"); };
    api->Call(first);
    api->Call(second);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    // Each successful response lets one operation be applied, and its acknowledgement goes to the
    // head of the queue. The first answer applies operation 1, the answer to its finish applies
    // operation 2, and so on, so the second request waits behind all three finishes.
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference", "/operation/finish", "/operation/finish",
                                            "/operation/finish", "/asset_bundle/difference"));
    game::ojson finishes = Requests("/api/operation/finish");
    ASSERT_EQ(finishes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game::ojson::parse(finishes[i]["body"].get<std::string>())["operation_id"], ids[i]);
    // A caller that needs the server's rows has to use OnCompleteQueue: at OnComplete none of the
    // three is in the database, at OnCompleteQueue all are. It also fires before the next request
    // is through.
    EXPECT_THAT(trace, ElementsAre("first.OnComplete items=0", "first.OnCompleteQueue items=3", "second.OnCompleteQueue"));
    for (int i = 1; i <= 3; ++i) {
        std::optional<game::UserItem> item = StoredItem(100 + i);
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->item_id, i);
        EXPECT_EQ(item->quantity, 10 * i);
    }
    // Every operation of the account is acknowledged: the account's first rows and the three.
    const game::ojson operations =
        server().Admin("GET", "/operations?access_token=" + manager->AccessToken())["operations"];
    std::map<game::ojson, std::string> states;
    for (const auto& operation : operations) states[operation["operation_id"]] = operation["state"];
    // The map is keyed by operation id, so two entries with one id would fold into one and hide a
    // state. Equal sizes rule that out before the states are checked.
    EXPECT_EQ(states.size(), operations.size());
    for (const auto& id : ids) EXPECT_EQ(states[id], "acknowledged") << id;
    for (const auto& [id, state] : states) EXPECT_EQ(state, "acknowledged") << id;
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0) << "server rows are not journaled";
    EXPECT_TRUE(manager->OperationQueue().empty());
}

// Answers of an account the device has not switched to yet: their operations wait aside, and reach the
// database only once released; dropped, they stay unacknowledged for the server to deliver again.
TEST_F(APIManagerWireTest, OperationsOfAnAnswerKeptAsideWaitUntilReleasedOrAreLeftToTheServer) {
    CreateAccount();
    // Asks the server for its view of one operation. "delivered" means it went out with an answer,
    // "acknowledged" that the finish request came back, and "none" that the account has no such
    // operation.
    auto stateOf = [this](const game::ojson& id) {
        const game::ojson operations =
            server().Admin("GET", "/operations?access_token=" + manager->AccessToken())["operations"];
        for (const auto& operation : operations)
            if (operation["operation_id"] == id) return operation["state"].get<std::string>();
        return std::string("none");
    };
    struct Case {
        const char* name;
        bool release;
    };
    for (const Case& c : {Case{"released", true}, Case{"dropped", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same account, so each has its own record_id. With a shared one,
        // the row stored by the released case would make the dropped case fail.
        const int recordId = c.release ? 201 : 202;
        const game::ojson id = PushOperation(
            {{{"class_name", "UserItem"}, {"values", "record_id=" + std::to_string(recordId) + ";item_id=7;quantity=3"}}})
                                   ["operation_id"];
        server().Admin("POST", "/requests/clear");
        auto kept = Difference();
        // The request is named before it is called, so that the manager knows where its operations
        // belong by the time the answer arrives.
        manager->KeepOperationsAside(kept);
        api->Call(kept);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        EXPECT_FALSE(StoredItem(recordId));
        EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference")) << "nothing acknowledged";
        // The queue is idle although an operation is waiting: operations kept aside do not hold
        // requests back, and they are counted apart from OperationQueue.
        ASSERT_EQ(manager->OperationsAside().size(), 1u);
        EXPECT_EQ(manager->OperationsAside().front().operation_id, id.get<int64_t>());
        EXPECT_TRUE(manager->OperationQueue().empty());
        EXPECT_EQ(stateOf(id), "delivered");

        if (c.release)
            manager->ReleaseOperationsAside();
        else
            manager->DropOperationsAside();
        EXPECT_TRUE(manager->OperationsAside().empty());
        // Another request is needed in both cases. Releasing sends and applies nothing by itself;
        // the operation is taken up on the next success.
        api->Call(Difference());
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        if (c.release) {
            // Applied after the next success and acknowledged at the head of the queue, as any other.
            EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference",
                                                    "/master_data_bundle/difference", "/operation/finish"));
            std::optional<game::UserItem> item = StoredItem(recordId);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->quantity, 3);
            EXPECT_EQ(stateOf(id), "acknowledged");
        } else {
            // The log was last cleared before the kept request, so the list holds both difference
            // requests. No finish follows, which leaves the operation open on the server.
            EXPECT_THAT(RequestPaths(),
                        ElementsAre("/master_data_bundle/difference", "/master_data_bundle/difference"));
            EXPECT_FALSE(StoredItem(recordId));
            EXPECT_EQ(stateOf(id), "delivered") << "left to the server's redelivery";
        }
        EXPECT_TRUE(manager->OperationQueue().empty());
    }
}

TEST_F(APIManagerWireTest, PushedRowsUpdateExistingRowsSkipUnknownTablesAndReportTheRankChange) {
    CreateAccount();
    // The rank change is reported against a row that already exists, so the account must have
    // brought its status row first.
    ASSERT_NE(game::UserPlayingStatus::Shared(), nullptr);
    // This record names its columns in a "row" object, while the ones below mostly use a "values"
    // text. Both forms are accepted.
    game::ojson toRank95 = {{{"class_name", "UserPlayingStatus"}, {"row", {{"record_id", 1}, {"rank", 95}}}}};
    // Values texts as the server writes them; an unknown table and an unknown column are skipped.
    game::ojson toRank105 = {{{"class_name", "NoSuchTable"}, {"values", "record_id=1;x=2"}},
                             {{"class_name", "UserItem"}, {"values", "record_id=1;no_such_column=2"}},
                             {{"class_name", ""}, {"values", "record_id=1"}},
                             {{"class_name", "UserPlayingStatus"}, {"row", {{"record_id", 1}, {"rank", 105}}}}};
    // The first operation sets the rank to a known 95, and its own report is cleared away before
    // the second one. What remains is the single step from 95 to 105, old value first.
    PushOperation(toRank95);
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    rankReports.clear();
    // The record that changes the rank stands last, behind the ones that are skipped. It is
    // applied all the same, so a record the device does not know must not end the loop over the
    // operation, and the operation is still acknowledged.
    PushOperation(toRank105);
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    EXPECT_THAT(rankReports, ElementsAre(std::pair<int, int>(95, 105)));
    EXPECT_EQ(game::UserPlayingStatus::Shared()->rank, 105) << "the shared row was read again";
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::UserPlayingStatus>().Count(), 1) << "updated, not inserted";
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference", "/operation/finish",
                                            "/master_data_bundle/difference", "/operation/finish"));
}

TEST_F(APIManagerWireTest, TheUserSecretIsStoredAsSoonAsTheOperationCarryingTheUserRowIsApplied) {
    // The acknowledgement of the account's rows fails: the secret is stored all the same.
    Fault({{"path", "/api/operation/finish"}, {"http_status", 500}});
    // The account is made by hand here, not with CreateAccount, because the acknowledgement has to
    // fail and the queue would not come to rest.
    auto create = game::UserCreateAPI::CreateRequest();
    create->Form.platform = game::Platform::Android;
    create->Form.device_name = "Pixel 7";
    // OnComplete runs before the operations of its response, so the new token is in place by the
    // time the finish request for the user row goes out.
    create->OnComplete += [this](auto& done) { manager->UpdateAccessToken(done.Result.ResponseData().access_token); };
    api->Call(create);
    // The wait is for the error box, since the failed acknowledgement stays in the queue. At this
    // point the row has been applied but not confirmed, and that is the moment the secret must
    // already be stored.
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));

    std::shared_ptr<game::User> user = game::User::Shared();
    ASSERT_NE(user, nullptr);
    // The account can only get a new token with this secret, so losing it between applying the row
    // and the acknowledgement would lock the device out.
    EXPECT_EQ(user->secret.size(), 64u);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::Secret), user->secret);
    EXPECT_EQ(Credentials().Get(game::CredentialNames::AccessToken), create->Result.ResponseData().access_token);
    EXPECT_FALSE(engine::Log::Contains(user->secret)) << "the secret never reaches the log";
    EXPECT_FALSE(engine::Log::Contains(manager->AccessToken()));
}

TEST_F(APIManagerWireTest, ARejectedTokenIsRenewedAndTheRequestSentAgainWithTheNewOne) {
    CreateAccount();
    // The token is copied before it expires, because the renewal replaces the one the manager
    // returns.
    std::string oldToken = manager->AccessToken();
    server().Admin("POST", "/expire_token", {{"access_token", oldToken}});

    auto request = Difference();
    bool completed = false;
    // The callback is set on the request before its first attempt. That it fires shows the same
    // request object is sent again, with its callbacks, and not a new one in its place.
    request->OnCompleteQueue += [&] { completed = true; };
    api->Call(request);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    EXPECT_TRUE(completed);
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
    game::ojson logged = Requests();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["path"], "/api/master_data_bundle/difference");
    EXPECT_EQ(logged[0]["response_code"], 3);
    EXPECT_EQ(logged[1]["path"], "/api/user/access_token/update");
    // The renewal proves who is asking with the stored secret, as the token it would otherwise use
    // has just been rejected.
    EXPECT_EQ(game::ojson::parse(logged[1]["body"].get<std::string>())["secret"], Credentials().Get(game::CredentialNames::Secret));
    EXPECT_EQ(logged[2]["path"], "/api/master_data_bundle/difference");
    EXPECT_EQ(logged[2]["response_code"], 1);

    std::string newToken = manager->AccessToken();
    EXPECT_NE(newToken, oldToken);
    EXPECT_EQ(HeadersOf(logged[0])["Access-Token"], oldToken);
    EXPECT_EQ(HeadersOf(logged[2])["Access-Token"], newToken);
    // The repeated attempt is checked in full because its headers are made anew: a token fixed
    // when the request was first queued would be rejected once more.
    EXPECT_EQ(HeadersOf(logged[2])["Api-Hash"], game::APIHash::Get(logged[2]["body"].get<std::string>() + "/master_data_bundle/difference"));
    EXPECT_EQ(Credentials().Get(game::CredentialNames::AccessToken), newToken);
    // The new token has to reach three places: the manager, the stored credentials for the next
    // start, and the headers for the requests that follow.
    EXPECT_EQ(api->RequestHeaders["Access-Token"], newToken);
}

TEST_F(APIManagerWireTest, ARequestRejectedAgainAfterItsRenewalTakesTheGenericBoxInsteadOfRenewingForEver) {
    CreateAccount();
    // The fault lasts for five answers, more than the two this path should use up. If the manager
    // went on renewing, the extra attempts would appear in the log.
    Fault({{"path", "/api/master_data_bundle/difference"}, {"response_code", 3}, {"error_message", "stale"}, {"count", 5}});
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));
    // The box alone does not prove that sending has stopped, so some frames pass before the paths
    // are compared.
    Frames(10);

    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference", "/user/access_token/update",
                                            "/master_data_bundle/difference"));
    // The box shows the general sentence, a line break and then the server's error_message. There
    // is no retry button among the labels, unlike the box for an operation that could not be
    // applied.
    EXPECT_EQ(Forefront()->Message(), "通信時にエラーが発生しました。\nstale");
    EXPECT_THAT(Labels(Forefront()), ElementsAre("タイトル", "問い合わせ"));
    EXPECT_TRUE(api->IsWaitingErrorSolution());
}

TEST_F(APIManagerWireTest, ARefusedRenewalTakesTheGenericBoxAndIsNotSentAgain) {
    CreateAccount();
    server().Admin("POST", "/expire_token", {{"access_token", manager->AccessToken()}});
    // Only the device's copy of the secret is changed, so the server refuses the renewal itself. A
    // refused renewal must not start another renewal, or the two would follow each other without
    // end.
    Credentials().Set(game::CredentialNames::Secret, "not-the-secret");
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));
    Frames(10);

    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference", "/user/access_token/update"));
    EXPECT_THAT(Labels(Forefront()), ElementsAre("タイトル", "問い合わせ"));
    // The renewal waits at the head, ahead of the request it was made for.
    ASSERT_EQ(api->RequestQueue().size(), 2u);
    EXPECT_EQ(api->RequestQueue()[0]->URL(), "/user/access_token/update");
}

TEST_F(APIManagerWireTest, TheClockAndTheVersionsFollowEverySuccess) {
    CreateAccount();
    server().Admin("POST", "/settings", {{"server_time", "2030-01-02T03:04:05+09:00"}});
    // The six values all differ, so a version stored under the wrong name is noticed.
    server().Admin("POST", "/versions", {{"latest_client_version", "1.4.0"}, {"force_update_client_version", "1.1.0"},
                                         {"latest_master_data_bundle_version_code", 9},
                                         {"force_update_master_data_bundle_version_code", 8},
                                         {"latest_asset_bundle_version_code", 21},
                                         {"force_update_asset_bundle_version_code", 20}});
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));

    EXPECT_TRUE(manager->IsSyncServerTime());
    ASSERT_TRUE(game::UserDataServices::Installed().IsSyncServerTime);
    EXPECT_TRUE(game::UserDataServices::Installed().IsSyncServerTime());
    // The clock keeps running after the answer, so the difference is a small positive time and not
    // zero. The two seconds leave room for the frames in between; a negative value would mean the
    // clock was set behind the server's time.
    engine::TimeSpan drift = game::RealTime::Now() - engine::DateTime(2030, 1, 2, 3, 4, 5, 0, game::APIBasicResult::ReferenceOffset());
    EXPECT_GE(drift.TotalSeconds(), 0);
    EXPECT_LT(drift.TotalSeconds(), 2);
    EXPECT_EQ(DataUpdateValidator::LatestClientVersion, "1.4.0");
    EXPECT_EQ(DataUpdateValidator::ForceUpdateClientVersion, "1.1.0");
    EXPECT_EQ(DataUpdateValidator::LatestMasterDataBundleVersionCode, 9);
    EXPECT_EQ(DataUpdateValidator::ForceUpdateMasterDataBundleVersionCode, 8);
    EXPECT_EQ(DataUpdateValidator::LatestAssetBundleVersionCode, 21);
    EXPECT_EQ(DataUpdateValidator::ForceLatestAssetBundleVersionCode, 20);

    // A second time, more than a year later, shows that the clock is set again by a later success
    // and not just by the first one.
    server().Admin("POST", "/settings", {{"server_time", "2031-06-07T08:09:10+09:00"}});
    server().Admin("POST", "/versions", {{"latest_asset_bundle_version_code", 22}});
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    drift = game::RealTime::Now() - engine::DateTime(2031, 6, 7, 8, 9, 10, 0, game::APIBasicResult::ReferenceOffset());
    EXPECT_GE(drift.TotalSeconds(), 0);
    EXPECT_LT(drift.TotalSeconds(), 2);
    EXPECT_EQ(DataUpdateValidator::LatestAssetBundleVersionCode, 22);
}

TEST_F(APIManagerWireTest, AnOperationWhoseStatementFailsIsRolledBackWholeAndCanBeAppliedAgain) {
    CreateAccount();
    // A database that refuses one row for a while.
    ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON UserItem WHEN NEW.item_id = 999 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The order matters: the first record can be inserted and the second is refused, so there is
    // something to undo. RAISE(ABORT) takes back just the statement that failed; that row 201 is
    // missing as well comes from a transaction around the whole operation.
    game::ojson records = {{{"class_name", "UserItem"}, {"values", "record_id=201;item_id=5;quantity=1"}},
                           {{"class_name", "UserItem"}, {"values", "record_id=202;item_id=999;quantity=1"}}};
    PushOperation(records);
    auto first = Difference();
    // A second request waits behind the first to show that a failed operation also holds up what
    // comes after it. Later requests would otherwise run on data the server believes is already on
    // the device.
    auto behind = game::AssetBundleDifferenceAPI::CreateRequest();
    bool firstDrained = false;
    first->OnCompleteQueue += [&] { firstDrained = true; };
    api->Call(first);
    api->Call(behind);
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));
    Frames(10);

    EXPECT_FALSE(StoredItem(201)) << "the first record is rolled back with the second";
    EXPECT_FALSE(StoredItem(202));
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference")) << "not acknowledged, and the queue stands";
    EXPECT_FALSE(firstDrained);
    EXPECT_TRUE(api->IsWaitingErrorSolution());
    // The operation stays queued after the failure, and that is what the retry button works on.
    EXPECT_EQ(manager->OperationQueue().size(), 1u);
    // Nothing follows the line break because the server's answer was a success; the error arose on
    // the device and has no error_message.
    EXPECT_EQ(Forefront()->Message(), "通信時にエラーが発生しました。\n");
    EXPECT_THAT(Labels(Forefront()), ElementsAre("タイトル", "リトライ", "問い合わせ"));

    // Still refused: the box comes again and nothing is sent.
    ASSERT_TRUE(Click("リトライ"));
    // Retrying applies the operation again from the queue and does not repeat the request, so the
    // log is unchanged while the trigger stands.
    Frames(5);
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 1);
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference"));

    // Once the trigger is gone the same operation goes through: both rows are stored, the finish
    // is sent and the waiting request follows it. The first request still appears just once in the
    // log.
    ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery("DROP TRIGGER refuse"));
    ASSERT_TRUE(Click("リトライ"));
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
    EXPECT_TRUE(StoredItem(201));
    EXPECT_TRUE(StoredItem(202));
    EXPECT_THAT(RequestPaths(), ElementsAre("/master_data_bundle/difference", "/operation/finish", "/asset_bundle/difference"));
    EXPECT_TRUE(firstDrained);
    EXPECT_TRUE(manager->OperationQueue().empty());
}

TEST_F(APIManagerWireTest, AnOperationThatCannotBeAppliedIsLeftToTheServerByTheTitleButton) {
    CreateAccount();
    // A database that refuses the row for good.
    ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON UserItem WHEN NEW.item_id = 999 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    game::ojson records = {{{"class_name", "UserItem"}, {"values", "record_id=301;item_id=999;quantity=1"}}};
    PushOperation(records);
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));
    EXPECT_EQ(manager->OperationQueue().size(), 1u);

    ASSERT_TRUE(Click("タイトル"));
    // The title screen and the closing of the box are waited for together, since the button causes
    // both and either may come first.
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "Title" && boxes->ActiveMessageBoxCount() == 0; }));
    EXPECT_TRUE(Idle());
    // The way out for a row that can't be stored is to forget the operation on the device. It is
    // not acknowledged, so the server keeps it as delivered.
    EXPECT_TRUE(manager->OperationQueue().empty());
    EXPECT_FALSE(StoredItem(301));
    game::ojson operations = server().Admin("GET", "/operations?access_token=" + manager->AccessToken())["operations"];
    ASSERT_FALSE(operations.empty());
    EXPECT_EQ(operations.back()["state"], "delivered") << "never acknowledged";

    // Later requests go on.
    api->Call(Difference());
    // The trigger is still in place here. If the dropped operation were applied again with this
    // answer, it would be refused and the box would return.
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(boxes->ActiveMessageBoxCount(), 0);
}

// The records of every upload the server received, in order: class name and record_id of each.
std::vector<std::vector<std::string>> UploadedKeys(const game::ojson& uploads) {
    // Gives one inner list for each upload, so a test can tell two rows in one upload from two
    // uploads of a row each. Records of several operations in one upload are joined in their
    // order.
    std::vector<std::vector<std::string>> keys;
    for (const auto& entry : uploads) {
        // The log keeps the body as text, so it is parsed a second time after the log entry
        // itself.
        game::ojson body = game::ojson::parse(entry["body"].get<std::string>());
        std::vector<std::string>& of = keys.emplace_back();
        for (const auto& operation : body["user_data_update_operations"])
            for (const auto& record : operation["update_records"]) {
                std::string className = record["class_name"].get<std::string>();
                // The values text is read back into columns to get at the key: a UserItem record
                // with record_id=500 becomes "UserItem:500".
                of.push_back(className + ":" +
                             game::TableValueContainer::CreateFromValuesString(className, record["values"].get<std::string>())
                                 .Get("record_id"));
            }
    }
    return keys;
}

// Reads the row from the database, so it does not depend on the shared copy. The count is checked
// without stopping the test, and with no row a default one is returned, because rows[0] on an
// empty list is undefined.
game::UserPlayingStatus Status() {
    std::vector<game::UserPlayingStatus> rows = DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList();
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? game::UserPlayingStatus() : rows[0];
}

TEST_F(APIManagerWireTest, TwoRequestsAddedBackToBackSendThePendingRowsOnceAndKeepTheFirstRequestsChange) {
    CreateAccount();
    // The gems changed on the device and not yet uploaded; then two refills asked for at once (the
    // confirmation tapped twice), each taking 20 gems on the server.
    game::UserPlayingStatus status = Status();
    // With no paid gems, both refills must come out of the 100 free ones: 100 - 20 - 20 = 60.
    status.free_gem = 100;
    status.android_pay_gem = 0;
    DatabaseAccess::Update(status);
    ASSERT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 1);

    auto first = game::UserStaminaChargeAPI::CreateRequest();
    auto second = game::UserStaminaChargeAPI::CreateRequest();
    api->Call(first);
    // The row is still in the journal when the second request is added, as the first upload has
    // not been answered. Uploading it again would set the server back to 100 after the first
    // refill had left 80, and the second would end at 80 instead of 60.
    api->Call(second);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    ASSERT_FALSE(first->HasError()) << first->Result.Text();
    ASSERT_FALSE(second->HasError()) << second->Result.Text();

    EXPECT_THAT(RequestPaths(), ElementsAre("/user_data/update", "/user/stamina/charge", "/operation/finish",
                                           "/user/stamina/charge", "/operation/finish"))
        << "nothing new was journaled for the second request";
    // One upload with one record: the pending row went ahead of the first request and was not
    // repeated for the second.
    EXPECT_THAT(UploadedKeys(Requests("/api/user_data/update")),
                ElementsAre(ElementsAre("UserPlayingStatus:" + std::to_string(status.record_id))));
    game::ojson tables =
        server().Admin("GET", "/user_data?access_token=" + manager->AccessToken() + "&class_name=UserPlayingStatus")["tables"];
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]["records"].size(), 1u);
    auto onServer = game::TableValueContainer::CreateFromValuesString("UserPlayingStatus", tables[0]["records"][0].get<std::string>());
    EXPECT_EQ(onServer.Get("free_gem"), "60") << "both refills are paid";
    // The device gets the new amount from the operations that came with the refills, and storing
    // them leaves no journal row behind.
    EXPECT_EQ(Status().free_gem, 60);
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0);
}

TEST_F(APIManagerWireTest, TheRowsOfAnUploadDroppedWithItsQueueGoWithTheNextUpload) {
    CreateAccount();
    game::UserItem dropped = Item(500, 7, 2);
    DatabaseAccess::Insert(dropped);
    // The upload fails, not the request it was sent for, so the request behind it is never sent
    // and both are dropped together.
    Fault({{"path", "/api/user_data/update"}, {"http_status", 500}});
    api->Call(Difference());
    ASSERT_TRUE(RunUntil([&] { return boxes->ActiveMessageBoxCount() == 1; }));
    // The player gives up: the queue is emptied, the upload with it.
    ASSERT_TRUE(Click("タイトル"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && boxes->ActiveMessageBoxCount() == 0; }));
    // A journal row is removed when its upload has succeeded, not when it is sent. Giving up
    // therefore loses the request but keeps the change.
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 1);

    server().Admin("POST", "/requests/clear");
    game::UserItem later = Item(501, 8, 1);
    DatabaseAccess::Insert(later);
    api->Call(Difference());
    // The journal is part of the condition, so the test waits until the upload has been taken in
    // as well as answered.
    ASSERT_TRUE(RunUntil([&] { return Idle() && DatabaseAccess::SelectFrom<game::Change>().Count() == 0; }));
    EXPECT_THAT(RequestPaths(), ElementsAre("/user_data/update", "/master_data_bundle/difference"));
    // The old row and the new one share a single upload, in the order they were journaled. A row
    // still marked as being sent from the dropped attempt would be missing here.
    EXPECT_THAT(UploadedKeys(Requests("/api/user_data/update")), ElementsAre(ElementsAre("UserItem:" + std::to_string(dropped.record_id),
                                                    "UserItem:" + std::to_string(later.record_id))));
}

}  // namespace
}  // namespace net_tests
