/*
 * Checks how structs declared with DB_TABLE become SQL text and columns, and how those columns
 * carry values to and from a struct. The statement and definition tests work on the Table object
 * alone and compare exact strings, spaces included. The two tests about added fields open a real
 * file in a temporary folder, because they are about what CreateTable does to a table that already
 * exists. The last test moves values through single columns with no database at all.
 */
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {

// Two versions of one record class, as an older and a newer build declare it.
namespace older {
// The struct name is the same in both namespaces because DB_TABLE gives the table its name: both
// versions map to the table "Evolving", so the newer one meets the file left by the older one.
struct Evolving {
    int record_id = 0;
    std::string name;
    int dropped = 0;

    // The column default 5 differs from the member's initial 0 and from the 9 the test stores, so
    // a value read back shows where it came from. The column is NOT NULL, so an insert that does
    // not name it succeeds only because of this default.
    DB_TABLE(Evolving,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(dropped).NotNull().Default("5"))
};
}  // namespace older
namespace newer {
struct Evolving {
    int record_id = 0;
    std::string name;
    bool added = false;

    // The default 1 is the opposite of the member's initial false: true in a row means the file's
    // default was used, false means the struct's own value was written.
    DB_TABLE(Evolving,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(added).NotNull().Default("1"))
};
}  // namespace newer

namespace {

TEST(RecordMapping, UserClassTexts) {
    auto table = Table::Of<SampleUser>();
    EXPECT_EQ(table->TableName(), "SampleUser");
    ASSERT_NE(table->PrimaryKey(), nullptr);
    EXPECT_EQ(table->PrimaryKey()->Name(), "record_id");
    // Each column text ends in a space and the columns are joined by ", ", which gives "DEFAULT 0
    // , " between columns and two spaces before the closing parenthesis.
    EXPECT_EQ(table->CreateStatement(),
              "CREATE TABLE IF NOT EXISTS \"SampleUser\" ( "
              "\"record_id\" INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 0 , "
              "\"platform\" INTEGER DEFAULT 0 , "
              "\"secret\" TEXT , "
              "\"exp\" BIGINT DEFAULT 0 , "
              "\"device_code\" INTEGER DEFAULT 0 , "
              "\"registered_at\" DATETIME , "
              "\"is_locked\" INTEGER DEFAULT 0 , "
              "\"is_first\" INTEGER DEFAULT 1  )");
    // The auto-increment key is left out so that SQLite assigns it: eight columns, seven
    // placeholders.
    EXPECT_EQ(table->InsertStatement(),
              "INSERT INTO \"SampleUser\" ( \"platform\",\"secret\",\"exp\",\"device_code\",\"registered_at\","
              "\"is_locked\",\"is_first\" ) VALUES ( ?,?,?,?,?,?,? );");
    // The key is bound last, after the seven SET values, so the order of the parameters differs
    // from the order of the columns.
    EXPECT_EQ(table->UpdateStatement(),
              "UPDATE \"SampleUser\" SET platform = ?,secret = ?,exp = ?,device_code = ?,registered_at = ?,is_locked = ?,"
              "is_first = ? "
              "WHERE record_id = ?");
    EXPECT_EQ(table->DeleteStatement(), "DELETE FROM \"SampleUser\" WHERE record_id = ?");
}

TEST(RecordMapping, MasterClassTexts) {
    auto table = Table::Of<SampleMaster>();
    EXPECT_EQ(table->CreateStatement(),
              "CREATE TABLE IF NOT EXISTS \"SampleMaster\" ( "
              "\"id\" INTEGER PRIMARY KEY DEFAULT 0 , "
              "\"name\" TEXT , "
              "\"speed\" FLOAT DEFAULT 0 , "
              "\"power\" INTEGER DEFAULT 0 , "
              "\"is_rare\" INTEGER DEFAULT 0  )");
    // This key has no auto-increment, so the caller supplies it and it appears in the insert: five
    // columns, five placeholders.
    EXPECT_EQ(table->InsertStatement(),
              "INSERT INTO \"SampleMaster\" ( \"id\",\"name\",\"speed\",\"power\",\"is_rare\" ) VALUES ( ?,?,?,?,? );");
    EXPECT_EQ(table->UpdateStatement(), "UPDATE \"SampleMaster\" SET name = ?,speed = ?,power = ?,is_rare = ? WHERE id = ?");
    EXPECT_EQ(table->DeleteStatement(), "DELETE FROM \"SampleMaster\" WHERE id = ?");

    auto keyless = Table::Of<SampleKeyless>();
    EXPECT_EQ(keyless->PrimaryKey(), nullptr);
    EXPECT_EQ(keyless->InsertStatement(), "INSERT INTO \"SampleKeyless\" ( \"id\",\"follower_id\" ) VALUES ( ?,? );");
    // Without a key there is no column for the WHERE clause, so both texts are empty instead of
    // naming a statement that would touch the whole table.
    EXPECT_EQ(keyless->UpdateStatement(), "");
    EXPECT_EQ(keyless->DeleteStatement(), "");
}

// Pairs a column name with the exact text expected from ToSQLString, trailing space included.
struct TypeCase {
    const char* field;
    const char* definition;
};

// Numeric columns get DEFAULT 0 unless another default is given, while text, date and blob columns
// get none. The CURRENT_ defaults are left out of the text, so "stamp" ends after DATETIME. No
// table is created from this struct; only its texts are compared.
TEST(RecordMapping, ColumnDefinitionByTypeAndDefault) {
    struct Defaults {
        int plain = 0;
        int one = 0;
        std::string text;
        std::string quoted;
        engine::DateTime stamp;
        std::string date;
        std::string time;
        int unique = 0;
        std::int64_t big = 0;
        // A 32-bit unsigned value can exceed the signed 32-bit range, and its column is BIGINT
        // like that of the 64-bit field.
        std::uint32_t unsigned_number = 0;
        double precise = 0;
        Blob bytes;
        std::optional<std::int64_t> maybe;
        int auto_not_key = 0;

        DB_TABLE(Defaults,
                 DB_COLUMN(plain),
                 DB_COLUMN(one).Default("1"),
                 DB_COLUMN(text),
                 DB_COLUMN(quoted).Default("'abc'"),
                 DB_COLUMN(stamp).Default("CURRENT_TIMESTAMP"),
                 DB_COLUMN(date).Default("CURRENT_DATE"),
                 DB_COLUMN(time).Default("CURRENT_TIME"),
                 DB_COLUMN(unique).Unique(),
                 DB_COLUMN(big),
                 DB_COLUMN(unsigned_number),
                 DB_COLUMN(precise),
                 DB_COLUMN(bytes),
                 DB_COLUMN(maybe),
                 DB_COLUMN(auto_not_key).AutoIncrement())
    };
    const TypeCase cases[] = {
        {"plain", "\"plain\" INTEGER DEFAULT 0 "},
        {"one", "\"one\" INTEGER DEFAULT 1 "},
        {"text", "\"text\" TEXT "},
        {"quoted", "\"quoted\" TEXT DEFAULT 'abc' "},
        {"stamp", "\"stamp\" DATETIME "},
        {"date", "\"date\" TEXT "},
        {"time", "\"time\" TEXT "},
        {"unique", "\"unique\" INTEGER UNIQUE DEFAULT 0 "},
        {"big", "\"big\" BIGINT DEFAULT 0 "},
        {"unsigned_number", "\"unsigned_number\" BIGINT DEFAULT 0 "},
        {"precise", "\"precise\" FLOAT DEFAULT 0 "},
        {"bytes", "\"bytes\" BLOB "},
        {"maybe", "\"maybe\" BIGINT DEFAULT 0 "},
        {"auto_not_key", "\"auto_not_key\" INTEGER AUTOINCREMENT DEFAULT 0 "},
    };
    auto table = Table::Of<Defaults>();
    // The loop looks only at listed cases, so equal counts make sure that a column added to
    // Defaults also gets a case.
    ASSERT_EQ(table->Columns().size(), std::size(cases));
    for (const TypeCase& c : cases) {
        const Column* column = table->FindColumn(c.field);
        ASSERT_NE(column, nullptr) << c.field;
        EXPECT_EQ(column->ToSQLString(), c.definition);
    }
    // Auto-increment columns are never inserted, key or not.
    EXPECT_EQ(table->InsertColumns().size(), std::size(cases) - 1);
    // Lookup is case-sensitive: "plain" exists, "Plain" yields null.
    EXPECT_EQ(table->FindColumn("Plain"), nullptr);
}

TEST(RecordMapping, AddedFieldBecomesOneColumnAndRemovedFieldStays) {
    TempFolder folder;
    std::string path = folder.File("A");
    {
        // The inner scope destroys this Database before the same file is opened again with the
        // newer struct.
        Database database;
        database.Open(path, DatabaseKey());
        database.CreateTable<older::Evolving>();
        older::Evolving row;
        row.name = "古い";
        row.dropped = 9;
        database.Insert(row);
        EXPECT_EQ(FileColumns(database, "Evolving"), (std::vector<std::string>{"record_id", "name", "dropped"}));
    }
    // The first pass adds the missing column; the second finds it present and must leave the four
    // columns as they are.
    for (int open = 0; open < 2; ++open) {
        Database database;
        database.Open(path, DatabaseKey());
        database.CreateTable<newer::Evolving>();
        // The new column comes last in the file although the struct declares it third, so the
        // file's column order can differ from the struct's.
        EXPECT_EQ(FileColumns(database, "Evolving"),
                  (std::vector<std::string>{"record_id", "name", "dropped", "added"}));
        // Rows are inserted and counted in the first pass only, where one old and one new row make
        // two.
        if (open == 1) continue;

        newer::Evolving fresh;
        fresh.name = "新しい";
        database.Insert(fresh);
        auto rows = database.SelectFrom<newer::Evolving>().ToList();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, "古い");
        EXPECT_TRUE(rows[0].added);  // the existing row takes the new column's default
        EXPECT_FALSE(rows[1].added);
        // The removed field's column is kept, and an insert leaves it to its default.
        auto kept = database.ExecuteQuerySimple("SELECT dropped FROM Evolving", {});
        EXPECT_EQ(kept[0]["dropped"]->Value, Value(9));
        EXPECT_EQ(kept[1]["dropped"]->Value, Value(5));
    }
}

TEST(RecordMapping, NumericFieldAddedWithoutDefaultReadsZero) {
    struct After {
        int id = 0;
        int count = 0;
        std::string note;
        DB_TABLE(After, DB_COLUMN(id).PrimaryKey(), DB_COLUMN(count), DB_COLUMN(note))
    };
    TempFolder folder;
    Database database;
    database.Open(folder.File("A"), DatabaseKey());
    // The table is made by hand with the key alone and one row, so CreateTable has to add "count"
    // and "note" to a table that already holds data.
    database.ExecuteNonQuery("CREATE TABLE \"After\" ( \"id\" INTEGER PRIMARY KEY DEFAULT 0 )", {});
    database.ExecuteNonQuery("INSERT INTO \"After\" ( id ) VALUES ( 1 )", {});
    database.CreateTable<After>();
    auto rows = database.ExecuteQuerySimple("SELECT count, note FROM \"After\"", {});
    // The row existed before the column did, so its 0 comes from the DEFAULT 0 that numeric
    // columns get. The text column has no default and reads NULL.
    EXPECT_EQ(rows[0]["count"]->Value, Value(0));
    EXPECT_TRUE(rows[0]["note"]->Value.IsNull());
}

TEST(RecordMapping, ColumnReadsAndWritesItsField) {
    auto table = Table::Of<SampleUser>();
    SampleUser user;
    user.exp = 12;
    const Column* exp = table->FindColumn("exp");
    EXPECT_EQ(exp->GetValue(&user), Value(std::int64_t{12}));
    exp->SetValue(&user, 99);  // an int into a 64-bit field
    EXPECT_EQ(user.exp, 99);
    // An empty Value resets the field to 0; the earlier 99 does not stay.
    exp->SetValue(&user, Value());
    EXPECT_EQ(user.exp, 0);
    // Text is not converted to a number: a value of the wrong kind throws.
    EXPECT_THROW(exp->SetValue(&user, "text"), std::invalid_argument);
    EXPECT_EQ(table->FindColumn("platform")->GetValue(&user), Value(0));
    EXPECT_EQ(RecordType::Of<SampleUser>().Name(), "SampleUser");
}

}  // namespace
}  // namespace game::testing
