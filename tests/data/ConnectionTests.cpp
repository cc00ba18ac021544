/*
 * Checks the connection layer on SQLite files: encryption with a key, the result and message that
 * failures carry, how C++ values are bound, and how columns are read back into record fields or
 * into rows of named values. Raised() runs a call and hands back the DatabaseException it throws,
 * so result and text can be checked separately. The file and connection tests open their own files
 * in a temporary folder, while the others share the fixture's open database. A value read through
 * a record follows the type of its field; a value read without one follows its storage class.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {
namespace {

using SQLite3::Result;

// Returns fewer bytes than asked for when the file is short, and none when it cannot be opened,
// because the string is cut to what was read. Callers check the size before they look at the
// content.
std::string FirstBytes(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(EncryptedFile, IsUnreadableWithoutItsKeyAndReadableWithIt) {
    TempFolder folder;
    std::string path = folder.File("A");
    {
        // The scope ends before the file is read as raw bytes or opened with another key, so no
        // other connection still holds it.
        Database database;
        database.Open(path, DatabaseKey());
        database.CreateTable<SampleMaster>();
        SampleMaster row;
        row.id = 3;
        row.name = "鬼";
        database.Insert(row);
        database.Close();
    }
    std::string head = FirstBytes(path, 16);
    // A short read would also differ from the plain header, so the comparison below means
    // something only once 16 bytes are there.
    ASSERT_EQ(head.size(), 16u);
    // An unencrypted SQLite file starts with these 16 bytes, the last of them a zero. The explicit
    // length keeps that zero; without it the string would hold 15 characters and differ from any
    // 16-byte head.
    EXPECT_NE(head, std::string("SQLite format 3\0", 16));

    {
        Database database;
        database.Open(path, DatabaseKey());
        auto rows = database.SelectFrom<SampleMaster>().ToList();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, "鬼");
    }
    for (std::string key : {std::string("wrong key"), std::string()}) {
        Database database;
        database.Open(path, key);  // a wrong key is taken; the first statement finds the file unreadable
        EXPECT_TRUE(database.IsOpen());
        DatabaseException e = Raised([&] { database.SelectFrom<SampleMaster>().Count(); });
        EXPECT_EQ(e.Result(), Result::NotADB) << "key: " << key;
    }
}

TEST(EncryptedFile, KeyIsPassedWithItsUtf8ByteLength) {
    TempFolder folder;
    std::string path = folder.File("A");
    const std::string key = "鍵かぎ";  // 3 characters, 9 bytes
    {
        Database database;
        database.Open(path, key);
        database.CreateTable<SampleMaster>();
    }
    {
        Database database;
        // substr counts bytes, so this is the first character only, three of the nine bytes. If
        // Open had passed the key with its character count, the file would have been made with
        // these three bytes and would open here.
        database.Open(path, key.substr(0, 3));  // the key cut at its character count
        EXPECT_EQ(Raised([&] { database.SelectFrom<SampleMaster>().Count(); }).Result(), Result::NotADB);
    }
    Database database;
    database.Open(path, key);
    EXPECT_EQ(database.SelectFrom<SampleMaster>().Count(), 0);
}

TEST(Connection, FailuresCarryTheirResultAndMessage) {
    TempFolder folder;
    SQLite3Connection connection;

    // The connection itself refuses the call before SQLite is asked, so the result stays Ok and
    // the message has no result name at its end.
    DatabaseException closed = Raised([&] { connection.Prepare("SELECT 1", {}); });
    EXPECT_EQ(closed.Result(), Result::Ok);
    EXPECT_STREQ(closed.what(), "データベースがオープンしていまん。");

    // SQLite creates a missing file but not the folders above it, so opening this path fails.
    std::string missing = folder.File("no/such/folder/A");
    DatabaseException open = Raised([&] { connection.Open(missing, DatabaseKey()); });
    EXPECT_EQ(open.Result(), Result::CantOpen);
    EXPECT_EQ(std::string(open.what()),
              "データベース ( \"" + missing + "\" ) が開けませんでした。 ( SQLite3.Result.CantOpen )");
    EXPECT_FALSE(connection.IsOpen());

    // The same object is opened after its failed attempt, so a failure must not leave it half
    // open.
    connection.Open(folder.File("A"), DatabaseKey());
    // The message is put together from a fixed text, SQLite's own error, the statement on a new
    // line and the name of the result.
    DatabaseException syntax = Raised([&] { connection.ExecuteNonQuery("SELEC 1", {}); });
    EXPECT_EQ(syntax.Result(), Result::Error);
    EXPECT_EQ(std::string(syntax.what()),
              "問い合わせの準備にエラーが発生しました。near \"SELEC\": syntax error\nSELEC 1 ( SQLite3.Result.Error )");

    // ExecuteNonQuery expects the statement to finish without giving a row. A SELECT stops at its
    // first row, and that result, though no error in SQLite, is raised as one.
    DatabaseException rows = Raised([&] { connection.ExecuteNonQuery("SELECT 1", {}); });
    EXPECT_EQ(rows.Result(), Result::Row);
    EXPECT_TRUE(std::string(rows.what()).starts_with("問い合わせの実行にエラーが発生しました。"));

    connection.ExecuteNonQuery("CREATE TABLE t ( a INTEGER PRIMARY KEY )", {});
    connection.ExecuteNonQuery("INSERT INTO t VALUES ( 1 )", {});
    DatabaseException constraint = Raised([&] { connection.ExecuteNonQuery("INSERT INTO t VALUES ( 1 )", {}); });
    EXPECT_EQ(constraint.Result(), Result::Constraint);
    EXPECT_TRUE(std::string(constraint.what()).ends_with(" ( SQLite3.Result.Constraint )"));

    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
    // After Close the connection behaves as it did before it was opened: the call is refused with
    // result Ok.
    EXPECT_EQ(Raised([&] { connection.ExecuteQuerySimple("SELECT 1", {}); }).Result(), Result::Ok);
}

TEST(DatabaseExceptionText, NamesTheResultMember) {
    // A result adds its name in brackets after the message. Without a result the message stays as
    // given, and Result() reads Ok.
    EXPECT_STREQ(DatabaseException(Result::Busy, "書けません").what(), "書けません ( SQLite3.Result.Busy )");
    EXPECT_STREQ(DatabaseException("only a message").what(), "only a message");
    EXPECT_EQ(DatabaseException("only a message").Result(), Result::Ok);
}

struct BindCase {
    const char* name;
    Value value;
    const char* storedAs;  // SQLite's typeof()
    Value readBack;        // through ExecuteQuerySimple
    // GoogleTest finds this by argument lookup and prints the case's name; otherwise it would
    // print the raw bytes of the struct.
    friend void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }
};

class BindTable : public DatabaseTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindTable, BindsEachTypeAsItsStorageClass) {
    const BindCase& c = GetParam();
    // The value is bound twice, once to ask for its storage class and once to read it back. No
    // table is involved, so no column affinity can convert it.
    auto rows = database.ExecuteQuerySimple("SELECT typeof ( ? ) AS kind, ? AS value", {c.value, c.value});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["kind"]->Value, Value(std::string(c.storedAs)));
    EXPECT_EQ(rows[0]["value"]->Value, c.readBack);
}

// Integers read without a record keep their low 32 bits: 4000000000 comes back as 4000000000 -
// 4294967296 = -294967296, and 1 << 40 comes back as 0. A float comes back as a double, and 1.5 is
// exact in both. The empty blob has to remain a blob, although SQLite binds NULL when it is handed
// a null blob pointer.
INSTANTIATE_TEST_SUITE_P(
    Values, BindTable,
    ::testing::Values(BindCase{"null", Value(), "null", Value()},
                      BindCase{"int", Value(-42), "integer", Value(-42)},
                      BindCase{"true", Value(true), "integer", Value(1)},
                      BindCase{"false", Value(false), "integer", Value(0)},
                      BindCase{"sbyte", Value(std::int8_t{-5}), "integer", Value(-5)},
                      BindCase{"ushort", Value(std::uint16_t{65535}), "integer", Value(65535)},
                      BindCase{"enum", Value(SamplePlatform::Android), "integer", Value(2)},
                      BindCase{"uint", Value(std::uint32_t{4000000000u}), "integer",
                               Value(static_cast<std::int32_t>(4000000000u - 4294967296LL))},
                      BindCase{"long", Value(std::int64_t{1} << 40), "integer", Value(0)},
                      BindCase{"float", Value(1.5f), "real", Value(1.5)},
                      BindCase{"double", Value(0.1), "real", Value(0.1)},
                      BindCase{"string", Value(std::string("百鬼夜行")), "text", Value(std::string("百鬼夜行"))},
                      BindCase{"literal", Value("abc"), "text", Value(std::string("abc"))},
                      BindCase{"date-time", Value(engine::DateTime(2024, 1, 2, 3, 4, 5, 678, engine::TimeSpan(9, 0, 0))),
                               "text", Value(std::string("2024-01-02T03:04:05.678+09:00"))},
                      BindCase{"blob", Value(Blob{0, 1, 255}), "blob", Value(Blob{0, 1, 255})},
                      BindCase{"empty blob", Value(Blob{}), "blob", Value(Blob{})},
                      BindCase{"empty optional", Value(std::optional<int>()), "null", Value()},
                      BindCase{"set optional", Value(std::optional<int>(9)), "integer", Value(9)}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "date-time"
        // becomes "date_time". The names also have to stay distinct after the change.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST_F(DatabaseTest, UnsupportedParameterRaisesBeforeAnyStep) {
    database.CreateTable<SampleMaster>();
    DatabaseException e = Raised([&] {
        // A Value can be made from a type that cannot be bound, so the mistake shows only at
        // binding. The first parameter is fine and the second is not; the row count of 0 below
        // shows that the statement did not run.
        database.ExecuteNonQuery("INSERT INTO SampleMaster ( id, name ) VALUES ( ?, ? )", {1, std::vector<int>{1, 2}});
    });
    EXPECT_EQ(e.Result(), Result::Ok);
    EXPECT_TRUE(std::string(e.what()).starts_with("変換できないパラメータがバインドされました。std::vector<int"))
        << e.what();
    EXPECT_EQ(database.SelectFrom<SampleMaster>().Count(), 0);
}

TEST_F(DatabaseTest, RecordsReadBackEveryFieldType) {
    database.CreateTable<SampleAllTypes>();
    SampleAllTypes in;
    in.flag = true;
    in.tiny = -100;
    in.byte = 200;
    in.small = -30000;
    in.word = 60000;
    in.number = -2000000000;
    in.kind = SamplePlatform::iOS;
    in.unsigned_number = 4000000000u;
    // 2147483653, just beyond the signed 32-bit range, so a reader that went through int would
    // lose it. The unsigned 4000000000 above has the same purpose.
    in.big = (std::int64_t{1} << 31) + 5;
    in.ratio = 0.1f;
    in.precise = 0.1;
    in.text = "テキスト";
    // The zero in the middle shows that blobs are read by length and not up to a terminator.
    in.bytes = {9, 0, 8};
    in.maybe = 4;
    database.Insert(in);

    auto rows = database.SelectFrom<SampleAllTypes>().ToList();
    ASSERT_EQ(rows.size(), 1u);
    const SampleAllTypes& out = rows[0];
    EXPECT_EQ(out.record_id, in.record_id);
    EXPECT_TRUE(out.flag);
    EXPECT_EQ(out.tiny, in.tiny);
    EXPECT_EQ(out.byte, in.byte);
    EXPECT_EQ(out.small, in.small);
    EXPECT_EQ(out.word, in.word);
    EXPECT_EQ(out.number, in.number);
    EXPECT_EQ(out.kind, SamplePlatform::iOS);
    EXPECT_EQ(out.unsigned_number, 4000000000u);
    EXPECT_EQ(out.big, in.big);
    // The float is widened to a double for storage and narrowed again on reading, which loses
    // nothing, so an exact comparison holds.
    EXPECT_EQ(out.ratio, 0.1f);
    EXPECT_EQ(out.precise, 0.1);
    EXPECT_EQ(out.text, in.text);
    EXPECT_EQ(out.bytes, in.bytes);
    EXPECT_EQ(out.maybe, 4);

    // The same 64-bit value read without a record keeps only its low 32 bits.
    auto simple = database.ExecuteQuerySimple("SELECT big FROM SampleAllTypes", {});
    // The low 32 bits of 2147483653 read as a signed number give 2147483653 - 4294967296 =
    // -2147483643.
    EXPECT_EQ(simple[0]["big"]->Value, Value(static_cast<std::int32_t>(in.big & 0xffffffff)));
}

TEST_F(DatabaseTest, StoredValuesReadByTheFieldsRules) {
    database.CreateTable<SampleAllTypes>();
    // A bool is true only for exactly 1; NULL gives every field its zero value.
    database.ExecuteNonQuery("INSERT INTO SampleAllTypes ( flag ) VALUES ( 2 )", {});
    database.ExecuteNonQuery(
        "INSERT INTO SampleAllTypes ( flag, number, kind, big, ratio, text, bytes, maybe ) "
        "VALUES ( NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL )",
        {});
    database.ExecuteNonQuery("INSERT INTO SampleAllTypes ( flag ) VALUES ( 1 )", {});
    auto rows = database.SelectFrom<SampleAllTypes>().ToList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].flag);
    EXPECT_TRUE(rows[2].flag);

    const SampleAllTypes& nulls = rows[1];
    EXPECT_FALSE(nulls.flag);
    EXPECT_EQ(nulls.number, 0);
    EXPECT_EQ(nulls.kind, SamplePlatform::Unknown);
    EXPECT_EQ(nulls.big, 0);
    EXPECT_EQ(nulls.ratio, 0.0f);
    EXPECT_EQ(nulls.text, "");
    EXPECT_TRUE(nulls.bytes.empty());
    EXPECT_FALSE(nulls.maybe.has_value());
    // No column exists for this field, so reading leaves it at the value it was constructed with,
    // even in a row full of NULLs.
    EXPECT_EQ(nulls.not_in_table, 7);
}

TEST_F(DatabaseTest, ResultColumnsAreMatchedToFieldsByName) {
    database.CreateTable<SampleMaster>();
    // The columns come from the query and not from the table. One that matches no field is passed
    // over without an error, and fields without a column are left alone.
    auto rows = database.ExecuteQuery<SampleMaster>(
        "SELECT 5 AS id, 'x' AS Name, 'y' AS name, 1 AS unknown_column, 2.5 AS speed", {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 5);
    EXPECT_EQ(rows[0].name, "y");  // "Name" differs in case and is skipped
    EXPECT_EQ(rows[0].speed, 2.5f);
}

TEST_F(DatabaseTest, SimpleRowsHoldValuesByStorageClass) {
    // Column names come from the first SELECT of the UNION ALL, so the second row is also read by
    // "a" to "e" although it names nothing itself.
    auto rows = database.ExecuteQuerySimple(
        "SELECT 1 AS a, 2.5 AS b, 'text' AS c, x'0102' AS d, NULL AS e, 3 AS a UNION ALL SELECT 7, 0, '', x'', NULL, 4",
        {});
    ASSERT_EQ(rows.size(), 2u);
    const Simple& row = rows[0];
    ASSERT_EQ(row.ValueCount(), 6);
    EXPECT_EQ(row.GetValueAtIndex(0).ColumnName, "a");
    EXPECT_EQ(row["a"]->Value, Value(1));  // the first of two equal names
    // The second column named "a" can be reached only by its index, since lookup by name stops at
    // the first.
    EXPECT_EQ(row.GetValueAtIndex(5).Value, Value(3));
    EXPECT_EQ(row["b"]->Value, Value(2.5));
    EXPECT_EQ(row["c"]->Value, Value(std::string("text")));
    EXPECT_EQ(row["d"]->Value, Value(Blob{1, 2}));
    EXPECT_TRUE(row["e"]->Value.IsNull());
    // Names are compared with their case, and a name that is not found gives a null pointer.
    EXPECT_EQ(row.FindValue("A"), nullptr);
    EXPECT_EQ(rows[1]["a"]->Value, Value(7));
    EXPECT_EQ(row.ToValueArray().size(), 6u);
}

TEST_F(DatabaseTest, FieldOfUnsupportedTypeFailsItsTable) {
    DatabaseException create = Raised([&] { database.CreateTable<SampleUnsupported>(); });
    EXPECT_EQ(create.Result(), Result::Ok);
    EXPECT_TRUE(std::string(create.what()).starts_with("サポート外のカラム型が指定されました。std::vector<int"))
        << create.what();

    // The table is made by hand because CreateTable refuses it. With a row in place, reading gets
    // as far as the field, which fails because of its type and not because of the stored text.
    database.ExecuteNonQuery("CREATE TABLE SampleUnsupported ( id INTEGER, list TEXT )", {});
    database.ExecuteNonQuery("INSERT INTO SampleUnsupported VALUES ( 1, 'a' )", {});
    DatabaseException read = Raised([&] { database.SelectFrom<SampleUnsupported>().ToList(); });
    EXPECT_TRUE(std::string(read.what()).starts_with("サポート外のカラム型が指定されました。")) << read.what();
}

TEST_F(DatabaseTest, LastInsertRowIdIsTheNewRowsKey) {
    database.CreateTable<SampleUser>();
    SampleUser first, second;
    database.Insert(first);
    database.Insert(second);
    // SQLite keeps this value for each connection and overwrites it on the next insert, so it
    // belongs to the second row and has to be read before anything else is inserted.
    EXPECT_EQ(database.Connection().GetLastInsertRowId(), second.record_id);
    EXPECT_EQ(second.record_id, first.record_id + 1);
}

}  // namespace
}  // namespace game::testing
