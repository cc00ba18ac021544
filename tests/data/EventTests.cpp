/*
 * Checks which events a database sends for its writes, when they arrive and what they carry. The
 * fixture creates three sample tables and keeps two views of the same deliveries: whole batches
 * from the sending hook, and one text per event from receivers registered by table name. A write
 * outside a transaction arrives at once as a batch of one, while writes inside one are held until
 * the commit sends them together and are dropped by a rollback. Both lists keep growing through a
 * test, so a test that writes during its preparation clears them before the step it measures.
 */
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {
namespace {

using Type = DatabaseEventType;

// Records every delivered batch and every call of the table receivers.
class EventTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        database.CreateTables<SampleUser, SampleMaster, SampleKeyless>();
        // The batch is copied into the list, so a test can still read it after the delivery has
        // ended.
        database.EventSender().EventSending().Add([this](const std::vector<DatabaseEvent>& batch) {
            batches.push_back(batch);
        });
        // A receiver is registered under a bare name, which is why Item can be listed before any
        // such table exists. The lambda captures the pointer by value; it points at a string
        // literal, which outlives the loop.
        for (const char* table : {"SampleUser", "SampleMaster", "Item"})
            database.EventSender().AddReceiver(table, [this, table](const DatabaseEvent& e) {
                // The number is the integer value of the event type: the tests below expect 1 for
                // an insert, 2 for an update and 3 for a delete, so "SampleUser:2" is an update of
                // SampleUser.
                received.push_back(std::string(table) + ":" + std::to_string(static_cast<int>(e.EventType)));
            });
    }
    SampleUser NewUser(const std::string& secret) {
        SampleUser user;
        user.secret = secret;
        return user;
    }

    std::vector<std::vector<DatabaseEvent>> batches;
    std::vector<std::string> received;
};

// The insert writes the new key into user, so the same object then addresses its row in the update
// and the delete.
TEST_F(EventTest, EachSingleWriteIsABatchOfOne) {
    SampleUser user = NewUser("a");
    database.Insert(user);
    user.secret = "b";
    database.Update(user);
    database.Delete(user);

    // ASSERT stops the test here if the count is wrong; the loop below indexes three batches and
    // would otherwise read past the end.
    ASSERT_EQ(batches.size(), 3u);
    const Type expected[] = {Type::InsertRecord, Type::UpdateRecord, Type::DeleteRecord};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(batches[i].size(), 1u);
        const DatabaseEvent& e = batches[i][0];
        EXPECT_EQ(e.EventType, expected[i]);
        EXPECT_EQ(e.TableName, "SampleUser");
        // As gives null when the record is of another type, as the SampleMaster check below shows,
        // so this guards the dereference that follows.
        ASSERT_NE(e.Record.As<SampleUser>(), nullptr);
        EXPECT_EQ(e.Record.As<SampleUser>()->record_id, user.record_id);
        EXPECT_EQ(e.Record.ClassName(), "SampleUser");
        EXPECT_EQ(e.Record.As<SampleMaster>(), nullptr);
    }
    // The record as it was at each write.
    EXPECT_EQ(batches[0][0].Record.As<SampleUser>()->secret, "a");
    // The same object was changed from "a" to "b" between the writes, yet the first batch still
    // holds "a": an event carries a copy and not a reference to the caller's record.
    EXPECT_EQ(batches[1][0].Record.As<SampleUser>()->secret, "b");
    EXPECT_EQ(received, (std::vector<std::string>{"SampleUser:1", "SampleUser:2", "SampleUser:3"}));
}

TEST_F(EventTest, InsertedKeyIsSetBeforeDelivery) {
    // Inserted keys are above 0, so -1 would survive to the last check if the receiver were not
    // called.
    int seen = -1;
    database.EventSender().AddReceiver<SampleUser>(
        [&](const DatabaseEvent& e) { seen = e.Record.As<SampleUser>()->record_id; });
    SampleUser first = NewUser("a");
    SampleUser second = NewUser("b");
    database.Insert(first);
    database.Insert(second);
    EXPECT_GT(first.record_id, 0);
    EXPECT_EQ(second.record_id, first.record_id + 1);
    EXPECT_EQ(seen, second.record_id);
}

TEST_F(EventTest, DeleteByKeyAnnouncesNeitherRecordNorTable) {
    SampleUser user = NewUser("a");
    database.Insert(user);
    batches.clear();
    received.clear();
    // Given a key alone, there is no object to copy into the event. The event then has an empty
    // record and an empty table name, so no receiver registered by name runs and the batch hook is
    // the one place that sees the delete.
    database.Delete<SampleUser>(user.record_id);
    database.Delete<SampleUser>(Value());  // a null key does nothing
    EXPECT_EQ(database.SelectFrom<SampleUser>().Count(), 0);
    // Two deletes were called but one batch arrived, because the null key sends no event at all.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0][0].EventType, Type::DeleteRecord);
    EXPECT_FALSE(batches[0][0].Record);
    EXPECT_EQ(batches[0][0].TableName, "");
    EXPECT_TRUE(received.empty());
}

TEST_F(EventTest, CommitDeliversOneBatchInOrder) {
    database.BeginTransaction();
    SampleUser user = NewUser("a");
    database.Insert(user);
    SampleMaster master;
    master.id = 10;
    database.Insert(master);
    // A raw statement is held in its place among the record writes. It becomes the third event,
    // which names its table but has no record.
    database.ExecuteNonQuery("UPDATE SampleMaster SET power = 3", {});
    user.secret = "b";
    database.Update(user);
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(received.empty());
    database.Commit();

    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 4u);
    EXPECT_EQ(batches[0][0].TableName, "SampleUser");
    EXPECT_EQ(batches[0][1].TableName, "SampleMaster");
    EXPECT_EQ(batches[0][2].TableName, "SampleMaster");
    EXPECT_FALSE(batches[0][2].Record);
    EXPECT_EQ(batches[0][3].EventType, Type::UpdateRecord);
    // Receivers run in the order of the writes across tables, not grouped by table: the last
    // SampleUser event comes after both SampleMaster events.
    EXPECT_EQ(received, (std::vector<std::string>{"SampleUser:1", "SampleMaster:1", "SampleMaster:2", "SampleUser:2"}));
    EXPECT_FALSE(database.IsInTransaction());
}

// The hook runs even when nothing was written, so a listener has to accept a batch of size 0.
TEST_F(EventTest, EmptyCommitDeliversAnEmptyBatch) {
    database.BeginTransaction();
    database.Commit();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].empty());
    EXPECT_TRUE(received.empty());
}

TEST_F(EventTest, RollbackDeliversNothingAndLaterWritesGoOneByOne) {
    database.BeginTransaction();
    SampleUser user = NewUser("a");
    database.Insert(user);
    database.Rollback();
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(database.SelectFrom<SampleUser>().Count(), 0);

    SampleUser later = NewUser("b");
    database.Insert(later);
    // Inserting the same object twice succeeds and sends two batches, unlike a SampleMaster whose
    // repeated id breaks the primary key.
    database.Insert(later);
    EXPECT_EQ(batches.size(), 2u);
}

TEST_F(EventTest, RawStatementsNameTheirTable) {
    struct Case {
        const char* text;
        std::size_t events;
        Type type;
        const char* table;
    };
    // The table must exist before the cases run.
    database.ExecuteNonQuery("CREATE TABLE Item ( id INTEGER )", {});
    batches.clear();
    // The cases run in order on one Item table, so a later one sees what an earlier one left. The
    // lower-case delete is valid SQL and runs, but sends no event, since the statement's words are
    // matched with their case. A quoted table name is reported with its quotes, so a receiver has
    // to be registered under that same spelling to get it.
    const Case cases[] = {
        {"INSERT INTO Item ( id ) VALUES ( 1 )", 1, Type::InsertRecord, "Item"},
        {"UPDATE Item SET id = 2", 1, Type::UpdateRecord, "Item"},
        {"DELETE FROM Item", 1, Type::DeleteRecord, "Item"},
        {"delete from Item", 0, Type::None, ""},
        {"VACUUM", 0, Type::None, ""},
        {"CREATE TABLE Other ( id INTEGER )", 0, Type::None, ""},
        {"INSERT INTO \"SampleKeyless\" ( id, follower_id ) VALUES ( 1, 2 )", 1, Type::InsertRecord, "\"SampleKeyless\""},
    };
    for (const Case& c : cases) {
        batches.clear();
        database.ExecuteNonQuery(c.text, {});
        ASSERT_EQ(batches.size(), c.events) << c.text;
        // Without an event there is no batch to index below.
        if (c.events == 0) continue;
        EXPECT_EQ(batches[0][0].EventType, c.type) << c.text;
        EXPECT_EQ(batches[0][0].TableName, c.table) << c.text;
        EXPECT_FALSE(batches[0][0].Record) << c.text;
    }
    EXPECT_EQ(received, (std::vector<std::string>{"Item:1", "Item:2", "Item:3"}));

    // A raw SELECT fails as a statement that yields rows, and announces nothing.
    database.Connection().ExecuteNonQuery("INSERT INTO Item ( id ) VALUES ( 1 )", {});
    batches.clear();
    // The DELETE cases emptied Item, so the direct insert above gives this SELECT a row to yield.
    EXPECT_EQ(Raised([&] { database.ExecuteNonQuery("SELECT * FROM Item", {}); }).Result(), SQLite3::Result::Row);
    EXPECT_TRUE(batches.empty());
}

TEST_F(EventTest, FailedWriteAnnouncesNothing) {
    SampleMaster master;
    master.id = 1;
    database.Insert(master);
    batches.clear();
    // The id 1 is already taken, so SQLite refuses the row. The event may be queued only once the
    // statement has succeeded, or this failed insert would be announced.
    EXPECT_EQ(Raised([&] { database.Insert(master); }).Result(), SQLite3::Result::Constraint);
    EXPECT_TRUE(batches.empty());
}

TEST_F(EventTest, TransactionMisuseIsRefused) {
    EXPECT_STREQ(Raised([&] { database.Commit(); }).what(), "トランザクションが開始されていません。");
    EXPECT_STREQ(Raised([&] { database.Rollback(); }).what(), "トランザクションが開始されていません。");

    database.BeginTransaction();
    SampleUser user = NewUser("a");
    database.Insert(user);
    DatabaseException nested = Raised([&] { database.BeginTransaction(); });
    EXPECT_STREQ(nested.what(), "既にトランザクションが開始されています。");
    // The refusal comes from the database object's own check and not from SQLite, so the exception
    // carries no SQLite error code.
    EXPECT_EQ(nested.Result(), SQLite3::Result::Ok);
    // The open transaction is untouched: its held write still commits.
    EXPECT_TRUE(database.IsInTransaction());
    database.Commit();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size(), 1u);
    EXPECT_EQ(database.SelectFrom<SampleUser>().Count(), 1);
}

TEST_F(EventTest, KeylessTableRefusesUpdateAndDelete) {
    SampleKeyless row;
    database.Insert(row);
    // Each lambda has a type of its own, and a braced list needs one common type; the unary plus
    // turns them into plain function pointers. They cover the two calls that take a record and the
    // delete that takes a key.
    for (auto write : {+[](Database& d, SampleKeyless& r) { d.Update(r); },
                       +[](Database& d, SampleKeyless& r) { d.Delete(r); },
                       +[](Database& d, SampleKeyless&) { d.Delete<SampleKeyless>(1); }}) {
        DatabaseException e = Raised([&] { write(database, row); });
        EXPECT_STREQ(e.what(), "SampleKeylessテーブルにプライマリーキーの定義がありません。");
    }
}

TEST_F(EventTest, RunInTransactionCommitsOrRollsBack) {
    database.RunInTransaction([&] {
        // Records written inside may be gone by the commit; the events keep their own copies.
        SampleUser local = NewUser("inside");
        database.Insert(local);
    });
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 1u);
    EXPECT_EQ(batches[0][0].Record.As<SampleUser>()->secret, "inside");

    batches.clear();
    // The action's own exception must reach the caller unchanged, after the rollback has run.
    EXPECT_THROW(database.RunInTransaction([&] {
        SampleUser local = NewUser("lost");
        database.Insert(local);
        throw std::runtime_error("action failed");
    }),
                 std::runtime_error);
    EXPECT_FALSE(database.IsInTransaction());
    EXPECT_TRUE(batches.empty());
    // The one row left is "inside" from the first transaction.
    EXPECT_EQ(database.SelectFrom<SampleUser>().Count(), 1);

    // A failing write inside rolls the earlier ones back too.
    SampleMaster master;
    master.id = 1;
    database.Insert(master);
    batches.clear();
    // The row "lost" is inserted first and succeeds; the repeated id 1 then fails, and both the
    // row and its held event must vanish. The count therefore stays at 1.
    EXPECT_EQ(Raised([&] {
                  database.RunInTransaction([&] {
                      SampleUser local = NewUser("lost");
                      database.Insert(local);
                      database.Insert(master);
                  });
              }).Result(),
              SQLite3::Result::Constraint);
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(database.SelectFrom<SampleUser>().Count(), 1);
}

TEST_F(EventTest, RollbackOfATransactionSQLiteAlreadyEndedSucceeds) {
    database.BeginTransaction();
    database.Connection().ExecuteNonQuery("ROLLBACK", {});  // the transaction ends under the database's feet
    // The database object still believes a transaction is open while SQLite has none. Rollback has
    // to accept that and clear its own state, which the begin and commit below then prove.
    database.Rollback();
    EXPECT_FALSE(database.IsInTransaction());
    database.BeginTransaction();
    database.Commit();
}

TEST_F(EventTest, InsertDefaultReturnsTheNewRow) {
    SampleUser first = NewUser("x");
    database.Insert(first);
    batches.clear();
    std::optional<SampleUser> row = database.InsertDefault<SampleUser>();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->record_id, first.record_id + 1);
    EXPECT_TRUE(row->is_first);  // the declared default 1
    EXPECT_FALSE(row->is_locked);
    EXPECT_EQ(row->secret, "");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0][0].EventType, Type::InsertRecord);
    // The event carries the complete new row with its key, although the caller passed no record.
    EXPECT_EQ(batches[0][0].Record.As<SampleUser>()->record_id, row->record_id);
}

TEST_F(EventTest, ReceiversAddedDuringDeliveryAreCalledAndRemovedOnesAreNot) {
    DatabaseEventSender& sender = database.EventSender();
    std::vector<std::string> calls;
    // Zero stands for "not registered yet". Both ids are captured by reference because they are
    // assigned after the first receiver's lambda is created.
    DatabaseEventSender::ReceiverId late = 0;
    DatabaseEventSender::ReceiverId second = 0;
    sender.AddReceiver("SampleMaster", [&](const DatabaseEvent&) {
        calls.push_back("first");
        // The id in late stays non-zero after its receiver is removed, so the second delivery does
        // not register another one.
        if (!late) late = sender.AddReceiver("SampleMaster", [&](const DatabaseEvent&) { calls.push_back("late"); });
        // The second delivery asks again for a receiver that is already gone, and this must do no
        // harm.
        sender.RemoveReceiver("SampleMaster", second);
    });
    second = sender.AddReceiver("SampleMaster", [&](const DatabaseEvent&) { calls.push_back("second"); });
    SampleMaster master;
    master.id = 1;
    database.Insert(master);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    calls.clear();
    sender.RemoveReceiver("SampleMaster", late);
    database.Update(master);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventTest, NewDatabaseObjectStartsWithoutReceivers) {
    Database other;
    // This is a second object on the fixture's file, whose tables already exist. Receivers belong
    // to the object they were added to and not to the file, so the fixture's lists stay empty.
    other.Open(Path(), DatabaseKey());
    SampleUser user = NewUser("a");
    other.Insert(user);
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace game::testing
