// The connection keeps its compiled statements: a kept statement must never outlive the schema or
// the file it was compiled for, and one stopped by a failure must start afresh at its next use.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {
namespace {

using SQLite3::Result;

// Who changes the schema under the kept statement: the connection itself or another one on the file.
enum class SchemaChanger { ThisConnection, OtherConnection };

// Runs each test twice, once for each changer. The reads go through the fixture's own connection
// in both cases, so it is the statements kept there that have to notice a change, even one made
// behind its back.
class SchemaChangeTest : public DatabaseTest, public ::testing::WithParamInterface<SchemaChanger> {
protected:
    void Change(const std::string& statement) {
        if (GetParam() == SchemaChanger::ThisConnection) {
            database.ExecuteNonQuery(statement);
            return;
        }
        // A local connection with the same path and key. It goes out of scope before the test
        // reads again.
        SQLite3Connection other;
        other.Open(Path(), DatabaseKey());
        other.ExecuteNonQuery(statement);
    }
};

TEST_P(SchemaChangeTest, AColumnAddedAfterAReadIsReadByTheNextRead) {
    // The file's table lacks two of the class's columns.
    database.ExecuteNonQuery("CREATE TABLE SampleMaster ( id INTEGER PRIMARY KEY, name TEXT )");
    database.ExecuteNonQuery("INSERT INTO SampleMaster ( id, name ) VALUES ( 1, 'a' )");
    auto before = database.SelectFrom<SampleMaster>().ToList();
    ASSERT_EQ(before.size(), 1u);
    // A column the table lacks leaves the field at its default.
    EXPECT_EQ(before[0].speed, 0.0f);
    // The same text is run again after the change. This first run leaves a statement compiled for
    // two columns, and reusing its column count would give 2 where 4 is expected.
    ASSERT_EQ(database.ExecuteQuerySimple("SELECT * FROM \"SampleMaster\" ").at(0).ValueCount(), 2);

    Change("ALTER TABLE SampleMaster ADD COLUMN speed FLOAT DEFAULT 2.5");
    Change("ALTER TABLE SampleMaster ADD COLUMN power INTEGER DEFAULT 7");

    auto after = database.SelectFrom<SampleMaster>().ToList();
    ASSERT_EQ(after.size(), 1u);
    // SQLite gives rows that existed before ADD COLUMN the declared default, so 2.5 and 7 appear
    // without any write to the row.
    EXPECT_EQ(after[0].speed, 2.5f);
    EXPECT_EQ(after[0].power, 7);
    std::vector<Simple> simple = database.ExecuteQuerySimple("SELECT * FROM \"SampleMaster\" ");
    ASSERT_EQ(simple.at(0).ValueCount(), 4);
    EXPECT_EQ(simple[0]["power"]->Value, Value(7));
}

TEST_P(SchemaChangeTest, ATableMadeAgainWithOtherColumnsIsReadAsItIsNow) {
    database.ExecuteNonQuery("CREATE TABLE SampleMaster ( id INTEGER PRIMARY KEY, name TEXT, power INTEGER )");
    database.ExecuteNonQuery("INSERT INTO SampleMaster VALUES ( 1, 'a', 3 )");
    ASSERT_EQ(database.SelectFrom<SampleMaster>().ToList().at(0).power, 3);
    // Runs this INSERT once so that its statement can be kept. The same text is run at the end,
    // when the table no longer has a name column, and then has to fail.
    database.ExecuteNonQuery("INSERT INTO SampleMaster ( id, name, power ) VALUES ( ?, ?, ? )", {2, "b", 4});

    Change("DROP TABLE SampleMaster");
    // The columns are also in another order. Reading by the old positions would put the 9 of power
    // into id.
    Change("CREATE TABLE SampleMaster ( power INTEGER, id INTEGER PRIMARY KEY, speed FLOAT )");
    Change("INSERT INTO SampleMaster VALUES ( 9, 1, 1.5 )");

    auto rows = database.SelectFrom<SampleMaster>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].power, 9);
    EXPECT_EQ(rows[0].speed, 1.5f);
    EXPECT_EQ(rows[0].name, "");
    // The write of the old table's columns meets the new table.
    EXPECT_EQ(Raised([&] {
                  database.ExecuteNonQuery("INSERT INTO SampleMaster ( id, name, power ) VALUES ( ?, ?, ? )",
                                           {3, "c", 5});
              }).Result(),
              Result::Error);
}

INSTANTIATE_TEST_SUITE_P(StatementCache, SchemaChangeTest,
                         ::testing::Values(SchemaChanger::ThisConnection, SchemaChanger::OtherConnection),
                         [](const auto& info) {
                             return info.param == SchemaChanger::ThisConnection ? "ThisConnection" : "OtherConnection";
                         });

TEST(StatementCache, AConnectionOpenedOnAnotherFileReadsThatFile) {
    TempFolder folder;
    // Each file gets a row with the same id and another name, so the name tells which file a read
    // came from. The Database is local to the loop body and is gone before the connection below
    // opens the files.
    for (const auto& [file, name] : {std::pair{"A", "first"}, std::pair{"B", "second"}}) {
        Database database;
        database.Open(folder.File(file), DatabaseKey());
        database.CreateTable<SampleMaster>();
        SampleMaster row;
        row.id = 1;
        row.name = name;
        database.Insert(row);
    }

    SQLite3Connection connection;
    connection.Open(folder.File("A"), DatabaseKey());
    const std::string select = "SELECT * FROM \"SampleMaster\" ";
    EXPECT_EQ(connection.ExecuteQuery<SampleMaster>(select).at(0).name, "first");
    // Makes sure a statement is kept at this point; without one the switch to the other file would
    // prove nothing.
    EXPECT_GT(connection.CachedStatementCount(), 0u);

    // Opened on the second file without a Close in between. The text is the same as before, so a
    // statement kept by text alone would belong to the first file.
    connection.Open(folder.File("B"), DatabaseKey());
    EXPECT_EQ(connection.ExecuteQuery<SampleMaster>(select).at(0).name, "second");
    connection.ExecuteNonQuery("UPDATE \"SampleMaster\" SET name = ? WHERE id = ?", {"changed", 1});

    connection.Close();
    // A compiled SQLite statement belongs to the connection that made it, so none may remain once
    // that connection is closed.
    EXPECT_EQ(connection.CachedStatementCount(), 0u);
    EXPECT_EQ(Raised([&] { connection.ExecuteQuery<SampleMaster>(select); }).Result(), Result::Ok);

    connection.Open(folder.File("A"), DatabaseKey());
    EXPECT_EQ(connection.ExecuteQuery<SampleMaster>(select).at(0).name, "first");
    connection.Open(folder.File("B"), DatabaseKey());
    // The UPDATE above went to file B alone: A still gives its first name and B the changed one.
    EXPECT_EQ(connection.ExecuteQuery<SampleMaster>(select).at(0).name, "changed");
}

TEST_F(DatabaseTest, AReadStoppedByAFailureStartsAfreshAndLetsGoOfTheFile) {
    // The second row cannot be read into the class; the others can.
    database.ExecuteNonQuery("CREATE TABLE SampleUnsupported ( id INTEGER PRIMARY KEY, list TEXT )");
    database.ExecuteNonQuery("INSERT INTO SampleUnsupported VALUES ( 1, NULL ), ( 2, 'x' ), ( 3, NULL ), ( 4, NULL )");
    // The read ends at row 2 with rows 3 and 4 not yet stepped over, which leaves the statement
    // halfway unless it is reset.
    Raised([&] { database.SelectFrom<SampleUnsupported>().ToList(); });

    // Another connection can write the file: the stopped read holds no lock on it.
    {
        SQLite3Connection other;
        other.Open(Path(), DatabaseKey());
        other.ExecuteNonQuery("BEGIN IMMEDIATE");
        other.ExecuteNonQuery("UPDATE SampleUnsupported SET list = NULL WHERE id = 2");
        // COMMIT is the step that a read left open would block in SQLite's rollback journal mode,
        // since it needs the file to itself.
        other.ExecuteNonQuery("COMMIT");
    }
    // Row 2 is NULL by now, so the class can take every row. Going on from where the failure
    // stopped would give rows 3 and 4 instead of four rows from id 1.
    auto rows = database.SelectFrom<SampleUnsupported>().ToList();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front().id, 1);
    EXPECT_EQ(rows.back().id, 4);
}

TEST_F(DatabaseTest, AWriteThatFailedRunsWithItsNewValuesNextTime) {
    database.CreateTable<SampleMaster>();
    SampleMaster row;
    row.id = 1;
    row.name = "one";
    database.Insert(row);
    row.name = "again";
    // Id 1 is already taken, so the insert breaks the primary key and its statement ends in an
    // error.
    EXPECT_EQ(Raised([&] { database.Insert(row); }).Result(), Result::Constraint);

    row.id = 2;
    row.name = "two";
    // The same insert text with new values. The statement has to be reset and bound anew, or it
    // would report the old failure again or store the old row.
    database.Insert(row);
    row.speed = 4.5f;
    database.Update(row);
    auto rows = database.SelectFrom<SampleMaster>().ToList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "one");
    EXPECT_EQ(rows[1].name, "two");
    EXPECT_EQ(rows[1].speed, 4.5f);
}

TEST_F(DatabaseTest, AStatementInUseIsNotHandedOutTwice) {
    database.CreateTable<SampleMaster>();
    for (int id : {1, 2, 3}) {
        SampleMaster row;
        row.id = id;
        database.Insert(row);
    }
    const std::string select = "SELECT * FROM \"SampleMaster\" ";
    // A read of the same text while the first is still stepping.
    SQLite3Connection& connection = database.Connection();
    std::vector<std::size_t> inner;
    // The table description tells ReadRecords how to read a row. The callback then hands out the
    // place for the record, so the test can act in the middle of the outer read.
    auto table = connection.GetTable<SampleMaster>();
    std::vector<SampleMaster> outer;
    connection.ReadRecords(*table, select, {}, [&]() -> void* {
        inner.push_back(connection.ExecuteQuery<SampleMaster>(select).size());
        // A statement started over by the inner read would read the first row for ever.
        if (outer.size() == 3) throw std::runtime_error("the outer read started over");
        // A new element for each row. Growing the vector may move earlier records, so an address
        // handed out before must not be used after this.
        return &outer.emplace_back();
    });
    EXPECT_EQ(outer.size(), 3u);
    // One inner read for each outer row, and each of them sees all three rows while the outer read
    // still goes on.
    EXPECT_EQ(inner, (std::vector<std::size_t>{3, 3, 3}));
}

TEST_F(DatabaseTest, UnboundParametersOfAKeptStatementAreNull) {
    database.CreateTable<SampleMaster>();
    const std::string insert = "INSERT INTO SampleMaster ( id, name, power ) VALUES ( ?, ?, ? )";
    database.ExecuteNonQuery(insert, {1, "a", 5});
    // One value for three parameters. SQLite keeps bindings over a reset, so without clearing them
    // the row would get the "a" and 5 of the run before.
    database.ExecuteNonQuery(insert, {2});
    std::vector<Simple> rows = database.ExecuteQuerySimple("SELECT name, power FROM SampleMaster WHERE id = 2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]["name"]->Value.IsNull());
    EXPECT_TRUE(rows[0]["power"]->Value.IsNull());
}

TEST_F(DatabaseTest, TablesOfOneCallStandOrFallTogether) {
    // The type whose table cannot be made comes last, so the failure strikes after the other two
    // have had their turn.
    const RecordType types[] = {RecordType::Of<SampleUser>(), RecordType::Of<SampleMaster>(),
                                RecordType::Of<SampleUnsupported>()};
    Raised([&] { database.CreateTables(types); });
    EXPECT_FALSE(database.IsInTransaction());
    EXPECT_FALSE(database.Connection().IsInNativeTransaction());
    // No table at all is left in the file, not even those that came before the failing one.
    EXPECT_TRUE(database.ExecuteQuerySimple("SELECT name FROM sqlite_master").empty());

    // The same first two types succeed on their own, so the third was the cause, and the failed
    // call left nothing in the way.
    database.CreateTables(std::span(types, 2));
    EXPECT_EQ(FileColumns(database, "SampleMaster").size(), 5u);
    EXPECT_EQ(FileColumns(database, "SampleUser").size(), 8u);
    EXPECT_FALSE(database.Connection().IsInNativeTransaction());
}

}  // namespace
}  // namespace game::testing
