#pragma once
#include <memory>
#include <vector>

#include "battle/engine/AttackData.h"
#include "battle/engine/SoldierDispatchSchedule.h"
#include "battle/engine/SoldierDispatcher.h"
#include "battle/rules/BattleEnemySettings.h"
#include "battle/rules/BattleFollowerSettings.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/SoldiersBase.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class Battle;
class BattleAssetPreloader;
class SoldierManager;
class TimeKeeper;

// Gives the battle engine its game units: a fixed pool of fighting bodies cloned from one template,
// the two bases, one dispatch schedule per dispatchable enemy, the hold that keeps the enemy base
// standing while a boss that comes at low base HP is still to come, and the events through which
// the director hears of dispatches, deaths, damage, bosses and the end of the battle.
class BattleSoldierManager : public engine::Component {
    ENGINE_COMPONENT(BattleSoldierManager)

    BattleSoldierManager() = default;
    BattleSoldierManager(const BattleSoldierManager& other);

    // Template values.
    float spaceYBetweenLine = 0;
    float movableXOfFollowerBaseBack = 0.5f;
    float movableXOfEnemyBaseBack = 0.5f;
    float movableXOfFollowerBaseBackForBoss = 0.5f;
    float movableXOfEnemyBaseBackForBoss = -0.01f;
    engine::Ref<BattleSoldier> originalSoldier;
    int soldierSpawnCount = 0;
    engine::Ref<SoldiersBase> originalSoldiersBase;

    // Once: hides the two templates, starts a new buff registry and sets the line spacing.
    void Initialize();
    // Builds the soldier side of a battle: the engine's soldier manager and dispatch schedules, the
    // pool, the bases and the enemy schedules.
    void Prepare(Battle* battle, BattleAssetPreloader* assetPreloader, const BattleFollowerSettings& followerSettings,
                 const BattleEnemySettings& enemySettings);

    // A body from the pool prepared at its side's base (not registered); null when the pool is empty.
    BattleSoldier* PrepareSoldier(bool isFollower, std::shared_ptr<BattleSoldierSettings> settings);
    // The next body of the pool, now in use; null (and a warning) when the pool is empty.
    BattleSoldier* UseBattleSoldier();
    // Whether the pool has a body left.
    bool HasUnusedBattleSoldier() const;
    // A barrack order that dispatches a follower unit of these settings. The order cannot be bought
    // while the pool is empty, so a dispatch that would find no body takes no money.
    std::shared_ptr<SoldierDispatchOrder> CreateSoldierDispatchOrder(std::shared_ptr<BattleFollowerSoldierSettings> settings);

    // Kills every unit of the side (not the base) without knockback; their deaths run as usual.
    void KillSoldiers(bool isFollower);
    // Takes every unit of the side (not the base) off the field back to the pool, without death
    // events; their field-wide buffs are withdrawn.
    void UnregisterSoldiers(bool isFollower);
    // Every unit of the side back at its base, its status reset.
    void BackToBaseSoldiers(bool isFollower);
    void ClearSoldiersTemporaryEffects(bool isFollower);
    // The follower base at full HP again, its status reset.
    void ResetFollowerBase();
    void KillSoldierBase(bool isFollower);

    // The battle's soldier module (null before Prepare and once the battle is gone).
    game::SoldierManager* SoldierManager() const;
    // The boss dispatched last among those still on the field, or null.
    BattleSoldier* BossSoldier() const { return bossSoldier.Get(); }
    SoldiersBase* FollowerSoldiersBase() const { return followerSoldiersBase.Get(); }
    SoldiersBase* EnemySoldiersBase() const { return enemySoldiersBase.Get(); }
    engine::Transform* BattleSoldierRoot() const;
    const std::vector<engine::Ref<BattleSoldier>>& UsedBattleSoldiers() const { return usedBattleSoldierList; }
    // The free bodies, the next one first.
    const std::vector<engine::Ref<BattleSoldier>>& UnusedBattleSoldiers() const { return unuseBattleSoldierQueue; }
    const std::vector<std::shared_ptr<EnemySoldierDispatchSchedule>>& BossEnemyDispatchSchedules() const {
        return bossEnemyDispatchSchedules;
    }

    static std::string FollowerBaseAssetURI(int resourceID);
    static std::string EnemyBaseAssetURI(int resourceID);

    engine::Event<bool> OnFinishBattle;  // true: the enemy base fell
    engine::Event<BattleSoldier*, BattleFollowerSoldierSettings*> OnDispatchFollowerSoldier;
    engine::Event<BattleSoldier*, BattleFollowerSoldierSettings*> OnDeathFollowerSoldier;
    engine::Event<BattleSoldier*, BattleEnemySoldierSettings*> OnDispatchEnemySoldier;
    engine::Event<BattleSoldier*, BattleEnemySoldierSettings*> OnDeathEnemySoldier;
    engine::Event<Soldier*, const AttackData&> OnDamageSoldier;
    engine::Event<BattleSoldier*> OnDispatchBoss;
    // The boss that died.
    engine::Event<BattleSoldier*> OnDeathBoss;

private:
    SoldiersBase* PrepareBase(bool isFollower, BattleAssetPreloader* assetPreloader,
                              const BattleSoldierBaseSettings& baseSettings);
    void HoldEnemyBase(Soldier* base, const AttackData& attackData);
    void OnDispatchSoldier(BattleSoldier* body);
    void OnDeathSoldier(BattleSoldier* body);
    // Back to the pool and off the engine's lists.
    void ReturnToPool(BattleSoldier* body);
    void ForgetBoss(BattleSoldier* body);
    std::vector<BattleSoldier*> UsedSoldiersOf(bool isFollower) const;

    engine::Ref<Battle> battle;
    game::SoldierManager* soldierManager = nullptr;  // a module of `battle`
    std::vector<engine::Ref<BattleSoldier>> usedBattleSoldierList;
    // A queue in a list with room for the whole pool: taking and giving back bodies allocates nothing.
    std::vector<engine::Ref<BattleSoldier>> unuseBattleSoldierQueue;
    engine::Ref<engine::GameObject> battleSoldierRoot;
    float battleFieldLength = 0;
    engine::Ref<BattleSoldier> bossSoldier;
    std::vector<engine::Ref<BattleSoldier>> bossesOnField;
    float followerSoldiersBasePositionX = 0;
    float enemySoldiersBasePositionX = 0;
    engine::Ref<SoldiersBase> followerSoldiersBase;
    engine::Ref<SoldiersBase> enemySoldiersBase;
    std::vector<std::shared_ptr<EnemySoldierDispatchSchedule>> bossEnemyDispatchSchedules;
};

}  // namespace game
