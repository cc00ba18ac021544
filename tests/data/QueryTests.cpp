/*
 * Reads typed queries from a real database and shows that a Query is not a snapshot: it runs again
 * each time it is listed, counted or looped over. The tests therefore keep one query, change the
 * table and read again. The rest cover failures, where a closed or locked database must raise
 * instead of looking empty, and the opening of missing files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {
namespace {

class QueryTest : public DatabaseTest {
protected:
    // The base SetUp goes first, because the table is created in the database it prepares.
    void SetUp() override {
        DatabaseTest::SetUp();
        database.CreateTable<SampleMaster>();
    }
    void Add(int id, const std::string& name) {
        SampleMaster row;
        row.id = id;
        row.name = name;
        database.Insert(row);
    }
};

TEST_F(QueryTest, EmptyTableHasNoRows) {
    Query<SampleMaster> query = database.SelectFrom<SampleMaster>();
    EXPECT_TRUE(query.ToList().empty());
    EXPECT_EQ(query.Count(), 0);
}

TEST_F(QueryTest, ReadsFreshRowsInRowOrderEachTime) {
    Add(30, "c");
    Add(10, "a");
    Query<SampleMaster> query = database.SelectFrom<SampleMaster>();
    std::vector<SampleMaster> first = query.ToList();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, 10);  // the integer key is the row id
    EXPECT_EQ(first[1].id, 30);
    // Changes only the returned copy; the next read still gives "a".
    first[0].name = "changed";

    Add(20, "b");
    std::vector<SampleMaster> second = query.Clone().ToList();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].name, "a");
    EXPECT_EQ(second[1].id, 20);
    EXPECT_EQ(query.Count(), 3);
    EXPECT_EQ(Query<SampleMaster>::MakeStatement("*").Text, "SELECT * FROM \"SampleMaster\" ");
}

TEST_F(QueryTest, LoopReadsTheTableEachTime) {
    Add(2, "b");
    Add(1, "a");
    Query<SampleMaster> query = database.SelectFrom<SampleMaster>();
    std::vector<std::string> names;
    for (SampleMaster& row : query) {
        names.push_back(row.name);
        // The loop hands out rows that can be modified, but nothing is written back, so the second
        // loop reads "a" and "b" again.
        row.name = "changed";
    }
    Add(3, "c");
    for (const SampleMaster& row : query) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
    // Add leaves is_rare at false, hence zero; the call also shows that a query works as a
    // standard range.
    auto rare = std::ranges::count_if(query, [](const SampleMaster& row) { return row.is_rare; });
    EXPECT_EQ(rare, 0);
}

TEST_F(QueryTest, QueryOfAClosedDatabaseRaises) {
    Query<SampleMaster> query = database.SelectFrom<SampleMaster>();
    database.Close();
    DatabaseException e = Raised([&] { query.ToList(); });
    // The exception carries Ok because no SQLite call failed.
    EXPECT_EQ(e.Result(), SQLite3::Result::Ok);
    EXPECT_STREQ(e.what(), "データベースがオープンしていまん。");
    EXPECT_THROW(query.Count(), DatabaseException);

    // A query that outlives its database object reads a closed connection.
    std::optional<Query<SampleMaster>> kept;
    {
        Database other;
        other.Open(Path(), DatabaseKey());
        kept.emplace(other.SelectFrom<SampleMaster>());
        EXPECT_EQ(kept->Count(), 0);
    }
    EXPECT_EQ(Raised([&] { kept->Count(); }).Result(), SQLite3::Result::Ok);
}

TEST_F(QueryTest, CountFailureIsRaisedNotCountedAsZero) {
    Add(1, "a");
    // A second connection holds a write lock: reading waits its 100 ms and then fails as busy.
    SQLite3Connection other;
    other.Open(Path(), DatabaseKey());
    // An exclusive transaction shuts out readers on other connections, not just writers.
    other.ExecuteNonQuery("BEGIN EXCLUSIVE", {});
    EXPECT_EQ(Raised([&] { database.SelectFrom<SampleMaster>().Count(); }).Result(), SQLite3::Result::Busy);
    other.ExecuteNonQuery("ROLLBACK", {});
    // After the lock is released the same connection counts normally, so a busy failure does not
    // spoil it.
    EXPECT_EQ(database.SelectFrom<SampleMaster>().Count(), 1);
}

TEST(DatabaseOpen, OpenIfExistsRefusesAMissingFile) {
    TempFolder folder;
    Database database;
    std::string path = folder.File("A");
    DatabaseException e = Raised([&] { database.OpenIfExists(path, DatabaseKey()); });
    EXPECT_EQ(std::string(e.what()), "データベース ( \"" + path + "\" ) は存在しません。");
    EXPECT_FALSE(database.IsOpen());
    // Open creates the missing file, which lets OpenIfExists succeed on the same path afterwards.
    database.Open(path, DatabaseKey());
    database.Close();
    database.OpenIfExists(path, DatabaseKey());
    EXPECT_TRUE(database.IsOpen());
}

}  // namespace
}  // namespace game::testing
