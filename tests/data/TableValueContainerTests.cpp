/*
 * Checks the text form of a record, pairs of name and value joined by semicolons, and the SQL
 * statements made from it. The first tests write records to text and parse text back, comparing
 * the container with the journal's direct writer. The next ones turn parsed rows into INSERT,
 * UPDATE and SELECT statements, where the table registry decides which names are allowed and how
 * each value is bound. The last tests run such statements on an opened database and read the rows
 * back as records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "SampleRecords.h"
#include "data/DatabaseDate.h"
#include "data/MasterDataRecordReference.h"
#include "data/MasterStages.h"
#include "data/TableValueContainer.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

// The pair of one field in the values text of a record.
std::string PairOf(const SampleAllTypes& record, std::string_view name) {
    TableValueContainer container = TableValueContainer::CreateFromRecord(record);
    for (const auto& info : container.Values()) {
        if (info.Name != name) continue;
        // ValueString holds the value without its quotes, so they are put back here to match the
        // written form.
        return info.Name + "=" + (info.IsQuoted ? "\"" + info.ValueString + "\"" : info.ValueString);
    }
    // Returned in place of a pair, so that a failed comparison names the missing field.
    return "(no pair " + std::string(name) + ")";
}

// The same pair as the change journal writes it, straight from the record.
std::string JournalPairOf(const SampleAllTypes& record, std::string_view name) {
    // Appends to the string it is given and builds no container, so this path has to reach the
    // same text on its own.
    std::string text;
    TableValueContainer::AppendValuesString(*Table::Of<SampleAllTypes>(), &record, text);
    // Cuts at each semicolon without regard to quotes, so it suits values that contain none, as in
    // the cases below.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The equals sign is part of the match, so a name that is merely the beginning of a longer
        // one does not fit.
        if (pair.starts_with(std::string(name) + "=")) return pair;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "(no pair " + std::string(name) + ")";
}

TEST(ValuesText, WritesEachFieldValueByItsType) {
    struct Case {
        const char* what;
        // A plain function pointer, which is why the lambdas below capture nothing.
        void (*set)(SampleAllTypes&);
        const char* field;
        const char* pair;
    };
    // Whole numbers in the 32-bit int range are written bare and those outside it in quotes:
    // -2147483649 is one below the smallest int, and 4000000000 is above the largest. Floats are
    // bare when whole and quoted when not. Text is quoted even when it looks like a number, and an
    // empty optional is a quoted empty value.
    const Case cases[] = {
        {"int", [](SampleAllTypes& r) { r.number = 42; }, "number", "number=42"},
        {"negative int", [](SampleAllTypes& r) { r.number = -5; }, "number", "number=-5"},
        {"true", [](SampleAllTypes& r) { r.flag = true; }, "flag", "flag=1"},
        {"false", [](SampleAllTypes& r) { r.flag = false; }, "flag", "flag=0"},
        {"enumeration", [](SampleAllTypes& r) { r.kind = SamplePlatform::Android; }, "kind", "kind=2"},
        {"small long", [](SampleAllTypes& r) { r.big = 7; }, "big", "big=7"},
        {"long above 32 bits", [](SampleAllTypes& r) { r.big = 5'000'000'000; }, "big", "big=\"5000000000\""},
        {"long below 32 bits", [](SampleAllTypes& r) { r.big = -2'147'483'649; }, "big", "big=\"-2147483649\""},
        {"uint above int range", [](SampleAllTypes& r) { r.unsigned_number = 4'000'000'000u; }, "unsigned_number",
         "unsigned_number=\"4000000000\""},
        {"fractional float", [](SampleAllTypes& r) { r.ratio = 1.5f; }, "ratio", "ratio=\"1.5\""},
        {"whole float", [](SampleAllTypes& r) { r.ratio = 2.0f; }, "ratio", "ratio=2"},
        {"text", [](SampleAllTypes& r) { r.text = "ぽむた"; }, "text", "text=\"ぽむた\""},
        {"text of digits", [](SampleAllTypes& r) { r.text = "42"; }, "text", "text=\"42\""},
        {"text with leading zeros", [](SampleAllTypes& r) { r.text = "007"; }, "text", "text=\"007\""},
        {"empty text", [](SampleAllTypes& r) { r.text = ""; }, "text", "text=\"\""},
        {"date-time", [](SampleAllTypes& r) { r.when = engine::DateTime(2024, 1, 2, 3, 4, 5, 678, DatabaseDate::Offset()); },
         "when", "when=\"2024-01-02T03:04:05.678+09:00\""},
        {"empty optional", [](SampleAllTypes& r) { r.maybe.reset(); }, "maybe", "maybe=\"\""},
        {"set optional", [](SampleAllTypes& r) { r.maybe = 3; }, "maybe", "maybe=3"},
    };
    for (const Case& c : cases) {
        SampleAllTypes record;
        c.set(record);
        EXPECT_EQ(PairOf(record, c.field), c.pair) << c.what;
        // The container and the journal have to agree on every case; a change to one writer alone
        // fails here.
        EXPECT_EQ(JournalPairOf(record, c.field), c.pair) << c.what << " (journal)";
    }
}

TEST(ValuesText, OfARecordListsEveryColumnInTableOrder) {
    UserParty party;
    party.record_id = 3;
    party.name = "%E3%83%91";
    party.number = 1;
    party.is_active = true;
    TableValueContainer container = TableValueContainer::CreateFromRecord(party);
    EXPECT_EQ(container.ClassName(), "UserParty");
    // The percent signs in the name are carried as they are, neither decoded nor encoded again.
    EXPECT_EQ(container.ToValuesString(), "record_id=3;name=\"%E3%83%91\";number=1;is_active=1");
    EXPECT_EQ(container.Get("name"), "%E3%83%91");
    // An unknown name gives an empty string, just like an empty value, so Get cannot tell the two
    // apart.
    EXPECT_EQ(container.Get("missing"), "");
    ASSERT_TRUE(container.PrimaryKeyValueInfo());
    EXPECT_EQ(container.PrimaryKeyValueInfo()->Name, "record_id");
}

TEST(ValuesText, KeyOfARecordIsItsDeclaredPrimaryKey) {
    UserFollowerLog log;
    // The user id stands before the record id and differs from it, so taking the first column as
    // the key would give 900.
    log.user_id = 900;
    log.record_id = 12;
    TableValueContainer fromRecord = TableValueContainer::CreateFromRecord(log);
    ASSERT_TRUE(fromRecord.PrimaryKeyValueInfo());
    EXPECT_EQ(fromRecord.PrimaryKeyValueInfo()->ValueString, "12");
    std::string journalKey;
    TableValueContainer::AppendKeyValueString(*Table::Of<UserFollowerLog>(), &log, journalKey);
    EXPECT_EQ(journalKey, "12");

    // The text does not say which pair is the key. The class name leads to the registered table,
    // which does.
    TableValueContainer fromText =
        TableValueContainer::CreateFromValuesString("UserFollowerLog", fromRecord.ToValuesString());
    ASSERT_TRUE(fromText.PrimaryKeyValueInfo());
    EXPECT_EQ(fromText.PrimaryKeyValueInfo()->Name, "record_id");

    // Without a registered table or its key pair, the first pair.
    TableValueContainer unknown = TableValueContainer::CreateFromValuesString("NoSuchTable", "a=1;record_id=2");
    // The pair record_id is there too, but without a table nothing marks it as the key.
    EXPECT_EQ(unknown.PrimaryKeyValueInfo()->Name, "a");
}

TEST(ValuesText, ReadsPairsAtTheFirstEqualsSignAndKeepsThemAsWritten) {
    // Five pairs for the parser: a bare number, a quoted value with an equals sign inside, an
    // empty quoted value, a number with leading zeros and a lone quote.
    const std::string text = "record_id=5;name=\"a=b\";empty=\"\";code=007;quote=\"";
    TableValueContainer container = TableValueContainer::CreateFromValuesString("UserParty", text);
    ASSERT_EQ(container.Values().size(), 5u);
    const auto& v = container.Values();
    EXPECT_EQ(v[0].Name, "record_id");
    EXPECT_EQ(v[0].ValueString, "5");
    EXPECT_FALSE(v[0].IsQuoted);
    EXPECT_EQ(v[1].Name, "name");
    EXPECT_EQ(v[1].ValueString, "a=b");
    EXPECT_TRUE(v[1].IsQuoted);
    EXPECT_EQ(v[2].ValueString, "");
    EXPECT_TRUE(v[2].IsQuoted);
    EXPECT_EQ(v[3].ValueString, "007");
    EXPECT_FALSE(v[3].IsQuoted);
    // A lone double quote is not a quoted value.
    EXPECT_EQ(v[4].ValueString, "\"");
    EXPECT_FALSE(v[4].IsQuoted);
    // Writing gives back the very text that was read. This needs the quote mark of each pair to be
    // kept and 007 not to be turned into 7.
    EXPECT_EQ(container.ToValuesString(), text);

    // A piece without "=" is a name with an empty value.
    TableValueContainer odd = TableValueContainer::CreateFromValuesString("UserItem", "record_id=1;junk");
    ASSERT_EQ(odd.Values().size(), 2u);
    EXPECT_EQ(odd.Values()[1].Name, "junk");
    EXPECT_EQ(odd.Values()[1].ValueString, "");
}

TEST(RowStatements, AreBuiltFromTheRegistryWithEveryValueBound) {
    TableValueContainer item =
        TableValueContainer::CreateFromValuesString("UserItem", "record_id=5;item_id=\"7\";quantity=2");
    auto insert = item.ToInsertQuery();
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->Text, "INSERT INTO UserItem ( record_id,item_id,quantity ) VALUES ( ?,?,? )");
    // The 7 was quoted in the text and is still bound as an integer: the column's type decides,
    // not the quotes.
    EXPECT_EQ(insert->Values, (std::vector<Value>{std::int64_t{5}, std::int64_t{7}, std::int64_t{2}}));

    auto update = item.ToUpdateQuery();
    ASSERT_TRUE(update);
    // The key is bound twice, once among the columns to set and once in the condition, hence four
    // values for three pairs.
    EXPECT_EQ(update->Text, "UPDATE UserItem SET record_id = ?,item_id = ?,quantity = ? WHERE record_id = ?");
    EXPECT_EQ(update->Values,
              (std::vector<Value>{std::int64_t{5}, std::int64_t{7}, std::int64_t{2}, std::int64_t{5}}));

    auto select = item.ToSelectQuery();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->Text, "SELECT * FROM UserItem WHERE record_id = ?");
    EXPECT_EQ(select->Values, std::vector<Value>{std::int64_t{5}});

    // The follower log's first column is not its key.
    TableValueContainer log = TableValueContainer::CreateFromValuesString(
        "UserFollowerLog", "user_id=900;record_id=3;logged_scene_type=9;logged_follower_type=1;follower_id=4");
    auto logSelect = log.ToSelectQuery();
    ASSERT_TRUE(logSelect);
    EXPECT_EQ(logSelect->Text, "SELECT * FROM UserFollowerLog WHERE record_id = ?");
    EXPECT_EQ(logSelect->Values, std::vector<Value>{std::int64_t{3}});
    auto logUpdate = log.ToUpdateQuery();
    ASSERT_TRUE(logUpdate);
    // The condition must name the key and not the first column, or the update would reach every
    // log row of user 900.
    EXPECT_EQ(logUpdate->Text.substr(logUpdate->Text.find(" WHERE ")), " WHERE record_id = ?");
    EXPECT_EQ(logUpdate->Values.back(), Value(std::int64_t{3}));

    // Text columns take the text, whatever its quoting; an empty value of another column is NULL.
    TableValueContainer user = TableValueContainer::CreateFromValuesString(
        "User", "record_id=1;user_code=007;secret=\"42\";device_code=\"\";registered_at=\"2024-05-01T12:00:00+09:00\"");
    auto userInsert = user.ToInsertQuery();
    ASSERT_TRUE(userInsert);
    // The code 007 stays text although it came without quotes, 42 stays text as well, the empty
    // device code becomes NULL because its column is not text, and the date is bound as the text
    // it came in.
    EXPECT_EQ(userInsert->Values, (std::vector<Value>{std::int64_t{1}, std::string("007"), std::string("42"), nullptr,
                                                      std::string("2024-05-01T12:00:00+09:00")}));
}

TEST(RowStatements, AreNotMadeForRowsOutsideTheRegistry) {
    struct Case {
        const char* className;
        const char* values;
        bool select, update, insert;
    };
    // Table and column names become part of the statement text and cannot be bound like values, so
    // a name has to equal a registered one exactly. Another case, a trailing space as in "quantity
    // = 1" or quotes around the name are enough for no statement to be made.
    const Case cases[] = {
        {"NoSuchTable", "record_id=1", false, false, false},
        {"Change", "record_id=1;content=\"x\"", false, false, false},
        {"useritem", "record_id=1", false, false, false},
        {"UserItem; DROP TABLE User", "record_id=1", false, false, false},
        {"UserItem", "record_id=1;quantity=1;no_such_column=2", false, false, false},
        {"UserItem", "record_id=1;quantity = 1", false, false, false},
        {"UserItem", "record_id=1;\"quantity\"=1", false, false, false},
        {"UserItem", "", false, false, false},
        // Without the key pair a row can still be inserted.
        {"UserItem", "item_id=1;quantity=1", false, false, true},
        // A table without a declared primary key.
        {"StageHintRecommendationFollower", "id=1;stage_hint_id=2;follower_id=3", false, false, true},
        {"MasterDataRecordReference", "id=1;key=\"HOME\";master_data_id=5", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " / " + c.values);
        TableValueContainer row = TableValueContainer::CreateFromValuesString(c.className, c.values);
        // SELECT and UPDATE need the key for their condition and INSERT does not, so the third
        // answer can be true where the first two are false.
        EXPECT_EQ(row.ToSelectQuery().has_value(), c.select);
        EXPECT_EQ(row.ToUpdateQuery().has_value(), c.update);
        EXPECT_EQ(row.ToInsertQuery().has_value(), c.insert);
    }
}

using RowStatementsOnTheDatabase = DatabaseAccessTest;

TEST_F(RowStatementsOnTheDatabase, WriteServerRowsThatReadBackAsSent) {
    DatabaseAccess::Open();
    const std::string values =
        "record_id=1;platform=2;secret=\"x' OR 1=1 --\";reference_code=\"AB;C\";user_code=007;"
        "device_name=\"ぽむた\";device_code=\"5000000000\";registered_at=\"2024-05-01T12:00:00+09:00\";is_locked=1";
    // The reference code cannot be carried: it splits into a piece without "=" and no statement is made.
    EXPECT_FALSE(TableValueContainer::CreateFromValuesString("User", values).ToInsertQuery());

    // The same row with no semicolon inside a value, so it splits into its pairs again.
    const std::string carried =
        "record_id=1;platform=2;secret=\"x' OR 1=1 --\";reference_code=\"ABC\";user_code=007;"
        "device_name=\"ぽむた\";device_code=\"77\";registered_at=\"2024-05-01T12:00:00+09:00\";is_locked=1";
    TableValueContainer row = TableValueContainer::CreateFromValuesString("User", carried);
    auto insert = row.ToInsertQuery();
    ASSERT_TRUE(insert);
    // The secret holds a quote and a comment mark. Bound as a value it is stored as it stands and
    // does not alter the statement.
    EXPECT_TRUE(DatabaseAccess::ExecuteNonQuery(insert->Text, insert->Values));

    std::vector<User> users = DatabaseAccess::SelectFrom<User>().ToList();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].record_id, 1);
    // The 2 of the text arrives as the enumeration value.
    EXPECT_EQ(users[0].platform, Platform::Android);
    EXPECT_EQ(users[0].secret, "x' OR 1=1 --");
    EXPECT_EQ(users[0].user_code, "007");
    EXPECT_EQ(users[0].device_name, "ぽむた");
    // Quoted in the text, but the field is a number.
    EXPECT_EQ(users[0].device_code, 77);
    EXPECT_EQ(users[0].registered_at, engine::DateTime(2024, 5, 1, 12, 0, 0, 0, DatabaseDate::Offset()));
    EXPECT_TRUE(users[0].is_locked);

    // The row found by its key is updated in place.
    TableValueContainer changed = TableValueContainer::CreateFromValuesString(
        "User", "record_id=1;user_code=\"0042\";is_locked=0");
    auto select = changed.ToSelectQuery();
    ASSERT_TRUE(select);
    // The condition on the key finds the one stored row, which shows that this is a case for an
    // update and not an insert.
    auto found = DatabaseAccess::ExecuteQuerySimple(select->Text, select->Values);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 1u);
    auto update = changed.ToUpdateQuery();
    ASSERT_TRUE(update);
    // Sets only the columns named in the text, so the device name from the insert is still there
    // afterwards.
    EXPECT_TRUE(DatabaseAccess::ExecuteNonQuery(update->Text, update->Values));
    users = DatabaseAccess::SelectFrom<User>().ToList();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].user_code, "0042");
    EXPECT_FALSE(users[0].is_locked);
    EXPECT_EQ(users[0].device_name, "ぽむた");

    // Written back as a record, the row carries the same values.
    User again = users[0];
    // Puts the two updated fields back, so that the text can be compared with the one first sent.
    // The values are equal but the form now follows the field types: user_code gains quotes,
    // device_code loses them and the date gains milliseconds.
    again.user_code = "007";
    again.is_locked = true;
    EXPECT_EQ(TableValueContainer::CreateFromRecord(again).ToValuesString(),
              "record_id=1;platform=2;secret=\"x' OR 1=1 --\";reference_code=\"ABC\";user_code=\"007\";"
              "device_name=\"ぽむた\";device_code=77;registered_at=\"2024-05-01T12:00:00.000+09:00\";is_locked=1");
}

TEST_F(RowStatementsOnTheDatabase, RawStatementsTellWhetherTheyRan) {
    DatabaseAccess::Open();
    EXPECT_TRUE(DatabaseAccess::ExecuteNonQuery("INSERT INTO UserItem ( item_id, quantity ) VALUES ( ?, ? )", {1, 2}));
    // A statement that SQLite refuses comes back as false and not as an exception, and the access
    // is not left locked.
    EXPECT_FALSE(DatabaseAccess::ExecuteNonQuery("INSERT INTO NoSuchTable ( a ) VALUES ( 1 )"));
    EXPECT_FALSE(DatabaseAccess::IsLocked());
    // The master-data reference's column "key" needs no quoting.
    auto reference =
        TableValueContainer::CreateFromValuesString("MasterDataRecordReference", "id=1;key=\"HOME\";master_data_id=5")
            .ToInsertQuery();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(DatabaseAccess::ExecuteNonQuery(reference->Text, reference->Values));
    // The lookup by key finds the row just inserted and gives its master_data_id.
    EXPECT_EQ(MasterDataRecordReference::Find("HOME"), 5);
}

}  // namespace
}  // namespace game::testing
