/*
 * Builds the entries the library screens show by joining master rows with the player's own rows.
 * Take reads the list's master tables in one go; Followers joins them with the rows held in
 * LibraryRecordData, while Enemies reads the met enemies itself. OneFollower and OneEnemy build a
 * single entry from an id, without that master data. A master row whose character cannot be found
 * is logged and left out, so a list gets shorter rather than failing.
 */
#include "screens/library/LibraryData.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Log.h"

namespace game {
namespace {

// Every row of a table, none when the database refuses the read (logged): the library shows what
// it can rather than stop.
template <class T>
std::vector<T> SelectAll() {
    return DatabaseAccess::SelectAllOrEmpty<T>("Library");
}

// Copies the rows whose given column equals id, in their table order. Since these are copies, a
// caller may pass a temporary table, as OneFollower and OneEnemy do.
template <class Row>
std::vector<Row> RowsOf(const std::vector<Row>& rows, int id, int Row::*column) {
    std::vector<Row> found;
    for (const Row& row : rows)
        if (row.*column == id) found.push_back(row);
    return found;
}

}  // namespace

// Replaces the whole vector, so pointers handed out by Find before this call are no longer valid.
// A refused read leaves no rows, and every follower then counts as unregistered.
void LibraryRecordData::Refill() { UserFollowerLibraries = SelectAll<UserFollowerLibrary>(); }

// The pointer leads into UserFollowerLibraries and holds until the next Refill; null means the
// follower is not registered.
const UserFollowerLibrary* LibraryRecordData::Find(int followerId) const {
    for (const UserFollowerLibrary& row : UserFollowerLibraries)
        if (row.follower_id == followerId) return &row;
    return nullptr;
}

LibraryListSceneData LibraryListSceneData::Take() {
    LibraryListSceneData data;
    data.FollowerLibraryMstdatas = SelectAll<FollowerLibrary>();
    // Rows with equal sort_order keep the order in which they were read: 2, 1a, 1b become 1a, 1b,
    // 2. Followers and Enemies rely on this and do no sorting themselves.
    std::stable_sort(data.FollowerLibraryMstdatas.begin(), data.FollowerLibraryMstdatas.end(),
                     [](const FollowerLibrary& a, const FollowerLibrary& b) { return a.sort_order < b.sort_order; });
    data.FollowerTargetAttributeMstdatas = SelectAll<FollowerTargetAttribute>();
    data.EnemyLibraryMstdatas = SelectAll<EnemyLibrary>();
    std::stable_sort(data.EnemyLibraryMstdatas.begin(), data.EnemyLibraryMstdatas.end(),
                     [](const EnemyLibrary& a, const EnemyLibrary& b) { return a.sort_order < b.sort_order; });
    data.EnemyMstdatas = SelectAll<Enemy>();
    data.EnemyAbilityMstdatas = SelectAll<EnemyAbility>();
    data.EnemyAttributeMstdatas = SelectAll<EnemyAttribute>();
    return data;
}

// One unread form is enough: with form 1 read, form 2 unread and form 3 without a row, the second
// makes this true.
bool LibraryEntries::GroupHasUnread(int tribeGroupId, const LibraryRecordData& records) {
    for (const FollowerTribe& step : FollowerTribe::GetGroup(tribeGroupId))
        if (const UserFollowerLibrary* row = records.Find(step.follower_id); row && !row->is_already_read) return true;
    return false;
}

LibraryDataList LibraryEntries::Followers(const LibraryListSceneData& master, const LibraryRecordData& records) {
    LibraryDataList entries;
    for (const FollowerLibrary& library : master.FollowerLibraryMstdatas) {
        const std::vector<FollowerTribe> group = FollowerTribe::GetGroup(library.follower_tribe_group_id);
        auto first = std::find_if(group.begin(), group.end(),
                                  [](const FollowerTribe& t) { return t.step == TRIBE_MIN_STEP_ID; });
        if (first == group.end()) {
            engine::Log::Warning("Library: tribe group " + std::to_string(library.follower_tribe_group_id) +
                                 " has no first form");
            continue;
        }
        std::shared_ptr<const Follower> follower = Follower::GetFromID(first->follower_id);
        if (!follower) {
            engine::Log::Warning("Library: no follower " + std::to_string(first->follower_id));
            continue;
        }
        const UserFollowerLibrary* row = records.Find(follower->id);
        // A secret group stays hidden until its first form has a row; an open group without one
        // still gets an entry, with IsCharaActive false.
        if (!row && library.is_secret) continue;
        auto entry = std::make_shared<LibraryData>();
        entry->IsEvolutionOrigin = true;
        entry->UserCharaLevel = CHARA_LEVEL;
        entry->IsCharaActive = row != nullptr;
        entry->IsAlreadRead = row ? row->is_already_read : true;
        entry->FollowerData = follower;
        entry->ResourcesPath = follower->spine_path;
        entry->FollowerAbilitys = FollowerAbility::GetAbilitysFromFollowerId(follower->id);
        entry->FollowerTargetAttributes =
            RowsOf(master.FollowerTargetAttributeMstdatas, follower->id, &FollowerTargetAttribute::follower_id);
        // IsNew looks at the whole group while IsAlreadRead concerns the first form: with form 1
        // read and form 2 unread, the entry is both read and new.
        entry->IsNew = GroupHasUnread(library.follower_tribe_group_id, records);
        entries.push_back(std::move(entry));
    }
    return entries;
}

LibraryDataList LibraryEntries::Enemies(const LibraryListSceneData& master) {
    LibraryDataList entries;
    const std::vector<UserEnemyLibrary> met = SelectAll<UserEnemyLibrary>();
    for (const EnemyLibrary& library : master.EnemyLibraryMstdatas) {
        // An enemy without a UserEnemyLibrary row is left out altogether, unlike an open follower
        // group, which is listed as inactive.
        if (std::none_of(met.begin(), met.end(), [&](const UserEnemyLibrary& r) { return r.enemy_id == library.enemy_id; }))
            continue;
        auto enemy = std::find_if(master.EnemyMstdatas.begin(), master.EnemyMstdatas.end(),
                                  [&](const Enemy& e) { return e.id == library.enemy_id; });
        if (enemy == master.EnemyMstdatas.end()) {
            engine::Log::Warning("Library: no enemy " + std::to_string(library.enemy_id));
            continue;
        }
        auto entry = std::make_shared<LibraryData>();
        // The entry gets its own copy of the enemy row, so it may outlive master.
        entry->EnemyData = std::make_shared<const Enemy>(*enemy);
        entry->ResourcesPath = enemy->spine_path;
        entry->IsAlreadRead = true;
        entry->IsCharaActive = true;
        entry->EnemyAbilitys = RowsOf(master.EnemyAbilityMstdatas, enemy->id, &EnemyAbility::enemy_id);
        entry->EnemyAttributes = RowsOf(master.EnemyAttributeMstdatas, enemy->id, &EnemyAttribute::enemy_id);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Builds the entry for the very form asked for, without going to the group's first form or looking
// at is_secret; null when the id has no follower.
LibraryDataPtr LibraryEntries::OneFollower(int followerId, const LibraryRecordData& records) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    if (!follower) return nullptr;
    const UserFollowerLibrary* row = records.Find(followerId);
    auto entry = std::make_shared<LibraryData>();
    entry->IsEvolutionOrigin = true;
    entry->UserCharaLevel = CHARA_LEVEL;
    entry->IsCharaActive = row != nullptr;
    entry->IsAlreadRead = row ? row->is_already_read : true;
    entry->FollowerData = follower;
    entry->ResourcesPath = follower->spine_path;
    entry->FollowerAbilitys = FollowerAbility::GetAbilitysFromFollowerId(followerId);
    entry->FollowerTargetAttributes =
        RowsOf(SelectAll<FollowerTargetAttribute>(), followerId, &FollowerTargetAttribute::follower_id);
    entry->IsNew = GroupHasUnread(follower->follower_tribe_group_id, records);
    return entry;
}

LibraryDataPtr LibraryEntries::OneEnemy(int enemyId) {
    const std::vector<Enemy> enemies = SelectAll<Enemy>();
    auto enemy = std::find_if(enemies.begin(), enemies.end(), [&](const Enemy& e) { return e.id == enemyId; });
    if (enemy == enemies.end()) return nullptr;
    auto entry = std::make_shared<LibraryData>();
    entry->EnemyData = std::make_shared<const Enemy>(*enemy);
    entry->ResourcesPath = enemy->spine_path;
    entry->IsAlreadRead = true;
    entry->IsCharaActive = true;
    entry->EnemyAbilitys = RowsOf(SelectAll<EnemyAbility>(), enemyId, &EnemyAbility::enemy_id);
    entry->EnemyAttributes = RowsOf(SelectAll<EnemyAttribute>(), enemyId, &EnemyAttribute::enemy_id);
    return entry;
}

}  // namespace game
