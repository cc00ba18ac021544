// The master-data part of the download: files fetched with the master-data cookie, tables emptied and
// refilled one statement per frame, the version stored only once everything is written.
#include <algorithm>
#include <regex>

#include "DownloadTestSupport.h"
#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/SQLite3Connection.h"
#include "data/UserTables.h"
#include "engine/Regex.h"
#include "engine/WebRequest.h"
#include "framework/TargetFrameRate.h"
#include "support/ScopedConfiguration.h"

namespace download_tests {
namespace {

using game::DatabaseAccess;

template <class T>
int Rows() {
    return DatabaseAccess::SelectFrom<T>().Count();
}

class MasterDataDownload : public DownloadTest {
protected:
    // Master data and bundles at version 1 are installed; the server's latest master data is version 2,
    // in which the named tables changed.
    void ChangeTables(const std::vector<std::string>& tables) {
        Installed(1, 1);
        Admin("POST", "/versions",
              {{"latest_master_data_bundle_version_code", 2}, {"master_data_tables", tables}});
        CreateAccount();
    }
};

TEST_F(MasterDataDownload, RefillsTheChangedTablesOneStatementPerFrameAndStoresTheVersion) {
    // Stale rows that the new version no longer has.
    game::Item staleItem;
    staleItem.id = 999;
    staleItem.name = "古い道具";
    game::Mission staleMission;
    staleMission.id = 999;
    game::HomeCharacterMessage staleMessage;
    staleMessage.id = 999;
    DatabaseAccess::RunInTransaction([&] {
        DatabaseAccess::Insert(staleItem);
        DatabaseAccess::Insert(staleMission);
        DatabaseAccess::Insert(staleMessage);
    });
    ASSERT_EQ(Rows<game::Item>() + Rows<game::Mission>() + Rows<game::HomeCharacterMessage>(), 3);
    ChangeTables({"Item", "Mission", "HomeCharacterMessage"});
    const int items = static_cast<int>(ContentRows("Item").size());
    const int missions = static_cast<int>(ContentRows("Mission").size());
    const int messages = static_cast<int>(ContentRows("HomeCharacterMessage").size());

    // Emptying a table tells its receivers (the record caches), like any write to it.
    int deleteEvents = 0;
    auto countDeletes = [&](const game::DatabaseEvent& e) {
        if (e.EventType == game::DatabaseEventType::DeleteRecord) ++deleteEvents;
    };
    DatabaseAccess::AddEventReceiver<game::Item>(countDeletes);
    DatabaseAccess::AddEventReceiver<game::Mission>(countDeletes);
    DatabaseAccess::AddEventReceiver<game::HomeCharacterMessage>(countDeletes);

    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;

    // Watch the three tables, the indicator and the frame rate every frame.
    struct Frame {
        int items, missions, messages;
        std::string label;
        int fps;
    };
    std::vector<Frame> frames;
    auto watch = [&] {
        if (Controller())
            frames.push_back({Rows<game::Item>(), Rows<game::Mission>(), Rows<game::HomeCharacterMessage>(), Label(),
                              Engine().targetFrameRate()});
    };
    ASSERT_TRUE(RunUntil([this] { return !Arrivals().empty(); }, {}, watch));
    ASSERT_TRUE(RunUntilScreen("Home"));

    // Every new row is there with the escapes of the file undone; the stale row is gone.
    std::vector<game::Item> rows = DatabaseAccess::SelectFrom<game::Item>().ToList();
    ASSERT_EQ(static_cast<int>(rows.size()), items);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const game::Item& r) { return r.id == 999; }));
    for (const auto& expected : ContentRows("Item")) {
        auto found = std::find_if(rows.begin(), rows.end(), [&](const game::Item& r) { return r.id == expected["id"]; });
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->name, expected["name"].get<std::string>());
        EXPECT_EQ(found->description, expected["description"].get<std::string>());
    }
    EXPECT_EQ(Rows<game::Mission>(), missions);
    EXPECT_EQ(Rows<game::HomeCharacterMessage>(), messages);
    EXPECT_EQ(InstalledMasterData(), 2);
    // No bundle list came: the bundle version is left as it was.
    EXPECT_EQ(InstalledAssetBundles(), 1);
    // The missions were rebuilt on the new tables.
    ASSERT_TRUE(game::MissionManager::MissionRecords());
    EXPECT_EQ(static_cast<int>(game::MissionManager::MissionRecords()->size()), missions);

    // Pacing: all three tables are emptied, one per frame, before the first row is written; then one row
    // a frame. The database is written at 60 frames per second, the home screen comes at 30.
    ASSERT_FALSE(frames.empty());
    size_t firstEmpty = 0;
    while (firstEmpty < frames.size() && frames[firstEmpty].items + frames[firstEmpty].missions +
                                                 frames[firstEmpty].messages > 0)
        ++firstEmpty;
    ASSERT_LT(firstEmpty, frames.size()) << "the tables were never all empty at once";
    int deleteFrames = 0;
    for (size_t i = 1; i <= firstEmpty; ++i) {
        const Frame &a = frames[i - 1], &b = frames[i];
        int emptied = (a.items && !b.items) + (a.missions && !b.missions) + (a.messages && !b.messages);
        EXPECT_LE(emptied, 1) << "frame " << i;
        deleteFrames += emptied;
        EXPECT_TRUE(b.items <= a.items && b.missions <= a.missions && b.messages <= a.messages) << "frame " << i;
    }
    EXPECT_EQ(deleteFrames, 3);
    int insertFrames = 0;
    for (size_t i = firstEmpty + 1; i < frames.size(); ++i) {
        const Frame &a = frames[i - 1], &b = frames[i];
        int written = (b.items - a.items) + (b.missions - a.missions) + (b.messages - a.messages);
        EXPECT_TRUE(written == 0 || written == 1) << "frame " << i << " wrote " << written;
        insertFrames += written;
        if (written) {
            EXPECT_EQ(b.fps, 60) << "frame " << i;
        }
    }
    EXPECT_EQ(insertFrames, items + missions + messages);
    EXPECT_EQ(deleteEvents, 3);
    EXPECT_EQ(Engine().targetFrameRate(), 30);

    // The indicator: 9 units (three files, each fetched, emptied and refilled); two thirds once the
    // tables are empty, never falling, whole at the end.
    std::regex percent(R"(\d+\.\d\d %)");
    double last = -1;
    for (const Frame& frame : frames) {
        ASSERT_TRUE(std::regex_match(frame.label, percent)) << frame.label;
        double value = std::stod(frame.label);
        EXPECT_GE(value, last);
        last = value;
    }
    EXPECT_EQ(frames[firstEmpty + 1].label, "66.67 %");
    EXPECT_EQ(frames.back().label, "100.00 %");
}

// Holds the database file's write lock with a row written, so that the rollback journal lies beside it.
class OtherConnection {
public:
    OtherConnection() { connection.Open(DatabaseAccess::DatabasePath(), *engine::Configuration::Global().Get("database_key")); }
    ~OtherConnection() { Release(); }
    void Hold() {
        connection.ExecuteNonQuery("BEGIN IMMEDIATE");
        connection.ExecuteNonQuery("INSERT INTO \"UserItem\" ( item_id, quantity ) VALUES ( 99, 1 )");
    }
    void Release() {
        if (connection.IsInNativeTransaction()) connection.ExecuteNonQuery("ROLLBACK");
    }
    game::SQLite3Connection connection;
};

TEST_F(MasterDataDownload, ALockedDatabaseStopsTheRunWithTheLockBoxAndStoresNoVersion) {
    ChangeTables({"Item", "Mission"});
    OtherConnection other;
    other.Hold();
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;

    const BoxView lockBox{"データが破損した可能性があります\nデータ修復をお試しください", {"タイトルへ"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{lockBox}; })) << ::testing::PrintToString(OpenBoxes());
    other.Release();
    // The run goes no further: no table is refilled, no version stored, no home screen.
    Step(120);
    EXPECT_TRUE(DatabaseAccess::IsLocked());
    EXPECT_EQ(Rows<game::Item>(), 0);
    EXPECT_EQ(InstalledMasterData(), 0);
    EXPECT_EQ(InstalledAssetBundles(), 1);
    EXPECT_TRUE(Arrivals().empty());
    EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});

    Press("タイトルへ");
    EXPECT_TRUE(RunUntilScreen("Title"));
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(MasterDataDownload, ARunKilledHalfWayLeavesNoVersionAndIsDoneAgainAtTheNextStart) {
    ChangeTables({"Item", "Mission"});
    const int changedRows = static_cast<int>(ContentRows("Item").size() + ContentRows("Mission").size());
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] {
        int written = Rows<game::Item>() + Rows<game::Mission>();
        return written >= 3 && written <= changedRows - 3;
    }));
    // What a process killed now leaves on disk.
    EXPECT_EQ(PrefsOnDisk()["MasterDataBundleVersionCode"]["int"], 0);
    EndRun();

    // The next start: the title's synchronisation hears the latest version, and the version check finds
    // the installed master data missing and downloads every table again.
    StartRun();
    ASSERT_EQ(InstalledMasterData(), 0);
    Synchronise();
    ASSERT_TRUE(game::DataUpdateValidator::IsMasterDataDiff());
    Admin("POST", "/requests/clear");
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilScreen("Home", Frames{60000}));
    EXPECT_EQ(InstalledMasterData(), 2);
    EXPECT_EQ(static_cast<size_t>(Rows<game::Item>()), ContentRows("Item").size());
    EXPECT_EQ(static_cast<size_t>(Rows<game::Mission>()), ContentRows("Mission").size());
    EXPECT_EQ(static_cast<size_t>(Rows<game::Follower>()), ContentRows("Follower").size());
    EXPECT_EQ(RequestedPaths("/master_data/").size(), 49u);
}

// A file that does not arrive, in each way it can fail.
struct FailedFile {
    const char* name;
    ojson fault;
};

class FailedMasterDataFile : public MasterDataDownload, public ::testing::WithParamInterface<FailedFile> {
protected:
    // A stalled answer is given up after a second until the failure box is up.
    test_support::ScopedConfiguration limits;
};

TEST_P(FailedMasterDataFile, IsOfferedAgainOrLeadsToTheTitle) {
    for (const char* choice : {"タイトルへ", "リトライ"}) {
        SCOPED_TRACE(choice);
        limits.Set(engine::Http::StallTimeoutKey, "1");
        ChangeTables({"Item", "Mission"});
        ojson fault = GetParam().fault;
        fault["path"] = "/master_data/2/Item.json";
        Admin("POST", "/faults", fault);
        Admin("POST", "/requests/clear");
        StartDownloadThroughVersionCheck();
        if (::testing::Test::HasFatalFailure()) return;

        const BoxView failed{"ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください", {"タイトルへ", "リトライ"}};
        ASSERT_TRUE(FramesUntil([&] { return OpenBoxes() == std::vector<BoxView>{failed}; }))
            << ::testing::PrintToString(OpenBoxes());
        // Nothing was emptied while a file is missing.
        EXPECT_EQ(InstalledMasterData(), 1);
        EXPECT_EQ(Rows<game::Mission>(), 0);
        Admin("POST", "/faults/clear");
        // What follows is answered; a busy machine gets the usual time for it.
        limits.Set(engine::Http::StallTimeoutKey, "30");
        Press(choice);
        if (std::string(choice) == "リトライ") {
            ASSERT_TRUE(RunUntilScreen("Home"));
            EXPECT_EQ(InstalledMasterData(), 2);
            EXPECT_EQ(static_cast<size_t>(Rows<game::Item>()), ContentRows("Item").size());
            // Only the missing file was fetched again.
            std::vector<std::string> paths = RequestedPaths("/master_data/");
            EXPECT_GE(std::count(paths.begin(), paths.end(), "/master_data/2/Item.json"), 2);
            EXPECT_EQ(std::count(paths.begin(), paths.end(), "/master_data/2/Mission.json"), 1);
        } else {
            ASSERT_TRUE(RunUntilScreen("Title"));
            EXPECT_EQ(InstalledMasterData(), 1);
            EXPECT_EQ(Rows<game::Item>(), 0);
        }
        EXPECT_TRUE(OpenBoxes().empty());
        EndRun();
        Admin("POST", "/reset");
        StartRun();
    }
}

TEST_F(MasterDataDownload, AFileThatFailsWhileOfflineIsOfferedAgainOnceTheNetworkIsBack) {
    ChangeTables({"Item", "Mission"});
    // The file's failure is held by the server until the network is away.
    Admin("POST", "/faults", {{"path", "/master_data/2/Item.json"}, {"http_status", 500}, {"hold", true}});
    StartDownloadThroughVersionCheck();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return Admin("GET", "/faults")["held"] == 1; }));
    auto& device = Engine().Get<engine::Device>();
    device.internetReachability = engine::NetworkReachability::NotReachable;
    const BoxView disconnected{"ネットワークが切断されました。\nタイトルに遷移します。", {"タイトルへ"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{disconnected}; }));
    // The failed file answers while the network is away; no second box yet.
    Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntil([this] { return Engine().Get<engine::Http>().InFlightCount() == 0; }));
    Step(30);
    EXPECT_EQ(RequestedPaths("/master_data/2/Item.json").size(), 1u);
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{disconnected});

    // Back online, the scene does not wait for ever: the failure box offers the retry.
    device.internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    const BoxView failed{"ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください", {"タイトルへ", "リトライ"}};
    ASSERT_TRUE(RunUntil([&] { return OpenBoxes() == std::vector<BoxView>{disconnected, failed}; }))
        << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(InstalledMasterData(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedMasterDataFile,
                         ::testing::Values(FailedFile{"HttpError", {{"http_status", 500}}},
                                           FailedFile{"DroppedConnection", {{"drop", true}, {"count", 10}}},
                                           FailedFile{"NotARecordsFile", {{"http_status", 200}}},
                                           // A server that accepts and never answers, or stops half way
                                           // through the body, ends in the same box.
                                           FailedFile{"StalledServer", {{"stall", true}}},
                                           FailedFile{"HalfSentBody", {{"half_body", true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file with a record that cannot be installed: the other records are written, the version is not
// stored, and the run ends at the failure box instead of going on (or standing still).
struct BadRecord {
    const char* name;
    const char* record;  // as written in the file, escaped
};

class BadMasterDataRecord : public MasterDataDownload, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadMasterDataRecord, StopsTheRunAtTheFailureBoxWithoutTheVersion) {
    for (const char* choice : {"タイトルへ", "リトライ"}) {
        SCOPED_TRACE(choice);
        ChangeTables({"Item", "Mission"});
        ojson file = {{"records", {R"(id=901;name="よい\ 道具")", GetParam().record, R"(id=902;name="もう一つ")"}}};
        Admin("POST", "/faults", {{"path", "/master_data/2/Item.json"}, {"body", file.dump()}});
        StartDownloadThroughVersionCheck();
        if (::testing::Test::HasFatalFailure()) return;

        const BoxView failed{"ダウンロードに失敗しました\nネットワーク状況を確認し再度お試しください", {"タイトルへ", "リトライ"}};
        ASSERT_TRUE(FramesUntil([&] { return OpenBoxes() == std::vector<BoxView>{failed}; }))
            << ::testing::PrintToString(OpenBoxes());
        // The good records are in, the bad one is not; no version is stored and the run goes no further.
        std::vector<game::Item> items = DatabaseAccess::SelectFrom<game::Item>().ToList();
        std::vector<int> ids;
        for (const game::Item& item : items) ids.push_back(item.id);
        EXPECT_EQ(ids, (std::vector<int>{901, 902}));
        EXPECT_EQ(items[0].name, "よい 道具");
        EXPECT_EQ(static_cast<size_t>(Rows<game::Mission>()), ContentRows("Mission").size());
        EXPECT_EQ(InstalledMasterData(), 0);
        EXPECT_EQ(PrefsOnDisk()["MasterDataBundleVersionCode"]["int"], 0);
        Step(30);
        EXPECT_TRUE(Arrivals().empty());
        EXPECT_EQ(Screens(), std::vector<std::string>{"AssetDownload"});
        EXPECT_EQ(Engine().targetFrameRate(), 30);

        Press(choice);
        if (std::string(choice) == "リトライ") {
            // The server's file is sound again: the whole run again, to the end.
            ASSERT_TRUE(RunUntilScreen("Home"));
            EXPECT_EQ(InstalledMasterData(), 2);
            EXPECT_EQ(static_cast<size_t>(Rows<game::Item>()), ContentRows("Item").size());
        } else {
            ASSERT_TRUE(RunUntilScreen("Title"));
            EXPECT_EQ(InstalledMasterData(), 0);
        }
        EXPECT_TRUE(OpenBoxes().empty());
        EndRun();
        Admin("POST", "/reset");
        StartRun();
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BadMasterDataRecord,
                         ::testing::Values(BadRecord{"MalformedEscape", R"(id=903;name="だめ\q")"},
                                           BadRecord{"ShortUnicodeEscape", R"(id=903;name="\u12")"},
                                           BadRecord{"TextInANumberColumn", R"(id=903;item_type="many")"},
                                           BadRecord{"TextAsTheKey", R"(id="nine";name="だめ")"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterDataDownload, AFileNamedAfterATableThatIsNoMasterTableIsLeftAlone) {
    Installed(1, 1);
    CreateAccount();
    // The player's own rows, the bundle table and the journal, each with a row.
    game::UserItem item;
    item.item_id = 5;
    item.quantity = 3;
    DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(item); });
    const size_t userItems = DatabaseAccess::SelectFrom<game::UserItem>().ToList().size();
    game::AssetBundle bundle;
    bundle.id = 1;
    bundle.name = "character_00001";
    DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(bundle); });
    const int journalRows = static_cast<int>(DatabaseAccess::ExecuteQuerySimple("SELECT * FROM \"Change\"")->size());
    ASSERT_GT(journalRows, 0);

    // Files that name those tables (and one that names none), each with the rows of a real master file.
    Admin("POST", "/versions", {{"latest_master_data_bundle_version_code", 2}, {"master_data_tables", {"Item"}}});
    ojson difference = Difference("/master_data_bundle/difference", "{}");
    ASSERT_EQ(difference["master_data_bundles"].size(), 1u);
    std::vector<game::MasterDataBundleDifferenceAPI::MasterDataBundle> bundles;
    for (const char* name : {"UserItem", "AssetBundle", "Change", "NoSuchTable", "Item"}) {
        game::MasterDataBundleDifferenceAPI::MasterDataBundle file;
        file.class_name = name;
        file.url = difference["master_data_bundles"][0]["url"].get<std::string>();
        bundles.push_back(file);
    }
    auto arguments = std::make_shared<game::SceneArguments>();
    arguments->SetInt("MasterDataBundleDiffVersionCode", 2);
    arguments->SetObject("MasterDataBundlePathList", bundles);
    arguments->SetString("MasterDataBundleCookie", Cookie(difference));
    StartDownload(arguments);
    ASSERT_TRUE(RunUntilScreen("Home"));

    EXPECT_EQ(DatabaseAccess::SelectFrom<game::UserItem>().ToList().size(), userItems);
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::AssetBundle>().ToList().size(), 1u);
    EXPECT_EQ(static_cast<int>(DatabaseAccess::ExecuteQuerySimple("SELECT * FROM \"Change\"")->size()), journalRows);
    EXPECT_EQ(static_cast<size_t>(Rows<game::Item>()), ContentRows("Item").size());
    EXPECT_EQ(InstalledMasterData(), 2);
}

}  // namespace
}  // namespace download_tests
