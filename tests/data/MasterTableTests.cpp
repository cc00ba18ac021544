/*
 * Creates the tables of the three master-data lists in a database and compares them with what
 * SQLite itself reports about the file. The fixture builds the tables anew for each of its tests,
 * so the rows one test inserts are not seen by another. Schema tests read the columns back as
 * short text lines and compare them in order, so a moved column fails just as a renamed one does.
 * Row tests then write through records or plain SQL and read back through the mapping. The final
 * test needs no database and asks the type registry which names count as master tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "data/DefinitionTypeInfo.h"
#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"

namespace game::testing {
namespace {

// Joins the lists for characters, stages and gacha in that order. The result is a separate vector,
// so callers can change it without touching the lists. The loop runs over pointers because a
// braced list cannot hold references, and a list of vectors would copy each one.
std::vector<RecordType> AllMasterTypes() {
    std::vector<RecordType> all;
    for (const auto* list : {&MasterCharacterTableTypes(), &MasterStageTableTypes(), &MasterGachaTableTypes()})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Each column of the file's table as "name TYPE default" with " pk" for the key; a column
// without a default reads "-".
std::vector<std::string> FileSchema(Database& database, const std::string& table) {
    // A column that is an INTEGER key with default 0 becomes "id INTEGER 0 pk", and a text column
    // without a default becomes "name TEXT -".
    std::vector<std::string> columns;
    for (const Simple& row : database.ExecuteQuerySimple("PRAGMA TABLE_INFO ( \"" + table + "\" )")) {
        std::string line = *row["name"]->Value.TryGet<std::string>() + " " + *row["type"]->Value.TryGet<std::string>();
        // SQLite reports a default as the text of its expression, so even a numeric 0 arrives as
        // the string "0"; NULL means that no default was declared.
        const Value& fallback = row["dflt_value"]->Value;
        line += " " + (fallback.IsNull() ? std::string("-") : *fallback.TryGet<std::string>());
        // The pk value is 0 for ordinary columns and otherwise the column's position within the
        // key, counted from 1, hence the test against 0.
        if (*row["pk"]->Value.TryGet<std::int32_t>() != 0) line += " pk";
        // The schemas expected below contain no NOT NULL, so a column that gains this constraint
        // makes its comparison fail. Master rows need this freedom, since their values may arrive
        // as NULL.
        if (*row["notnull"]->Value.TryGet<std::int32_t>() != 0) line += " NOT NULL";
        columns.push_back(line);
    }
    return columns;
}

// Gives each test a database in which the master tables already exist. The base set-up has to run
// before CreateTables, which needs the inherited database ready for use.
class MasterTableTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        database.CreateTables(AllMasterTypes());
    }
};

TEST_F(MasterTableTest, EveryMasterTableIsCreatedOnceUnderItsClassName) {
    std::vector<std::string> expected;
    for (const RecordType& type : AllMasterTypes()) expected.emplace_back(type.Name());
    std::sort(expected.begin(), expected.end());
    // After sorting, equal names stand next to each other, so adjacent_find reaches the end only
    // when all names differ.
    EXPECT_EQ(std::adjacent_find(expected.begin(), expected.end()), expected.end()) << "a table listed twice";

    std::vector<std::string> inFile;
    // SQLite creates sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out.
    // ORDER BY compares text byte by byte by default, as std::sort does with strings, so the two
    // lists can be compared directly.
    for (const Simple& row : database.ExecuteQuerySimple("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                          "AND name <> 'sqlite_sequence' ORDER BY name"))
        inFile.push_back(*row["name"]->Value.TryGet<std::string>());
    EXPECT_EQ(inFile, expected);
    // Searching backwards from position 0 can match only at the start: "UserItem" would give 0,
    // while "Item" gives npos.
    for (const std::string& name : inFile) EXPECT_NE(name.rfind("User", 0), 0u) << name << " is a user table's name";
}

// Creating the tables again must be harmless, since the same call runs on files that already have
// them. One table, "Stage", stands for the rest in the comparison.
TEST_F(MasterTableTest, ReopeningTheFileChangesNoTable) {
    std::vector<std::string> before = FileSchema(database, "Stage");
    Database again;
    // The fixture's own Database is still open, so two connections use the same file here; the
    // schema from before was read through the first and the later one is read through the second.
    again.Open(Path(), DatabaseKey());
    again.CreateTables(AllMasterTypes());
    EXPECT_EQ(FileSchema(again, "Stage"), before);
}

TEST_F(MasterTableTest, FollowerColumnsAsTheServerSendsThem) {
    // Enumerations and booleans are stored as plain INTEGER columns with default 0, as "rarity"
    // and "ability_enabled_in_attack_1" show.
    EXPECT_EQ(FileSchema(database, "Follower"), (std::vector<std::string>{
                                                    "id INTEGER 0 pk",
                                                    "name TEXT -",
                                                    "kana TEXT -",
                                                    "description TEXT -",
                                                    "spine_path TEXT -",
                                                    "how_to_get_hint TEXT -",
                                                    "rarity INTEGER 0",
                                                    "is_still_in_pool INTEGER 0",
                                                    "follower_sale_content_group_id INTEGER 0",
                                                    "follower_tribe_group_id INTEGER 0",
                                                    "follower_experience_group_id INTEGER 0",
                                                    "read_library_reward_group_id INTEGER 0",
                                                    "dispatch_cost INTEGER 0",
                                                    "dispatch_cooldown_seconds FLOAT 0",
                                                    "hp INTEGER 0",
                                                    "lifelimit FLOAT 0",
                                                    "attack_se_request_id INTEGER 0",
                                                    "detectable_distance FLOAT 0",
                                                    "min_attack_range FLOAT 0",
                                                    "max_attack_range FLOAT 0",
                                                    "attack_cooldown_seconds FLOAT 0",
                                                    "power_of_attack_1 INTEGER 0",
                                                    "power_of_attack_2 INTEGER 0",
                                                    "power_of_attack_3 INTEGER 0",
                                                    "ability_enabled_in_attack_1 INTEGER 0",
                                                    "ability_enabled_in_attack_2 INTEGER 0",
                                                    "ability_enabled_in_attack_3 INTEGER 0",
                                                    "knockback_count INTEGER 0",
                                                    "knockback_pattern_id INTEGER 0",
                                                    "move_distance_per_second FLOAT 0",
                                                    "movable_on_attack_cooldown INTEGER 0",
                                                    "min_line INTEGER 0",
                                                    "max_line INTEGER 0",
                                                    "dispatch_effect_pattern_id INTEGER 0",
                                                    "dead_effect_pattern_id INTEGER 0",
                                                }));
}

TEST_F(MasterTableTest, MapEventScheduleHasTheNineScheduleColumnsOfAMapSchedule) {
    std::vector<std::string> schedule = FileSchema(database, "StageMapSchedule");
    // Eleven columns: the id, the map id and the nine schedule columns that the event table has to
    // repeat.
    EXPECT_EQ(schedule, (std::vector<std::string>{
                            "id INTEGER 0 pk",
                            "stage_map_id INTEGER 0",
                            "display_start_at DATETIME -",
                            "display_forever INTEGER 0",
                            "display_end_at DATETIME -",
                            "display_condition_day_of_week INTEGER 0",
                            "display_condition_month INTEGER 0",
                            "display_condition_day INTEGER 0",
                            "display_condition_every_two_weeks INTEGER 0",
                            "opening_hour INTEGER 0",
                            "opening_period_hours INTEGER 0",
                        }));
    std::vector<std::string> events = FileSchema(database, "StageMapEventSchedule");
    std::vector<std::string> expected = {"id INTEGER 0 pk", "stage_map_id INTEGER 0", "stage_map_event_type INTEGER 0"};
    // Skips the id and the map id and appends the remaining nine, so the event table is expected
    // to have 3 + 9 = 12 columns. A change to the schedule columns must therefore be made in both
    // tables.
    expected.insert(expected.end(), schedule.begin() + 2, schedule.end());
    EXPECT_EQ(events, expected);
}

TEST_F(MasterTableTest, HintFollowerIdIsNoKeyAndRowsMayShareIt) {
    // The id line has no " pk": the column is an ordinary one, and SQLite does not require its
    // values to be unique.
    EXPECT_EQ(FileSchema(database, "StageHintRecommendationFollower"),
              (std::vector<std::string>{"id INTEGER 0", "stage_hint_id INTEGER 0", "follower_id INTEGER 0"}));

    // The id 5 occurs twice, which a primary key would refuse. The lowest id is inserted last, so
    // reading by id would give 102 first and the order checked below tells the two apart.
    for (auto [id, follower] : {std::pair{5, 100}, std::pair{5, 101}, std::pair{2, 102}}) {
        StageHintRecommendationFollower row;
        row.id = id;
        row.stage_hint_id = 9;
        row.follower_id = follower;
        database.Insert(row);
    }
    std::vector<int> followers;
    for (const StageHintRecommendationFollower& row : database.SelectFrom<StageHintRecommendationFollower>())
        followers.push_back(row.follower_id);
    EXPECT_EQ(followers, (std::vector<int>{100, 101, 102}));  // insertion order, not by id
}

TEST_F(MasterTableTest, MissionAndGachaColumns) {
    EXPECT_EQ(FileSchema(database, "Mission"), (std::vector<std::string>{
                                                   "id INTEGER 0 pk",
                                                   "name TEXT -",
                                                   "mission_type INTEGER 0",
                                                   "term_start_at DATETIME -",
                                                   "term_forever INTEGER 0",
                                                   "term_end_at DATETIME -",
                                                   "challenge_condition_user_rank INTEGER 0",
                                                   "challenge_condition_clear_stage_id INTEGER 0",
                                                   "challenge_condition_follower_id INTEGER 0",
                                                   "challenge_condition_clear_mission_id INTEGER 0",
                                                   "challenge_condition_day_of_week INTEGER 0",
                                                   "challenge_condition_every_two_weeks INTEGER 0",
                                                   "mission_clear_condition_type INTEGER 0",
                                                   "clear_condition_value_1 INTEGER 0",
                                                   "clear_condition_value_2 INTEGER 0",
                                                   "reward_content_group_id INTEGER 0",
                                                   "sort_order INTEGER 0",
                                               }));
    std::vector<std::string> gacha = FileSchema(database, "Gacha");
    // Stops the test on a wrong count, because front, back and index 7 need the elements to exist.
    // Only the count and three of the thirty columns are checked, so a change in the others can
    // pass unnoticed here.
    ASSERT_EQ(gacha.size(), 30u);
    EXPECT_EQ(gacha.front(), "id INTEGER 0 pk");
    EXPECT_EQ(gacha[7], "gacha_display_condition_type INTEGER 0");
    EXPECT_EQ(gacha.back(), "time_limit_continuity_draw_reward_content_group_id INTEGER 0");
}

// Covers two ways for a value to be missing: a column named in the insert with NULL, and a column
// the insert does not name. Both must read as the field's zero, empty text or false, so code that
// uses a record need not handle NULL.
TEST_F(MasterTableTest, ColumnsTheServerLeavesEmptyReadAsNone) {
    // The master-data load writes only the values the server sent; the others are NULL or left out.
    database.ExecuteNonQuery(
        "INSERT INTO \"Stage\" ( \"id\",\"stage_map_id\",\"name\",\"prev_stage_id\",\"stage_hint_id\",\"adjust_token\" ) "
        "VALUES ( ?,?,?,?,?,? )",
        {7, 3, "はじまり", nullptr, nullptr, nullptr});
    std::vector<Stage> stages = database.SelectFrom<Stage>().ToList();
    ASSERT_EQ(stages.size(), 1u);
    const Stage& stage = stages[0];
    EXPECT_EQ(stage.id, 7);
    EXPECT_EQ(stage.name, "はじまり");
    // SQLite stores an explicit NULL even where a column has a default, so this 0 comes from
    // reading NULL into a number, not from the file.
    EXPECT_EQ(stage.prev_stage_id, 0);
    EXPECT_EQ(stage.stage_hint_id, 0);
    EXPECT_EQ(stage.adjust_token, "");
    // From here on the columns were not named in the insert, so the file supplied whatever the
    // table declares for a missing value.
    EXPECT_EQ(stage.stage_dispatch_condition_id_of_level_4, 0);
    EXPECT_FALSE(stage.continue_enabled);
    EXPECT_FALSE(stage.half_stamina_enabled);
    EXPECT_EQ(stage.field_length, 0.0f);
}

TEST_F(MasterTableTest, RowsReadBackWithEnumerationsDatesAndUnlistedValues) {
    // A nine-hour offset for the mission's start time.
    const engine::TimeSpan tokyo(9, 0, 0);
    Follower follower;
    follower.id = 1001;
    follower.name = "ねこ";
    follower.rarity = static_cast<Rarity>(9);  // a rarity this build does not know
    // 2.5 has an exact binary form, so the value read back can be compared for equality without a
    // tolerance.
    follower.dispatch_cooldown_seconds = 2.5f;
    // Only the second of the attack flags is set, so mixing up neighbouring columns would show
    // when the first is read back as false.
    follower.ability_enabled_in_attack_2 = true;
    database.Insert(follower);

    Mission mission;
    mission.id = 4;
    mission.mission_type = MissionType::Weekly;
    mission.challenge_condition_day_of_week = DayOfWeek::Sunday;
    mission.mission_clear_condition_type = MissionClearConditionType::TotalHyakkiUseCount;
    mission.term_start_at = engine::DateTime(2024, 4, 1, 4, 0, 0, 0, tokyo);
    mission.term_forever = true;
    database.Insert(mission);

    // Reads the stored numbers without the record mapping. A fault made alike in writing and
    // reading would cancel out in the typed reads below, but not here. The inner select works as a
    // single value because Mission holds just one row.
    auto raw = database.ExecuteQuerySimple(
        "SELECT rarity, (SELECT challenge_condition_day_of_week FROM Mission) AS day FROM Follower");
    // The unlisted number is stored as it is, neither refused nor replaced by a known rarity.
    EXPECT_EQ(raw[0]["rarity"]->Value, Value(9));
    // Sunday is stored as 7, so the file's numbering of the days must stay as it is for this
    // enumerator.
    EXPECT_EQ(raw[0]["day"]->Value, Value(7));

    // The list is a temporary that ends with this statement, so the record is copied out of it. If
    // no row came back, at throws and the test fails instead of reading past the end.
    Follower readFollower = database.SelectFrom<Follower>().ToList().at(0);
    EXPECT_EQ(readFollower.rarity, static_cast<Rarity>(9));
    EXPECT_EQ(readFollower.dispatch_cooldown_seconds, 2.5f);
    EXPECT_FALSE(readFollower.ability_enabled_in_attack_1);
    EXPECT_TRUE(readFollower.ability_enabled_in_attack_2);

    Mission readMission = database.SelectFrom<Mission>().ToList().at(0);
    EXPECT_EQ(readMission.mission_type, MissionType::Weekly);
    EXPECT_EQ(readMission.challenge_condition_day_of_week, DayOfWeek::Sunday);
    EXPECT_EQ(readMission.mission_clear_condition_type, MissionClearConditionType::TotalHyakkiUseCount);
    EXPECT_TRUE(readMission.term_start_at.EqualsExact(mission.term_start_at)) << readMission.term_start_at.ToIsoString();
    EXPECT_TRUE(readMission.term_forever);
}

// Uses TEST and not the fixture, because the lookup works on type information alone.
TEST(MasterTableNames, OnlyTheMasterTablesOfTheRegistryCountAsMasterTables) {
    struct Case {
        const char* name;
        bool master;
    };
    // The whole name has to match, including case: "item" finds nothing, and neither does a text
    // that merely begins with "Item". Names of user tables and of other tables are refused as
    // well, so a name that passes the lookup is exactly that of a master table.
    for (const Case& c : {Case{"Item", true}, Case{"Follower", true}, Case{"StageMapTreasureEffect", true},
                          Case{"MasterDataRecordReference", true}, Case{"UserItem", false}, Case{"User", false},
                          Case{"AssetBundle", false}, Case{"Change", false}, Case{"item", false}, Case{"", false},
                          Case{"Item; DROP TABLE User", false}}) {
        // Adds the name to any failure message from this round of the loop, which otherwise would
        // not show which case failed.
        SCOPED_TRACE(c.name);
        const RecordType* type = DefinitionTypeInfo::FindMasterTable(c.name);
        EXPECT_EQ(type != nullptr, c.master);
        // Refused names give null, so the name is compared only when a type was found.
        if (type) {
            EXPECT_EQ(type->Name(), c.name);
        }
    }
    int masters = 0;
    // Runs each registered type through the same lookup and counts those accepted. The expected
    // number has to be changed along with the registry whenever a master table is added or
    // removed.
    for (const RecordType& type : DefinitionTypeInfo::AllTableType())
        masters += DefinitionTypeInfo::FindMasterTable(type.Name()) ? 1 : 0;
    EXPECT_EQ(masters, 49);
}

}  // namespace
}  // namespace game::testing
