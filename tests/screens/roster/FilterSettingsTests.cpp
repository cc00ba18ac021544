// The enemy list's criterion as the library screens apply it: an enemy without attribute rows passes
// only when the normal kind is enabled; one with rows when one of its attributes is, the normal kind
// not counting for it. (The follower criteria are driven through the management screen's dialog.)
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "screens/roster/FollowerFilterSettings.h"

namespace {

using game::EnemyAttribute;
using game::EnemyAttributeType;
using Kind = game::EnemyFilterSettings::NormalAddEnemyAttributeType;

// One row of the table: the kinds switched on in fresh settings, the attribute types given to a
// single enemy, and the expected verdict.
struct EnemyCase {
    const char* name;
    std::vector<Kind> enabled;
    std::vector<EnemyAttributeType> rows;
    bool passes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EnemyCase& c) { return out << c.name; }

// Names become test name suffixes, so they must be unique and use only letters, digits or
// underscores. Don't repeat a kind within one enabled list, because the test compares that list's
// length with the number of kinds reported.
const EnemyCase kEnemyCases[] = {
    {"NoRowsPassWithNormal", {Kind::Normal}, {}, true},
    {"NoRowsFailWithoutNormal", {Kind::Heaven}, {}, false},
    {"AHeavenRowPassesWithHeaven", {Kind::Heaven}, {EnemyAttributeType::Heaven}, true},
    {"AHeavenRowFailsWithOnlyNormal", {Kind::Normal}, {EnemyAttributeType::Heaven}, false},
    {"AnyOfItsRowsIsEnough", {Kind::Abyss}, {EnemyAttributeType::Gorgeous, EnemyAttributeType::Abyss}, true},
    {"NoneOfItsRowsEnabled", {Kind::Metals, Kind::Herakles}, {EnemyAttributeType::Gorgeous}, false},
};

class EnemyFilter : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyFilter, PassesByItsAttributeRows) {
    const EnemyCase& c = GetParam();
    game::EnemyFilterSettings settings;
    for (Kind kind : c.enabled) settings.SetAttributeTypeEnabled(kind, true);
    std::vector<EnemyAttribute> rows;
    for (EnemyAttributeType type : c.rows) {
        EnemyAttribute row;
        // The rows share one id because together they describe a single enemy.
        row.enemy_id = 1;
        row.enemy_attribute_type = type;
        rows.push_back(row);
    }
    EXPECT_EQ(settings.IsEnemyAttributeSelectCheck(rows), c.passes);
    // Also shows that nothing else is enabled by default: with Metals and Herakles switched on,
    // exactly 2 kinds must come back.
    EXPECT_EQ(settings.GetEnabledAttributeTypes().size(), c.enabled.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, EnemyFilter, testing::ValuesIn(kEnemyCases),
                         [](const testing::TestParamInfo<EnemyCase>& info) { return std::string(info.param.name); });

TEST(EnemyFilterKinds, AttributesOutsideTheFiveCountAsNormalAndTheEnabledListIsAscending) {
    EXPECT_EQ(game::EnemyFilterSettings::GetNormalAddEnemyAttributeType(EnemyAttributeType::Metals), Kind::Metals);
    // The cast makes a value outside the mapped kinds, which must fall back to Normal.
    EXPECT_EQ(game::EnemyFilterSettings::GetNormalAddEnemyAttributeType(static_cast<EnemyAttributeType>(9)), Kind::Normal);
    game::EnemyFilterSettings settings;
    EXPECT_FALSE(settings.IsFilterEnable());
    // Metals is enabled before Normal on purpose: a list kept in call order would give Metals,
    // Normal and fail the comparison below.
    settings.SetAttributeTypeEnabled(Kind::Metals, true);
    settings.SetAttributeTypeEnabled(Kind::Normal, true);
    EXPECT_TRUE(settings.IsFilterEnable());
    EXPECT_EQ(settings.GetEnabledAttributeTypes(), (std::vector<Kind>{Kind::Normal, Kind::Metals}));
    // Switching one kind off must leave the other enabled.
    settings.SetAttributeTypeEnabled(Kind::Normal, false);
    EXPECT_EQ(settings.GetEnabledAttributeTypes(), (std::vector<Kind>{Kind::Metals}));
}

}  // namespace
