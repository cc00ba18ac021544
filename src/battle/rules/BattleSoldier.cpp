/*
 * Runs the combat rules of a unit on top of the basic soldier. A dispatch clears what the previous
 * life left and sorts the abilities of the settings into lists by the moment they matter. For a
 * hit, the victim's CalculateDamage reads the attacker's lists as well as its own, and the
 * victim's OnDamage handler then applies the lasting effects. UpdateSoldier counts those effects
 * down before the basic step. Field-wide buffs go through one static registry, which notifies each
 * subscribed body to look up its effective buffs again.
 */
#include "battle/rules/BattleSoldier.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "battle/engine/BattleRandom.h"
#include "battle/engine/SoldierKnockbackAsset.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "engine/GameObject.h"

namespace game {
namespace {

bool Is(const BattleSoldierSettings::AbilitySettings* ability, AbilityType type) { return ability->type == type; }

// The attacker as a BattleSoldier, or null: dynamic_cast's answer, which depends on the attacker's
// type alone, kept for the type met last (a fight's hits come from one or two types), so a hit
// looks up the class hierarchy only when the type changes.
BattleSoldier* AsBattleSoldier(Soldier* soldier) {
    if (!soldier) return nullptr;
    // A type_info object lives as long as the program, so the pointer stays valid after the
    // soldier it came from is gone. The types are compared by value, since one type may have
    // several such objects.
    static const std::type_info* lastType = nullptr;
    static bool lastIsBattleSoldier = false;
    const std::type_info& type = typeid(*soldier);
    if (!lastType || *lastType != type) {
        lastIsBattleSoldier = dynamic_cast<BattleSoldier*>(soldier) != nullptr;
        lastType = &type;
    }
    return lastIsBattleSoldier ? static_cast<BattleSoldier*>(soldier) : nullptr;
}

}  // namespace

// The subscription is deliberately absent from the list: a copied one would let the clone's
// destructor remove the template's handler. The clone subscribes in its own Initialize.
BattleSoldier::BattleSoldier(const BattleSoldier& other)
    : BasicSoldier(other),
      knockbackPatterns(other.knockbackPatterns),
      dispatchBlowKnockback(other.dispatchBlowKnockback),
      targetBlownKnockback(other.targetBlownKnockback),
      sniperKnockback(other.sniperKnockback),
      hyakkiKnockback(other.hyakkiKnockback),
      temporaryEffectIcons(other.temporaryEffectIcons) {}

BattleSoldier::~BattleSoldier() {
    // The registry's handler captures this body, so it must go before the body does. If the
    // registry has already been replaced and freed, the lock fails and there is nothing to remove.
    if (auto buff = subscribedBuff.lock()) buff->OnBuffChanged.Remove(buffSubscription);
}

void BattleSoldier::ResetSoldierStaticParameters() {
    // Run this before the bodies of the battle are initialised. Initialize subscribes to the
    // registry of that moment, and a body still tied to an older one hears no changes of the new
    // one.
    environmentalBuff = std::make_shared<BattleSoldierEnvironmentalBuff>();
}

BattleSoldierEnvironmentalBuff& BattleSoldier::EnvironmentalBuff() {
    if (!environmentalBuff) environmentalBuff = std::make_shared<BattleSoldierEnvironmentalBuff>();
    return *environmentalBuff;
}

void BattleSoldier::Initialize() {
    BasicSoldier::Initialize();
    OnDamage.Add([this](Soldier*, const AttackData& attackData) { ApplyAttackDataAbilities(attackData); });
    // Called only for its side effect: it creates the registry if there is none, so that
    // environmentalBuff can be dereferenced below.
    EnvironmentalBuff();
    // Drops the earlier subscription, so that a body initialised twice is not updated twice per
    // change.
    if (auto old = subscribedBuff.lock()) old->OnBuffChanged.Remove(buffSubscription);
    subscribedBuff = environmentalBuff;
    buffSubscription = environmentalBuff->OnBuffChanged.Add([this] { UpdateEnvironmentalBuff(); });
    OnDispatch.Add([this](Soldier*) { RegisterEnvironmentalBuffAbility(); });
    OnDeath.Add([this](BasicSoldier*) { UnregisterEnvironmentalBuffAbility(); });
    // Each new attack starts with no remembered rolls, so chances are drawn afresh.
    OnAttack.Add([this](Soldier*, int) {
        ClearLotCache();
        PlayAttackSound();
    });
    didReceiveCritical = false;
    // Makes the next call of Timelines() search the body again.
    timelines.clear();
    timelinesCollected = false;
    // Room for the abilities and rolls of any unit, so that the lives of a pooled body allocate
    // nothing.
    constexpr size_t kAbilityRoom = 8;
    for (auto* list : {&attackCalculationAbilities, &damageCalculationAbilities, &attackAdditionAbilities,
                       &damageAdditionAbilities, &environmentalBuffAbilities})
        list->reserve(kAbilityRoom);
    lotCache.reserve(kAbilityRoom);
    if (!temporaryEffectIcons && gameObject())
        temporaryEffectIcons = gameObject()->GetComponentInChildren<TemporaryEffectIcons>(true);
    if (TemporaryEffectIcons* icons = temporaryEffectIcons.Get()) icons->Initialize();
    // Forces one layout of the icon row even if no icon changes.
    iconsToRefresh = true;
}

const std::vector<engine::Ref<Timeline>>& BattleSoldier::Timelines() {
    // Without a game object the flag stays false and a later call tries again. Once collected, a
    // timeline added under the body is not noticed until the next Initialize.
    if (!timelinesCollected && gameObject()) {
        for (Timeline* timeline : gameObject()->GetComponentsInChildren<Timeline>(true)) timelines.emplace_back(timeline);
        timelinesCollected = true;
    }
    return timelines;
}

void BattleSoldier::PrepareDispatching(bool isFollower, engine::Vector3 position,
                                       std::shared_ptr<BattleSoldierSettings> settings_, int dispatchLine) {
    // The base comes first because the steps below read Settings() and IsFollower(). The parameter
    // is moved from here and must not be used afterwards.
    BasicSoldier::PrepareDispatching(isFollower, position, std::move(settings_), dispatchLine);
    gameObject()->name = isFollower ? "FollowerSoldier" : "EnemySoldier";
    for (IconType type : TemporaryEffectIcons::kIconTypes) SetTemporaryEffectIconVisible(type, false);
    RefreshTemporaryEffectIcons();
    // These single pointers must be cleared by hand: SortAbilities empties its lists but sets
    // attackUpgradeAbility and surviveAbility only when it finds such an ability. Otherwise they
    // would still point into the settings of the previous dispatch.
    attackUpgradeAbility = nullptr;
    isActiveAttackUpgradeAbility = false;
    surviveAbility = nullptr;
    didReceiveCritical = false;
    dropMoneyRate = 1;
    isStopping = false;
    stoppingLastSeconds = 0;
    isSlowing = false;
    slowingLastSeconds = 0;
    isDowngrading = false;
    downgradingLastSeconds = 0;
    downgradingPowerPercent = 0;
    effectiveAttackAllUpgradeAbility = nullptr;
    effectiveAttackAllDowngradeAbility = nullptr;
    lotCache.clear();
    SortAbilities();
    for (const engine::Ref<Timeline>& ref : Timelines()) {
        Timeline* timeline = ref.Get();
        if (!timeline) continue;
        if (game::TimeKeeper* keeper = timeline->TimeKeeper()) timeline->UpdateScale(keeper->AppliedScale());
        // A previous life may have ended during a stop, which leaves the unique scale at 0.
        timeline->SetUniqueScale(1);
    }
}

// The lists hold plain pointers into Settings()->abilities, so they are valid only while those
// settings live and their ability list is not changed. The order of the settings is kept, and
// CalculateDamage depends on it.
void BattleSoldier::SortAbilities() {
    attackCalculationAbilities.clear();
    damageCalculationAbilities.clear();
    attackAdditionAbilities.clear();
    damageAdditionAbilities.clear();
    environmentalBuffAbilities.clear();
    for (const AbilitySettings& ability : Settings()->abilities) {
        switch (ability.type) {
            case AbilityType::Critical:
            case AbilityType::AttackAdvantage:
                attackCalculationAbilities.push_back(&ability);
                break;
            case AbilityType::TargetAttackDowngrade:
            case AbilityType::TargetStopMove:
            case AbilityType::TargetSlowDownMoveSpeed:
            case AbilityType::TargetBlown:
            case AbilityType::MoneyUpgrade:
                attackAdditionAbilities.push_back(&ability);
                break;
            case AbilityType::Metals:
            case AbilityType::DefenceAdvantage:
                damageCalculationAbilities.push_back(&ability);
                break;
            // Advantage works in both directions: as attacker the unit hits harder, as victim it
            // takes less. It is the one type that goes into two lists.
            case AbilityType::Advantage:
                attackCalculationAbilities.push_back(&ability);
                damageCalculationAbilities.push_back(&ability);
                break;
            case AbilityType::InvalidAttackDowngrade:
            case AbilityType::InvalidStopMove:
            case AbilityType::InvalidSlowDownMoveSpeed:
            case AbilityType::InvalidBlown:
                damageAdditionAbilities.push_back(&ability);
                break;
            case AbilityType::AttackAllUpgrade:
            case AbilityType::AttackAllDowngrade:
                environmentalBuffAbilities.push_back(&ability);
                break;
            // If the settings list this type twice, the last one counts; the same holds for
            // Survive.
            case AbilityType::AttackUpgrade:
                attackUpgradeAbility = &ability;
                break;
            case AbilityType::Survive:
                surviveAbility = &ability;
                break;
            default:
                break;
        }
    }
}

std::shared_ptr<const BattleSoldier::AbilitySettings> BattleSoldier::Share(const AbilitySettings& ability) const {
    // Shares the settings' own record and keeps the settings alive with it.
    return std::shared_ptr<const AbilitySettings>(SettingsPtr(), &ability);
}

bool BattleSoldier::AttackAbilityEnabled(int attackIndex) const {
    const BattleSoldierSettings* s = Settings();
    // An index outside the attacks counts as disabled. Such a hit gets no attribute advantage and
    // leaves no stop, slow, downgrade or blow, while critical hits and MoneyUpgrade do not ask for
    // this flag.
    if (!s || attackIndex < 0 || attackIndex >= static_cast<int>(s->attacks.size())) return false;
    return s->attacks[static_cast<size_t>(attackIndex)].abilityEnabled;
}

bool BattleSoldier::HasAttributeFlag(int flags) const {
    const BattleSoldierSettings* s = Settings();
    // One common bit is enough: flags 2 match a unit with attributes 6, flags 1 do not, and flags
    // 0 match no unit.
    return s && (flags & s->attributeFlags) != 0;
}

bool BattleSoldier::Roll(int percent, int rollID) {
    // The first answer for an id stands until the cache is cleared, whatever percent is passed
    // later. Since the callers use the ability type as id, one attack that strikes three units is
    // critical for all of them or for none, and two abilities of one type share a roll.
    for (const auto& [id, result] : lotCache)
        if (id == rollID) return result;
    // The draw is 0 to 99, so 0 percent fails every time and 100 percent succeeds every time.
    bool success = BattleRandom::Range(0, 100) < percent;
    lotCache.emplace_back(rollID, success);
    return success;
}

// Returns only the amount to add to the power, which is negative when the downgrades outweigh the
// upgrades. With power 200, an active upgrade of 50 and a downgrade of 30, the percent is 20 and
// the result 40.
int BattleSoldier::GetBuffPower(int defaultPower) const {
    int percent = 0;
    if (attackUpgradeAbility && isActiveAttackUpgradeAbility) percent = attackUpgradeAbility->Arg(1);
    if (isDowngrading) percent -= downgradingPowerPercent;
    if (effectiveAttackAllUpgradeAbility) percent += effectiveAttackAllUpgradeAbility->Arg(0);
    if (effectiveAttackAllDowngradeAbility) percent -= effectiveAttackAllDowngradeAbility->Arg(0);
    // Floor rounds towards the weaker attack: power 15 at -50 percent is -7.5 and becomes -8,
    // where the cast alone would give -7.
    return static_cast<int>(
        std::floor(static_cast<float>(defaultPower) * static_cast<float>(percent) / 100.0f));
}

int BattleSoldier::GetHPPercent() const {
    // In whole numbers: in single precision 30 of 100 reads 30.000002 and would round up to 31.
    if (MaxHP() <= 0) return 0;
    // Widened before multiplying, because in 32 bits the product would overflow from 21474837 HP
    // on.
    int64_t scaled = static_cast<int64_t>(HP()) * 100;
    int64_t maxHP = MaxHP();
    int64_t percent = scaled / maxHP;
    // Rounding up keeps a unit with any HP left above 0: 1 of 1000 gives quotient 0 with a
    // remainder, hence 1.
    if (scaled % maxHP > 0) percent += 1;
    return static_cast<int>(percent);
}

// Called on the victim. An attacker that is not a BattleSoldier has no abilities or attributes to
// compare, so its plain power passes unless this unit has Metals.
int BattleSoldier::CalculateDamage(const AttackData& attackData) {
    didReceiveCritical = false;
    int power = attackData.power;
    int buff = 0;
    bool critical = false;
    BattleSoldier* attacker = AsBattleSoldier(attackData.owner.Get());
    if (attacker) {
        bool enabled = attacker->AttackAbilityEnabled(attackData.attackIndex);
        int attackerTargets = attacker->Settings() ? attacker->Settings()->abilityTargetAttributeFlags : 0;
        // The factors apply in list order, and each floor makes that order count: power 5 with
        // Critical before Advantage goes 10, then 15, but with Advantage first it goes 7, then 14.
        for (const AbilitySettings* ability : attacker->attackCalculationAbilities) {
            if (Is(ability, AbilityType::Critical)) {
                if (attacker->Roll(ability->Arg(0), static_cast<int>(AbilityType::Critical))) {
                    didReceiveCritical = true;
                    critical = true;
                    power = power * 2;
                }
            } else if (Is(ability, AbilityType::Advantage)) {
                if (enabled && HasAttributeFlag(attackerTargets))
                    power = static_cast<int>(std::floor(static_cast<float>(power) * 1.5f));
            } else if (Is(ability, AbilityType::AttackAdvantage)) {
                if (enabled && HasAttributeFlag(attackerTargets)) power = power * 3;
            }
        }
        // Taken from the attack's original power, so the factors above do not multiply the buff:
        // power 100, a critical hit and a 50 percent buff give 200 + 50 = 250, not 300.
        buff = attacker->GetBuffPower(attackData.power);
    }
    bool metal = false;
    int ownTargets = Settings() ? Settings()->abilityTargetAttributeFlags : 0;
    // The victim's own reductions work on the power already raised above. With Advantage on both
    // sides, 100 becomes 150 and then 75.
    for (const AbilitySettings* ability : damageCalculationAbilities) {
        if (Is(ability, AbilityType::Metals)) {
            // Only a critical hit gets through the metal body. Hits from anything but a
            // BattleSoldier cannot be critical here.
            metal = attacker ? !critical : true;
        } else if (Is(ability, AbilityType::Advantage)) {
            if (attacker && attacker->HasAttributeFlag(ownTargets))
                power = static_cast<int>(std::floor(static_cast<float>(power) * 0.5f));
        } else if (Is(ability, AbilityType::DefenceAdvantage)) {
            if (attacker && attacker->HasAttributeFlag(ownTargets))
                power = static_cast<int>(std::floor(static_cast<float>(power) * 0.25f));
        }
    }
    RefreshTemporaryEffectIcons();
    // For a metal body this discards all factors and the buff at once.
    return metal ? 1 : power + buff;
}

void BattleSoldier::PlayForcedKnockback(const std::shared_ptr<const SoldierKnockback>& knockback) {
    // A body template without that knockback throws nothing.
    if (knockback) PlayKnockback(knockback);
}

// Works in three steps: collect the attacker's effects in local values, let the victim's
// immunities cancel them, then apply what is left. Because only the locals are cancelled, an
// effect already running from an earlier hit is not cut short.
void BattleSoldier::ApplyAttackDataAbilities(const AttackData& attackData) {
    // Reset on each hit, so the drop rate follows the latest hit and not an earlier one by a
    // MoneyUpgrade attacker.
    dropMoneyRate = 1;
    float downgradeSeconds = 0, stopSeconds = 0, slowSeconds = 0;
    int downgradePercent = 0;
    bool blown = false;
    Soldier* owner = attackData.owner.Get();
    BattleSoldier* attacker = AsBattleSoldier(owner);
    if (attacker) {
        bool enabled = attacker->AttackAbilityEnabled(attackData.attackIndex);
        int attackerTargets = attacker->Settings() ? attacker->Settings()->abilityTargetAttributeFlags : 0;
        for (const AbilitySettings* ability : attacker->attackAdditionAbilities) {
            int rollID = static_cast<int>(ability->type);
            // Roll stands last so that it is drawn only when the other conditions hold. For these
            // abilities Arg(0) is the chance in percent and Arg(1) the seconds, with the
            // downgrade's percent in Arg(2).
            bool applies = ability->type != AbilityType::MoneyUpgrade && enabled && HasAttributeFlag(attackerTargets) &&
                           attacker->Roll(ability->Arg(0), rollID);
            switch (ability->type) {
                case AbilityType::TargetAttackDowngrade:
                    if (applies) {
                        downgradeSeconds = static_cast<float>(ability->Arg(1));
                        downgradePercent = ability->Arg(2);
                    }
                    break;
                case AbilityType::TargetStopMove:
                    if (applies) stopSeconds = static_cast<float>(ability->Arg(1));
                    break;
                case AbilityType::TargetSlowDownMoveSpeed:
                    if (applies) slowSeconds = static_cast<float>(ability->Arg(1));
                    break;
                case AbilityType::TargetBlown:
                    if (applies) blown = true;
                    break;
                case AbilityType::MoneyUpgrade:
                    // Needs neither a roll nor a matching attribute.
                    dropMoneyRate = 2;
                    break;
                default:
                    break;
            }
        }
    }
    // Must come after the whole attacker loop, or an ability later in that list could bring a
    // cancelled effect back.
    for (const AbilitySettings* ability : damageAdditionAbilities) {
        switch (ability->type) {
            case AbilityType::InvalidAttackDowngrade: downgradeSeconds = 0; break;
            case AbilityType::InvalidStopMove: stopSeconds = 0; break;
            case AbilityType::InvalidSlowDownMoveSpeed: slowSeconds = 0; break;
            case AbilityType::InvalidBlown: blown = false; break;
            default: break;
        }
    }
    // A running knockback is not replaced. The first matching cause wins, so a blown victim
    // ignores the causes below it, even when its template has no targetBlownKnockback to play.
    if (Status() != SoldierStatus::Knockbacking) {
        if (blown) {
            PlayForcedKnockback(targetBlownKnockback);
        } else if (attackData.HasFlag(ToInt(AttackDataFlags::DispatchBlown))) {
            PlayForcedKnockback(dispatchBlowKnockback);
        } else if (attackData.HasFlag(ToInt(AttackDataFlags::Cannon))) {
            PlayKnockback(attackData);
        } else if (!attacker && dynamic_cast<SniperBulletSoldier*>(owner)) {
            // (A bullet is no BattleSoldier.)
            PlayForcedKnockback(sniperKnockback);
        } else if (attacker && attacker->IsHyakkiSoldier()) {
            PlayForcedKnockback(hyakkiKnockback);
        }
    }
    if (stopSeconds > 0) {
        // A new stop replaces the remaining time instead of adding to it: 1 second left and a new
        // stop of 3 gives 3.
        stoppingLastSeconds = stopSeconds;
        // The branches above may just have started a knockback. The seconds are then only stored,
        // and StatusChanged starts the stop once the knockback is over.
        if (Status() != SoldierStatus::Knockbacking) StartStop();
    }
    if (slowSeconds > 0) {
        slowingLastSeconds = slowSeconds;
        // Repeating this on a slowed unit is harmless, because the scales are set to 0.5 and not
        // multiplied.
        StartSlow();
    }
    if (downgradeSeconds > 0) {
        downgradingLastSeconds = downgradeSeconds;
        isDowngrading = true;
        downgradingPowerPercent = downgradePercent;
        SetTemporaryEffectIconVisible(IconType::TargetAttackDowngrade, true);
        RefreshTemporaryEffectIcons();
    }
    // Checked on damage only. With a threshold of 30, a unit at 30 of 100 HP qualifies, and the
    // upgrade then lasts until the next dispatch even if the HP rise again.
    if (attackUpgradeAbility && !isActiveAttackUpgradeAbility && GetHPPercent() <= attackUpgradeAbility->Arg(0)) {
        isActiveAttackUpgradeAbility = true;
        SetTemporaryEffectIconVisible(IconType::AttackUpgrade, true);
        RefreshTemporaryEffectIcons();
    }
}

void BattleSoldier::StartStop() {
    isStopping = true;
    // Scale 0 freezes the timelines, while UpdateSoldier holds back the unit's own step; a stop
    // needs both.
    for (const engine::Ref<Timeline>& ref : Timelines())
        if (Timeline* timeline = ref.Get()) timeline->SetUniqueScale(0);
    SetTemporaryEffectIconVisible(IconType::TargetStopMove, true);
    RefreshTemporaryEffectIcons();
}

// Like EndSlow and EndDowngrade, this only marks the icon row as changed. The callers lay it out
// once after all endings.
void BattleSoldier::EndStop() {
    isStopping = false;
    for (const engine::Ref<Timeline>& ref : Timelines())
        if (Timeline* timeline = ref.Get()) timeline->SetUniqueScale(1);
    SetTemporaryEffectIconVisible(IconType::TargetStopMove, false);
}

void BattleSoldier::StartSlow() {
    isSlowing = true;
    SetCooldownTimeScale(0.5f);
    SetMoveTimeScale(0.5f);
    SetTemporaryEffectIconVisible(IconType::TargetSlowDownMoveSpeed, true);
    RefreshTemporaryEffectIcons();
}

void BattleSoldier::EndSlow() {
    isSlowing = false;
    SetCooldownTimeScale(1);
    SetMoveTimeScale(1);
    SetTemporaryEffectIconVisible(IconType::TargetSlowDownMoveSpeed, false);
}

void BattleSoldier::EndDowngrade() {
    isDowngrading = false;
    SetTemporaryEffectIconVisible(IconType::TargetAttackDowngrade, false);
}

const std::vector<AttackData>& BattleSoldier::UpdateSoldier(float deltaTime) {
    // Most units carry no timed effect and have no icon to refresh: straight on to their own step.
    if (!(isStopping || isSlowing || isDowngrading || iconsToRefresh)) return BasicSoldier::UpdateSoldier(deltaTime);
    // The effects' time, out of line, so that the usual step above keeps no frame of its own.
    auto withEffects = [this](float deltaTime) __attribute__((noinline)) -> const std::vector<AttackData>& {
        // A stop waiting for a knockback to end has isStopping false, so its time does not run
        // yet. One that was already active keeps counting through a knockback.
        if (isStopping) {
            stoppingLastSeconds -= deltaTime;
            if (stoppingLastSeconds <= 0) EndStop();
        }
        if (isSlowing) {
            slowingLastSeconds -= deltaTime;
            if (slowingLastSeconds <= 0) EndSlow();
        }
        if (isDowngrading) {
            downgradingLastSeconds -= deltaTime;
            if (downgradingLastSeconds <= 0) EndDowngrade();
        }
        RefreshTemporaryEffectIcons();
        // A stopped unit skips its whole basic step, but a knockback still has to play out.
        if (isStopping && Status() != SoldierStatus::Knockbacking) {
            std::vector<AttackData>& none = MutableAttackDataList();
            // Without this the attacks of the last step that ran would be handed out again.
            none.clear();
            return none;
        }
        return BasicSoldier::UpdateSoldier(deltaTime);
    };
    return withEffects(deltaTime);
}

// The low-HP attack upgrade and the field-wide buffs are not timed and stay as they are.
void BattleSoldier::ClearTemporaryEffects() {
    if (isSlowing) {
        slowingLastSeconds = 0;
        EndSlow();
    }
    if (isStopping) {
        // Seconds left above 0 would let StatusChanged start the stop again after a knockback.
        stoppingLastSeconds = 0;
        EndStop();
    }
    if (isDowngrading) {
        downgradingLastSeconds = 0;
        EndDowngrade();
    }
    RefreshTemporaryEffectIcons();
}

void BattleSoldier::StatusChanged(Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus) {
    BasicSoldier::StatusChanged(soldier, oldStatus, newStatus);
    if (oldStatus == SoldierStatus::Knockbacking) {
        SetTemporaryEffectIconVisible(IconType::Survive, false);
        // Starts the stop that a hit stored during the knockback.
        if (stoppingLastSeconds > 0 && !isStopping) StartStop();
    }
    // Survival is decided as the knockback of a deadly hit begins, while HP is 0.
    if (newStatus == SoldierStatus::Knockbacking && HP() == 0 && surviveAbility) {
        // Drawn directly instead of through Roll, so the result is not remembered in this unit's
        // own attack rolls.
        if (BattleRandom::Range(0, 100) < surviveAbility->Arg(0)) {
            SetHP(1);
            ResetKnockbackIndex();
            SetTemporaryEffectIconVisible(IconType::Survive, true);
            RefreshTemporaryEffectIcons();
            // Used up only on success; the next dispatch finds it again in the settings.
            surviveAbility = nullptr;
            BattleSound::PlaySE(40);
        }
    }
}

// Depends on the victim's settings alone, not on the attack. The first pattern with the id wins,
// and without a match the result is null.
std::shared_ptr<const SoldierKnockback> BattleSoldier::FindKnockback(Soldier*, const AttackData&) {
    const BattleSoldierSettings* s = Settings();
    if (!s) return nullptr;
    for (const KnockbackPattern& pattern : knockbackPatterns)
        if (pattern.id == s->knockbackID) return pattern.knockback;
    return nullptr;
}

void BattleSoldier::SetTemporaryEffectIconVisible(IconType iconType, bool visible) {
    if (TemporaryEffectIcons* icons = temporaryEffectIcons.Get()) {
        // Only the visibility changes here. The flag lets several changes share one layout in
        // RefreshTemporaryEffectIcons.
        icons->SetIconVisible(iconType, visible);
        iconsToRefresh = true;
    }
}

void BattleSoldier::RefreshTemporaryEffectIcons() {
    if (!iconsToRefresh) return;
    // Cleared even when there is no icon row, so that UpdateSoldier can return to its short path.
    iconsToRefresh = false;
    if (TemporaryEffectIcons* icons = temporaryEffectIcons.Get()) {
        icons->SetLeftIsOld(IsFollower());
        icons->Refresh();
    }
}

void BattleSoldier::RegisterEnvironmentalBuffAbility() {
    if (environmentalBuffAbilities.empty()) {
        // A unit without such abilities registers nothing and so triggers no notice. It has to
        // look up the buffs already on the field itself.
        UpdateEnvironmentalBuff();
        return;
    }
    // By place: the registration updates every body, this one included, and none of them touches
    // this list (only a new dispatch does), so no copy of it is needed.
    for (size_t i = 0; i < environmentalBuffAbilities.size(); ++i)
        EnvironmentalBuff().RegisterAbility(*this, Share(*environmentalBuffAbilities[i]));
}

void BattleSoldier::UnregisterEnvironmentalBuffAbility() { EnvironmentalBuff().UnregisterAbilities(*this); }

void BattleSoldier::UpdateEnvironmentalBuff() {
    // Bodies subscribe in Initialize, so a notice can arrive before their first dispatch has given
    // them settings.
    if (!Settings()) return;
    BattleSoldierEnvironmentalBuff& registry = EnvironmentalBuff();
    effectiveAttackAllUpgradeAbility = registry.GetEffectiveAttackAllUpgradeAbility(*this);
    SetTemporaryEffectIconVisible(IconType::AttackAllUpgrade, effectiveAttackAllUpgradeAbility != nullptr);
    if (Settings()->HasAbility(AbilityType::InvalidAttackDowngrade)) {
        // The downgrade icon needs no change here: PrepareDispatching hid it, and for an immune
        // unit this method does not show it.
        effectiveAttackAllDowngradeAbility = nullptr;
    } else {
        effectiveAttackAllDowngradeAbility = registry.GetEffectiveAttackAllDowngradeAbility(*this);
        SetTemporaryEffectIconVisible(IconType::AttackAllDowngrade, effectiveAttackAllDowngradeAbility != nullptr);
    }
    RefreshTemporaryEffectIcons();
}

void BattleSoldier::PlayAttackSound() {
    const BattleSoldierSettings* s = Settings();
    if (!s) return;
    // A sound named in the settings takes precedence; the draw below happens only without one.
    if (!s->attackSERequestName.empty()) {
        BattleSound::Play(s->attackSERequestName);
        return;
    }
    // The range excludes 2, so the draw is 0 or 1 and both sounds are equally likely.
    bool first = BattleRandom::Range(0, 2) == 0;
    if (IsFollower())
        BattleSound::PlaySE(first ? 4 : 5);
    else
        BattleSound::PlaySE(first ? 37 : 38);
}

std::string BattleSoldier::DebugInformationString() const {
    std::string text = BasicSoldier::DebugInformationString();
    // With null settings the cast also gives null, and the line is left out.
    if (auto* enemy = dynamic_cast<const BattleEnemySoldierSettings*>(Settings()); enemy && !IsFollower())
        text += "\nDROP=" + std::to_string(enemy->dropMoney);
    return text;
}

// The JSON library finds this function by its name and namespace when it reads a pattern. Both
// keys are required: at() throws if one is missing.
void from_json(const nlohmann::json& j, BattleSoldier::KnockbackPattern& pattern) {
    pattern.id = j.at("id").get<int>();
    pattern.knockback = j.at("knockback").get<std::shared_ptr<const SoldierKnockback>>();
}

}  // namespace game
