// The upload of the change journal: its request body, the deletion of uploaded rows, the repetition
// until the journal is empty, and a round trip through the test server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "NetTestSupport.h"
#include "TestServer.h"
#include "support/ScreenTest.h"
#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/DefinitionTypeInfo.h"
#include "data/TableValueContainer.h"
#include "data/UserTables.h"
#include "engine/DataFolder.h"
#include "net/APIHash.h"
#include "net/ChangeUpload.h"

namespace net_tests {
namespace {

using game::Change;
using game::DatabaseAccess;
using game::DatabaseAccessServices;
using game::TableValueContainer;
using game::UserFacility;
using game::UserItem;

using test_support::TempFolder;

// record_id is left unset; Insert fills it in on the object it is given. So the tests insert a
// named variable, which they can then change and pass to Update.
UserItem Item(int itemId, int quantity) {
    UserItem item;
    item.item_id = itemId;
    item.quantity = quantity;
    return item;
}

std::vector<Change> Journal() { return DatabaseAccess::SelectFrom<Change>().ToList(); }

// The text an upload carries for this record. It includes record_id, so a row is compared only
// after its Insert.
std::string ValuesOf(const auto& record) { return TableValueContainer::CreateFromRecord(record).ToValuesString(); }

// Journal rows of one record each, written straight into the journal.
void JournalRows(int count, int firstKey) {
    // The content has three parts split by tabs: class name, key, values. Each row gets its own
    // key, so merging cannot fold two of them into one: JournalRows(150, 1) gives the keys 1 to
    // 150 and 150 records to upload. No UserItem row is written to its own table.
    DatabaseAccess::RunInTransaction([&] {
        for (int i = 0; i < count; ++i) {
            Change row;
            std::string key = std::to_string(firstKey + i);
            row.content = "UserItem\t" + key + "\trecord_id=" + key + ";item_id=1;quantity=1";
            DatabaseAccess::Insert(row);
        }
    });
}

// The database in a temporary data folder, the upload installed, and the offline box as a record.
class ChangeUploadTest : public APITest {
protected:
    // The data folder is set before Open, which puts the database file there. The hooks are
    // assigned as a whole, so ChangeUpload::Install has to follow: the assignment would overwrite
    // whatever it had set among them.
    void SetUp() override {
        APITest::SetUp();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        game::DatabaseAccessServices hooks;
        // The hook shows nothing. It counts the call and returns the function that closes the box,
        // so a test can tell a box that was shown from one that was let go.
        hooks.ShowOneButtonBox = [this](const game::OneButtonBox&) -> std::function<void()> {
            ++boxesShown;
            return [this] { ++boxesDismissed; };
        };
        // Reads the member at every call, so a test can go offline and back by changing reachable.
        hooks.IsReachable = [this] { return reachable; };
        DatabaseAccessServices::Installed() = std::move(hooks);
        game::ChangeUpload::Install();
        DatabaseAccess::Open();
    }
    // The installed hooks outlive the fixture and capture this, so they are replaced before the
    // object goes away. The database is closed first, while the folder member still exists.
    void TearDown() override {
        DatabaseAccess::Close();
        DatabaseAccessServices::Installed() = {};
    }

    // The records of the upload at that index of the sent requests.
    std::vector<std::pair<std::string, std::string>> Uploaded(std::size_t index) {
        // The records keep the order of the request, which the batch tests rely on. An index that
        // was not sent makes at() throw, which fails the test.
        std::vector<std::pair<std::string, std::string>> records;
        ojson body = ojson::parse(transport->sent.at(index).body);
        for (const auto& record : body["user_data_update_operations"][0]["update_records"])
            records.emplace_back(record["class_name"], record["values"]);
        return records;
    }

    TempFolder folder;
    bool reachable = true;
    int boxesShown = 0;
    int boxesDismissed = 0;
};

// Three writes become two records. The item was journaled twice, as quantity 1 and then 2; it
// keeps its first place, ahead of the facility, and carries the later value.
TEST_F(ChangeUploadTest, SendsTheMergedJournalAndDeletesItsRowsOnceTheServerAcceptsThem) {
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    UserFacility facility;
    facility.facility_id = 2;
    facility.level = 3;
    DatabaseAccess::Insert(facility);
    item.quantity = 2;
    DatabaseAccess::Update(item);

    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].url, "https://api.example.test/api/user_data/update");
    EXPECT_EQ(transport->sent[0].body,
              R"({"user_data_update_operations":[{"update_records":[)"
              R"({"class_name":"UserItem","values":"record_id=1;item_id=7;quantity=2"},)"
              R"({"class_name":"UserFacility","values":"record_id=1;facility_id=2;level=3;plus=0"}]}]})");

    // Journaled while the upload is on its way: not part of it, and kept.
    UserItem later = Item(8, 1);
    DatabaseAccess::Insert(later);
    // The answer takes effect in the next frame. That one frame both deletes the uploaded rows and
    // sends the following upload, as the two checks below need.
    transport->Answer(Envelope(1));
    Frame();
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetRecordInfos().at(0).ValuesString, ValuesOf(later));

    // Once the queue has drained, the next upload takes the rest.
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_THAT(Uploaded(1), ::testing::ElementsAre(std::pair<std::string, std::string>("UserItem", ValuesOf(later))));
    transport->Answer(Envelope(1));
    // The extra frames give a needless upload time to appear; the count below must stay at 2.
    Frame(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(transport->sent.size(), 2u);
}

TEST_F(ChangeUploadTest, AFailedUploadKeepsItsRowsAndSendsThemAgain) {
    // The handler takes every failure, after which the API holds the request until ResolveError is
    // called. This lets the test look at the journal between the failure and the repetition.
    api->AddErrorHandler(std::make_shared<game::APIErrorHandler>([](game::IAPIRequest&) { return true; }, 100));
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);

    // First failure: the server answers, but with a code other than 1. The row must stay in the
    // journal, since only an accepted upload may delete it.
    transport->Answer(Envelope(1001, {}, "invalid user data"));
    Frame();
    ASSERT_TRUE(api->IsWaitingErrorSolution());
    EXPECT_EQ(Journal().size(), 1u);
    api->ResolveError();
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].body, transport->sent[0].body);
    // Second failure: no answer at all. The repeated request is treated like the first, so the
    // third one, sent by the ResolveError below, is the one that gets accepted.
    transport->FailNetwork();
    Frame();
    EXPECT_EQ(Journal().size(), 1u);

    api->ResolveError();
    transport->Answer(Envelope(1));
    Frame(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(transport->sent.size(), 3u);
}

TEST_F(ChangeUploadTest, RepeatsBatchByBatchUntilTheJournalIsEmpty) {
    JournalRows(250, 1);
    DatabaseAccess::UpdateUserData();
    std::vector<std::size_t> sizes;
    // The limit of 10 rounds ends the test if the journal never empties. The last request sent is
    // the open one, so its size is noted before it is answered.
    for (int i = 0; i < 10 && transport->OpenCount() > 0; ++i) {
        sizes.push_back(Uploaded(transport->sent.size() - 1).size());
        transport->Answer(Envelope(1));
        Frame();
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_TRUE(Journal().empty());
    // The batches follow the order of journaling.
    EXPECT_EQ(Uploaded(0).front().second, "record_id=1;item_id=1;quantity=1");
    // Batches hold 100 records, so the second starts at key 101 and the third ends at key 250.
    EXPECT_EQ(Uploaded(1).front().second, "record_id=101;item_id=1;quantity=1");
    EXPECT_EQ(Uploaded(2).back().second, "record_id=250;item_id=1;quantity=1");
}

TEST_F(ChangeUploadTest, AnAcceptedBatchIsDeletedWholeOrNotAtAll) {
    JournalRows(150, 1);
    // One row of the first batch cannot be deleted.
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery(
        "CREATE TRIGGER KeepRow BEFORE DELETE ON Change WHEN OLD.record_id = 50 BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The first batch is rows 1 to 100, and the trigger refuses row 50. Any rows deleted before
    // the refusal have to come back, or they would be missing from the repeated batch.
    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);
    transport->Answer(Envelope(1));
    Frame();
    // Not one row of the batch went: the next upload is the same batch.
    EXPECT_EQ(Journal().size(), 150u);
    // The failed deletion must also end its transaction; one left open would take in the writes
    // that follow.
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].body, transport->sent[0].body);

    // The trigger goes before the second answer, so the deletion of the same batch now succeeds:
    // 150 rows less 100 leaves 50, starting at journal key 101.
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DROP TRIGGER KeepRow");
    transport->Answer(Envelope(1));
    Frame();
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().record_id, 101);
    ASSERT_EQ(transport->sent.size(), 3u);
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ChangeUploadTest, AnEmptyJournalSendsNothingAndReleasesTheOfflineBox) {
    DatabaseAccess::UpdateUserData();
    EXPECT_TRUE(transport->sent.empty());

    // Offline with a full journal: the box waits for the upload to empty the journal.
    JournalRows(120, 1);
    // With 120 rows and no network the box opens and the callback is held back. Coming online does
    // not release it by itself: two uploads, of 100 and 20 rows, have to empty the journal first.
    reachable = false;
    int passed = 0;
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++passed; });
    ASSERT_EQ(boxesShown, 1);
    EXPECT_EQ(passed, 0);
    reachable = true;
    DatabaseAccess::UpdateUserData();
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_EQ(passed, 0) << "20 rows are left";
    transport->Answer(Envelope(1));
    Frame();
    EXPECT_EQ(boxesDismissed, 1);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(transport->sent.size(), 2u);

    // Shown again while the journal is empty: the next upload call finds it so and lets it go.
    reachable = false;
    // 100 rows are already enough for the box. They are then deleted directly, so no upload's
    // answer will release it; the UpdateUserData call must notice the empty journal itself,
    // although reachable is still false.
    JournalRows(100, 1);
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++passed; });
    DatabaseAccess::RunInTransaction([] { DatabaseAccess::ExecuteNonQuery("DELETE FROM Change"); });
    DatabaseAccess::UpdateUserData();
    EXPECT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(boxesDismissed, 2);
    EXPECT_EQ(passed, 2);
}

TEST_F(ChangeUploadTest, AnUploadAskedForWhileOneIsOnItsWayCarriesOnlyTheRowsJournaledSince) {
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    // The first call sends item 7 and the second finds no row that is not already taken. The third
    // finds item 8, but its request leaves only after the first is answered, so one request is
    // open until then.
    DatabaseAccess::UpdateUserData();
    DatabaseAccess::UpdateUserData();
    UserItem later = Item(8, 1);
    DatabaseAccess::Insert(later);
    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);
    transport->Answer(Envelope(1));
    Frame();
    ASSERT_EQ(transport->sent.size(), 2u) << "the second call had nothing new to send";
    EXPECT_THAT(Uploaded(1), ::testing::ElementsAre(std::pair<std::string, std::string>("UserItem", ValuesOf(later))));
    transport->Answer(Envelope(1));
    Frame(3);
    EXPECT_EQ(transport->sent.size(), 2u);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ChangeUploadTest, TheRowsOfAnUploadDestroyedUnsentGoWithTheNextOne) {
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    // Creating the request already claims the journal rows, although it is never handed to the
    // API. That is why a second request cannot be built here.
    auto built = game::ChangeUpload::CreateUserDataUpdateAPIRequest();
    ASSERT_TRUE(built);
    EXPECT_FALSE(game::ChangeUpload::CreateUserDataUpdateAPIRequest()) << "its rows are taken";
    EXPECT_EQ(game::ChangeUpload::UploadInFlight(), built);
    // UploadInFlight does not keep the request alive: dropping this last reference destroys it,
    // and its rows are free for the next upload.
    built.reset();
    EXPECT_FALSE(game::ChangeUpload::UploadInFlight());
    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_THAT(Uploaded(0), ::testing::ElementsAre(std::pair<std::string, std::string>("UserItem", ValuesOf(item))));
}

TEST_F(ChangeUploadTest, RowsOfADatabaseMadeAnewAfterTheUploadWasBuiltStay) {
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    DatabaseAccess::UpdateUserData();
    ASSERT_EQ(transport->sent.size(), 1u);

    // The data repair deletes the file and opens a new one, whose journal keys start again.
    DatabaseAccess::Close();
    std::filesystem::remove(DatabaseAccess::DatabasePath());
    DatabaseAccess::Open();
    UserItem fresh = Item(9, 9);
    DatabaseAccess::Insert(fresh);
    // The new row has the same journal key, 1, as the row on its way. Were the accepted upload to
    // delete by key alone, it would remove a change that was never sent.
    ASSERT_EQ(Journal().at(0).record_id, 1);

    transport->Answer(Envelope(1));
    Frame();
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetRecordInfos().at(0).ValuesString, ValuesOf(fresh));
}

TEST_F(ChangeUploadTest, NothingIsSentWhileTheDatabaseIsClosed) {
    DatabaseAccess::Close();
    game::ChangeUpload::UpdateUserData();
    EXPECT_FALSE(game::ChangeUpload::CreateUserDataUpdateAPIRequest());
    EXPECT_TRUE(transport->sent.empty());
}

// Against the test server: the account's rows come down as a server operation, the player changes
// some of them locally, and the upload leaves the server with the client's rows.
class ChangeUploadWireTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadConfiguration();
        ASSERT_NE(server().Port(), 0);
        // The server is shared between tests, so its state is reset before each one.
        server().Admin("POST", "/reset");
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        holder = engine::GameObject::Create("API");
        api = holder->AddComponent<game::API>();
        api->Initialize();
        api->HostURL = server().APIHost();
        api->RequestHeaders["Content-Type"] = "application/json";
        api->RequestHeaders["Client-Version"] = "1.0.0";
        api->RequestHeaders["Access-Token"] = "";
        // The hash covers the body followed by the URL, so it differs between requests and is set
        // while each one is being prepared.
        api->OnRequestPreparing += [this](game::IAPIRequest& request) {
            api->RequestHeaders["Api-Hash"] = game::APIHash::Get(request.GetFormBytes() + request.URL());
        };
        api->AddErrorHandler(std::make_shared<game::APIErrorHandler>(
            [this](game::IAPIRequest& request) {
                failures.push_back(request.URL());
                return true;
            },
            100));
        DatabaseAccessServices::Installed() = {};
        game::ChangeUpload::Install();
        DatabaseAccess::Open();
    }
    void TearDown() override {
        DatabaseAccess::Close();
        DatabaseAccessServices::Installed() = {};
    }

    static TestServer& server() { return TestServer::Shared(); }

    bool RunUntil(const std::function<bool()>& condition) { return test_support::RunFramesUntil(engine, condition); }

    // Applies an operation's rows as the API manager does: each row looked up by its key, then
    // updated or inserted, all in one transaction.
    static void Apply(const game::UserDataUpdateOperation& operation) {
        // A failed ASSERT leaves only this function, so the caller checks HasFatalFailure
        // afterwards. The rows are written as plain queries rather than through Insert or Update,
        // and the journal must still be empty afterwards.
        DatabaseAccess::BeginTransaction();
        for (const auto& record : operation.update_records) {
            TableValueContainer row = TableValueContainer::CreateFromValuesString(record.class_name, record.values);
            auto select = row.ToSelectQuery();
            ASSERT_TRUE(select) << record.class_name;
            auto found = DatabaseAccess::ExecuteQuerySimple(select->Text, select->Values);
            ASSERT_TRUE(found);
            auto write = found->empty() ? row.ToInsertQuery() : row.ToUpdateQuery();
            ASSERT_TRUE(write);
            ASSERT_TRUE(DatabaseAccess::ExecuteNonQuery(write->Text, write->Values));
        }
        DatabaseAccess::Commit();
    }

    // The server's copy of the account's rows: table -> record_id -> values text.
    std::map<std::string, std::map<std::string, std::string>> ServerRows(const std::string& token) {
        std::map<std::string, std::map<std::string, std::string>> rows;
        game::ojson answer = server().Admin("GET", "/user_data?access_token=" + token);
        for (const auto& table : answer["tables"]) {
            // The entry is made even for a table without records, so an empty table can be told
            // from an absent one.
            auto& byKey = rows[table["class_name"].get<std::string>()];
            for (const auto& text : table["records"]) {
                std::string values = text.get<std::string>();
                byKey[TableValueContainer::CreateFromValuesString(table["class_name"].get<std::string>(), values)
                          .Get("record_id")] = values;
            }
        }
        return rows;
    }

    template <class T>
    void ExpectServerHolds(const std::map<std::string, std::map<std::string, std::string>>& serverRows) {
        std::string table(T::DbTableName());
        std::vector<T> local = DatabaseAccess::SelectFrom<T>().ToList();
        ASSERT_TRUE(serverRows.contains(table)) << table;
        const auto& remote = serverRows.at(table);
        // Equal counts, with every local key found on the server, also rule out extra rows there.
        // The values are compared as text, so column order and formatting must agree too.
        EXPECT_EQ(remote.size(), local.size()) << table;
        for (const T& row : local) {
            std::string key = std::to_string(row.record_id);
            ASSERT_TRUE(remote.contains(key)) << table << " " << key;
            EXPECT_EQ(remote.at(key), ValuesOf(row)) << table << " " << key;
        }
    }

    TempFolder folder;
    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    game::API* api = nullptr;
    std::vector<std::string> failures;
};

TEST_F(ChangeUploadWireTest, TheServersCopyOfTheUploadedRowsEqualsTheClients) {
    auto create = game::UserCreateAPI::CreateRequest();
    create->Form.platform = game::Platform::Android;
    create->Form.device_name = "Pixel 7";
    api->Call(create);
    ASSERT_TRUE(RunUntil([&] { return !api->IsCalling(); }));
    ASSERT_TRUE(failures.empty()) << failures[0];
    std::string token = create->Result.ResponseData().access_token;
    api->RequestHeaders["Access-Token"] = token;
    ASSERT_EQ(create->Result.user_data_update_operations.size(), 1u);
    Apply(create->Result.user_data_update_operations[0]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Journal().empty()) << "rows from the server are not journaled";
    ASSERT_GT(DatabaseAccess::SelectFrom<UserFacility>().Count(), 1);

    // The player's changes: facilities levelled, items gained, a party renamed, gems spent.
    std::vector<UserFacility> facilities = DatabaseAccess::SelectFrom<UserFacility>().ToList();
    facilities[0].level = 4;
    DatabaseAccess::Update(facilities[0]);
    // The three writes of this transaction make one journal row.
    DatabaseAccess::RunInTransaction([&] {
        facilities[1].level = 2;
        facilities[1].plus = 1;
        DatabaseAccess::Update(facilities[1]);
        UserItem potion = Item(3, 5);
        DatabaseAccess::Insert(potion);
        potion.quantity = 4;
        DatabaseAccess::Update(potion);
    });
    for (int i = 0; i < 3; ++i) {
        UserItem item = Item(10 + i, 7);
        DatabaseAccess::Insert(item);
    }
    std::vector<game::UserParty> parties = DatabaseAccess::SelectFrom<game::UserParty>().ToList();
    ASSERT_FALSE(parties.empty());
    parties[0].name = "%E3%81%BD%E3%82%80%E3%81%9F";
    DatabaseAccess::Update(parties[0]);
    game::UserParty digits;
    // A name of digits only: read as a number it would lose its leading zeros, so the values text
    // must quote it.
    digits.name = "0042";
    digits.number = 2;
    digits.is_active = true;
    DatabaseAccess::Insert(digits);
    std::vector<game::UserPlayingStatus> status = DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList();
    ASSERT_EQ(status.size(), 1u);
    status[0].free_gem -= 50;
    // Too large for 32 bits, so the value must stay 64 bits wide all the way to the server and
    // back.
    status[0].exp = 5'000'000'000;
    DatabaseAccess::Update(status[0]);
    // One row for the first facility, one for the transaction, three for the items, two for the
    // parties and one for the status: 8.
    ASSERT_EQ(Journal().size(), 8u);

    DatabaseAccess::UpdateUserData();
    ASSERT_TRUE(RunUntil([&] { return !api->IsCalling() && Journal().empty(); }));
    EXPECT_TRUE(failures.empty()) << failures[0];

    auto serverRows = ServerRows(token);
    ExpectServerHolds<UserFacility>(serverRows);
    ExpectServerHolds<UserItem>(serverRows);
    ExpectServerHolds<game::UserParty>(serverRows);
    ExpectServerHolds<game::UserPlayingStatus>(serverRows);
    EXPECT_EQ(serverRows["UserParty"].at(std::to_string(digits.record_id)), ValuesOf(digits));
    EXPECT_NE(serverRows["UserParty"].at(std::to_string(digits.record_id)).find("name=\"0042\""), std::string::npos);

    game::ojson uploads = server().Admin("GET", "/requests?path=/api/user_data/update")["requests"];
    // All eight journal rows fit in one batch, so there is a single upload.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["response_code"], 1);
}

}  // namespace
}  // namespace net_tests
