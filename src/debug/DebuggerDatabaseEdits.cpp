// Section C of the debug menu: direct edits of the player's local data. Every write goes through the
// data layer and is journaled like a change made in play; a write that the data layer did not do
// (a locked database) ends the edit in red.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"
#include "debug/DebugActionTitle.h"
#include "debug/DebugListPane.h"
#include "debug/Debugger.h"
#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "framework/RealTime.h"
#include "net/APIManager.h"
#include "net/LocalData.h"

namespace game::Debugging {

namespace {

using Outcome = Debugger::Outcome;

// A write that the data layer reported as not done.
struct WriteNotDone : std::runtime_error {
    WriteNotDone() : std::runtime_error("the write was not done") {}
};

// Turns the data layer's answer into an exception, so an edit stops at its first write that was
// not done and never reaches the return that stands for success. In an edit of many rows, the rows
// after that one are not tried.
void Written(bool done) {
    if (!done) throw WriteNotDone();
}

// The record is taken by value: should Insert change it, the caller's own row stays as it was.
template <class T>
void WriteInsert(T record) {
    Written(DatabaseAccess::Insert(record));
}

// Callers pass a row they have read and changed, so the fields an edit does not touch go back with
// the values they were read with.
template <class T>
void WriteUpdate(const T& record) {
    Written(DatabaseAccess::Update(record));
}

// The first row of the whole table that matches.
template <class T, class Match>
std::optional<T> First(Match match) {
    // The row handed back is a copy: changing it alters nothing in the database until it goes
    // through WriteUpdate. If several rows match, the one the select yields first wins.
    for (const T& row : DatabaseAccess::SelectFrom<T>())
        if (match(row)) return row;
    return std::nullopt;
}

// Reads to the end of the table and keeps the matches in the order the select yields them. No
// match gives an empty vector, so a caller's loop then simply does nothing.
template <class T, class Match>
std::vector<T> All(Match match) {
    std::vector<T> rows;
    for (const T& row : DatabaseAccess::SelectFrom<T>())
        if (match(row)) rows.push_back(row);
    return rows;
}

// The owned record of the follower's evolution group, added when the group is not owned.
UserFollower OwnedFollower(int followerId) {
    // The record stands for the whole group, so its follower_id may be another form than the one
    // asked for. Callers that need the current form read it from the record, as C05 does.
    std::optional<UserFollower> owned = UserFollower::GetOrCreateFromFollowerId(followerId, true);
    if (!owned) {
        // An empty result has two possible causes. The lock is asked about first, because a locked
        // database would otherwise be reported as a wrong id even when the id is valid.
        if (DatabaseAccess::IsLocked()) throw WriteNotDone();
        throw std::invalid_argument("follower_id " + std::to_string(followerId) +
                                    " names no follower of the master data");
    }
    return *owned;
}

// Without a playing status this does nothing, so C04 and C06 still succeed; SharedStatus below
// throws in the same case.
void UpdateRank() {
    if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) status->UpdateRank();
}

// For edits that cannot go on without the status (C11, C12). It throws rather than returning null,
// so callers may dereference the result at once.
std::shared_ptr<UserPlayingStatus> SharedStatus() {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    if (!status) throw std::runtime_error("the player has no playing status");
    return status;
}

// The schedule and its map, or none.
std::optional<StageMap> MapOfSchedule(int scheduleId) {
    // Two lookups in a row: the schedule's id gives its stage_map_id, and that gives the map. The
    // result is empty both when no schedule has the id and when its map is not in the table, so
    // callers show one text for both.
    auto schedule = First<StageMapSchedule>([&](const StageMapSchedule& s) { return s.id == scheduleId; });
    if (!schedule) return std::nullopt;
    return First<StageMap>([&](const StageMap& m) { return m.id == schedule->stage_map_id; });
}

// A row is identified by all three values together: the same stage at levels 1 and 2, or under two
// schedules, has separate rows. Matching on fewer could change the wrong one.
std::optional<UserStage> FindUserStage(int stageId, int level, int scheduleId) {
    return First<UserStage>([&](const UserStage& s) {
        return s.stage_id == stageId && s.stage_level == level && s.stage_map_schedule_id == scheduleId;
    });
}

// The quantity is an amount to add, not the new total: with 3 owned, granting 5 stores 8; with no
// row yet, it stores 5. A quantity of 0 still creates the row when there is none.
void GrantItem(int itemId, int quantity) {
    if (auto owned = First<UserItem>([&](const UserItem& i) { return i.item_id == itemId; })) {
        owned->quantity += quantity;
        WriteUpdate(*owned);
    } else {
        UserItem item;
        item.item_id = itemId;
        item.quantity = quantity;
        WriteInsert(item);
    }
}

}  // namespace

void Debugger::DebugActionC() {
    if (!menu) return;
    // The list takes column 1, and the actions its cells start open their forms in column 2.
    auto* list = menu->SetPane<DebugListPane>(1, DebugActionTitle::C);
    if (!list) return;
    // The cells' callbacks run after this method has returned, so they hold a Ref instead of a
    // bare pointer, and a tap that finds the debugger gone does nothing.
    engine::Ref<Debugger> self(this);
    // The cells appear in the order of this table; an action without a row here cannot be reached
    // from the list.
    const std::pair<const char*, void (Debugger::*)()> actions[] = {
        {DebugActionTitle::C01, &Debugger::DebugActionC01}, {DebugActionTitle::C02, &Debugger::DebugActionC02},
        {DebugActionTitle::C03, &Debugger::DebugActionC03}, {DebugActionTitle::C04, &Debugger::DebugActionC04},
        {DebugActionTitle::C05, &Debugger::DebugActionC05}, {DebugActionTitle::C06, &Debugger::DebugActionC06},
        {DebugActionTitle::C07, &Debugger::DebugActionC07}, {DebugActionTitle::C08, &Debugger::DebugActionC08},
        {DebugActionTitle::C09, &Debugger::DebugActionC09}, {DebugActionTitle::C10, &Debugger::DebugActionC10},
        {DebugActionTitle::C11, &Debugger::DebugActionC11}, {DebugActionTitle::C12, &Debugger::DebugActionC12},
        {DebugActionTitle::C13, &Debugger::DebugActionC13}, {DebugActionTitle::C14, &Debugger::DebugActionC14},
        {DebugActionTitle::C15, &Debugger::DebugActionC15},
    };
    for (const auto& [label, operation] : actions) {
        // C++17 does not let a lambda capture a structured binding, hence the named copy. Captured
        // by value, it does not depend on the local table, which is gone by the time a cell is
        // tapped.
        auto action = operation;
        list->AddCell(label, [self, action] {
            if (self) (self.Get()->*action)();
        });
    }
}

// Like the other forms of this section, it leaves OpenForm's quiet and writesDatabase at their
// defaults, so the locked state of the database counts even when the body itself returns no
// failure.
void Debugger::DebugActionC01() {
    OpenForm(2, DebugActionTitle::C01, "端末に保存されているデータベースを削除します。", {}, [](DebugActionPane&) -> Outcome {
        LocalData::Reset();
        return std::nullopt;
    });
}

void Debugger::DebugActionC02() {
    OpenForm(2, DebugActionTitle::C02, "すべてのキャラクターを取得状態にします。", {}, [](DebugActionPane&) -> Outcome {
        // Several followers can share an evolution group. The first one met adds the group's
        // record and the others find it, so a group is not added twice.
        for (const Follower& follower : DatabaseAccess::SelectFrom<Follower>()) OwnedFollower(follower.id);
        return std::nullopt;
    });
}

void Debugger::DebugActionC03() {
    OpenForm(2, DebugActionTitle::C03, "指定したキャラクターを取得状態にします。", {{1, "follower_id", 0}},
             [](DebugActionPane& pane) -> Outcome {
                 // The returned record is not needed, as the call itself does the adding. An
                 // unknown id leaves the body as an exception, not as an Outcome text.
                 OwnedFollower(pane.GetValue(1));
                 return std::nullopt;
             });
}

void Debugger::DebugActionC04() {
    OpenForm(2, DebugActionTitle::C04, "指定したキャラクターのレベルとプラス値を任意の値に設定します。",
             {{1, "follower_id", 0}, {2, "level", 0}, {3, "plus", 0}}, [](DebugActionPane& pane) -> Outcome {
                 // A follower not owned yet is added first, so the form works for it too. The
                 // level and plus typed in then replace the stored ones; they are not added to
                 // them.
                 UserFollower owned = OwnedFollower(pane.GetValue(1));
                 owned.level = pane.GetValue(2);
                 owned.plus = pane.GetValue(3);
                 WriteUpdate(owned);
                 UpdateRank();
                 return std::nullopt;
             });
}

void Debugger::DebugActionC05() {
    OpenForm(2, DebugActionTitle::C05, "指定したキャラクターの進化段階を任意の値に設定します。",
             {{1, "follower_id", 0}, {2, "step", 0}}, [](DebugActionPane& pane) -> Outcome {
                 UserFollower owned = OwnedFollower(pane.GetValue(1));
                 int step = pane.GetValue(2);
                 // Goes from the current form to its group, then to the group's row for the wanted
                 // step. If a group holds follower 71 at step 1 and 72 at step 2, an owned 71 with
                 // step 2 typed in becomes 72 and keeps its level and plus.
                 auto form = First<Follower>([&](const Follower& f) { return f.id == owned.follower_id; });
                 std::optional<FollowerTribe> tribe;
                 if (form)
                     tribe = First<FollowerTribe>([&](const FollowerTribe& t) {
                         return t.group_id == form->follower_tribe_group_id && t.step == step;
                     });
                 // One test covers two cases: the current form is not in the table, or its group
                 // has no such step. Either way follower_id is left unchanged.
                 if (!tribe) return std::string(InvalidStep);
                 owned.follower_id = tribe->follower_id;
                 WriteUpdate(owned);
                 return std::nullopt;
             });
}

void Debugger::DebugActionC06() {
    OpenForm(2, DebugActionTitle::C06, "指定した施設のレベルとプラス値を任意の値に設定します。",
             {{1, "facility_id", 0}, {2, "level", 0}, {3, "plus", 0}}, [](DebugActionPane& pane) -> Outcome {
                 int facilityId = pane.GetValue(1);
                 // A facility is not created here, unlike a follower in C04: an id for which the
                 // player has no row ends in red with nothing written.
                 auto facility = First<UserFacility>([&](const UserFacility& f) { return f.facility_id == facilityId; });
                 if (!facility) return std::string(InvalidFacilityId);
                 facility->level = pane.GetValue(2);
                 facility->plus = pane.GetValue(3);
                 WriteUpdate(*facility);
                 UpdateRank();
                 return std::nullopt;
             });
}

void Debugger::DebugActionC07() {
    OpenForm(2, DebugActionTitle::C07, "味方図鑑のすべての要素を開放します。", {}, [](DebugActionPane&) -> Outcome {
        for (const FollowerLibrary& entry : DatabaseAccess::SelectFrom<FollowerLibrary>()) {
            // A library entry names a group, while the player's rows are kept per form, so an
            // entry whose group has three forms needs three rows.
            auto forms = All<FollowerTribe>(
                [&](const FollowerTribe& t) { return t.group_id == entry.follower_tribe_group_id; });
            for (const FollowerTribe& form : forms) {
                // The lookup runs anew for each form, so it also finds rows inserted earlier in
                // this run, and repeating the action adds no duplicates.
                if (First<UserFollowerLibrary>([&](const UserFollowerLibrary& l) { return l.follower_id == form.follower_id; }))
                    continue;
                UserFollowerLibrary row;
                row.follower_id = form.follower_id;
                WriteInsert(row);
            }
        }
        return std::nullopt;
    });
}

void Debugger::DebugActionC08() {
    OpenForm(2, DebugActionTitle::C08, "敵図鑑のすべての要素を開放します。", {}, [](DebugActionPane&) -> Outcome {
        for (const EnemyLibrary& entry : DatabaseAccess::SelectFrom<EnemyLibrary>()) {
            // Entries name the enemy directly, so one row each is enough. Because existing rows
            // are skipped, a run that stopped halfway can be repeated and adds just the rest.
            if (First<UserEnemyLibrary>([&](const UserEnemyLibrary& l) { return l.enemy_id == entry.enemy_id; })) continue;
            UserEnemyLibrary row;
            row.enemy_id = entry.enemy_id;
            WriteInsert(row);
        }
        return std::nullopt;
    });
}

void Debugger::DebugActionC09() {
    OpenForm(2, DebugActionTitle::C09, "指定したステージマップのすべてのステージをクリア済みにします。",
             {{1, "stage_map_schedule_id", 0}, {2, "level", 1}, {3, "include_final_stage", 1}},
             [](DebugActionPane& pane) -> Outcome {
                 int scheduleId = pane.GetValue(1);
                 int level = pane.GetValue(2);
                 // Any number other than 0 counts as yes.
                 bool includeFinal = pane.GetValue(3) != 0;
                 std::optional<StageMap> map = MapOfSchedule(scheduleId);
                 if (!map) return std::string(InvalidStageMapScheduleId);
                 auto stages = All<Stage>([&](const Stage& s) { return s.stage_map_id == map->id; });
                 for (const Stage& stage : stages) {
                     // With include_final_stage at 0 the map's last stage is passed over, not
                     // marked as uncleared: a row it already has keeps its state.
                     if (!includeFinal && stage.id == map->last_stage_id) continue;
                     if (auto row = FindUserStage(stage.id, level, scheduleId)) {
                         row->is_cleared = true;
                         row->high_score = 0;
                         // Each run counts as one more clear: 4 becomes 5, while a row added below
                         // starts at 1. The high score and treasure status are overwritten
                         // whatever the player had reached.
                         row->clear_count += 1;
                         row->treasure_status = TreasureStatus::Not;
                         row->reset_at = RealTime::Now();
                         WriteUpdate(*row);
                     } else {
                         UserStage added;
                         added.stage_id = stage.id;
                         added.stage_level = level;
                         added.stage_map_schedule_id = scheduleId;
                         // The category comes from the map, not from the stage. With the three ids
                         // above set as FindUserStage compares them, a second run updates this row
                         // instead of inserting another.
                         added.stage_category = map->stage_category;
                         added.is_cleared = true;
                         added.high_score = 0;
                         added.treasure_status = TreasureStatus::Not;
                         added.clear_count = 1;
                         added.reset_at = RealTime::Now();
                         WriteInsert(added);
                     }
                 }
                 return std::nullopt;
             });
}

void Debugger::DebugActionC10() {
    OpenForm(2, DebugActionTitle::C10, "指定したステージのクリア状態を変更します。",
             {{1, "stage_id", 0}, {2, "stage_map_schedule_id", 0}, {3, "level", 1}, {4, "clear_count", 1},
              {5, "treasure_status", 1}, {6, "high_score", 0}},
             [](DebugActionPane& pane) -> Outcome {
                 int stageId = pane.GetValue(1);
                 int scheduleId = pane.GetValue(2);
                 int level = pane.GetValue(3);
                 int clearCount = pane.GetValue(4);
                 // The numbers are the ones listed in C11's description, where the default of 1
                 // means not obtained.
                 auto treasure = static_cast<TreasureStatus>(pane.GetValue(5));
                 int highScore = pane.GetValue(6);
                 // An existing row is changed without looking up the schedule. The map is needed
                 // just for the category of a new row, so the invalid-schedule text can appear
                 // only when there is no row yet.
                 if (auto row = FindUserStage(stageId, level, scheduleId)) {
                     // Derived from the count so that the two agree: 0 gives an uncleared stage, 1
                     // or more a cleared one. The count itself is set to the number typed in, not
                     // raised as in C09.
                     row->is_cleared = clearCount > 0;
                     row->high_score = highScore;
                     row->treasure_status = treasure;
                     row->clear_count = clearCount;
                     row->reset_at = RealTime::Now();
                     WriteUpdate(*row);
                     return std::nullopt;
                 }
                 std::optional<StageMap> map = MapOfSchedule(scheduleId);
                 if (!map) return std::string(InvalidStageMapScheduleId);
                 UserStage added;
                 added.stage_id = stageId;
                 added.stage_level = level;
                 added.stage_map_schedule_id = scheduleId;
                 added.stage_category = map->stage_category;
                 added.is_cleared = clearCount > 0;
                 added.high_score = highScore;
                 added.treasure_status = treasure;
                 added.clear_count = clearCount;
                 added.reset_at = RealTime::Now();
                 WriteInsert(added);
                 return std::nullopt;
             });
}

void Debugger::DebugActionC11() {
    OpenForm(2, DebugActionTitle::C11,
             "指定したステージマップのすべてのクリア済みステージのお宝の取得状態を変更します。1 = 未取得、2 = 粗悪、3 = 普通、4 = 最高",
             {{1, "stage_map_schedule_id", 0}, {2, "level", 1}, {3, "treasure_status", 1}},
             [](DebugActionPane& pane) -> Outcome {
                 int scheduleId = pane.GetValue(1);
                 int level = pane.GetValue(2);
                 auto treasure = static_cast<TreasureStatus>(pane.GetValue(3));
                 std::optional<StageMap> map = MapOfSchedule(scheduleId);
                 if (!map) return std::string(InvalidStageMapScheduleId);
                 auto stages = All<Stage>([&](const Stage& s) { return s.stage_map_id == map->id; });
                 for (const Stage& stage : stages) {
                     auto row = FindUserStage(stage.id, level, scheduleId);
                     // Stages without a row, or with an uncleared one, are left alone; this action
                     // never inserts a row.
                     if (!row || !row->is_cleared) continue;
                     row->treasure_status = treasure;
                     WriteUpdate(*row);
                 }
                 // The maximum stamina is computed after the loop, when the new treasure states
                 // have been written. The edit works on a copy, so a write that throws leaves the
                 // shared status as it was; ReselectShared comes last, once the row is stored.
                 UserPlayingStatus status = *SharedStatus();
                 status.max_stamina = TreasureEffectCalculator::GetMaxStamina();
                 WriteUpdate(status);
                 UserPlayingStatus::ReselectShared();
                 return std::nullopt;
             });
}

void Debugger::DebugActionC12() {
    OpenForm(2, DebugActionTitle::C12, "経験値を付与します。", {{1, "exp", 0}}, [](DebugActionPane& pane) -> Outcome {
        UserPlayingStatus status = *SharedStatus();
        // Added to what the player has: 1200 with 300 typed in gives 1500. As in C11, the change
        // is made on a copy and the shared status is reselected only after the write.
        status.exp += pane.GetValue(1);
        WriteUpdate(status);
        UserPlayingStatus::ReselectShared();
        return std::nullopt;
    });
}

void Debugger::DebugActionC13() {
    OpenForm(2, DebugActionTitle::C13, "マスターデータに登録されているすべてのアイテムを指定個数分付与します。",
             {{1, "quantity", 0}}, [](DebugActionPane& pane) -> Outcome {
                 int quantity = pane.GetValue(1);
                 // The ids come from the item table itself, so they need no check. Each run adds
                 // the quantity again, also to items granted before.
                 for (const Item& item : DatabaseAccess::SelectFrom<Item>()) GrantItem(item.id, quantity);
                 return std::nullopt;
             });
}

void Debugger::DebugActionC14() {
    OpenForm(2, DebugActionTitle::C14, "指定されたアイテムを指定個数分付与します。", {{1, "item_id", 0}, {2, "quantity", 0}},
             [](DebugActionPane& pane) -> Outcome {
                 int itemId = pane.GetValue(1);
                 // GrantItem does not check the id and would create a row for any number, so an id
                 // without a master row has to be turned away here.
                 if (!First<Item>([&](const Item& i) { return i.id == itemId; })) return std::string(InvalidItemId);
                 GrantItem(itemId, pane.GetValue(2));
                 return std::nullopt;
             });
}

void Debugger::DebugActionC15() {
    OpenForm(2, DebugActionTitle::C15, "マスターデータに登録されているすべてのオープニング・エンディングを解放します。", {},
             [](DebugActionPane&) -> Outcome {
                 std::vector<int> ids;
                 // Kept in a vector because the maps are walked twice, once for the openings and
                 // once for the endings.
                 std::vector<StageMap> maps = DatabaseAccess::SelectFrom<StageMap>().ToList();
                 auto collect = [&ids](int id) {
                     // Leaves out 0 and keeps an id shared by several maps once: openings 5, 0, 5
                     // and endings 7, 5 give 5, 7.
                     if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
                 };
                 for (const StageMap& map : maps) collect(map.opening_movie_id);
                 for (const StageMap& map : maps) collect(map.ending_movie_id);
                 for (int id : ids) {
                     // Movies the player already has are skipped, so repeating the action inserts
                     // only what is missing.
                     if (First<UserStageMapMovie>([&](const UserStageMapMovie& m) { return m.movie_id == id; })) continue;
                     UserStageMapMovie row;
                     row.movie_id = id;
                     WriteInsert(row);
                 }
                 return std::nullopt;
             });
}

}  // namespace game::Debugging
