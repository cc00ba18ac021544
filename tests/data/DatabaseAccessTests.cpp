/*
 * Exercises the static database access on a real encrypted file in a temporary folder: opening,
 * guarded writes, transactions, the lock after a busy file, and the offline warning. The fixture
 * stands in for the services around it, recording boxes, uploads and returns to the title, and
 * deciding whether the network is reachable. A write passes the guard, changes the row, raises its
 * event and leaves a journal row in Change. Failures are provoked with triggers, duplicate keys or
 * a second connection that holds the write lock. Since the access is static, each test opens the
 * database itself before using it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AccessTestSupport.h"
#include "SampleRecords.h"
#include "data/AssetBundle.h"
#include "data/Change.h"
#include "data/DefinitionTypeInfo.h"
#include "data/MasterDataRecordReference.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

// Leaves out sqlite_sequence, which SQLite makes by itself for AUTOINCREMENT columns. ORDER BY
// uses byte order for text, the same order std::sort gives to the expected names, so the two lists
// can be compared directly.
std::vector<std::string> TablesInFile(SQLite3Connection& connection) {
    std::vector<std::string> names;
    for (const Simple& row : connection.ExecuteQuerySimple(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name"))
        names.push_back(*row.FindValue("name")->Value.TryGet<std::string>());
    return names;
}

// record_id stays unset here. Insert fills it in on the object passed, and Update and Delete later
// find the row by it, so a test has to keep the inserted object and not build a new one.
UserItem Item(int itemId, int quantity) {
    UserItem item;
    item.item_id = itemId;
    item.quantity = quantity;
    return item;
}

// A second connection to the same file, as another process would hold it.
class OtherConnection {
public:
    // Uses the path and key of the database under test, so it is created after
    // DatabaseAccess::Open.
    OtherConnection() { connection.Open(DatabaseAccess::DatabasePath(), ThrowAwayKey()); }
    // Some tests end, or leave early through an ASSERT, with the lock still held. Rolling back
    // here frees the file and drops the unfinished row.
    ~OtherConnection() {
        if (connection.IsInNativeTransaction()) connection.ExecuteNonQuery("ROLLBACK");
    }
    // Holds the write lock; with a written row the rollback journal lies beside the file.
    void HoldWriteTransaction(bool writeARow) {
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write,
        // and without a written row nothing would be busy.
        connection.ExecuteNonQuery("BEGIN IMMEDIATE");
        // SQLite creates the rollback journal only when a page is about to change, so this insert
        // decides whether the test sees a busy file with a journal or without one.
        if (writeARow) connection.ExecuteNonQuery("INSERT INTO \"UserItem\" ( item_id, quantity ) VALUES ( 99, 1 )");
    }
    // Needs the transaction to be still open; the rollback also removes row 99, so later counts
    // see only the rows of the test.
    void Release() { connection.ExecuteNonQuery("ROLLBACK"); }
    SQLite3Connection connection;
};

using DatabaseAccessOpen = DatabaseAccessTest;

TEST_F(DatabaseAccessOpen, OpensTheEncryptedFileAInTheDataFolderWithEveryTable) {
    DatabaseAccess::Open();
    // The folder is compared in canonical form because a temporary folder can be reached through a
    // symbolic link.
    EXPECT_EQ(DatabaseAccess::DatabasePath(), std::filesystem::canonical(folder.Path()).string() + "/A");
    EXPECT_TRUE(std::filesystem::exists(folder.File("A")));

    SQLite3Connection file;
    file.Open(folder.File("A"), ThrowAwayKey());
    // Change is added by hand: Open creates its table, but the registry of table types does not
    // list it.
    std::vector<std::string> expected = {"Change"};
    for (const RecordType& type : DefinitionTypeInfo::AllTableType()) expected.emplace_back(type.Name());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TablesInFile(file), expected);

    // The file is encrypted with the configured key and no other.
    SQLite3Connection wrongKey;
    // Opening with the wrong key raises nothing yet. SQLite reads the file only at the first
    // query, which is where NotADB appears.
    wrongKey.Open(folder.File("A"), DatabaseKey());
    EXPECT_EQ(Raised([&] { wrongKey.ExecuteQuerySimpleChecked("SELECT COUNT ( * ) FROM sqlite_master"); }).Result(),
              SQLite3::Result::NotADB);
}

TEST_F(DatabaseAccessOpen, FailsWhenTheFileCannotBeReadWithTheKey) {
    {
        // The scope ends this Database before Open runs, leaving behind a file that was written
        // with a different key.
        Database other;
        other.Open(folder.File("A"), DatabaseKey());
        other.CreateTable<UserItem>();
    }
    EXPECT_THROW(DatabaseAccess::Open(), DatabaseException);
    EXPECT_FALSE(DatabaseAccess::IsOpen());
}

// Receivers belong to the database object and not to the file. After a second Open the old rows
// are still there, but whoever listened has to register again.
TEST_F(DatabaseAccessOpen, ReopeningKeepsTheRowsAndDropsTheReceiversOfTheOldDatabase) {
    DatabaseAccess::Open();
    UserItem item = Item(3, 5);
    DatabaseAccess::Insert(item);
    EXPECT_EQ(item.record_id, 1);
    int calls = 0;
    DatabaseAccess::AddEventReceiver<UserItem>([&](const DatabaseEvent&) { ++calls; });

    DatabaseAccess::Open();
    EXPECT_TRUE(DatabaseAccess::IsOpen());
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    UserItem second = Item(4, 1);
    DatabaseAccess::Insert(second);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 2);
}

// Writes and reads differ on a closed database: a write is silently skipped, while building a
// query throws std::logic_error.
TEST_F(DatabaseAccessOpen, ClosingForgetsTheDatabase) {
    DatabaseAccess::Open();
    DatabaseAccess::Close();
    EXPECT_FALSE(DatabaseAccess::IsOpen());
    UserItem item = Item(1, 1);
    DatabaseAccess::Insert(item);  // nothing to write to: nothing happens
    EXPECT_THROW(DatabaseAccess::SelectFrom<UserItem>(), std::logic_error);
}

using GuardedWrites = DatabaseAccessTest;

TEST_F(GuardedWrites, WriteRecordsOfRegisteredTablesAndRaiseTheirEvents) {
    DatabaseAccess::Open();
    std::vector<DatabaseEventType> events;
    DatabaseAccess::AddEventReceiver<UserItem>([&](const DatabaseEvent& e) { events.push_back(e.EventType); });

    UserItem item = Item(7, 2);
    DatabaseAccess::Insert(item);
    // Works on the same object because Insert has stored the new record_id in it.
    item.quantity = 9;
    DatabaseAccess::Update(item);
    // InsertDefault returns the written row with its record_id and raises the same InsertRecord
    // event as a normal insert, which accounts for the third of the four events below.
    std::optional<UserItem> defaults = DatabaseAccess::InsertDefault<UserItem>();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->quantity, 0);
    DatabaseAccess::Delete(item);

    std::vector<UserItem> rows = DatabaseAccess::SelectFrom<UserItem>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].record_id, defaults->record_id);
    EXPECT_EQ(events, (std::vector<DatabaseEventType>{DatabaseEventType::InsertRecord, DatabaseEventType::UpdateRecord,
                                                      DatabaseEventType::InsertRecord,
                                                      DatabaseEventType::DeleteRecord}));
}

// The guard asks whether Open created the table for the class, not whether the table exists in the
// file. A refused write raises no event, reports false or an empty optional, and shows no box.
TEST_F(GuardedWrites, OfAClassWithoutARegisteredTableDoNothing) {
    DatabaseAccess::Open();
    // The table exists in the file, but the database access did not create it.
    DatabaseAccess::GetDatabase()->CreateTable<SampleMaster>();
    int events = 0;
    DatabaseAccess::AddEventReceiver<SampleMaster>([&](const DatabaseEvent&) { ++events; });

    SampleMaster row;
    row.id = 1;
    row.name = "x";
    DatabaseAccess::Insert(row);
    DatabaseAccess::Update(row);
    DatabaseAccess::Delete(row);
    EXPECT_FALSE(DatabaseAccess::InsertDefault<SampleMaster>());

    EXPECT_EQ(DatabaseAccess::SelectFrom<SampleMaster>().Count(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GuardedWrites, DropDatabaseFailuresWithoutLocking) {
    DatabaseAccess::Open();
    MasterDataRecordReference row{1, "KEY", 10};
    DatabaseAccess::Insert(row);
    // Shares id 1 with the first row, so the table's key refuses it. The first row must survive
    // untouched, which the two Find calls at the end confirm.
    MasterDataRecordReference same{1, "OTHER", 20};
    EXPECT_NO_THROW(DatabaseAccess::Insert(same));  // a second row with the same key fails
    EXPECT_NO_THROW(DatabaseAccess::ExecuteNonQuery("UPDATE NoSuchTable SET a = 1"));
    // An empty optional means that the query failed. A query that runs and finds no rows is a
    // different result, so callers have to test the optional before they use the rows.
    EXPECT_FALSE(DatabaseAccess::ExecuteQuerySimple("SELECT * FROM NoSuchTable"));
    EXPECT_FALSE(DatabaseAccess::ExecuteQuery<UserItem>("SELECT * FROM NoSuchTable"));

    EXPECT_FALSE(DatabaseAccess::IsLocked());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(MasterDataRecordReference::Find("KEY"), 10);
    EXPECT_FALSE(MasterDataRecordReference::Find("OTHER"));
}

// A raw INSERT raises the event of the table it touches, just as a record write does. The two
// queries after it raise none, so exactly one name is collected.
TEST_F(GuardedWrites, RawStatementsRunWithBoundValues) {
    DatabaseAccess::Open();
    std::vector<std::string> tables;
    DatabaseAccess::AddEventReceiver<UserItem>([&](const DatabaseEvent& e) { tables.push_back(e.TableName); });
    DatabaseAccess::ExecuteNonQuery("INSERT INTO UserItem ( item_id, quantity ) VALUES ( ?, ? )", {5, 6});
    auto rows = DatabaseAccess::ExecuteQuerySimple("SELECT quantity FROM UserItem WHERE item_id = ?", {5});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(*(*rows)[0].FindValue("quantity")->Value.TryGet<std::int32_t>(), 6);
    auto records = DatabaseAccess::ExecuteQuery<UserItem>("SELECT * FROM UserItem");
    ASSERT_TRUE(records);
    EXPECT_EQ(records->at(0).item_id, 5);
    EXPECT_EQ(tables, std::vector<std::string>{"UserItem"});
}

// Unlike the guarded writes, the transaction calls let DatabaseException through. The refused
// second BeginTransaction leaves the first transaction open, which is why the Rollback after it
// succeeds. RunInTransaction rolls back first and then passes the exception on.
TEST_F(GuardedWrites, TransactionFailuresReachTheCaller) {
    DatabaseAccess::Open();
    EXPECT_THROW(DatabaseAccess::Commit(), DatabaseException);
    DatabaseAccess::BeginTransaction();
    EXPECT_TRUE(DatabaseAccess::IsInTransaction());
    EXPECT_THROW(DatabaseAccess::BeginTransaction(), DatabaseException);
    DatabaseAccess::Rollback();
    EXPECT_THROW(DatabaseAccess::RunInTransaction([] { throw DatabaseException("failed inside"); }),
                 DatabaseException);
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
}

// The returned bool is the only sign of a dropped write, since neither the duplicate key nor the
// unregistered class throws.
TEST_F(GuardedWrites, TellWhetherTheRowWasWritten) {
    DatabaseAccess::Open();
    DatabaseAccess::GetDatabase()->CreateTable<SampleMaster>();
    UserItem item = Item(7, 2);
    EXPECT_TRUE(DatabaseAccess::Insert(item));
    item.quantity = 3;
    EXPECT_TRUE(DatabaseAccess::Update(item));

    MasterDataRecordReference row{1, "KEY", 10};
    EXPECT_TRUE(DatabaseAccess::Insert(row));
    MasterDataRecordReference same{1, "OTHER", 20};
    EXPECT_FALSE(DatabaseAccess::Insert(same)) << "a second row with the same key fails";
    SampleMaster unregistered;
    unregistered.id = 1;
    EXPECT_FALSE(DatabaseAccess::Insert(unregistered)) << "a class whose table Open did not create";

    EXPECT_TRUE(DatabaseAccess::Delete(item));
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 0);
}

using Transactions = DatabaseAccessTest;

// The journal is written per transaction and not per record: two inserts leave two UserItem rows
// but a single Change row, added as part of the commit.
TEST_F(Transactions, TryInTransactionCommitsTheWritesWithTheirJournalRow) {
    DatabaseAccess::Open();
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([] {
        UserItem a = Item(1, 1);
        UserItem b = Item(2, 2);
        // The callback's result decides the outcome: true asks for the commit, false for the
        // rollback. The && stops at the first write that fails.
        return DatabaseAccess::Insert(a) && DatabaseAccess::Insert(b);
    });
    EXPECT_TRUE(outcome.Committed);
    EXPECT_TRUE(outcome.Failure.empty());
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 2);
    std::vector<Change> journal = DatabaseAccess::SelectFrom<Change>().ToList();
    ASSERT_EQ(journal.size(), 1u) << "one journal row for the whole transaction";
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
}

TEST_F(Transactions, TryInTransactionRollsEverythingBackWhenAWriteFails) {
    // The second of two writes fails: by an exception, by a statement the file refuses, by the
    // writes declining, or by the journal row the commit inserts.
    struct Case {
        const char* name;
        const char* trigger;  // made on the file for the case, or null
        std::function<bool()> second;
        // Failure carries text when an exception ends the attempt, be it from the callback or from
        // the commit. A callback that merely returns false leaves it empty, so an empty Failure
        // does not mean success; Committed has to be checked.
        bool failureText;
    };
    const Case cases[] = {
        {"an exception", nullptr, []() -> bool { throw std::runtime_error("refused by the writer"); }, true},
        {"a failed statement", "BEFORE INSERT ON \"UserItem\" WHEN NEW.item_id = 2",
         [] {
             UserItem b = Item(2, 2);
             return DatabaseAccess::Insert(b);
         },
         false},
        {"a failed raw statement", "BEFORE INSERT ON \"UserItem\" WHEN NEW.item_id = 2",
         [] { return DatabaseAccess::ExecuteNonQuery("INSERT INTO UserItem ( item_id, quantity ) VALUES ( 2, 2 )"); },
         false},
        {"a failed commit", "BEFORE INSERT ON \"Change\"",
         [] {
             UserItem b = Item(2, 2);
             return DatabaseAccess::Insert(b);
         },
         true},
    };
    DatabaseAccess::Open();
    // The reference stays valid for the whole loop because the database is not opened again
    // between the cases.
    SQLite3Connection& file = DatabaseAccess::GetDatabase()->Connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RAISE(ABORT) undoes only the refused statement and keeps the transaction open. The first
        // row is therefore still there at that moment, and it disappears only if TryInTransaction
        // itself rolls back.
        if (c.trigger)
            file.ExecuteNonQuery(std::string("CREATE TRIGGER refuse ") + c.trigger +
                                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] {
            UserItem a = Item(1, 1);
            return DatabaseAccess::Insert(a) && c.second();
        });
        // Each case creates its trigger under the same name, so the old one must go before the
        // next CREATE TRIGGER.
        if (c.trigger) file.ExecuteNonQuery("DROP TRIGGER refuse");
        EXPECT_FALSE(outcome.Committed);
        EXPECT_EQ(!outcome.Failure.empty(), c.failureText) << outcome.Failure;
        EXPECT_FALSE(DatabaseAccess::IsInTransaction());
        EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 0);
        // No journal row may remain either: one without its data would describe a change that
        // never happened.
        EXPECT_EQ(DatabaseAccess::SelectFrom<Change>().Count(), 0);
        EXPECT_FALSE(DatabaseAccess::IsLocked());
    }
}

// TryInTransaction does not nest. If a transaction is already open, it returns a failure text
// without calling the function, and the outer transaction with its pending row stays in the hands
// of whoever began it.
TEST_F(Transactions, TryInTransactionLeavesATransactionAlreadyOpenAlone) {
    EXPECT_FALSE(DatabaseAccess::TryInTransaction([] { return true; }).Committed) << "no database";
    DatabaseAccess::Open();
    DatabaseAccess::BeginTransaction();
    UserItem a = Item(1, 1);
    DatabaseAccess::Insert(a);
    bool ran = false;
    // The lambda assigns and returns true, so it would ask for a commit if it were ever run.
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction([&] { return ran = true; });
    EXPECT_FALSE(outcome.Committed);
    EXPECT_FALSE(outcome.Failure.empty());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(DatabaseAccess::IsInTransaction());
    DatabaseAccess::Commit();
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 1);
}

// DeleteAll runs in one transaction. Rows 1 and 2 can be deleted, row 3 is refused by the trigger,
// and the rollback brings the first two back, so all four are counted again.
TEST_F(GuardedWrites, DeleteAllDeletesEveryRowOrNone) {
    DatabaseAccess::Open();
    std::vector<UserItem> items;
    for (int i = 1; i <= 4; ++i) {
        // The item goes into the vector before the insert, so that the record_id is stored in the
        // element that DeleteAll later uses.
        items.push_back(Item(i, i));
        DatabaseAccess::Insert(items.back());
    }
    // The third row cannot be deleted.
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery(
        "CREATE TRIGGER KeepThird BEFORE DELETE ON UserItem WHEN OLD.item_id = 3 BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_FALSE(DatabaseAccess::DeleteAll(items));
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 4);

    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DROP TRIGGER KeepThird");
    std::vector<UserItem> firstThree(items.begin(), items.begin() + 3);
    EXPECT_TRUE(DatabaseAccess::DeleteAll(firstThree));
    std::vector<UserItem> rows = DatabaseAccess::SelectFrom<UserItem>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item_id, 4);
}

using DatabaseLock = DatabaseAccessTest;

// Two things together cause the lock: the write meets a busy file, and a rollback journal lies
// beside it. From then on the guard refuses record writes, raw statements and the upload until the
// database is opened again.
TEST_F(DatabaseLock, ABusyFileWithAJournalLocksOnceWithTheBox) {
    DatabaseAccess::Open();
    UserItem kept = Item(1, 1);
    DatabaseAccess::Insert(kept);

    OtherConnection other;
    other.HoldWriteTransaction(true);
    ASSERT_TRUE(DatabaseAccess::IsExistJornalFile());
    ASSERT_TRUE(std::filesystem::exists(folder.File("A-journal")));

    UserItem lost = Item(2, 2);
    DatabaseAccess::Insert(lost);
    EXPECT_TRUE(DatabaseAccess::IsLocked());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Box.Message, "データが破損した可能性があります\nデータ修復をお試しください");
    EXPECT_EQ(boxes[0]->Box.ButtonText, "タイトルへ");
    // The button only asks for the return to the title; it does not unlock anything, as the
    // refused writes below show.
    boxes[0]->Box.OnButton();
    EXPECT_EQ(returnsToTitle, 1);

    // Locked: the box is not shown again, writes and raw statements do nothing, reads still work.
    other.Release();
    // The other connection has let go of the file, so what stops this insert is the lock alone and
    // no longer a busy file.
    DatabaseAccess::Insert(lost);
    DatabaseAccess::ExecuteNonQuery("DELETE FROM UserItem");
    // ExecuteQuery and ExecuteQuerySimple count as raw statements and are refused even for a
    // SELECT. Reading through SelectFrom goes on working, as the single remaining row shows
    // further down.
    EXPECT_FALSE(DatabaseAccess::ExecuteQuerySimple("SELECT * FROM UserItem"));
    EXPECT_FALSE(DatabaseAccess::ExecuteQuery<UserItem>("SELECT * FROM UserItem"));
    EXPECT_FALSE(DatabaseAccess::InsertDefault<UserItem>());
    DatabaseAccess::UpdateUserData();
    EXPECT_EQ(uploads, 0);
    EXPECT_FALSE(DatabaseAccess::DeleteAll(std::vector<UserItem>{kept}));
    EXPECT_EQ(boxes.size(), 1u);
    std::vector<UserItem> rows = DatabaseAccess::SelectFrom<UserItem>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item_id, 1);
    // Transactions are not refused.
    DatabaseAccess::RunInTransaction([] {});

    // Only the next Open unlocks.
    DatabaseAccess::Open();
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    // The very record that was refused before is now accepted, and together with the first row it
    // makes two.
    DatabaseAccess::Insert(lost);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 2);
    EXPECT_EQ(boxes.size(), 1u);
}

// Without a journal file the busy state is treated as passing: each write is dropped and returns
// false, no box is shown, and writing works again as soon as the other side releases the file.
TEST_F(DatabaseLock, ABusyFileWithoutAJournalIsDroppedWithoutLocking) {
    DatabaseAccess::Open();
    UserItem kept = Item(1, 1);
    ASSERT_TRUE(DatabaseAccess::Insert(kept));
    OtherConnection other;
    other.HoldWriteTransaction(false);
    ASSERT_FALSE(DatabaseAccess::IsExistJornalFile());

    // Not written, and each write says so.
    UserItem item = Item(2, 2);
    EXPECT_FALSE(DatabaseAccess::Insert(item));
    // A copy takes the new quantity, so kept still matches the stored row for the Delete attempt,
    // and the quantity of 1 read later shows that the update was not written.
    UserItem changed = kept;
    changed.quantity = 5;
    EXPECT_FALSE(DatabaseAccess::Update(changed));
    EXPECT_FALSE(DatabaseAccess::Delete(kept));
    EXPECT_FALSE(DatabaseAccess::ExecuteNonQuery("DELETE FROM UserItem"));
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    EXPECT_TRUE(boxes.empty());

    other.Release();
    std::vector<UserItem> rows = DatabaseAccess::SelectFrom<UserItem>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item_id, 1);
    EXPECT_EQ(rows[0].quantity, 1);
    // The dropped writes leave no journal rows, so the journal keeps matching what is really in
    // the tables.
    EXPECT_EQ(DatabaseAccess::SelectFrom<Change>().Count(), 1) << "only the first insert was journaled";
    EXPECT_TRUE(DatabaseAccess::Insert(item));
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 2);
}

// The lock does not depend on the kind of write. The other connection is not released here; its
// destructor rolls back at the end of the test.
TEST_F(DatabaseLock, ARawStatementMeetingTheBusyFileLocksToo) {
    DatabaseAccess::Open();
    OtherConnection other;
    other.HoldWriteTransaction(true);
    DatabaseAccess::ExecuteNonQuery("INSERT INTO UserItem ( item_id, quantity ) VALUES ( 1, 1 )");
    EXPECT_TRUE(DatabaseAccess::IsLocked());
    EXPECT_EQ(boxes.size(), 1u);
}

using OfflineGuard = DatabaseAccessTest;

// Inserting a Change adds no further journal row, so the journal grows by exactly the given
// number. The offline tests depend on this, because 99 rows and 100 rows give different answers.
// The single transaction spares a commit for each row.
void Journal(int rows) {
    DatabaseAccess::RunInTransaction([rows] {
        for (int i = 0; i < rows; ++i) {
            Change change;
            change.content = "UserItem\t1\trecord_id=1";
            DatabaseAccess::Insert(change);
        }
    });
}

// The warning needs both conditions: no network and at least 100 journal rows. With a network even
// 150 rows let the action run at once, and without one 99 rows still do.
TEST_F(OfflineGuard, RunsTheActionAtOnceUnlessOfflineWithAFullJournal) {
    struct Case {
        bool reachable;
        int journalRows;
        bool runsAtOnce;
    };
    for (Case c : {Case{true, 150, true}, Case{false, 99, true}, Case{false, 100, false}}) {
        SCOPED_TRACE(::testing::Message() << "reachable " << c.reachable << ", rows " << c.journalRows);
        DatabaseAccess::Open();
        // Opening again keeps the rows of the previous case, so without this the 150 rows of the
        // first case would be added to the 99 of the second.
        DatabaseAccess::ExecuteNonQuery("DELETE FROM Change");
        Journal(c.journalRows);
        reachable = c.reachable;
        boxes.clear();
        int runs = 0;
        DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        EXPECT_EQ(boxes.size(), c.runsAtOnce ? 0u : 1u);
        // In the third case the dismissal runs the waiting action. In the first two nothing is
        // waiting, and the count must stay at one.
        DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
        EXPECT_EQ(runs, 1);
    }
}

// The button, the upload and the action are separate steps. Pressing the button starts an upload
// and nothing else; the box stays and the action keeps waiting until the box is dismissed from
// outside.
TEST_F(OfflineGuard, TheBoxRetriesTheUploadAndTheActionWaitsForItsDismissal) {
    DatabaseAccess::Open();
    Journal(100);
    reachable = false;
    int runs = 0;
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++runs; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(DatabaseAccess::IsMaxChangeCountWarningShown());
    EXPECT_EQ(boxes[0]->Box.Message, "データをバックアップするため、\nネットワークに接続してください。");
    EXPECT_EQ(boxes[0]->Box.ButtonText, "リトライ");

    boxes[0]->Box.OnButton();
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(boxes[0]->Dismissed);

    // The upload found the journal empty.
    DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
    EXPECT_TRUE(boxes[0]->Dismissed);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(DatabaseAccess::IsMaxChangeCountWarningShown());
    // A second dismissal finds neither a box nor a waiting action, so the action does not run
    // twice.
    DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
    EXPECT_EQ(runs, 1);
}

// Only one action can wait at a time. The second check closes the first box and drops its action
// for good, so a caller cannot rely on its action running once another check has come in.
TEST_F(OfflineGuard, ASecondCheckWhileTheBoxIsShownReplacesIt) {
    DatabaseAccess::Open();
    Journal(100);
    reachable = false;
    int first = 0, second = 0;
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++first; });
    DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage([&] { ++second; });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->Dismissed);
    DatabaseAccess::DismissMaxChangeCountWarningMessageBox();
    EXPECT_TRUE(boxes[1]->Dismissed);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

using RecordReference = DatabaseAccessTest;

// When two rows share a key, the one with the lower id wins, here 1001 from row 1 over 1002 from
// row 3. Keys are compared with their exact case.
TEST_F(RecordReference, FindsTheEarliestRowOfAKey) {
    DatabaseAccess::Open();
    for (MasterDataRecordReference row : {MasterDataRecordReference{1, "HOME_BACKGROUND_GIFT_FOLLOWER", 1001},
                                          MasterDataRecordReference{2, "OTHER", 5},
                                          MasterDataRecordReference{3, "HOME_BACKGROUND_GIFT_FOLLOWER", 1002}})
        DatabaseAccess::Insert(row);
    EXPECT_EQ(MasterDataRecordReference::Find("HOME_BACKGROUND_GIFT_FOLLOWER"), 1001);
    EXPECT_EQ(MasterDataRecordReference::Find("OTHER"), 5);
    EXPECT_FALSE(MasterDataRecordReference::Find("home_background_gift_follower"));
    EXPECT_FALSE(MasterDataRecordReference::Find(""));
}

using AssetBundleCache = DatabaseAccessTest;

AssetBundle Bundle(int id, std::string name) {
    AssetBundle bundle;
    bundle.id = id;
    bundle.platform = Platform::Android;
    bundle.name = std::move(name);
    bundle.version_code = 1;
    return bundle;
}

// Only the name asked for is turned into lower case; the stored name is compared as it is.
// "Characters/Normal" therefore matches a stored "characters/normal", whereas a row stored with
// capitals matches neither spelling.
TEST_F(AssetBundleCache, ComparesNamesInLowerCase) {
    AssetBundle lower = Bundle(1, "characters/normal");
    EXPECT_TRUE(lower.IsSameName("Characters/Normal"));
    EXPECT_TRUE(lower.IsSameName("characters/normal"));
    EXPECT_FALSE(lower.IsSameName("characters/other"));
    AssetBundle mixed = Bundle(2, "Characters/Normal");
    EXPECT_FALSE(mixed.IsSameName("Characters/Normal"));
    EXPECT_FALSE(mixed.IsSameName("characters/normal"));
    EXPECT_FALSE(mixed.IsSameName("Characters/Normal"));  // the kept answer
}

// GetAssetBundles answers from a cache that table events keep up to date, so a bundle inserted
// after the first call appears in the next one without further steps.
TEST_F(AssetBundleCache, FollowsTheTableAndTheReopenedDatabase) {
    DatabaseAccess::Open();
    AssetBundle first = Bundle(10, "a");
    DatabaseAccess::Insert(first);
    auto rows = AssetBundle::GetAssetBundles();
    ASSERT_EQ(rows.size(), 1u);

    AssetBundle second = Bundle(11, "b");
    DatabaseAccess::Insert(second);
    rows = AssetBundle::GetAssetBundles();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->name, "b");

    // After a reopen the cache follows the new database's events.
    DatabaseAccess::Open();
    second.version_code = 7;
    // Open drops the receivers of the old database, so a cache that did not register again would
    // miss this update and still report version 1.
    DatabaseAccess::Update(second);
    rows = AssetBundle::GetAssetBundles();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->version_code, 7);
    AssetBundle third = Bundle(12, "c");
    DatabaseAccess::Insert(third);
    EXPECT_EQ(AssetBundle::GetAssetBundles().size(), 3u);
}

// The lookup is by exact name, including case, and covers only the registered record types. Change
// is not among them although Open creates its table, and neither are SQLite's own tables; for such
// names Find returns null.
TEST(TableRegistry, FindsRegisteredTablesByName) {
    ASSERT_NE(DefinitionTypeInfo::Find("UserItem"), nullptr);
    EXPECT_EQ(DefinitionTypeInfo::Find("UserItem")->Type(), std::type_index(typeid(UserItem)));
    EXPECT_EQ(DefinitionTypeInfo::Find("AssetBundle")->Name(), "AssetBundle");
    EXPECT_EQ(DefinitionTypeInfo::Find("Change"), nullptr);
    EXPECT_EQ(DefinitionTypeInfo::Find("useritem"), nullptr);
    EXPECT_EQ(DefinitionTypeInfo::Find("sqlite_master"), nullptr);
}

}  // namespace
}  // namespace game::testing
