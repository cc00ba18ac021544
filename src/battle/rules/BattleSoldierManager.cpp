/*
 * Runs the unit side of a battle around a pool of reusable bodies. Prepare clones the bodies, sets
 * up both bases and creates a schedule for each dispatchable enemy. A dispatcher calls back into
 * PrepareSoldier, which moves a body from the free queue to the used list; the body's own dispatch
 * and death events then come back here, are passed on to listeners, and a death ends with the body
 * in the queue again. Boss schedules and bosses on the field are tracked separately, for the enemy
 * base's hold and for BossSoldier.
 */
#include "battle/rules/BattleSoldierManager.h"

#include <algorithm>

#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSkeletonSoldier.h"
#include "battle/rules/BattleSound.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {

// Copies the template values only. The pool, bases, battle, boss state and event listeners start
// empty, so a copy needs its own Prepare and does not share bodies with the source.
BattleSoldierManager::BattleSoldierManager(const BattleSoldierManager& other)
    : engine::Component(other),
      spaceYBetweenLine(other.spaceYBetweenLine),
      movableXOfFollowerBaseBack(other.movableXOfFollowerBaseBack),
      movableXOfEnemyBaseBack(other.movableXOfEnemyBaseBack),
      movableXOfFollowerBaseBackForBoss(other.movableXOfFollowerBaseBackForBoss),
      movableXOfEnemyBaseBackForBoss(other.movableXOfEnemyBaseBackForBoss),
      originalSoldier(other.originalSoldier),
      soldierSpawnCount(other.soldierSpawnCount),
      originalSoldiersBase(other.originalSoldiersBase) {}

std::string BattleSoldierManager::FollowerBaseAssetURI(int resourceID) {
    return engine::Format("assetbundle:///Bases/FollowerBase_{0:D3}/FollowerBase_{1:D3}", resourceID, resourceID);
}

std::string BattleSoldierManager::EnemyBaseAssetURI(int resourceID) {
    return engine::Format("assetbundle:///Bases/EnemyBase_{0:D3}/EnemyBase_{1:D3}", resourceID, resourceID);
}

// soldierManager is a plain pointer into the battle, so it is handed out only while the battle's
// handle is alive; otherwise it would dangle. Code that can run after the battle should ask here,
// not read the field.
game::SoldierManager* BattleSoldierManager::SoldierManager() const { return battle ? soldierManager : nullptr; }

engine::Transform* BattleSoldierManager::BattleSoldierRoot() const {
    return battleSoldierRoot ? battleSoldierRoot->transform() : nullptr;
}

void BattleSoldierManager::Initialize() {
    if (BattleSoldier* body = originalSoldier.Get()) body->gameObject()->SetActive(false);
    if (SoldiersBase* base = originalSoldiersBase.Get()) base->gameObject()->SetActive(false);
    BattleSoldier::ResetSoldierStaticParameters();
    BasicSoldier::SetSpaceYBetweenLine(spaceYBetweenLine);
}

void BattleSoldierManager::Prepare(Battle* battle_, BattleAssetPreloader* assetPreloader,
                                   const BattleFollowerSettings& followerSettings,
                                   const BattleEnemySettings& enemySettings) {
    battle = battle_;
    game::TimeKeeper* timeKeeper = battle_->TimeKeeper();
    battleFieldLength = battle_->BattleFieldLength();
    // The follower base stands at x 0 and the enemy base at minus the field length. With a length
    // of 10 and the default margins of 0.5, units can move from -10.5 to 0.5.
    followerSoldiersBasePositionX = 0;
    enemySoldiersBasePositionX = -battleFieldLength;

    // Must come before the bases and schedules below, which register with this module or keep a
    // pointer to it.
    soldierManager = battle_->AddModule<game::SoldierManager>();
    soldierManager->SetSoldierListCapacity(200);
    soldierManager->SetMovablePositionXRange(Range(enemySoldiersBasePositionX - movableXOfEnemyBaseBack,
                                                   followerSoldiersBasePositionX + movableXOfFollowerBaseBack));

    BattleSkeletonSoldier::SetAssetPreloader(assetPreloader);

    // The old root is destroyed at once, with the bodies still under it, before a new root of the
    // same name is created. The lists are emptied next, so no handle of the earlier pool is
    // offered again.
    if (engine::Transform* old = transform()->Find("BattleSoldiers")) engine::DestroyImmediate(old->gameObject());
    usedBattleSoldierList.clear();
    // Clamped because a negative count would turn into a huge size_t; the spawn loop simply does
    // not run in that case.
    usedBattleSoldierList.reserve(static_cast<size_t>(std::max(0, soldierSpawnCount)));
    unuseBattleSoldierQueue.clear();
    unuseBattleSoldierQueue.reserve(static_cast<size_t>(std::max(0, soldierSpawnCount)));
    bossSoldier = nullptr;
    bossesOnField.clear();
    engine::GameObject* root = engine::GameObject::Create("BattleSoldiers", transform());
    root->transform()->localPosition = engine::Vector3::zero();
    root->transform()->localScale = engine::Vector3::one();
    battleSoldierRoot = root;

    if (BattleSoldier* original = originalSoldier.Get()) {
        for (int i = 0; i < soldierSpawnCount; ++i) {
            BattleSoldier* body = engine::Instantiate(original, root->transform());
            if (!body) break;
            body->gameObject()->SetActive(false);
            body->Initialize();
            // The bodies may outlive the manager on the battle's field: the handlers hold it by handle.
            engine::Ref<BattleSoldierManager> self(this);
            // Handlers are attached once, when the body is created, and stay through all its trips
            // through the pool; adding them at each dispatch would report one death several times.
            // The cast relies on the event passing the body itself.
            body->OnDispatch.Add([self](Soldier* s) {
                if (self) self->OnDispatchSoldier(static_cast<BattleSoldier*>(s));
            });
            body->OnDamage.Add([self](Soldier* s, const AttackData& a) {
                if (self) self->OnDamageSoldier.Invoke(s, a);
            });
            body->OnDeath.Add([self](BasicSoldier* s) {
                if (self) self->OnDeathSoldier(static_cast<BattleSoldier*>(s));
            });
            // The clone is still inactive here, so its timelines are registered one by one: a target
            // registration would see only those of active objects.
            std::vector<Timeline*> timelines = body->gameObject()->GetComponentsInChildren<Timeline>(true);
            if (timelines.empty()) {
                timeKeeper->AddTarget(body->transform(), false);
            } else {
                for (Timeline* timeline : timelines) timeKeeper->AddTimeline(timeline);
            }
            unuseBattleSoldierQueue.emplace_back(body);
        }
    } else {
        engine::Log::Error("BattleSoldierManager: no soldier template");
    }

    // The bases come before the schedules because each schedule takes the enemy base as its
    // target.
    PrepareBase(true, assetPreloader, followerSettings.soldierBase);
    PrepareBase(false, assetPreloader, enemySettings.soldierBase);

    auto* schedules = battle_->AddModule<SoldierDispatchScheduleSystem>();
    // Schedules left from an earlier battle would otherwise keep holding the new enemy base at 1
    // HP.
    bossEnemyDispatchSchedules.clear();
    for (const std::shared_ptr<BattleEnemySoldierSettings>& settings : enemySettings.soldierList) {
        if (!settings || !settings->dispatchable) continue;
        // The callback shares ownership of this enemy's settings, so every dispatch from the
        // schedule uses the same entry. The manager is held by handle, and once it is gone the
        // callback yields null.
        auto dispatcher = std::make_shared<SoldierDispatcher>(
            soldierManager, false, [self = engine::Ref<BattleSoldierManager>(this), settings]() -> Soldier* {
                return self ? self->PrepareSoldier(false, settings) : nullptr;
            });
        // The unit limit comes from the enemy base's settings, so every enemy schedule gets the
        // same one.
        auto schedule = std::make_shared<EnemySoldierDispatchSchedule>(dispatcher, soldierManager,
                                                                       enemySettings.soldierBase.maxSoldierCount);
        const BattleEnemySoldierDispatchConditionSettings& condition = settings->dispatchCondition;
        schedule->Delay().SetRequiredTime(condition.seconds);
        schedule->SetCooldown(
            std::make_unique<RandomCooldown>(Range(condition.minCooldownSeconds, condition.maxCooldownSeconds)));
        schedule->SetRepeatCount(condition.limitDispatchCount);
        schedule->SetTargetBase(enemySoldiersBase.Get());
        schedule->SetBaseHPPercent(condition.baseHPPercent);
        schedules->AddSchedule(schedule);
        // The same schedule object is shared with the schedule system, so HoldEnemyBase reads its
        // live progress.
        if (settings->isBoss) bossEnemyDispatchSchedules.push_back(schedule);
    }
}

// Creates the side's base on first use and reuses it in later battles, setting its figure, HP and
// position anew each time. Returns null only when there is neither a base nor a template.
SoldiersBase* BattleSoldierManager::PrepareBase(bool isFollower, BattleAssetPreloader* assetPreloader,
                                                const BattleSoldierBaseSettings& baseSettings) {
    engine::Ref<SoldiersBase>& slot = isFollower ? followerSoldiersBase : enemySoldiersBase;
    // A base of an earlier battle stands on that battle's field, which goes away with it.
    if (slot) slot->transform()->SetParent(transform());
    if (!slot) {
        SoldiersBase* original = originalSoldiersBase.Get();
        if (!original) {
            engine::Log::Error("BattleSoldierManager: no base template");
            return nullptr;
        }
        SoldiersBase* base = engine::Instantiate(original, transform());
        base->gameObject()->name = isFollower ? "FollowerBase" : "EnemyBase";
        engine::Ref<BattleSoldierManager> self(this);
        // Attached only when the base is created, since a reused base still has its handlers and a
        // second set would announce the end of the battle twice. Damage to the enemy base takes
        // the detour through HoldEnemyBase.
        if (isFollower) {
            base->OnDamage.Add([self](Soldier* s, const AttackData& a) {
                if (self) self->OnDamageSoldier.Invoke(s, a);
            });
            base->OnDeath.Add([self](SoldiersBase*) {
                if (self) self->OnFinishBattle.Invoke(false);
            });
        } else {
            base->OnDamage.Add([self](Soldier* s, const AttackData& a) {
                if (self) self->HoldEnemyBase(s, a);
            });
            base->OnDeath.Add([self](SoldiersBase*) {
                if (self) self->OnFinishBattle.Invoke(true);
            });
        }
        slot = base;
    }
    SoldiersBase* base = slot.Get();
    std::string uri = isFollower ? FollowerBaseAssetURI(baseSettings.resourceID) : EnemyBaseAssetURI(baseSettings.resourceID);
    // Without a preloader or a loaded asset the figure stays null, and the base is initialized
    // without one.
    engine::GameObject* look = assetPreloader ? assetPreloader->Get<engine::GameObject>(uri) : nullptr;
    engine::GameObject* figure = look ? engine::Instantiate(look) : nullptr;
    float x = isFollower ? followerSoldiersBasePositionX : enemySoldiersBasePositionX;
    base->Initialize(isFollower, engine::Vector3(x, 0, 0), figure);
    base->SetMaxHP(baseSettings.hp);
    base->SetHP(baseSettings.hp);
    base->RefreshHPText();
    // The position is read back after Initialize, so the fallback positions and the boss range
    // follow where the base really stands.
    soldierManager->RegisterForBase(base, isFollower);
    (isFollower ? followerSoldiersBasePositionX : enemySoldiersBasePositionX) = base->transform()->position().x;
    return base;
}

// Runs on each damage event of the enemy base. If HP has reached 0 while a boss is still to come,
// HP is set back to 1: with a boss due at 50 percent, a blow that takes the base from 60 percent
// to 0 leaves it at 1.
void BattleSoldierManager::HoldEnemyBase(Soldier* base, const AttackData& attackData) {
    if (base->HP() == 0) {
        for (const auto& schedule : bossEnemyDispatchSchedules) {
            // A schedule at 100 percent or more does not wait for the base to be damaged, so it
            // gives no reason to hold it. One with a finite repeat count holds until it has
            // finished, even after its first dispatch.
            if (schedule->HasFinished() || schedule->BaseHPPercent() >= 100) continue;
            // A boss schedule without end holds the base only until that boss has come once; the
            // battle would otherwise never be won.
            if (schedule->RepeatCount() <= 0 && schedule->ExecutedCount() > 0) continue;
            base->SetHP(1);
            break;
        }
    }
    // Invoked after the hold, so listeners read the corrected HP of 1 and not 0.
    OnDamageSoldier.Invoke(base, attackData);
}

// Takes the body that has been free longest. Handles whose body was destroyed are dropped on the
// way, so the pool can shrink but does not hand out a dead body.
BattleSoldier* BattleSoldierManager::UseBattleSoldier() {
    while (!unuseBattleSoldierQueue.empty()) {
        BattleSoldier* body = unuseBattleSoldierQueue.front().Get();
        unuseBattleSoldierQueue.erase(unuseBattleSoldierQueue.begin());
        if (!body) continue;
        usedBattleSoldierList.emplace_back(body);
        return body;
    }
    engine::Log::Warning("BattleSoldierManager: the soldier pool is empty");
    return nullptr;
}

// Counts live handles only, to agree with UseBattleSoldier: a queue holding nothing but destroyed
// bodies counts as empty.
bool BattleSoldierManager::HasUnusedBattleSoldier() const {
    return std::any_of(unuseBattleSoldierQueue.begin(), unuseBattleSoldierQueue.end(),
                       [](const engine::Ref<BattleSoldier>& b) { return static_cast<bool>(b); });
}

BattleSoldier* BattleSoldierManager::PrepareSoldier(bool isFollower, std::shared_ptr<BattleSoldierSettings> settings) {
    // Checked before a body is taken; otherwise a call without settings would leave a body in the
    // used list with no unit to die and free it.
    if (!settings) return nullptr;
    SoldiersBase* base = isFollower ? followerSoldiersBase.Get() : enemySoldiersBase.Get();
    BattleSoldier* body = UseBattleSoldier();
    if (!body) return nullptr;
    // Without a base object, the stored x of the side serves as the starting point.
    engine::Vector3 position = base ? base->transform()->position()
                                    : engine::Vector3(isFollower ? followerSoldiersBasePositionX
                                                                 : enemySoldiersBasePositionX,
                                                      0, 0);
    body->PrepareDispatching(isFollower, position, std::move(settings));
    return body;
}

// Call after Prepare, because the dispatcher keeps the soldier manager that exists at this moment.
// The settings must not be null: cost and cooldown are read here, and the callback shares them for
// each later dispatch.
std::shared_ptr<SoldierDispatchOrder> BattleSoldierManager::CreateSoldierDispatchOrder(
    std::shared_ptr<BattleFollowerSoldierSettings> settings) {
    auto dispatcher = std::make_shared<SoldierDispatcher>(
        SoldierManager(), true, [self = engine::Ref<BattleSoldierManager>(this), settings]() -> Soldier* {
            return self ? self->PrepareSoldier(true, settings) : nullptr;
        });
    auto order = std::make_shared<SoldierDispatchOrder>(static_cast<float>(settings->dispatchCost),
                                                        settings->dispatchCooldownSeconds, true, dispatcher);
    // Evaluated against the pool as it is when asked, not as it was when the order was created. It
    // is false once the manager is gone.
    order->SetExecutableCondition(
        [self = engine::Ref<BattleSoldierManager>(this)] { return self && self->HasUnusedBattleSoldier(); });
    return order;
}

void BattleSoldierManager::OnDispatchSoldier(BattleSoldier* body) {
    if (body->IsFollower()) {
        OnDispatchFollowerSoldier.Invoke(body, dynamic_cast<BattleFollowerSoldierSettings*>(body->Settings()));
        return;
    }
    // The cast gives null for settings of another type. The dispatch is still reported, but the
    // boss and arrival blow steps are skipped.
    auto* settings = dynamic_cast<BattleEnemySoldierSettings*>(body->Settings());
    OnDispatchEnemySoldier.Invoke(body, settings);
    if (!settings) return;
    if (settings->isBoss) {
        // Recorded before OnDispatchBoss, so a listener that calls BossSoldier gets the newcomer.
        bossSoldier = body;
        bossesOnField.emplace_back(body);
        OnDispatchBoss.Invoke(body);
        // Replaces the common range for this body. With the bases at -10 and 0, the default
        // margins -0.01 and 0.5 give -9.99 to 0.5, so a boss cannot step back behind its own base.
        body->SetMovablePositionXRange(Range(enemySoldiersBasePositionX - movableXOfEnemyBaseBackForBoss,
                                             followerSoldiersBasePositionX + movableXOfFollowerBaseBackForBoss));
    }
    if (settings->dispatchBlowEnabled) {
        // The arrival blow carries no attack power; its effect rests on the DispatchBlown flag. It
        // spans x from -999 to 999, and its target flags leave out the bases.
        AttackData blow;
        blow.rangePositionX = Range(-999, 999);
        blow.power = 0;
        blow.maxHitCount = -1;
        blow.targetAttributeFlags = kAllButBases;
        blow.flags = ToInt(AttackDataFlags::DispatchBlown);
        blow.attackIndex = 0;
        if (game::SoldierManager* manager = SoldierManager()) manager->AddAttackData(blow, false);
        BattleSound::PlaySE(23);
    }
}

// Also drops handles of destroyed bosses. With A dispatched before B, the death of B makes A the
// current boss again, while the death of A leaves B in place. For a body that is no boss, the live
// entries stay as they are.
void BattleSoldierManager::ForgetBoss(BattleSoldier* body) {
    std::erase_if(bossesOnField, [body](const engine::Ref<BattleSoldier>& b) { return !b || b.Get() == body; });
    if (bossSoldier.Get() == body || !bossSoldier)
        bossSoldier = bossesOnField.empty() ? nullptr : bossesOnField.back().Get();
}

void BattleSoldierManager::OnDeathSoldier(BattleSoldier* body) {
    if (body->IsFollower()) {
        OnDeathFollowerSoldier.Invoke(body, dynamic_cast<BattleFollowerSoldierSettings*>(body->Settings()));
    } else {
        auto* settings = dynamic_cast<BattleEnemySoldierSettings*>(body->Settings());
        // The boss record is updated before OnDeathBoss, so listeners that ask BossSoldier already
        // see the remaining boss or null; the dead one arrives as the argument.
        if (settings && settings->isBoss) {
            // The boss that died is reported; another boss still on the field stays the boss.
            ForgetBoss(body);
            OnDeathBoss.Invoke(body);
        }
        OnDeathEnemySoldier.Invoke(body, settings);
    }
    // Last, so that all death listeners still find the body in the used list and not yet free for
    // a new dispatch.
    ReturnToPool(body);
}

void BattleSoldierManager::ReturnToPool(BattleSoldier* body) {
    auto it = std::find_if(usedBattleSoldierList.begin(), usedBattleSoldierList.end(),
                           [body](const engine::Ref<BattleSoldier>& b) { return b.Get() == body; });
    if (it != usedBattleSoldierList.end()) usedBattleSoldierList.erase(it);
    // Can be called twice for one body: a second entry in the queue would give the same body to
    // two units at once. Returned bodies go to the end, behind those free for longer.
    if (std::none_of(unuseBattleSoldierQueue.begin(), unuseBattleSoldierQueue.end(),
                     [body](const engine::Ref<BattleSoldier>& b) { return b.Get() == body; }))
        unuseBattleSoldierQueue.emplace_back(body);
    // While the battle lives, its manager takes the body off its lists and is given the pool's
    // root. After that, the body only has to be switched off.
    if (game::SoldierManager* manager = SoldierManager())
        manager->Deregister(body, BattleSoldierRoot());
    else
        body->gameObject()->SetActive(false);
}

// Returns a separate list on purpose. Callers kill or return bodies while looping, which erases
// from usedBattleSoldierList and would invalidate iterators into it. Destroyed bodies are left
// out.
std::vector<BattleSoldier*> BattleSoldierManager::UsedSoldiersOf(bool isFollower) const {
    std::vector<BattleSoldier*> out;
    for (const engine::Ref<BattleSoldier>& ref : usedBattleSoldierList)
        if (BattleSoldier* body = ref.Get(); body && body->IsFollower() == isFollower) out.push_back(body);
    return out;
}

void BattleSoldierManager::KillSoldiers(bool isFollower) {
    for (BattleSoldier* body : UsedSoldiersOf(isFollower)) body->Kill(false);
}

void BattleSoldierManager::UnregisterSoldiers(bool isFollower) {
    for (BattleSoldier* body : UsedSoldiersOf(isFollower)) {
        // No death event runs on this path, so the buffs, the boss record and the pool are handled
        // here. The buffs go first, while the body still belongs to its unit.
        body->UnregisterEnvironmentalBuffAbility();
        if (!body->IsFollower()) ForgetBoss(body);
        ReturnToPool(body);
    }
}

void BattleSoldierManager::BackToBaseSoldiers(bool isFollower) {
    SoldiersBase* base = isFollower ? followerSoldiersBase.Get() : enemySoldiersBase.Get();
    float x = base ? base->transform()->localPosition.x
                   : (isFollower ? followerSoldiersBasePositionX : enemySoldiersBasePositionX);
    // The units stay in use and on the field; only x changes to that of the base, and each keeps
    // its own y.
    for (BattleSoldier* body : UsedSoldiersOf(isFollower)) {
        body->ResetStatus();
        body->SetPosition(x, body->transform()->localPosition.y);
    }
}

void BattleSoldierManager::ClearSoldiersTemporaryEffects(bool isFollower) {
    for (BattleSoldier* body : UsedSoldiersOf(isFollower)) body->ClearTemporaryEffects();
}

void BattleSoldierManager::ResetFollowerBase() {
    SoldiersBase* base = followerSoldiersBase.Get();
    if (!base) return;
    // Full HP is the maximum set in PrepareBase. The text is refreshed after the change so that it
    // shows the new value.
    base->SetHP(base->MaxHP());
    base->RefreshHPText();
    base->ResetStatus();
}

void BattleSoldierManager::KillSoldierBase(bool isFollower) {
    SoldiersBase* base = isFollower ? followerSoldiersBase.Get() : enemySoldiersBase.Get();
    // Once the base reports its death, the handler from PrepareBase ends the battle: true for the
    // enemy base, false for the follower base.
    if (base) base->Kill(false);
}

}  // namespace game
