#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "battle/engine/AttackData.h"
#include "battle/engine/BattleModule.h"
#include "battle/engine/Range.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

class Soldier;

// The battle module that holds every unit on the lane and runs the combat of a step: the units'
// own steps, the front-most-first order of each side, the hits and the next statuses.
class SoldierManager : public IBattleModule {
public:
    SoldierManager();
    ~SoldierManager() override;
    SoldierManager(const SoldierManager&) = delete;
    SoldierManager& operator=(const SoldierManager&) = delete;

    // Reserves room for that many units per side and hits per queue.
    void SetSoldierListCapacity(int capacity);
    int SoldierListCapacity() const { return soldierListCapacity; }

    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }
    void ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) override;
    void UpdateBattleModule(float deltaTime) override;

    void Register(Soldier* soldier, bool isFollower);
    void RegisterForBase(Soldier* soldier, bool isFollower);
    void Deregister(Soldier* soldier, engine::Transform* parent);
    // Queues a hit: a follower attack strikes enemies, any other strikes followers. It lands in the
    // next pass of its side.
    void AddAttackData(const AttackData& attackData, bool isFollowerAttack);

    // The four stages of a step.
    void UpdateSoldiers(float deltaTime);
    void SortSoldierList(std::vector<Soldier*>& soldierList, int count, bool ascending);
    void ResolveAttackData();
    void SearchAttackTargets();

    Battle* GetBattle() const;
    bool DebugMode() const { return debugMode; }
    void SetDebugMode(bool value) { debugMode = value; }
    Range MovablePositionXRange() const { return movablePositionXRange; }
    void SetMovablePositionXRange(Range value) { movablePositionXRange = value; }
    int SoldiersCount() const { return soldiersCount; }
    int FollowerSoldiersCount() const { return static_cast<int>(followerSoldierList.size()); }
    int EnemySoldiersCount() const { return static_cast<int>(enemySoldierList.size()); }
    // The units of each side in the order of the last sort: front-most first.
    const std::vector<Soldier*>& FollowerSoldierList() const { return followerSoldierList; }
    const std::vector<Soldier*>& EnemySoldierList() const { return enemySoldierList; }
    Soldier* FollowerSoldiersBase() const { return followerSoldiersBase; }
    Soldier* EnemySoldiersBase() const { return enemySoldiersBase; }
    // Hits waiting for the next pass: [0] the followers', [1] the enemies'.
    const std::vector<AttackData>& UnsolvedAttackDataList(int side) const {
        return unsolvedAttackDataListArray[static_cast<size_t>(side)];
    }

private:
    friend class Soldier;

    // A walk over a unit list by index. A unit removed from the list while it runs moves the index
    // back, so that the unit behind it keeps its turn; each unit is reached at most once.
    struct Walk {
        const std::vector<Soldier*>* list = nullptr;
        int index = 0;
        uint64_t mark = 0;
    };
    class WalkScope;

    // The rivals that can be noticed, as a lane sorted by collision x, for the range queries of
    // SearchAttackTargets: the attribute bits of the targets within [min, max].
    void IndexTargets();
    // Where the last query of a kind found its bounds: the units of a side come in lane order, so the
    // next query's bounds are found by a short search from there.
    struct QueryHint {
        size_t lo = 0;
        size_t hi = 0;
    };
    int TargetFlagsWithin(Range range, QueryHint& hint) const;

    bool TakeFromList(std::vector<Soldier*>& list, Soldier* soldier);
    void ForgetSoldier(Soldier* soldier);
    bool Reach(Walk& walk, Soldier* soldier);
    void AddDebugOverlay(Soldier* soldier);

    int soldierListCapacity = 0;
    bool moduleEnabled = false;
    engine::Ref<Battle> battle;
    bool debugMode = false;
    Range movablePositionXRange;
    int soldiersCount = 0;
    std::vector<Soldier*> followerSoldierList;
    std::vector<Soldier*> enemySoldierList;
    // [followers, enemies]; the rivals of entry i are rivalSoldierListArray[i].
    std::array<std::vector<Soldier*>*, 2> soldierListArray;
    std::array<std::vector<Soldier*>*, 2> rivalSoldierListArray;
    // [the followers' hits, the enemies' hits]; entry i strikes rivalSoldierListArray[i].
    std::array<std::vector<AttackData>, 2> unsolvedAttackDataListArray;
    std::vector<Soldier*> targetSoldierList;
    // The index of targetSoldierList: its positions in ascending order (targetX) with their
    // attribute bits (targetFlags); the bits present, four to a group (targetBitGroups, the bit of
    // each lane or 0), and for each group the first target at or after each place that has each of
    // its bits (targetNextWithBit: targetX.size() + 1 places of four per group). Rebuilt when a
    // target goes.
    struct Target {
        float x;
        int flags;
    };
    std::vector<Target> targets;
    std::vector<float> targetX;
    std::vector<int> targetFlags;
    std::vector<int32_t> targetBitGroups;
    std::vector<int32_t> targetNextWithBit;
    bool targetsChanged = false;
    bool targetsHaveNaN = false;
    Soldier* followerSoldiersBase = nullptr;
    Soldier* enemySoldiersBase = nullptr;
    // The sort's keys: each unit with its collision x, read once per sort.
    struct SortKey {
        float x;
        int index;  // the place in the list before the sort
        Soldier* soldier;
    };
    std::vector<SortKey> sortingKeys;
    std::vector<SortKey> sortingWorkArray;
    // The positions of a list being sorted in place, and the list as it was before.
    std::vector<float> sortingX;
    std::vector<Soldier*> sortingBackup;
    // The full sort from keys read afresh (a list with a NaN, or one that would take the insertion
    // too many moves); stamp, if any, takes layoutChanges when the list ends up in order.
    void SortByKeys(std::vector<Soldier*>& list, int count, bool ascending, uint64_t* stamp);

    // Counts the changes of the lanes' layout (a unit moved, joined or left); the value at the last
    // full sort of each list ([followers, enemies]), or kUnsorted. While they agree the list is in
    // order by x, and a hit's walk can start and stop at the edges of its range.
    static constexpr uint64_t kUnsorted = ~uint64_t{0};
    uint64_t layoutChanges = 0;
    std::array<uint64_t, 2> sortedAt{kUnsorted, kUnsorted};

    std::array<Walk*, 8> walks{};
    int walkCount = 0;
    uint64_t lastMark = 0;
};

}  // namespace game
