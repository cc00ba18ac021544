#pragma once
// The roster rules on followers beside those of the Follower record itself: the maximum level and
// plus per rarity that the player's limit-raiser items allow, and the data of a follower thumbnail
// that previews extra copies.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "data/UserTables.h"

namespace game {

// The maximum level and plus of followers per rarity: the sum, over the LevelLimitAllRaiser items
// the player holds, of the item's step (value_2) times the quantity held, added to the limit the
// item names (value_3: 1 level, 2 plus) of its rarity (value_1). Built on first use and again only
// when a caller runs Update (the screens that change the items do).
class FollowersMaxLevelAndPlus {
public:
    FollowersMaxLevelAndPlus() = delete;

    // 0 for a rarity the player holds no raiser of.
    static int GetMaxLevelAt(Rarity rarity);
    static int GetMaxPlusAt(Rarity rarity);
    // Reads the items and the player's item rows afresh.
    static void Update();
    static bool CheckMaxLevel(int level, Rarity rarity) { return level >= GetMaxLevelAt(rarity); }
    static bool CheckMaxPlus(int plus, Rarity rarity) { return plus >= GetMaxPlusAt(rarity); }

private:
    static inline std::optional<std::map<Rarity, int>> maxLevels;
    static inline std::optional<std::map<Rarity, int>> maxPluses;
};

// A follower shown as a thumbnail, with the player's row of its chain (none when not owned).
class FollowerThumbnailViewData {
public:
    // The follower of that id (null when unknown) and the player's row of its evolution chain.
    void Initialize(int contentId);

    const std::shared_ptr<const game::Follower>& Follower() const { return follower; }
    const std::optional<UserFollower>& OwnedFollower() const { return userFollower; }

    bool HasFollower() const { return userFollower.has_value(); }
    int Level() const { return userFollower ? userFollower->level : 0; }
    int Plus() const { return userFollower ? userFollower->plus : 0; }
    // The follower's thumbnail; empty without a follower.
    std::string ResourceUri() const;

    // The plus after receiving correctionValue copies: the first copy of a follower not yet owned
    // becomes the follower itself.
    int GetCorrectedPlusValue(int correctionValue) const;
    bool IsMaxPlusValue(int correctionPlusValue) const;
    // The maximum plus of the follower's rarity; 0 without a follower.
    int GetMaxPlusValue() const;
    // How far the corrected plus goes past the maximum; 0 when it does not.
    int GetPlusValueExceededMax(int correctionPlusValue) const;

private:
    std::shared_ptr<const game::Follower> follower;
    std::optional<UserFollower> userFollower;
};

}  // namespace game
