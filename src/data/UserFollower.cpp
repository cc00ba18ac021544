/*
 * Keeps the player's followers: finding, gaining and levelling them, switching the form they are
 * shown in, and noting seen followers and enemies in the libraries. A player's row stands for a
 * whole tribe group, so the id of any form in the group leads to the same row. The row carries two
 * forms: follower_id gives the step, experience table and limits, while display_follower_id gives
 * the shown HP and attack. Rows are returned as copies, so a change counts only once it is written
 * back.
 */
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Log.h"

namespace game {

namespace {

// GetOrCreateFromFollowerId looks here before it inserts, which is what keeps a group to one row.
std::optional<UserFollower> FollowerOfGroup(int groupId) {
    for (UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList())
        if (row.follower_tribe_group_id == groupId) return std::move(row);
    return std::nullopt;
}

std::optional<UserFollower> FollowerByRecordId(int recordId) {
    for (UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList())
        if (row.record_id == recordId) return std::move(row);
    return std::nullopt;
}

}  // namespace

// ---- UserFollower ----

std::shared_ptr<const Follower> UserFollower::GetFollower() const { return Follower::GetFromID(follower_id); }

std::shared_ptr<const Follower> UserFollower::GetDisplayFollower() const {
    return Follower::GetFromID(display_follower_id);
}

// Level and plus are added before the master row is asked, so level 10 with plus 2 is valued as
// 12. Without a master row for the shown form the result is 0.
int UserFollower::GetDisplayFollowerHp() const {
    std::shared_ptr<const Follower> shown = GetDisplayFollower();
    return shown ? shown->GetLevelUppedHP(level + plus) : 0;
}

int UserFollower::GetDisplayFollowerMaxAttack() const {
    std::shared_ptr<const Follower> shown = GetDisplayFollower();
    return shown ? shown->GetMaxPower(level + plus) : 0;
}

int UserFollower::GetStep() const {
    std::shared_ptr<const Follower> reached = GetFollower();
    return reached ? reached->GetStep() : 0;
}

std::optional<FollowerExperience> UserFollower::GetExperience() const {
    std::shared_ptr<const Follower> reached = GetFollower();
    if (!reached) return std::nullopt;
    return FollowerExperience::GetExperience(reached->follower_experience_group_id, level);
}

// False also when the master row is missing, so false does not prove that the follower can still
// grow.
bool UserFollower::IsMaxLevel() const {
    std::shared_ptr<const Follower> reached = GetFollower();
    return reached && level >= FollowersMaxLevelAndPlus::GetMaxLevelAt(reached->rarity);
}

bool UserFollower::IsMaxPlus() const {
    std::shared_ptr<const Follower> reached = GetFollower();
    return reached && plus >= FollowersMaxLevelAndPlus::GetMaxPlusAt(reached->rarity);
}

std::optional<UserFollower> UserFollower::GetFromFollowerId(int followerId) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    return GetFromFollower(follower.get());
}

std::optional<UserFollower> UserFollower::GetFromFollower(const Follower* follower) {
    if (!follower) return std::nullopt;
    return FollowerOfGroup(follower->follower_tribe_group_id);
}

// Returns the group's row if there is one, leaving its form, level and is_new flag alone and
// skipping rank and progress. An empty result means an unknown id or a failed insert.
std::optional<UserFollower> UserFollower::GetOrCreateFromFollowerId(int followerId, bool updateUserRankAndMission) {
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    if (!follower) return std::nullopt;
    if (std::optional<UserFollower> owned = GetFromFollower(follower.get())) return owned;

    // A newly gained follower starts at the first form of its group, whatever form was granted.
    if (follower->GetStep() != 1) {
        std::vector<FollowerTribe> group = FollowerTribe::GetGroup(follower->follower_tribe_group_id);
        if (!group.empty()) {
            // The granted form stays in use if the first form has no master row.
            if (std::shared_ptr<const Follower> first = Follower::GetFromID(group.front().follower_id))
                follower = first;
        }
    }

    UserFollower created;
    created.follower_id = follower->id;
    created.display_follower_id = follower->id;
    created.follower_tribe_group_id = follower->follower_tribe_group_id;
    created.level = 1;
    created.plus = 0;
    created.is_new = true;
    if (!DatabaseAccess::Insert(created)) return std::nullopt;
    // Registered only after the insert succeeded, and under the form actually stored, which may
    // differ from the one asked for. The result is not passed on to the caller.
    UserFollowerLibrary::RegisterUserFollowerLibrary(follower->id);

    if (updateUserRankAndMission) {
        // The rank is summed from the stored rows, so this has to follow the insert; the new
        // follower adds its level of 1.
        if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) status->UpdateRank();
        const auto& progress = UserDataServices::Installed().ProgressForFollowerChange;
        if (progress) progress();
    }
    return created;
}

// Compares the state that can change, not the identity: record_id and the group are left out. Two
// null pointers count as the same, one null does not.
bool UserFollower::IsSame(const UserFollower* a, const UserFollower* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->follower_id == b->follower_id && a->display_follower_id == b->display_follower_id &&
           a->level == b->level && a->plus == b->plus && a->is_new == b->is_new;
}

bool UserFollower::LevelUpRequiredExpEnoughIs(int folloewrId) {
    std::optional<UserFollower> owned = GetFromFollowerId(folloewrId);
    if (!owned) return false;
    std::optional<FollowerExperience> experience = owned->GetExperience();
    if (!experience) return false;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    return status && status->exp >= experience->require_experience;
}

bool UserFollower::LevelUp(int followerId) {
    std::optional<UserFollower> owned = GetFromFollowerId(followerId);
    if (!owned) return false;
    // A row without a master row passes IsMaxLevel but fails the experience check, so it is never
    // raised.
    if (owned->IsMaxLevel() || !LevelUpRequiredExpEnoughIs(followerId)) return false;
    // The price is found by the current level, so it is taken before the increment. The check
    // above has found this experience row, and having exactly the required amount is enough.
    int required = owned->GetExperience()->require_experience;
    owned->level += 1;
    DatabaseAccess::TransactionOutcome raised = DatabaseAccess::TryInTransaction([&] {
        return DatabaseAccess::Update(*owned) &&
               UserPlayingStatus::DecreaseExperience(required, LoggedSceneType::FollowerPowerUp);
    });
    if (!raised) {
        // The cached status row holds the experience of the rolled-back write.
        UserPlayingStatus::ReselectShared();
        if (!raised.Failure.empty())
            engine::Log::Warning("the level of follower " + std::to_string(followerId) + " was not raised: " +
                                 raised.Failure);
        return false;
    }
    return true;
}

// Works on the row as stored and uses only record_id from the argument, so outdated fields in the
// caller's copy are not written back. An empty result means the row is gone; when there is no form
// to change to, the row comes back unchanged.
std::optional<UserFollower> UserFollower::ChangeDisplayFollowerId(const UserFollower& userFollower) {
    std::optional<UserFollower> row = FollowerByRecordId(userFollower.record_id);
    if (!row) return std::nullopt;
    std::shared_ptr<const Follower> shown = row->GetDisplayFollower();
    if (!shown) return row;
    // Asked of the form shown now, with the step of follower_id passed along; that step is 0 if
    // follower_id has no master row.
    std::optional<FollowerTribe> next = shown->GetNextStepTribe(row->GetStep(), true);
    if (!next) return row;
    row->display_follower_id = next->follower_id;
    DatabaseAccess::Update(*row);
    return row;
}

// ---- Libraries ----

bool UserFollowerLibrary::RegisterUserFollowerLibrary(int followerid) {
    // A follower already listed counts as success, and its is_already_read flag is left as it is.
    for (const UserFollowerLibrary& row : DatabaseAccess::SelectFrom<UserFollowerLibrary>())
        if (row.follower_id == followerid) return true;
    UserFollowerLibrary entry;
    entry.follower_id = followerid;
    entry.is_already_read = false;
    return DatabaseAccess::Insert(entry);
}

void UserEnemyLibrary::RegisterUserEnemyLibrary(int enemyId) {
    for (const UserEnemyLibrary& row : DatabaseAccess::SelectFrom<UserEnemyLibrary>())
        if (row.enemy_id == enemyId) return;
    UserEnemyLibrary entry;
    entry.enemy_id = enemyId;
    DatabaseAccess::Insert(entry);
}

}  // namespace game
