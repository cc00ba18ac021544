/*
 * Checks that record writes made through DatabaseAccess leave Change rows in the same database,
 * and that those rows are merged into upload batches. The fixture pins the clock and opens the
 * database; a test then writes records, reads the rows back with Journal() and splits their
 * content into class, key and values with GetRecordInfos(). SQLite triggers make chosen inserts
 * fail, which shows what is undone along with them. The UploadBatch tests build their Change rows
 * in memory and need no open database.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "data/Change.h"
#include "data/DatabaseDate.h"
#include "data/MasterDataRecordReference.h"
#include "data/TableValueContainer.h"
#include "data/UserTables.h"
#include "framework/RealTime.h"

namespace game::testing {
namespace {

// Leaves record_id alone, because Insert fills it in on the object it is given. Expected texts
// that contain the key can therefore be built only after the insert.
UserItem Item(int itemId, int quantity) {
    UserItem item;
    item.item_id = itemId;
    item.quantity = quantity;
    return item;
}

// Callers index the result as oldest row first, for example rows[0] for an insert and rows[1] for
// the delete that followed it.
std::vector<Change> Journal() { return DatabaseAccess::SelectFrom<Change>().ToList(); }

// A Change row journaling `count` distinct records of one table, keys from `firstKey` on.
Change RowOf(int count, int firstKey, const std::string& className = "UserItem", int values = 0) {
    // Writes the journal's own text format by hand: lines split by a newline, and class, key and
    // values split by tabs. RowOf(2, 5) gives "UserItem\t5\trecord_id=5;quantity=0", a newline,
    // and the same line for key 6.
    Change row;
    for (int i = 0; i < count; ++i) {
        // The newline goes between lines only, so the content does not end in an empty line that
        // would have to be parsed as a record.
        if (!row.content.empty()) row.content += '\n';
        std::string key = std::to_string(firstKey + i);
        row.content += className + "\t" + key + "\trecord_id=" + key + ";quantity=" + std::to_string(values);
    }
    return row;
}

class ChangeJournal : public DatabaseAccessTest {
protected:
    // The base fixture sets the key, the data folder and the hooks, so it has to run before
    // Open(). Pinning the clock lets change_at be compared exactly.
    void SetUp() override {
        DatabaseAccessTest::SetUp();
        RealTime::SetReferenceDate(journalTime);
        DatabaseAccess::Open();
    }
    // Makes every insert into the journal fail, as a full disk would.
    void BreakTheJournal() {
        // RAISE(ABORT) undoes only the failing INSERT and leaves a surrounding transaction open.
        // Undoing the record's own write is therefore left to DatabaseAccess, and that is what the
        // tests using this look at. SQLite reports the abort as a constraint failure.
        DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery(
            "CREATE TRIGGER BreakJournal BEFORE INSERT ON Change BEGIN SELECT RAISE(ABORT, 'journal broken'); END");
    }
    // Can be called while a transaction is still open, so a failed commit can be tried again on
    // the same transaction.
    void MendTheJournal() { DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DROP TRIGGER BreakJournal"); }

    const engine::DateTime journalTime{2024, 5, 1, 12, 0, 0, 0, DatabaseDate::Offset()};
};

TEST_F(ChangeJournal, AWriteOutsideATransactionIsOneRowWithTheRecordsLine) {
    UserItem item = Item(7, 2);
    DatabaseAccess::Insert(item);
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].content, "UserItem\t" + std::to_string(item.record_id) + "\trecord_id=" +
                                   std::to_string(item.record_id) + ";item_id=7;quantity=2");
    EXPECT_EQ(rows[0].change_at, journalTime);

    // Parsing has to give back the three parts that were joined by tabs. The semicolons stay
    // inside ValuesString, which is not split further here.
    std::vector<Change::RecordInfo> lines = rows[0].GetRecordInfos();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ClassName, "UserItem");
    EXPECT_EQ(lines[0].PrimaryKeyValue, std::to_string(item.record_id));
    EXPECT_EQ(lines[0].ValuesString, "record_id=" + std::to_string(item.record_id) + ";item_id=7;quantity=2");
}

TEST_F(ChangeJournal, ARecordSavedThreeTimesIsThreeRowsAndUploadsOnceWithItsLastValues) {
    UserItem item = Item(7, 1);
    DatabaseAccess::Insert(item);
    item.quantity = 2;
    DatabaseAccess::Update(item);
    item.quantity = 3;
    DatabaseAccess::Update(item);
    ASSERT_EQ(Journal().size(), 3u);

    // Reads the stored rows back and merges their lines by class and key. The batch still lists
    // the three rows it covers, while the record appears once, with quantity 3 from the last of
    // them.
    std::optional<Change::UploadBatch> batch = Change::CreateNextUploadBatch();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->Rows.size(), 3u);
    ASSERT_EQ(batch->Records.size(), 1u);
    EXPECT_EQ(batch->Records[0].ValuesString, "record_id=" + std::to_string(item.record_id) + ";item_id=7;quantity=3");
}

TEST_F(ChangeJournal, ATransactionIsOneRowOfItsUserRecordsInWriteOrder) {
    UserItem item = Item(7, 1);
    UserFacility facility;
    facility.facility_id = 3;
    facility.level = 1;
    // Six writes of three kinds: user records, a master record and raw statements. Only the three
    // user record writes may leave a line, so the row must hold item, facility and item again.
    DatabaseAccess::RunInTransaction([&] {
        DatabaseAccess::Insert(item);
        DatabaseAccess::ExecuteNonQuery("INSERT INTO MasterDataRecordReference ( id, key, master_data_id ) VALUES ( 1, 'K', 2 )");
        MasterDataRecordReference master{2, "M", 3};
        DatabaseAccess::Insert(master);
        // Sets the stored quantity to 5 without a record object, so no line may show a 5. The next
        // line for this item comes from the Update below and reads 4.
        DatabaseAccess::ExecuteNonQuery("UPDATE UserItem SET quantity = 5");
        DatabaseAccess::Insert(facility);
        item.quantity = 4;
        DatabaseAccess::Update(item);
    });
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    std::vector<Change::RecordInfo> lines = rows[0].GetRecordInfos();
    // The item has two lines, because lines are not merged within a row; merging happens only when
    // a batch is built.
    ASSERT_EQ(lines.size(), 3u);
    // Each line shows the record as it was written.
    EXPECT_EQ(lines[0].ClassName, "UserItem");
    EXPECT_EQ(lines[0].ValuesString, "record_id=" + std::to_string(item.record_id) + ";item_id=7;quantity=1");
    EXPECT_EQ(lines[1].ClassName, "UserFacility");
    EXPECT_EQ(lines[2].ClassName, "UserItem");
    EXPECT_EQ(lines[2].ValuesString, "record_id=" + std::to_string(item.record_id) + ";item_id=7;quantity=4");
}

TEST_F(ChangeJournal, RecordsNothingForRollbacksMasterRowsRawStatementsAndItsOwnRows) {
    DatabaseAccess::BeginTransaction();
    UserItem rolledBack = Item(1, 1);
    DatabaseAccess::Insert(rolledBack);
    DatabaseAccess::Rollback();

    MasterDataRecordReference master{1, "K", 2};
    DatabaseAccess::Insert(master);
    DatabaseAccess::ExecuteNonQuery("INSERT INTO UserItem ( item_id, quantity ) VALUES ( 1, 1 )");
    // A transaction with nothing to journal must commit without adding a row, not even one with
    // empty content.
    DatabaseAccess::RunInTransaction([] {
        DatabaseAccess::ExecuteNonQuery("UPDATE UserItem SET quantity = 2");
    });
    EXPECT_TRUE(Journal().empty());

    // A Change goes through the same Insert and Delete as other records. If it were journaled too,
    // the insert would leave two rows instead of one, and the delete would leave a row behind.
    Change own;
    own.content = "UserItem\t1\trecord_id=1";
    DatabaseAccess::Insert(own);
    EXPECT_EQ(Journal().size(), 1u);
    DatabaseAccess::Delete(own);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ChangeJournal, ADeletedRecordIsJournaledWithItsValues) {
    UserItem item = Item(7, 2);
    DatabaseAccess::Insert(item);
    DatabaseAccess::Delete(item);
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 2u);
    // The delete's line equals the insert's, so the text of a line does not tell the two apart.
    EXPECT_EQ(rows[1].content, rows[0].content);
}

TEST_F(ChangeJournal, AFailedJournalInsertUndoesTheWriteItJournals) {
    // Written while the journal still works. This is the single row and the single journal entry
    // that must remain at the end.
    UserItem kept = Item(1, 1);
    DatabaseAccess::Insert(kept);
    BreakTheJournal();

    // A guarded write: dropped whole, without locking.
    UserItem lost = Item(2, 2);
    // Outside a transaction these writes return without throwing even though their journal row is
    // refused, so the outcome has to be read from the table. InsertDefault reports it through an
    // empty result.
    DatabaseAccess::Insert(lost);
    kept.quantity = 9;
    DatabaseAccess::Update(kept);
    DatabaseAccess::Delete(kept);
    EXPECT_FALSE(DatabaseAccess::InsertDefault<UserItem>());
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
    std::vector<UserItem> items = DatabaseAccess::SelectFrom<UserItem>().ToList();
    // One item with quantity 1 covers the four attempts together: item 2 and the default record
    // were not added, the change to 9 was undone, and the delete was undone.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].item_id, 1);
    EXPECT_EQ(items[0].quantity, 1);
    EXPECT_EQ(Journal().size(), 1u);

    // Writes that raise no journal line are not held back.
    MasterDataRecordReference master{1, "K", 2};
    DatabaseAccess::Insert(master);
    EXPECT_EQ(MasterDataRecordReference::Find("K"), 2);
}

TEST_F(ChangeJournal, AFailedJournalInsertFailsTheCommitWithItsOwnError) {
    BreakTheJournal();
    UserItem item = Item(3, 3);
    try {
        // Unlike a write outside a transaction, the failed commit throws to the caller, and
        // RunInTransaction has rolled back by then.
        DatabaseAccess::RunInTransaction([&] { DatabaseAccess::Insert(item); });
        // Without this the test would pass when nothing is thrown, since the checks in the catch
        // block would simply not run.
        ADD_FAILURE() << "the commit succeeded";
    } catch (const DatabaseException& failure) {
        EXPECT_EQ(failure.Result(), SQLite3::Result::Constraint);
        // The trigger's text has to reach the caller, so the rollback that follows the failure
        // must not replace the first error with one of its own.
        EXPECT_NE(std::string(failure.what()).find("journal broken"), std::string::npos) << failure.what();
    }
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 0);
    EXPECT_TRUE(Journal().empty());

    // A commit that fails leaves the transaction open; once the journal takes rows again, the
    // commit journals the transaction once.
    DatabaseAccess::BeginTransaction();
    DatabaseAccess::Insert(item);
    EXPECT_THROW(DatabaseAccess::Commit(), DatabaseException);
    EXPECT_TRUE(DatabaseAccess::IsInTransaction());
    MendTheJournal();
    UserFacility facility;
    facility.facility_id = 1;
    // Added after the failed commit to show what the retry journals. Had the failure dropped the
    // pending lines, only the facility would appear; had it kept them twice, there would be three
    // lines instead of two.
    DatabaseAccess::Insert(facility);
    DatabaseAccess::Commit();
    std::vector<Change> rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    std::vector<Change::RecordInfo> lines = rows[0].GetRecordInfos();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].ClassName, "UserItem");
    EXPECT_EQ(lines[1].ClassName, "UserFacility");
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 1);
}

TEST_F(ChangeJournal, ReceiversHearOfAJournaledWriteOnceItIsCommitted) {
    std::vector<int> seen;
    DatabaseAccess::AddEventReceiver<UserItem>([&](const DatabaseEvent& event) {
        // ASSERT_TRUE returns from the lambda only, not from the test. It is needed before the
        // record is dereferenced on the next line.
        ASSERT_TRUE(event.Record);
        seen.push_back(event.Record.As<UserItem>()->quantity);
        // Delivered after the commit: the row and its journal line are in the file.
        EXPECT_FALSE(DatabaseAccess::IsInTransaction());
        // The quantity is pushed before this check, so the first event expects one journal row and
        // the second expects two.
        EXPECT_EQ(Journal().size(), seen.size());
    });
    UserItem item = Item(1, 1);
    DatabaseAccess::Insert(item);
    item.quantity = 2;
    DatabaseAccess::Update(item);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ChangeJournal, AfterRolledBackTransactionsTheJournalStillMatchesTheTable) {
    UserItem first = Item(1, 1);
    DatabaseAccess::Insert(first);
    // Given up halfway, and rolled back by hand: neither leaves a row or a journal line.
    EXPECT_THROW(DatabaseAccess::RunInTransaction([&] {
                     UserItem lost = Item(2, 2);
                     DatabaseAccess::Insert(lost);
                     // The rollback restores the table but not this object, which keeps quantity 5
                     // until it is set to 2 further down.
                     first.quantity = 5;
                     DatabaseAccess::Update(first);
                     throw std::runtime_error("given up");
                 }),
                 std::runtime_error);
    DatabaseAccess::BeginTransaction();
    UserItem alsoLost = Item(3, 3);
    DatabaseAccess::Insert(alsoLost);
    DatabaseAccess::Rollback();

    first.quantity = 2;
    UserItem kept = Item(4, 4);
    DatabaseAccess::RunInTransaction([&] {
        DatabaseAccess::Update(first);
        DatabaseAccess::Insert(kept);
    });
    UserItem last = Item(5, 5);
    DatabaseAccess::Insert(last);

    // The journal's lines, replayed in order, give the table's rows.
    std::map<std::string, std::string> replayed;
    // A later line replaces an earlier one with the same key, so the first item ends with quantity
    // 2. The key alone is enough because only UserItem is written. Three rows are expected: the
    // first insert, the transaction with two lines, and the last insert.
    std::vector<Change> rows = Journal();
    for (const Change& row : rows)
        for (const Change::RecordInfo& line : row.GetRecordInfos()) replayed[line.PrimaryKeyValue] = line.ValuesString;
    std::map<std::string, std::string> table;
    for (const UserItem& item : DatabaseAccess::SelectFrom<UserItem>().ToList())
        table[std::to_string(item.record_id)] = TableValueContainer::CreateFromRecord(item).ToValuesString();
    EXPECT_EQ(replayed, table);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(table.size(), 3u);
}

// A server operation: every row is looked up by its key and updated or inserted, in one transaction
// that is rolled back when one of its statements fails.
bool ApplyRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Uses query text throughout, not record objects, which is why the rows it writes leave no
    // journal line.
    DatabaseAccess::BeginTransaction();
    for (const auto& [className, values] : rows) {
        TableValueContainer row = TableValueContainer::CreateFromValuesString(className, values);
        auto select = row.ToSelectQuery();
        // A row for which no select can be built is passed over without failing the operation.
        if (!select) continue;
        auto found = DatabaseAccess::ExecuteQuerySimple(select->Text, select->Values);
        bool ran = false;
        // No result at all means the select failed and leads to the rollback. An empty result
        // means the key is new, so the row is inserted; otherwise it is updated.
        if (found) {
            auto write = found->empty() ? row.ToInsertQuery() : row.ToUpdateQuery();
            ran = write && DatabaseAccess::ExecuteNonQuery(write->Text, write->Values);
        }
        if (!ran) {
            DatabaseAccess::Rollback();
            return false;
        }
    }
    DatabaseAccess::Commit();
    return true;
}

TEST_F(ChangeJournal, AServerOperationFailingOnItsSecondRecordLeavesTheFirstUnchanged) {
    ASSERT_TRUE(ApplyRows({{"UserItem", "record_id=1;item_id=7;quantity=1"}}));
    // Refuses inserts into UserFacility only. That table is empty, so ApplyRows takes its insert
    // path there, after the item's update to 50 has already run in the same transaction.
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery(
        "CREATE TRIGGER BreakFacility BEFORE INSERT ON UserFacility BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_FALSE(ApplyRows({{"UserItem", "record_id=1;item_id=7;quantity=50"},
                            {"UserFacility", "record_id=1;facility_id=1;level=2;plus=0"}}));
    std::vector<UserItem> items = DatabaseAccess::SelectFrom<UserItem>().ToList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].quantity, 1);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserFacility>().Count(), 0);
    EXPECT_FALSE(DatabaseAccess::IsInTransaction());

    // Rows pushed by the server are not journaled back to it.
    EXPECT_TRUE(ApplyRows({{"UserItem", "record_id=1;item_id=7;quantity=60"},
                           {"UserItem", "record_id=2;item_id=8;quantity=1"}}));
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserItem>().Count(), 2);
    EXPECT_TRUE(Journal().empty());
}

TEST(UploadBatch, MergesRepeatedRecordsInTheirFirstPlaceWithTheirLastValues) {
    std::vector<Change> rows(3);
    // Class and key identify a record together, so UserItem 1 and UserFacility 1 stay apart. Keys
    // are compared as text, so "01" is not "1". UserItem 1 keeps first place although its last
    // values, a3, come from the third row.
    rows[0].content = "UserItem\t1\tv=a1\nUserFacility\t1\tv=f1\nUserItem\t2\tv=b1";
    rows[1].content = "UserItem\t2\tv=b2\nUserItem\t01\tv=z";
    rows[2].content = "UserItem\t1\tv=a3\nUserStage\t9\tv=s";
    std::optional<Change::UploadBatch> batch = Change::CreateUploadBatch(rows);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->Rows.size(), 3u);
    EXPECT_EQ(batch->Records, (std::vector<Change::RecordInfo>{{"UserItem", "1", "v=a3"},
                                                               {"UserFacility", "1", "v=f1"},
                                                               {"UserItem", "2", "v=b2"},
                                                               {"UserItem", "01", "v=z"},
                                                               {"UserStage", "9", "v=s"}}));
    EXPECT_FALSE(Change::CreateUploadBatch({}));
}

TEST(UploadBatch, TakesWholeRowsUntilItHoldsAHundredRecords) {
    struct Case {
        std::vector<int> rowSizes;
        std::size_t rowsTaken;
        std::size_t records;
    };
    // Rows are added whole while the batch holds fewer than 100 records. With {60, 30, 20, 10} the
    // count goes 60, 90, 110 and the fourth row is left out; {100, 1} stops at exactly 100; {30,
    // 30} runs out of rows at 60.
    const Case cases[] = {
        {{60, 50}, 2, 110},       {{60, 30, 20}, 3, 110}, {{99, 5}, 2, 104},
        {{60, 30, 20, 10}, 3, 110}, {{100, 1}, 1, 100},     {{30, 30}, 2, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rowSizes));
        std::vector<Change> rows;
        int key = 1;
        for (int size : c.rowSizes) {
            rows.push_back(RowOf(size, key));
            // Moves the key past this row's records, so no two rows share a record and nothing
            // merges.
            key += size;
        }
        std::optional<Change::UploadBatch> batch = Change::CreateUploadBatch(rows);
        ASSERT_TRUE(batch);
        EXPECT_EQ(batch->Rows.size(), c.rowsTaken);
        EXPECT_EQ(batch->Records.size(), c.records);
    }
    // Merged records do not count twice: 60 records written again and again fill no batch.
    std::vector<Change> repeated(5, RowOf(60, 1));
    repeated.push_back(RowOf(50, 61));
    std::optional<Change::UploadBatch> batch = Change::CreateUploadBatch(repeated);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->Rows.size(), 6u);
    EXPECT_EQ(batch->Records.size(), 110u);
}

TEST_F(ChangeJournal, UploadsInTheOrderOfJournalingWhateverTheClockSaid) {
    // The clock follows the server and can go back between two writes.
    UserItem item = Item(1, 1);
    DatabaseAccess::Insert(item);
    RealTime::SetReferenceDate(journalTime.AddHours(-1));
    UserFacility facility;
    DatabaseAccess::Insert(facility);
    // The three rows are now stamped 12:00, 11:00 and 10:00. Sorted by time, the update would come
    // first and the insert last, and the item would be uploaded with its old quantity of 1.
    RealTime::SetReferenceDate(journalTime.AddHours(-2));
    item.quantity = 2;
    DatabaseAccess::Update(item);

    std::optional<Change::UploadBatch> batch = Change::CreateNextUploadBatch();
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->Records.size(), 2u);
    EXPECT_EQ(batch->Records[0].ClassName, "UserItem");
    EXPECT_EQ(batch->Records[0].ValuesString, "record_id=" + std::to_string(item.record_id) + ";item_id=1;quantity=2");
    EXPECT_EQ(batch->Records[1].ClassName, "UserFacility");
    ASSERT_EQ(batch->Rows.size(), 3u);
    EXPECT_LT(batch->Rows[0].record_id, batch->Rows[1].record_id);
    EXPECT_LT(batch->Rows[1].record_id, batch->Rows[2].record_id);
}

TEST_F(ChangeJournal, TheNextBatchReadsTheJournalAsFarAsItNeeds) {
    // 150 rows of one record merge into one; 99 rows of other records then close the batch.
    DatabaseAccess::RunInTransaction([] {
        for (int i = 0; i < 150; ++i) {
            Change row = RowOf(1, 1, "UserItem", i);
            DatabaseAccess::Insert(row);
        }
        // Keys 2 to 121. Together with key 1 the batch is full at key 100, after 99 of these rows,
        // which gives 150 + 99 = 249 rows and leaves 21 behind.
        for (int i = 0; i < 120; ++i) {
            Change row = RowOf(1, 2 + i);
            DatabaseAccess::Insert(row);
        }
    });
    std::optional<Change::UploadBatch> batch = Change::CreateNextUploadBatch();
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->Rows.size(), 249u);
    EXPECT_EQ(batch->Records.size(), 100u);
    EXPECT_EQ(batch->Records.front().ValuesString, "record_id=1;quantity=149");
    EXPECT_EQ(batch->Records.back().PrimaryKeyValue, "100");
    EXPECT_EQ(batch->Rows.back().record_id, Journal().at(248).record_id);

    // A journal shorter than a batch is taken whole.
    DatabaseAccess::ExecuteNonQuery("DELETE FROM Change WHERE record_id > 30");
    // The 30 rows left all journal key 1, so they merge into one record.
    batch = Change::CreateNextUploadBatch();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->Rows.size(), 30u);
    EXPECT_EQ(batch->Records.size(), 1u);
}

}  // namespace
}  // namespace game::testing
