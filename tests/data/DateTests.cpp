/*
 * Checks how date-times turn into database text and how they come back. The two table-driven tests
 * call DatabaseDate::ToText and FromText directly, while the DatabaseTest cases go through a real
 * table or a bound parameter, so both routes must agree on one text form. Expected values are
 * built with a nine-hour offset, and one test changes the device zone to show that the stored text
 * does not follow it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"
#include "data/DatabaseDate.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

const TimeSpan Tokyo(9, 0, 0);

// Runs the test body under another device zone, to show the stored text does not depend on it.
class DeviceZone {
public:
    explicit DeviceZone(const char* zone) {
        // Copied before setenv, because the pointer getenv returns may not survive a change of the
        // environment.
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", zone, 1);
        // The C library picks up a changed TZ for local time through tzset, so both the switch and
        // the return need it.
        tzset();
    }
    ~DeviceZone() {
        // A variable that was not set is removed again, as an empty TZ is not the same as none.
        if (saved.empty()) unsetenv("TZ");
        else setenv("TZ", saved.c_str(), 1);
        tzset();
    }

private:
    std::string saved;
};

TEST_F(DatabaseTest, DateTimeIsStoredAsZoneTextAndKeepsItsClockTime) {
    DeviceZone zone("America/New_York");
    database.CreateTable<SampleUser>();
    SampleUser user;
    user.registered_at = DateTime(2024, 1, 2, 3, 4, 5, 678, Tokyo);
    database.Insert(user);

    auto stored = database.ExecuteQuerySimple("SELECT registered_at FROM SampleUser", {});
    EXPECT_EQ(stored[0]["registered_at"]->Value, Value(std::string("2024-01-02T03:04:05.678+09:00")));
    DateTime back = database.SelectFrom<SampleUser>().ToList()[0].registered_at;
    EXPECT_TRUE(back.EqualsExact(user.registered_at)) << back.ToIsoString();

    // A parameter binds the same text.
    auto bound = database.ExecuteQuerySimple("SELECT ? AS d", {DateTime(2018, 4, 1, 9, 30, 15, 250, Tokyo)});
    EXPECT_EQ(bound[0]["d"]->Value, Value(std::string("2018-04-01T09:30:15.250+09:00")));
}

TEST(DatabaseDateText, WritesZoneTime) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // In the second row 18:04:05.678 on 1 January plus nine hours is 27:04, so the text says 03:04
    // on 2 January.
    const Case cases[] = {
        {DateTime(2024, 1, 2, 0, 0, 0, 7, Tokyo), "2024-01-02T00:00:00.007+09:00"},
        // Another offset is taken to the zone; the instant stays.
        {DateTime(2024, 1, 1, 18, 4, 5, 678), "2024-01-02T03:04:05.678+09:00"},
        {DateTime(), "0001-01-01T00:00:00.000+09:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.999+09:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DatabaseDate::ToText(c.value), c.text);
}

TEST(DatabaseDateText, ReadsTheClockReadingInTheZone) {
    struct Case {
        const char* text;
        DateTime value;
    };
    // A space in place of the T, with no fraction or offset, is read too. Empty or unreadable text
    // gives the zero date instead of an error.
    const Case cases[] = {
        {"2024-01-02T03:04:05.678+09:00", DateTime(2024, 1, 2, 3, 4, 5, 678, Tokyo)},
        // The text's own offset is dropped, not converted.
        {"2024-01-02T03:04:05.678+00:00", DateTime(2024, 1, 2, 3, 4, 5, 678, Tokyo)},
        {"2018-04-01 00:00:00", DateTime(2018, 4, 1, 0, 0, 0, 0, Tokyo)},
        {"0001-01-01T00:00:00.000+09:00", DateTime()},
        {"", DateTime()},
        {"not a date", DateTime()},
    };
    for (const Case& c : cases) {
        DateTime read = DatabaseDate::FromText(c.text);
        EXPECT_TRUE(read.EqualsExact(c.value)) << c.text << " read as " << read.ToIsoString();
    }
}

TEST_F(DatabaseTest, NullOrForeignDateTextReadsAsTheZeroDate) {
    database.CreateTable<SampleAllTypes>();
    database.ExecuteNonQuery("INSERT INTO SampleAllTypes ( \"when\" ) VALUES ( NULL )", {});
    database.ExecuteNonQuery("INSERT INTO SampleAllTypes ( \"when\" ) VALUES ( '' )", {});
    SampleAllTypes zero;
    database.Insert(zero);
    auto rows = database.SelectFrom<SampleAllTypes>().ToList();
    // The count is asserted first, since the loop below would pass on an empty result.
    ASSERT_EQ(rows.size(), 3u);
    for (const SampleAllTypes& row : rows) EXPECT_TRUE(row.when.EqualsExact(DateTime())) << row.when.ToIsoString();
}

}  // namespace
}  // namespace game::testing
