// The direct edits of section C on the sample content's master tables and the account's rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "DebugTestSupport.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/Change.h"
#include "data/Prefs.h"
#include "data/SQLite3Connection.h"
#include "data/TableValueContainer.h"
#include "data/TreasureEffectCalculator.h"
#include "debug/DebugActionTitle.h"
#include "engine/Configuration.h"
#include "engine/CredentialStore.h"
#include "framework/RealTime.h"
#include "net/ServerConfig.h"

namespace debugtest {
namespace {

using game::DatabaseAccess;
using game::Debugging::DebugActionTitle;

// Each call reads the whole table again, so a list taken before an edit does not show what the
// edit did. The tests therefore call this again after every step they want to check.
template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectFrom<T>().ToList();
}

// The helpers search the sample content and the account for a case of the needed shape instead of
// fixing ids here. When there is none they return an empty result, which the tests assert on
// before they index or dereference it.
class DebugDatabaseEdits : public DebugRun {
protected:
    // Opens the edit, types the fields and runs it; the status it ends with.
    std::string Run(const char* edit, const std::map<std::string, std::string>& fields = {}) {
        // The first title picks the section column, the second the edit inside it, whose form then
        // takes the typed fields.
        Open({"C:DB操作", edit});
        // A field left out of the map is not typed at all. The map also sorts the titles, so the
        // fields are filled in alphabetical order and not in the order the test wrote them.
        for (const auto& [title, text] : fields) Type(title, text);
        return Execute();
    }

    // A follower group of at least two forms that the player does not own, with its forms by step.
    std::vector<game::FollowerTribe> UnownedGroup() {
        // Keyed by group id in an ordered map, so the lowest id that fits is chosen and the same
        // content gives the same group on each run.
        std::map<int, std::vector<game::FollowerTribe>> groups;
        for (const auto& tribe : Rows<game::FollowerTribe>()) groups[tribe.group_id].push_back(tribe);
        for (auto& [group, forms] : groups) {
            // The evolving step of the test needs a second form to go to, so a group of one is no
            // use.
            if (forms.size() < 2) continue;
            auto owned = Rows<game::UserFollower>();
            // Any owned form of the group rules it out, whichever step it has, because the
            // player's rows are matched by group and not by form.
            if (std::any_of(owned.begin(), owned.end(), [&](const auto& f) { return f.follower_tribe_group_id == group; }))
                continue;
            // Sorting by step makes element 0 the group's first form and element 1 the next one.
            // The table's own row order is not relied on.
            std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.step < b.step; });
            return forms;
        }
        // No group fits. The caller checks the size before it indexes.
        return {};
    }

    // Returns a copy of the first row of that group, or nothing when the player owns no form of
    // it. The copy does not follow later edits, so it has to be fetched again after one.
    std::optional<game::UserFollower> OwnedOfGroup(int group) {
        for (const auto& f : Rows<game::UserFollower>())
            if (f.follower_tribe_group_id == group) return f;
        return std::nullopt;
    }

    // A schedule whose map has at least two stages, one of them its last stage.
    struct MapCase {
        // The edit forms are given the schedule's id, while the stages hang on the map's id. Both
        // are kept, since the two numbers need not be equal.
        int scheduleId = 0;
        game::StageMap map;
        std::vector<int> stages;
    };
    std::optional<MapCase> ScheduleWithStages() {
        // Joins schedule to map to stages with nested loops over the full tables and stops at the
        // first schedule that fits.
        for (const auto& schedule : Rows<game::StageMapSchedule>()) {
            for (const auto& map : Rows<game::StageMap>()) {
                if (map.id != schedule.stage_map_id) continue;
                MapCase found{schedule.id, map, {}};
                for (const auto& stage : Rows<game::Stage>())
                    if (stage.stage_map_id == map.id) found.stages.push_back(stage.id);
                // A map whose last stage is not among its own stages is passed over, because
                // leaving out the final stage would then not lower the number of cleared stages.
                bool hasLast = std::find(found.stages.begin(), found.stages.end(), map.last_stage_id) != found.stages.end();
                // With two or more stages, at least one is still cleared when the final one is
                // left out. Stages 1, 2 and 3 with 3 as the last give two rows without it and
                // three with it.
                if (found.stages.size() >= 2 && hasLast) return found;
            }
        }
        return std::nullopt;
    }

    // Another connection holds a write transaction on the database file, as another process would.
    static void HoldTheDatabase(game::SQLite3Connection& other) {
        // Same file and same key as the game's own connection. The caller owns this connection and
        // must keep it alive for as long as the lock is wanted.
        other.Open(DatabaseAccess::DatabasePath(),
                   engine::Configuration::Global().Require(engine::Configuration::DatabaseKey));
        // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would wait for the first
        // write before taking it.
        other.ExecuteNonQuery("BEGIN IMMEDIATE");
        // This row is never committed: the ROLLBACK at the end of each locking test removes it
        // again.
        other.ExecuteNonQuery("INSERT INTO \"UserItem\" ( item_id, quantity ) VALUES ( 99, 1 )");
    }

    // Filters on the level as well as the schedule, because the same stage can have separate rows
    // at different levels. The stage test uses levels 9 and 1 of one schedule side by side.
    std::vector<game::UserStage> StagesOf(int scheduleId, int level) {
        std::vector<game::UserStage> rows;
        for (const auto& row : Rows<game::UserStage>())
            if (row.stage_map_schedule_id == scheduleId && row.stage_level == level) rows.push_back(row);
        return rows;
    }
};

TEST_F(DebugDatabaseEdits, FollowerEditsOwnSetAndEvolveTheGroupsFirstForm) {
    std::vector<game::FollowerTribe> group = UnownedGroup();
    ASSERT_GE(group.size(), 2u);
    const int first = group[0].follower_id, group_id = group[0].group_id;

    // A follower the master data lacks (and the 0 of an empty field) shows the failure's text.
    EXPECT_NE(Run(DebugActionTitle::C03, {{"follower_id", ""}}).find("follower_id 0"), std::string::npos);
    // The red state is checked apart from the text, since a message can be right while it is shown
    // as a success.
    EXPECT_TRUE(StatusIsError());

    // The id typed is the second form's on purpose. With forms 101 and 102, typing 102 must still
    // give the player 101, so the edit has to go through the group.
    EXPECT_EQ(Run(DebugActionTitle::C03, {{"follower_id", std::to_string(group[1].follower_id)}}), "処理成功");
    auto owned = OwnedOfGroup(group_id);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->follower_id, first) << "the first form of the group";

    EXPECT_EQ(Run(DebugActionTitle::C04, {{"follower_id", std::to_string(first)}, {"level", "30"}, {"plus", "2"}}),
              "処理成功");
    owned = OwnedOfGroup(group_id);
    EXPECT_EQ(owned->level, 30);
    EXPECT_EQ(owned->plus, 2);
    // The rank must equal level plus plus over all followers and facilities. The edited follower
    // alone brings 30 + 2 = 32, so C04 has to renew the rank along with the row.
    int sum = 0;
    for (const auto& f : Rows<game::UserFollower>()) sum += f.level + f.plus;
    for (const auto& f : Rows<game::UserFacility>()) sum += f.level + f.plus;
    EXPECT_EQ(game::UserPlayingStatus::Shared()->rank, sum);

    // The step is looked up inside the follower's group, and no form there has step 99. The
    // refusal must come before anything is written, which the next line checks.
    EXPECT_EQ(Run(DebugActionTitle::C05, {{"follower_id", std::to_string(first)}, {"step", "99"}}), "無効なstep");
    EXPECT_EQ(OwnedOfGroup(group_id)->follower_id, first) << "nothing changed";
    // The follower is still named by its first form, and the step alone says which form it
    // becomes. The value is read from the sorted group, as steps need not be 1 and 2.
    EXPECT_EQ(Run(DebugActionTitle::C05, {{"follower_id", std::to_string(first)}, {"step", std::to_string(group[1].step)}}),
              "処理成功");
    owned = OwnedOfGroup(group_id);
    EXPECT_EQ(owned->follower_id, group[1].follower_id);
    EXPECT_EQ(owned->level, 30) << "level and plus stay";

    // Owning every follower leaves the evolved form as it is.
    EXPECT_EQ(Run(DebugActionTitle::C02), "処理成功");
    EXPECT_EQ(OwnedOfGroup(group_id)->follower_id, group[1].follower_id);
    // Several followers may share a group, so the set leaves one lookup for each group.
    std::set<int> groups;
    for (const auto& f : Rows<game::Follower>()) groups.insert(f.follower_tribe_group_id);
    for (int g : groups) EXPECT_TRUE(OwnedOfGroup(g)) << "group " << g;
}

TEST_F(DebugDatabaseEdits, EachEditDoesWhatItSaysOnTheAccountsRows) {
    struct Case {
        const char* name;
        const char* edit;
        std::map<std::string, std::string> fields;
        std::string status;
        std::function<void()> check;
    };
    // The values from here down to the item quantities are taken before the first case runs, as
    // the checks compare against the account as it was.
    const int facilityRows = static_cast<int>(Rows<game::UserFacility>().size());
    // The next line calls front(), which must not be used on an empty list.
    ASSERT_GT(facilityRows, 0);
    const int facility = Rows<game::UserFacility>().front().facility_id;
    // Dereferenced into a copy, so that status.exp keeps the old value once the experience edit
    // has changed the row.
    const auto status = *game::UserPlayingStatus::Shared();
    const int item = Rows<game::Item>().front().id;
    std::map<int, int> quantities;
    // An item the player has no row for is missing here. The checks read it through operator[],
    // which yields 0, so such an item is expected to end at 0 + 3 = 3.
    for (const auto& row : Rows<game::UserItem>()) quantities[row.item_id] = row.quantity;

    // The cases run in this order on one database and build on each other. The refused item
    // expects as many item rows as there are master items, which holds because the case before it
    // gave the player every item. The lambdas capture locals by reference and must run before the
    // test returns.
    const std::vector<Case> cases = {
        {"a facility the player lacks", DebugActionTitle::C06, {{"facility_id", "999999"}}, "無効なfacility_id",
         [&] { EXPECT_EQ(static_cast<int>(Rows<game::UserFacility>().size()), facilityRows); }},
        {"a facility's level and plus", DebugActionTitle::C06,
         {{"facility_id", std::to_string(facility)}, {"level", "7"}, {"plus", "3"}}, "処理成功",
         [&] {
             for (const auto& f : Rows<game::UserFacility>())
                 if (f.facility_id == facility) {
                     EXPECT_EQ(std::make_pair(f.level, f.plus), std::make_pair(7, 3));
                 }
         }},
        {"the follower library", DebugActionTitle::C07, {}, "処理成功",
         [&] {
             // The set is compared with the row count at the end: three rows for two forms would
             // leave a set of two and fail.
             std::set<int> read;
             for (const auto& row : Rows<game::UserFollowerLibrary>()) read.insert(row.follower_id);
             // A library entry names a group, while the player's rows name single forms, so an
             // entry stands for all forms of its group.
             for (const auto& entry : Rows<game::FollowerLibrary>())
                 for (const auto& form : Rows<game::FollowerTribe>())
                     if (form.group_id == entry.follower_tribe_group_id) {
                         EXPECT_TRUE(read.count(form.follower_id));
                     }
             EXPECT_EQ(read.size(), Rows<game::UserFollowerLibrary>().size()) << "one row per form";
         }},
        {"the enemy library", DebugActionTitle::C08, {}, "処理成功",
         [&] {
             std::set<int> met;
             for (const auto& row : Rows<game::UserEnemyLibrary>()) met.insert(row.enemy_id);
             for (const auto& entry : Rows<game::EnemyLibrary>()) EXPECT_TRUE(met.count(entry.enemy_id));
         }},
        {"experience taken away", DebugActionTitle::C12, {{"exp", "-500"}}, "処理成功",
         [&] { EXPECT_EQ(game::UserPlayingStatus::Shared()->exp, status.exp - 500); }},
        {"every item", DebugActionTitle::C13, {{"quantity", "3"}}, "処理成功",
         [&] {
             std::map<int, int> now;
             for (const auto& row : Rows<game::UserItem>()) now[row.item_id] = row.quantity;
             // Goes over the master items and not the player's rows, so an item the edit skipped
             // is noticed: it reads as 0 where at least 3 is expected.
             for (const auto& master : Rows<game::Item>()) EXPECT_EQ(now[master.id], quantities[master.id] + 3);
         }},
        {"an item the master data lacks", DebugActionTitle::C14, {{"item_id", "999999"}, {"quantity", "1"}},
         "無効なitem_id", [&] { EXPECT_EQ(Rows<game::UserItem>().size(), Rows<game::Item>().size()); }},
        {"one item", DebugActionTitle::C14, {{"item_id", std::to_string(item)}, {"quantity", "10"}}, "処理成功",
         [&] {
             for (const auto& row : Rows<game::UserItem>())
                 if (row.item_id == item) {
                     // The 13 is the 3 from the earlier case for every item plus the 10 granted
                     // here, which shows that the edit adds to the quantity and does not replace
                     // it.
                     EXPECT_EQ(row.quantity, quantities[item] + 13);
                 }
         }},
        {"every movie", DebugActionTitle::C15, {}, "処理成功",
         [&] {
             // A movie id of 0 means the map has none and is left out. A movie used by two maps is
             // expected once.
             std::set<int> expected;
             for (const auto& map : Rows<game::StageMap>()) {
                 if (map.opening_movie_id) expected.insert(map.opening_movie_id);
                 if (map.ending_movie_id) expected.insert(map.ending_movie_id);
             }
             // Kept as a list, because a set alone would hide a movie that was written twice.
             std::vector<int> rows;
             for (const auto& row : Rows<game::UserStageMapMovie>()) rows.push_back(row.movie_id);
             EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), expected);
             EXPECT_EQ(rows.size(), expected.size()) << "one row per movie";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.edit, c.fields), c.status);
        // Any status other than the success text has to be shown as an error, so both directions
        // are checked with one comparison.
        EXPECT_EQ(StatusIsError(), c.status != "処理成功");
        c.check();
    }
}

TEST_F(DebugDatabaseEdits, StageEditsClearMapsAndSetTreasures) {
    std::optional<MapCase> found = ScheduleWithStages();
    ASSERT_TRUE(found);
    const std::string schedule = std::to_string(found->scheduleId);
    const int last = found->map.last_stage_id;

    EXPECT_EQ(Run(DebugActionTitle::C09, {{"stage_map_schedule_id", "999999"}}), "無効なstage_map_schedule_id");
    EXPECT_EQ(Run(DebugActionTitle::C11, {{"stage_map_schedule_id", "999999"}}), "無効なstage_map_schedule_id");
    EXPECT_EQ(Run(DebugActionTitle::C10, {{"stage_id", "1"}, {"stage_map_schedule_id", "999999"}}),
              "無効なstage_map_schedule_id");

    // Without the final stage, then with it (any value but 0): stages already cleared count one more.
    const int level = 9;
    EXPECT_EQ(Run(DebugActionTitle::C09,
                  {{"stage_map_schedule_id", schedule}, {"level", std::to_string(level)}, {"include_final_stage", "0"}}),
              "処理成功");
    auto rows = StagesOf(found->scheduleId, level);
    EXPECT_EQ(rows.size(), found->stages.size() - 1);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.stage_id == last; }));
    EXPECT_EQ(Run(DebugActionTitle::C09,
                  {{"stage_map_schedule_id", schedule}, {"level", std::to_string(level)}, {"include_final_stage", "7"}}),
              "処理成功");
    rows = StagesOf(found->scheduleId, level);
    // Asserted, because the loop that follows would pass on an empty list without checking
    // anything.
    ASSERT_EQ(rows.size(), found->stages.size());
    for (const auto& row : rows) {
        EXPECT_TRUE(row.is_cleared);
        // The first run cleared all stages but the last and the second run cleared all of them, so
        // the last stage has one clear and the others have two.
        EXPECT_EQ(row.clear_count, row.stage_id == last ? 1 : 2) << row.stage_id;
        // Clearing a stage gives no treasure by itself. That is left to C11 further down.
        EXPECT_EQ(row.treasure_status, game::TreasureStatus::Not);
        EXPECT_EQ(row.stage_category, found->map.stage_category);
    }

    // One stage made not cleared, then the treasure of the cleared ones.
    const int open = found->stages.front();
    // A clear count of 0 is what turns the stage back to not cleared, and the row itself stays in
    // the table with its new score.
    EXPECT_EQ(Run(DebugActionTitle::C10, {{"stage_id", std::to_string(open)}, {"stage_map_schedule_id", schedule},
                                          {"level", std::to_string(level)}, {"clear_count", "0"}, {"high_score", "55"}}),
              "処理成功");
    // The typed 4 comes back as Great on the cleared rows. The stage reopened above has to be
    // passed over.
    EXPECT_EQ(Run(DebugActionTitle::C11,
                  {{"stage_map_schedule_id", schedule}, {"level", std::to_string(level)}, {"treasure_status", "4"}}),
              "処理成功");
    for (const auto& row : StagesOf(found->scheduleId, level)) {
        if (row.stage_id == open) {
            EXPECT_FALSE(row.is_cleared);
            EXPECT_EQ(row.high_score, 55);
            EXPECT_EQ(row.treasure_status, game::TreasureStatus::Not) << "a stage not cleared keeps its treasure";
        } else {
            EXPECT_EQ(row.treasure_status, game::TreasureStatus::Great);
        }
    }
    // The calculator is asked after the edit, so the stored maximum has to match the treasures as
    // they now stand.
    EXPECT_EQ(game::UserPlayingStatus::Shared()->max_stamina, game::TreasureEffectCalculator::GetMaxStamina());

    // A row that is not there yet is added with the time of now.
    const engine::DateTime now = game::RealTime::Now();
    EXPECT_EQ(Run(DebugActionTitle::C10, {{"stage_id", std::to_string(open)}, {"stage_map_schedule_id", schedule},
                                          {"level", "1"}, {"clear_count", "0"}}),
              "処理成功");
    auto added = StagesOf(found->scheduleId, 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_FALSE(added[0].is_cleared);
    // Whole seconds are compared and the edit runs a few frames after now was read, so 10.9 s and
    // 11.1 s count as 10 and 11. One second of difference is therefore allowed.
    EXPECT_LE(std::abs(added[0].reset_at.ToUnixTimeSeconds() - now.ToUnixTimeSeconds()), 1);
}

TEST_F(DebugDatabaseEdits, DeletingTheDatabaseAlsoDropsEverySettingAndTheAccount) {
    // Written first, so that its absence afterwards shows a removal and not a key that was never
    // there.
    game::Prefs::SetInt("DispatchButtonUIStyle", 1);
    EXPECT_EQ(Run(DebugActionTitle::C01), "処理成功");
    // Master rows and account rows both go, and selecting from the tables afterwards must still
    // work and give empty lists.
    EXPECT_TRUE(Rows<game::Item>().empty());
    EXPECT_TRUE(Rows<game::UserPlayingStatus>().empty());
    EXPECT_FALSE(game::Prefs::HasKey("DispatchButtonUIStyle"));
    EXPECT_FALSE(game::Prefs::HasKey("ServerConfig"));
    // With its key gone from the settings, loading falls back to the default servers.
    EXPECT_EQ(game::ServerConfig::Load(), game::ServerConfig::Default());
    // The credentials are kept in a store of their own, apart from the database and the settings,
    // so they need their own check.
    EXPECT_FALSE(Engine().Get<engine::CredentialStore>().Has("AccessToken"));
    EXPECT_FALSE(Engine().Get<engine::CredentialStore>().Has("Secret"));
}

// The edits are journaled like changes made in play: the next journal upload gives the server the rows.
TEST_F(DebugDatabaseEdits, EditsReachTheServerWithTheNextJournalUpload) {
    // Lets work already under way finish, so that it does not mix with the edits whose journal
    // rows are counted below.
    ASSERT_TRUE(run->RunUntilIdle());
    const int item = Rows<game::Item>().back().id;
    EXPECT_EQ(Run(DebugActionTitle::C14, {{"item_id", std::to_string(item)}, {"quantity", "12"}}), "処理成功");
    EXPECT_EQ(Run(DebugActionTitle::C12, {{"exp", "250"}}), "処理成功");
    // Without rows waiting here, the count of 0 after the upload would prove nothing.
    ASSERT_GT(DatabaseAccess::SelectFrom<game::Change>().Count(), 0);

    Open({"B:API操作", DebugActionTitle::B03});
    EXPECT_EQ(Execute(), "処理成功");
    // The journal is counted after the engine has come to rest, so a request still running cannot
    // blur the result.
    ASSERT_TRUE(run->RunUntilIdle());
    EXPECT_EQ(DatabaseAccess::SelectFrom<game::Change>().Count(), 0) << "nothing left to upload";

    // The server's copy of the account holds the rows as the device has them.
    const std::string token = Engine().Get<engine::CredentialStore>().Get("AccessToken");
    // Asks the test server for one class of the account's data and flattens the records of all
    // returned tables into one list of strings.
    auto serverRows = [&token](const std::string& className) {
        std::vector<std::string> rows;
        const testserver_tests::ojson answer =
            Admin("GET", "/user_data?access_token=" + token + "&class_name=" + className);
        for (const auto& table : answer["tables"])
            for (const auto& row : table["records"]) rows.push_back(row.get<std::string>());
        return rows;
    };
    std::optional<game::UserItem> granted;
    for (const auto& row : Rows<game::UserItem>())
        if (row.item_id == item) granted = row;
    ASSERT_TRUE(granted);
    // The account may have held some of the item before: 5 in hand and 12 granted make 17, so the
    // grant is a lower bound.
    EXPECT_GE(granted->quantity, 12);
    // The device's row is turned into the same text form as the server's record, so a difference
    // in any column fails. Other items may be present, hence Contains.
    EXPECT_THAT(serverRows("UserItem"),
                ::testing::Contains(game::TableValueContainer::CreateFromRecord(*granted).ToValuesString()));
    // The whole list is compared this time, as the account must have exactly one status row.
    EXPECT_EQ(serverRows("UserPlayingStatus"),
              std::vector<std::string>{
                  game::TableValueContainer::CreateFromRecord(*game::UserPlayingStatus::Shared()).ToValuesString()});
}

TEST_F(DebugDatabaseEdits, WhileTheDatabaseIsLockedAnEditEndsInRed) {
    // Read as a plain value before the lock is taken, to compare with the row after the refused
    // edit.
    const auto before = game::UserPlayingStatus::Shared()->exp;
    game::SQLite3Connection other;
    HoldTheDatabase(other);

    EXPECT_EQ(Run(DebugActionTitle::C12, {{"exp", "100"}}), DatabaseAccess::LockedMessage);
    EXPECT_TRUE(StatusIsError());
    EXPECT_TRUE(DatabaseAccess::IsLocked());
    // The lock is given up before the experience is read again, so the last check sees the row
    // itself and finds that no part of the edit was kept.
    other.ExecuteNonQuery("ROLLBACK");
    EXPECT_EQ(game::UserPlayingStatus::Shared()->exp, before);
}

// The lock concerns the database only: an action that changes a setting or the engine is done and says so.
TEST_F(DebugDatabaseEdits, WhileTheDatabaseIsLockedTheSettingsActionsStillSucceed) {
    game::SQLite3Connection other;
    HoldTheDatabase(other);
    // This refused edit is what makes the game notice the lock. The assertion after it makes sure
    // the actions below really run in the locked state.
    EXPECT_EQ(Run(DebugActionTitle::C12, {{"exp", "100"}}), DatabaseAccess::LockedMessage);
    ASSERT_TRUE(DatabaseAccess::IsLocked());

    Open({"E:TimeScale操作"});
    // The field takes whole numbers, so the scale is typed in percent: 50 becomes 0.5, which a
    // float holds exactly and can be compared with ==.
    Type("time_scale", "50");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_FALSE(StatusIsError());
    EXPECT_EQ(Engine().timeScale(), 0.5f);

    Open({"G:Prefs操作", DebugActionTitle::G03});
    Type("enabled", "1");
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_FALSE(StatusIsError());
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::BattleDebugMode));
    // G01 is in the section column that is already open, so choosing it is enough to swap the
    // form.
    Choose(DebugActionTitle::G01);
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_FALSE(StatusIsError());
    // Ends the other connection's transaction, which also discards its uncommitted item row.
    other.ExecuteNonQuery("ROLLBACK");
}

}  // namespace
}  // namespace debugtest
