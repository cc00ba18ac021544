// The field lists of records: what they write, in which order, and how reading treats missing, null,
// extra and malformed keys, through records shaped like the saved states (a base with derived records
// held by shared pointers, a key kept as null, nested records, lists, enumerations).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/JsonFields.h"

namespace game::testing {
namespace {

// The unsigned underlying type gives a range of 0 to 255: Gem at 200 would not fit a signed char,
// and the 300 in the malformed cases lies outside it.
enum class Kind : unsigned char { None = 0, Coin = 3, Gem = 200 };

struct Detail {
    virtual ~Detail() = default;
    int id = 0;
    Kind kind = Kind::None;
    std::string title;
    // The order of this list is the order of the keys in the written text, so moving an entry
    // changes the expected strings below.
    API_FIELDS(Detail, API_FIELD(id), API_FIELD(kind), API_FIELD(title))
};

struct Drop : Detail {
    int enemyIndex = 0;
    float chance = 0.5f;
    // The base entry stands first, so id, kind and title are written before enemyIndex and chance,
    // all in one flat object.
    API_FIELDS(Drop, API_BASE(Detail), API_FIELD(enemyIndex), API_FIELD(chance))
};

struct Settings {
    std::shared_ptr<int> kept = std::make_shared<int>(7);  // travels apart
    bool enabled = true;
    std::int64_t stamp = 0;
    std::optional<std::string> note;
    std::vector<int> lines;
    std::shared_ptr<Drop> treasure = std::make_shared<Drop>();
    // Starts empty, unlike treasure, and so covers writing a null pointer. The pointee is const,
    // so reading cannot fill a record in place and has to supply a new one.
    std::shared_ptr<const Detail> slot;
    std::vector<std::shared_ptr<Drop>> drops;
    API_FIELDS(Settings, API_NULL_FIELD(kept), API_FIELD(enabled), API_FIELD(stamp), API_FIELD(note), API_FIELD(lines),
               API_FIELD(treasure), API_FIELD(slot), API_FIELD(drops))
};

// Most values differ from the defaults, so a field lost in writing or reading shows up. The stamp
// exceeds 32 bits, and slot stays empty on purpose.
Settings Filled() {
    Settings s;
    s.enabled = false;
    s.stamp = 5000000000LL;
    s.note = "メモ";
    s.lines = {1, 3};
    s.treasure->id = 4;
    s.treasure->kind = Kind::Gem;
    s.treasure->enemyIndex = 2;
    auto drop = std::make_shared<Drop>();
    drop->id = 9;
    drop->kind = Kind::Coin;
    drop->title = "小判";
    drop->chance = 0.25f;
    s.drops = {drop};
    return s;
}

TEST(JsonFields, AListWritesItsKeysInOrderWithTheBaseFieldsFirstAndTheKeptKeyAsNull) {
    EXPECT_EQ(ToJsonText(Filled()),
              R"({"kept":null,"enabled":false,"stamp":5000000000,"note":"メモ","lines":[1,3],)"
              R"("treasure":{"id":4,"kind":200,"title":"","enemyIndex":2,"chance":0.5},)"
              R"("slot":{"id":0,"kind":0,"title":""},)"
              R"("drops":[{"id":9,"kind":3,"title":"小判","enemyIndex":0,"chance":0.25}]})")
        << "an empty pointer is written as a record at its defaults";
    // A shared pointer can also be written by itself, giving the bare record without a surrounding
    // key.
    EXPECT_EQ(ToJsonText(Settings{}.treasure), R"({"id":0,"kind":0,"title":"","enemyIndex":0,"chance":0.5})");
}

TEST(JsonFields, ReadingBackGivesTheSameRecordAndTheSameText) {
    const Settings original = Filled();
    const std::string text = ToJsonText(original);
    // Begins at the defaults, so every value that matches the original must have come through the
    // text.
    Settings read;
    FromJson(ojson::parse(text), read);
    EXPECT_EQ(ToJsonText(read), text);
    EXPECT_EQ(read.stamp, 5000000000LL);
    EXPECT_EQ(read.note, "メモ");
    ASSERT_EQ(read.drops.size(), 1u);
    EXPECT_NE(read.drops[0], original.drops[0]) << "a list of shared records is read into new records";
    EXPECT_EQ(read.drops[0]->title, "小判");
    EXPECT_EQ(read.drops[0]->chance, 0.25f);
    ASSERT_NE(read.slot, nullptr) << "the stored record at its defaults reads as a record";
    EXPECT_EQ(read.slot->id, 0);
    ASSERT_NE(read.kept, nullptr);
    // The text holds null for this key, so the 7 is the one the default initializer made, not a
    // value that was read.
    EXPECT_EQ(*read.kept, 7) << "the key kept as null is never read";
}

TEST(JsonFields, MissingNullAndUnknownKeysLeaveTheFieldsAsTheyAre) {
    Settings read = Filled();
    // Holding the old record keeps it alive, so the new one cannot be given the same address and
    // the pointer comparison below is meaningful.
    const std::shared_ptr<Drop> before = read.treasure;
    // Covers each way a key can have no effect: kept has a value but is not read, note and stamp
    // are null, other is unknown, and the remaining fields are missing. Only the treasure's title
    // changes.
    FromJson(ojson::parse(R"({"kept":3,"note":null,"other":[1],"treasure":{"title":"宝"},"stamp":null})"), read);
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.stamp, 5000000000LL);
    EXPECT_EQ(read.note, "メモ");
    EXPECT_EQ(read.lines, (std::vector<int>{1, 3}));
    EXPECT_EQ(*read.kept, 7);
    ASSERT_NE(read.treasure, nullptr);
    EXPECT_EQ(read.treasure->title, "宝");
    EXPECT_EQ(read.treasure->id, 4) << "the keys the object lacks keep the values of the record it replaces";
    EXPECT_EQ(read.treasure->enemyIndex, 2);
    EXPECT_NE(read.treasure, before) << "a record read into a shared pointer is a new one";
    EXPECT_EQ(before->title, "") << "whoever holds the old record does not see it change";
}

// The error names the innermost key at fault: a bad kind inside treasure reports "kind", not
// "treasure". A bad list element has no key of its own, so [1.5] reports "lines".
TEST(JsonFields, AMalformedValueThrowsNamingItsKey) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"enabled":1})", "enabled"},
        {R"({"stamp":"5"})", "stamp"},
        {R"({"lines":{"a":1}})", "lines"},
        {R"({"lines":[1.5]})", "lines"},
        {R"({"treasure":[]})", "treasure"},
        {R"({"treasure":{"kind":300}})", "kind"},
        {R"({"drops":[{"chance":"half"}]})", "chance"},
        {R"({"slot":{"title":false}})", "title"},
    };
    for (const auto& c : cases) {
        Settings read;
        try {
            FromJson(ojson::parse(c.text), read);
            // Reached only when reading returned without throwing, which would otherwise let the
            // case pass silently.
            ADD_FAILURE() << c.text << " was read";
        } catch (const JsonFieldError& error) {
            // The key is searched for with its quotes, so a longer word that merely contains it
            // does not count as a match.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.key + "\""), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace game::testing
