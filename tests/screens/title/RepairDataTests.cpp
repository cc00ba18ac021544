// The data repair: the journal backed up batch by batch first (the backup alert's back key skips the
// backup), the database made anew from the server's copy, answers that name anything but user tables and their columns refused whole, and a database that
// cannot be opened at start-up set aside and repaired.
#include "TransferTestSupport.h"
#include "assets/Asset.h"
#include "data/Database.h"
#include "engine/AssetBundleCache.h"
#include "engine/Configuration.h"

namespace title_tests {
namespace {

using game::RepairDataTitleState;

// The box expected whenever the repair is asked for with an empty journal, and also after the OK
// of a finished backup. Message, buttons, title and cancelable flag are compared together, so a
// change to any of them in the game's text has to be made here too.
const BoxView kRepairConfirmBox{"ゲームがうまく起動しない場合等にお試しください。\n\n※プレイデータは削除されません。\n※修復には長時間かかることがあります。\n※Wi-Fi環境で行うことをオススメします。\n\nデータ修復を行いますか？",
                                {"修復する"}, "データ修復", true};

// The helpers come in pairs: one plants state that a finished repair must clear, the other reads
// it back. The same planted state also serves the opposite check, that a repair which was declined
// or refused has left it alone.
class RepairData : public TransferTest {
protected:
    // The stored content versions and a suspended battle, which the repair forgets.
    static void StoreVersionsAndSuspension() {
        // The code 3 differs from the cleared value 0, so a reset can be told from a value that
        // was never touched. The running Asset class is set as well as the preference, because the
        // repair has to reset both and both are checked.
        game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 3);
        game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 3);
        game::Asset::SetCurrentAssetBundleVersionCode(3);
        game::Prefs::Set(game::PrefsKeys::SuspendedBattleLogRecordID, 7);
        game::Prefs::Set(game::PrefsKeys::SuspendedBattleSceneSettings, "{}");
        game::Prefs::Set(game::PrefsKeys::SuspendedBattleConsts, "{}");
    }
    // The version codes need only read as 0, but the three suspended-battle keys must be gone
    // altogether: a key left behind with an empty or zero value would still fail here.
    static void ExpectVersionsAndSuspensionForgotten() {
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 0);
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::AssetBundleVersionCode), 0);
        EXPECT_EQ(game::Asset::CurrentAssetBundleVersionCode(), 0);
        for (const std::string& key : {game::PrefsKeys::SuspendedBattleLogRecordID.Name,
                                       game::PrefsKeys::SuspendedBattleSceneSettings.Name,
                                       game::PrefsKeys::SuspendedBattleConsts.Name})
            EXPECT_FALSE(game::Prefs::HasKey(key)) << key;
    }
    // A bundle in the engine's cache, as a download leaves it.
    void CacheBundle(const std::string& name) {
        // The path is cache root, bundle name, version, for example <root>/home_bg/3, with the
        // bundle file and its info file side by side. The version matches the code 3 that
        // StoreVersionsAndSuspension stores.
        const std::string folder = Engine().Get<engine::AssetBundleCache>().Root() + "/" + name + "/3";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/" + engine::AssetBundleCache::BundleFileName) << "bundle bytes";
        std::ofstream(folder + "/" + engine::AssetBundleCache::InfoFileName) << "{}";
    }
    // Looks up "home_bg" alone, so a bundle cached under another name would not show up in the
    // result. Tests that count with this have to call CacheBundle with that name.
    std::vector<uint32_t> CachedBundles() { return Engine().Get<engine::AssetBundleCache>().GetCachedVersions("home_bg"); }
    // Until the repair has entered the game: Immigration, whose version check leads to the download.
    bool RunUntilRepairedAndEntered() {
        // Title() may be null while screens change, hence the test before its state is read.
        // Waiting for Immigration first proves that the repair handed over to the normal way into
        // the game; a timeout in either stage gives false, which the caller's ASSERT turns into a
        // stop.
        if (!RunUntil([this] { return Title() && Title()->CurrentState() == States::Immigration; })) return false;
        return RunUntilDownloadScreen();
    }
};

// Covers the whole path with a filled journal: alert, uploads, complete box, confirmation,
// download, entry. The 250 inserted rows have to survive it by way of the server, since the local
// database is replaced in between.
TEST_F(RepairData, WithJournalRowsTheBackupGoesUpBatchByBatchThenTheRepairRebuildsAndEntersTheGame) {
    PrepareAccount();
    // A failed ASSERT inside a helper returns from that helper alone, so the test has to ask and
    // leave by itself; otherwise it would go on without an account.
    if (HasFatalFailure()) return;
    StartOnTitle();
    StoreVersionsAndSuspension();
    CacheBundle("home_bg");
    // Shows that the planted bundle is really visible to the lookup. Without this, the check for
    // an empty cache at the end could pass with nothing ever cached.
    ASSERT_EQ(CachedBundles().size(), 1u);
    // 250 rows of their own, one journal row each.
    const int itemRows = game::DatabaseAccess::SelectFrom<game::UserItem>().Count();
    // The ids run from 1001 to 1250 and the quantities from 1 to 250. The last id, 1250, is the
    // one looked for after the repair, so a final batch that got lost would be noticed.
    for (int i = 1; i <= 250; ++i) {
        game::UserItem item;
        item.item_id = 1000 + i;
        item.quantity = i;
        ASSERT_TRUE(game::DatabaseAccess::Insert(item));
    }
    // Exactly 250 also means that preparing the account left no rows of its own in the journal.
    // The server's log is cleared next, so that the paths counted later begin with the backup.
    ASSERT_EQ(JournalRows(), 250);
    Admin("POST", "/requests/clear");

    // Rows in the journal make the button open the backup alert in place of kRepairConfirmBox.
    Press(kRepairButton);
    ASSERT_EQ(Title()->CurrentState(), States::RepairData);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes().back().buttons,
              (std::vector<std::string>{RepairDataTitleState::BackupButton, RepairDataTitleState::NoBackupButton}));
    // The condition below checks the message before it calls RunUntilIdle, so the wait for
    // idleness starts once the complete box is on top. Both are needed before the request log is
    // read, or a late upload could be missed.
    Press(RepairDataTitleState::BackupButton);
    ASSERT_TRUE(RunUntil([this] {
        return !OpenBoxes().empty() && OpenBoxes().back().message == RepairDataTitleState::BackupCompleteMessage &&
               RunUntilIdle();
    }));
    // Several uploads, one after the other, and the complete box once.
    const std::vector<std::string> uploads = RequestPaths();
    // The bound leaves the batch size open but fails if 250 rows go up in one or two requests. The
    // loop after it makes sure that no download was mixed in: the database must not be fetched
    // before the user has confirmed.
    EXPECT_GE(uploads.size(), 3u);
    for (const std::string& path : uploads) EXPECT_EQ(path, "/api/user_data/update");
    EXPECT_EQ(JournalRows(), 0);
    ASSERT_EQ(OpenBoxes().size(), 1u);

    Press("OK");
    ASSERT_TRUE(RunUntilBoxes({kRepairConfirmBox})) << ::testing::PrintToString(OpenBoxes());
    Press(RepairDataTitleState::RepairButton);
    ASSERT_TRUE(RunUntilRepairedAndEntered());
    // The server's copy, with every local change that went up before.
    const auto items = game::DatabaseAccess::SelectFrom<game::UserItem>().ToList();
    // The count has to match exactly, so neither a lost row nor one stored twice gets through.
    // itemRows was taken before the inserts and stands for what the account already owned.
    EXPECT_EQ(static_cast<int>(items.size()), itemRows + 250);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const game::UserItem& i) { return i.item_id == 1250; }));
    EXPECT_EQ(JournalRows(), 0);
    ExpectVersionsAndSuspensionForgotten();
    EXPECT_TRUE(CachedBundles().empty());
    const std::vector<std::string> paths = RequestPaths();
    auto download = std::find(paths.begin(), paths.end(), "/api/user_data");
    ASSERT_NE(download, paths.end());
    // std::find compares whole paths, so "/api/user_data/update" does not match. With three
    // uploads at positions 0 to 2 the download must be at position 3: directly after the backup,
    // with no further request between them.
    EXPECT_EQ(download - paths.begin(), static_cast<long>(uploads.size()));
}

// The server's hold keeps an upload unanswered for as long as the test wants, which makes the
// overlap of the earlier upload and the backup repeatable instead of a matter of timing.
TEST_F(RepairData, RowsOnTheirWayWithAnEarlierUploadAreWaitedForBeforeTheBackupIsComplete) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    for (int i = 1; i <= 3; ++i) {
        game::UserItem item;
        item.item_id = 2000 + i;
        item.quantity = i;
        ASSERT_TRUE(game::DatabaseAccess::Insert(item));
    }
    ASSERT_EQ(JournalRows(), 3);
    // An upload of every row is on its way, held by the server, when the backup is asked for.
    Admin("POST", "/faults", {{"path", "/api/user_data/update"}, {"hold", true}});
    Admin("POST", "/requests/clear");
    game::DatabaseAccess::UpdateUserData();
    // Waits until the server itself reports the request as held. Pressing the button earlier could
    // start the backup before the upload had arrived, and the overlap would not be tested.
    ASSERT_TRUE(RunUntil([] { return Admin("GET", "/faults")["held"] == 1; }));

    Press(kRepairButton);
    ASSERT_EQ(Title()->CurrentState(), States::RepairData);
    Press(RepairDataTitleState::BackupButton);
    // Ten steps give a backup that does not wait the chance to show its complete box too early.
    // The three journal rows must still be there, because they may go only after the server has
    // answered.
    Step(10);
    for (const auto& box : OpenBoxes()) EXPECT_NE(box.message, RepairDataTitleState::BackupCompleteMessage);
    EXPECT_EQ(JournalRows(), 3);

    Admin("POST", "/faults/release");
    ASSERT_TRUE(RunUntil([this] {
        return !OpenBoxes().empty() && OpenBoxes().back().message == RepairDataTitleState::BackupCompleteMessage &&
               RunUntilIdle();
    }));
    EXPECT_EQ(JournalRows(), 0);
    // The log was cleared just before the first upload, so its single entry is that upload. A
    // second one would mean that the backup had sent the rows again instead of waiting for them.
    EXPECT_EQ(RequestPaths(), (std::vector<std::string>{"/api/user_data/update"})) << "the rows went up once";
}

TEST_F(RepairData, TheBackupAlertClosedByItsCancelButtonReturnsToIdleWithoutARequest) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    // Leaves one row in the journal, which is what brings up the backup alert here. The same row
    // must still be counted after the alert is closed.
    SpendFreeGems(5);
    Admin("POST", "/requests/clear");
    Press(kRepairButton);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    // Not cancelable (the back key is "バックアップしない"), yet its cancel button is there.
    EXPECT_FALSE(OpenBoxes().back().cancelable);
    ASSERT_NE(run->driver.FindButton("×"), nullptr);
    Press("×");
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_TRUE(RequestPaths().empty());
    EXPECT_EQ(JournalRows(), 1);
    // Idle again: the repair button opens the alert anew, and "バックアップしない" leads to its confirmation.
    Press(kRepairButton);
    Press(RepairDataTitleState::NoBackupButton);
    ASSERT_TRUE(RunUntil([] { return !OpenBoxes().empty() && OpenBoxes().back().message == RepairDataTitleState::NoBackupMessage; }));
    Press("×");
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
}

TEST_F(RepairData, TheBackKeyOnTheBackupAlertIsNoBackupAndLeadsToItsConfirmation) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    StoreVersionsAndSuspension();
    SpendFreeGems(5);
    // Kept for the end: the repaired database must belong to the same account, not to a new one.
    const std::string referenceCode = ReferenceCode();
    Admin("POST", "/requests/clear");
    Press(kRepairButton);
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1u; }));
    ASSERT_EQ(OpenBoxes().back().message, RepairDataTitleState::BackupAlertMessage);
    // A tap beside the alert does nothing.
    run->driver.Tap({20, 20});
    Step();
    ASSERT_EQ(OpenBoxes().size(), 1u);
    ASSERT_EQ(OpenBoxes().back().message, RepairDataTitleState::BackupAlertMessage);

    run->driver.PressBackKey();
    ASSERT_TRUE(RunUntilBoxes({BoxView(RepairDataTitleState::NoBackupMessage, {RepairDataTitleState::RepairButton},
                                       RepairDataTitleState::Title, true)}))
        << ::testing::PrintToString(OpenBoxes());
    EXPECT_EQ(Title()->CurrentState(), States::RepairData);
    EXPECT_TRUE(RequestPaths().empty()) << "nothing backed up";
    EXPECT_EQ(JournalRows(), 1);

    // Its "修復する" repairs without the backup: the local change never went up and is overwritten by
    // the server's copy.
    Press(RepairDataTitleState::RepairButton);
    ASSERT_TRUE(RunUntilRepairedAndEntered());
    EXPECT_EQ(ReferenceCode(), referenceCode);
    EXPECT_NE(FreeGems(), 5);
    EXPECT_EQ(JournalRows(), 0);
    ExpectVersionsAndSuspensionForgotten();
    // Entering the game sends requests of its own after the repair, so only the first path is
    // checked. It being the download proves that no upload went ahead of it.
    EXPECT_EQ(RequestPaths().front(), "/api/user_data");
}

// The ways out of the standard confirmation box: each returns to Idle and nothing is sent or changed.
struct ConfirmationClosing {
    const char* name;
    // The run is passed in when the closing is carried out, because the table is built before
    // StartOnTitle.
    std::function<void(test_support::ScreenRun&)> close;
};

TEST_F(RepairData, TheConfirmationClosedWithoutRepairingReturnsToIdleWithoutARequest) {
    const std::vector<ConfirmationClosing> closings = {
        {"cancel button", [](test_support::ScreenRun& run) { ASSERT_TRUE(run.Press("×")); }},
        {"back key", [](test_support::ScreenRun& run) { run.driver.PressBackKey(); }},
    };
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    StoreVersionsAndSuspension();
    // Comparing the file's bytes catches a write that would leave the visible rows the same. The
    // copy is taken once before the loop, so both ways of closing are measured against the same
    // state.
    const std::string before = FileBytes(game::DatabaseAccess::DatabasePath());
    for (const ConfirmationClosing& closing : closings) {
        SCOPED_TRACE(closing.name);
        Admin("POST", "/requests/clear");
        Press(kRepairButton);
        ASSERT_TRUE(RunUntilBoxes({kRepairConfirmBox}));
        EXPECT_EQ(Title()->CurrentState(), States::RepairData);
        closing.close(*run);
        ASSERT_TRUE(RunUntilBoxes({}));
        EXPECT_EQ(Title()->CurrentState(), States::Idle);
        // The server's log shows only what has arrived. The client's own call and queue are
        // checked too, so that a request still waiting to be sent does not go unnoticed.
        EXPECT_FALSE(run->api->IsCalling());
        EXPECT_TRUE(run->api->RequestQueue().empty());
        EXPECT_TRUE(RequestPaths().empty());
        EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), before);
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 3);
        EXPECT_EQ(game::Asset::CurrentAssetBundleVersionCode(), 3);
    }
}

// Answers that must not reach the database, each refused whole.
struct RefusedAnswer {
    const char* name;
    // An array with one object per table: class_name, and records as strings of column=value pairs
    // joined by semicolons, such as "record_id=1;item_id=1;quantity=5".
    ojson tables;
};

TEST_F(RepairData, AnAnswerNamingAnythingButUserTablesAndTheirColumnsIsRefusedWhole) {
    // A valid record that stands before the bad part in the first two answers. An import that
    // wrote while it read would already have stored it when it met the bad table or column, and
    // the comparison of the file's bytes would fail.
    const std::string goodUser = "record_id=1;item_id=1;quantity=5";
    const std::vector<RefusedAnswer> answers = {
        {"a master table", ojson::array({ojson{{"class_name", "UserItem"}, {"records", ojson::array({goodUser})}},
                                         ojson{{"class_name", "Follower"}, {"records", ojson::array({"id=1"})}}})},
        {"an unknown column", ojson::array({ojson{{"class_name", "UserItem"},
                                                  {"records", ojson::array({goodUser, "record_id=2;no_such_column=3"})}}})},
        {"the journal", ojson::array({ojson{{"class_name", "Change"}, {"records", ojson::array({"id=1"})}}})},
        {"an unknown table", ojson::array({ojson{{"class_name", "UserNothing"}, {"records", ojson::array()}}})},
        {"a name made to be pasted", ojson::array({ojson{{"class_name", "UserItem\" ; DROP TABLE \"User"},
                                                         {"records", ojson::array({goodUser})}}})},
        {"a column made to be pasted", ojson::array({ojson{{"class_name", "UserItem"},
                                                           {"records", ojson::array({"record_id=1;count) VALUES (1); DROP TABLE \"User\"; --=1"})}}})},
    };
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    StoreVersionsAndSuspension();
    CacheBundle("home_bg");
    const std::string referenceCode = ReferenceCode();
    for (const RefusedAnswer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // Taken anew for each answer, before the repair is asked for, so a difference found later
        // belongs to this round.
        const std::string before = FileBytes(game::DatabaseAccess::DatabasePath());
        Admin("POST", "/faults", {{"path", "/api/user_data"}, {"body", UserDataEnvelope(answer.tables)}});
        Press(kRepairButton);
        ASSERT_TRUE(RunUntilBoxes({kRepairConfirmBox}));
        Press(RepairDataTitleState::RepairButton);
        ASSERT_TRUE(RunUntil([this] {
            return !OpenBoxes().empty() && OpenBoxes().back().message == RepairDataTitleState::RefusedMessage &&
                   RunUntilIdle();
        })) << ::testing::PrintToString(OpenBoxes());
        EXPECT_EQ(FileBytes(game::DatabaseAccess::DatabasePath()), before);
        EXPECT_EQ(ReferenceCode(), referenceCode);
        // The reverse of a finished repair: versions, cached bundle and suspended battle must all
        // outlast the refusal, since the old database stays in use with them.
        EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::MasterDataBundleVersionCode), 3);
        EXPECT_EQ(game::Asset::CurrentAssetBundleVersionCode(), 3);
        EXPECT_EQ(CachedBundles().size(), 1u);
        EXPECT_TRUE(game::Prefs::HasKey(game::PrefsKeys::SuspendedBattleLogRecordID.Name));
        // Closing the box has to bring back Idle, which the next answer in the loop also relies on
        // to press the repair button again.
        Press(RepairDataTitleState::RefusedButton);
        ASSERT_TRUE(RunUntilBoxes({}));
        EXPECT_EQ(Title()->CurrentState(), States::Idle);
    }
}

// How a database file can be beyond opening.
struct DamagedFile {
    const char* name;
    // Called between two runs, after EndRun, so that the game is not using the file while it is
    // replaced.
    std::function<void(const std::string& path)> damage;
};

TEST_F(RepairData, ADatabaseThatCannotBeOpenedIsSetAsideAndTheRepairBringsTheAccountBack) {
    const std::vector<DamagedFile> files = {
        {"corrupt", [](const std::string& path) {
             std::ofstream out(path, std::ios::binary | std::ios::trunc);
             out << std::string(4096, 'x');
         }},
        {"another key", [](const std::string& path) {
             // The old file has to go first, so that Open makes a new database under the other
             // key. The result is well formed and has a User table, yet the game's own key cannot
             // open it; this differs from the first case, where the content is no database at all.
             std::filesystem::remove(path);
             game::Database other;
             other.Open(path, "not the configured key");
             other.CreateTables<game::User>();
             other.Close();
         }},
    };
    for (const DamagedFile& file : files) {
        SCOPED_TRACE(file.name);
        TempFolder device;
        OnDevice(device);
        PrepareAccount();
        if (HasFatalFailure()) return;
        // This first run reads the reference code and the path while the database is still good.
        // It has to end before the damage is done.
        StartRun("Title");
        const std::string referenceCode = ReferenceCode();
        const std::string path = game::DatabaseAccess::DatabasePath();
        EndRun();
        file.damage(path);
        const std::string damaged = FileBytes(path);

        StartRun("Title");
        ASSERT_TRUE(RunUntilBoxes({kDamagedDataBox})) << ::testing::PrintToString(OpenBoxes());
        // The unreadable file must be kept byte for byte under its new name, and the database now
        // in its place must be usable but hold no user.
        EXPECT_EQ(FileBytes(path + ".unreadable"), damaged);
        EXPECT_EQ(game::DatabaseAccess::SelectFrom<game::User>().Count(), 0);
        // The opening movie takes the taps while it plays.
        if (Video().IsFullScreenMoviePlaying()) run->driver.Tap({10, 10});
        // Also waits until the tap has been taken in, so that it cannot fall together with the
        // press on the box.
        ASSERT_TRUE(RunUntil([this] { return !Video().IsFullScreenMoviePlaying() && !run->driver.input().HasPending(); }));
        Press("おっけ～");
        ASSERT_TRUE(RunUntilBoxes({})) << ::testing::PrintToString(OpenBoxes());
        EXPECT_EQ(Title()->CurrentState(), States::Idle);
        // Not a first launch: a tap shows the box again instead of the tutorial.
        TapBackground();
        ASSERT_TRUE(RunUntilBoxes({kDamagedDataBox}));
        EXPECT_TRUE(Arrivals().empty());
        Press("おっけ～");
        ASSERT_TRUE(RunUntilBoxes({}));
        // The repair must be on offer although the new database has no user. Its journal is empty,
        // so the button leads straight to the confirmation without a backup alert.
        ASSERT_TRUE(Title()->RepairDataButton()->gameObject()->activeSelf());
        Press(kRepairButton);
        ASSERT_TRUE(RunUntilBoxes({kRepairConfirmBox}));
        Press(RepairDataTitleState::RepairButton);
        ASSERT_TRUE(RunUntilRepairedAndEntered());
        // The code read before the damage is back although the repair began with an empty User
        // table, and the mark that asks for a repair is gone.
        EXPECT_EQ(ReferenceCode(), referenceCode);
        EXPECT_FALSE(game::DamagedDatabase::RepairRequired());
        EndRun();
        dataPath.clear();
    }
}

// The counterpart without an account: there is nothing to bring back, so no box, no repair button
// and no repair mark may appear, and a tap leads to the policy as on a new device. The unreadable
// file is set aside all the same.
TEST_F(RepairData, ADamagedDatabaseWithoutAnAccountIsSetAsideAndTheDeviceStartsAsAFirstLaunch) {
    StartRun("Title");
    const std::string path = game::DatabaseAccess::DatabasePath();
    EndRun();
    {
        // The block closes the stream, and so writes out the bytes, before the next run opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << std::string(2048, 'y');
    }
    StartOnTitle();
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    EXPECT_FALSE(game::DamagedDatabase::RepairRequired());
    EXPECT_FALSE(Title()->RepairDataButton()->gameObject()->activeSelf());
    TapBackground();
    EXPECT_EQ(Title()->CurrentState(), States::UserPolicy);
}

}  // namespace
}  // namespace title_tests
