#pragma once
// The library's entries and the player's library rows, shared by reference between the list and the
// detail screen. A follower entry stands for a whole tribe group by its first form; an enemy entry
// for one enemy.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/UserTables.h"

namespace game {

struct LibraryData {
    std::shared_ptr<const Enemy> EnemyData;
    std::shared_ptr<const Follower> FollowerData;
    bool IsCharaActive = false;
    bool IsNew = false;
    bool IsAlreadRead = true;
    std::string ResourcesPath;
    bool IsEvolutionOrigin = false;
    int UserCharaLevel = 0;
    std::vector<FollowerTargetAttribute> FollowerTargetAttributes;
    std::vector<FollowerAbility> FollowerAbilitys;
    std::vector<EnemyAttribute> EnemyAttributes;
    std::vector<EnemyAbility> EnemyAbilitys;
};

using LibraryDataPtr = std::shared_ptr<LibraryData>;
using LibraryDataList = std::vector<LibraryDataPtr>;
// A list handed on by reference: the list screen's shown list reaches the detail screen as it is.
using SharedLibraryDataList = std::shared_ptr<LibraryDataList>;

// The player's UserFollowerLibrary rows as last read.
struct LibraryRecordData {
    std::vector<UserFollowerLibrary> UserFollowerLibraries;

    // Reads every row again.
    void Refill();
    // The first row of that follower, none without one.
    const UserFollowerLibrary* Find(int followerId) const;
};

// The master rows the list reads once per load, library rows by sort order (stable).
struct LibraryListSceneData {
    std::vector<FollowerLibrary> FollowerLibraryMstdatas;
    std::vector<FollowerTargetAttribute> FollowerTargetAttributeMstdatas;
    std::vector<EnemyLibrary> EnemyLibraryMstdatas;
    std::vector<Enemy> EnemyMstdatas;
    std::vector<EnemyAbility> EnemyAbilityMstdatas;
    std::vector<EnemyAttribute> EnemyAttributeMstdatas;

    static LibraryListSceneData Take();
};

struct LibraryEntries {
    static constexpr int TRIBE_MIN_STEP_ID = 1;
    static constexpr int CHARA_LEVEL = 30;

    // The follower entries in sort order: secret groups only once their first form is registered.
    static LibraryDataList Followers(const LibraryListSceneData& master, const LibraryRecordData& records);
    // The enemy entries in sort order, of the enemies the player has met.
    static LibraryDataList Enemies(const LibraryListSceneData& master);
    // One follower form as its own entry (the detail screen opened for one character).
    static LibraryDataPtr OneFollower(int followerId, const LibraryRecordData& records);
    // One enemy as its own entry, always counted as met.
    static LibraryDataPtr OneEnemy(int enemyId);
    // Some form of the tribe group has an unread row; a form without a row counts as read.
    static bool GroupHasUnread(int tribeGroupId, const LibraryRecordData& records);
};

}  // namespace game
