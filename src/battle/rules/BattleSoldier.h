#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/engine/SoldierKnockback.h"
#include "battle/engine/Timeline.h"
#include "battle/rules/BasicSoldier.h"
#include "battle/rules/BattleSoldierEnvironmentalBuff.h"
#include "battle/rules/ICriticalHitReceiver.h"
#include "battle/scene/TemporaryEffectIcons.h"

namespace game {

// A fighting unit of the game (a follower or an enemy): the damage formula with critical hits,
// attribute advantages, the metal body and attack buffs; the effects a hit leaves on its victim
// (stop, slow, attack downgrade, forced knockback, double drop money); the one-time survival and
// the low-HP attack upgrade; and the field-wide buffs of the battle's registry.
class BattleSoldier : public BasicSoldier, public ICriticalHitReceiver {
    ENGINE_COMPONENT(BattleSoldier)

    using AbilitySettings = BattleSoldierSettings::AbilitySettings;
    using IconType = TemporaryEffectIcons::IconType;

    struct KnockbackPattern {
        int id = 0;
        std::shared_ptr<const SoldierKnockback> knockback;
        int ID() const { return id; }
        const std::shared_ptr<const SoldierKnockback>& Knockback() const { return knockback; }
    };

    BattleSoldier() = default;
    // A clone takes the template's knockbacks and icon row; everything per battle starts anew.
    BattleSoldier(const BattleSoldier& other);
    ~BattleSoldier() override;

    // Template content: the knockbacks of the body (by the settings' knockbackID) and the four fixed
    // ones. The icon row is the one set here or, when none is, the first one under the body.
    std::vector<KnockbackPattern> knockbackPatterns;
    std::shared_ptr<const SoldierKnockback> dispatchBlowKnockback;
    std::shared_ptr<const SoldierKnockback> targetBlownKnockback;
    std::shared_ptr<const SoldierKnockback> sniperKnockback;
    std::shared_ptr<const SoldierKnockback> hyakkiKnockback;
    engine::Ref<TemporaryEffectIcons> temporaryEffectIcons;

    void Initialize() override;
    void PrepareDispatching(bool isFollower, engine::Vector3 position,
                            std::shared_ptr<BattleSoldierSettings> settings) override {
        BasicSoldier::PrepareDispatching(isFollower, position, std::move(settings));
    }
    void PrepareDispatching(bool isFollower, engine::Vector3 position, std::shared_ptr<BattleSoldierSettings> settings,
                            int dispatchLine) override;
    const std::vector<AttackData>& UpdateSoldier(float deltaTime) override;
    int CalculateDamage(const AttackData& attackData) override;
    std::string DebugInformationString() const override;
    void StatusChanged(Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus) override;
    std::shared_ptr<const SoldierKnockback> FindKnockback(Soldier* soldier, const AttackData& attackData) override;

    // The attacker's side of a hit: floor(defaultPower x percent / 100) in single precision, the
    // percent summed from the attack upgrade, the downgrade and the field-wide buffs.
    int GetBuffPower(int defaultPower) const;
    // ceil(HP / MaxHP x 100).
    int GetHPPercent() const;
    // The flags share a bit with the settings' attribute flags.
    bool HasAttributeFlag(int flags) const;
    // A chance roll of 0 .. 99 below the percent, drawn once per ability and attack hit.
    bool Roll(int percent, int rollID);
    void ClearLotCache() { lotCache.clear(); }

    void SetTemporaryEffectIconVisible(IconType iconType, bool visible);
    void RefreshTemporaryEffectIcons();
    // Ends a running slow, stop and downgrade at once, as their natural ends would.
    void ClearTemporaryEffects();

    // Withdraws this unit's field-wide buffs from the registry.
    void UnregisterEnvironmentalBuffAbility();

    // A new, empty buff registry for a new battle.
    static void ResetSoldierStaticParameters();
    static BattleSoldierEnvironmentalBuff& EnvironmentalBuff();

    bool DidReceiveCritical() const override { return didReceiveCritical; }
    void SetDidReceiveCritical(bool value) { didReceiveCritical = value; }
    float DropMoneyRate() const { return dropMoneyRate; }
    void SetDropMoneyRate(float value) { dropMoneyRate = value; }

    bool IsStopping() const { return isStopping; }
    float StoppingLastSeconds() const { return stoppingLastSeconds; }
    bool IsSlowing() const { return isSlowing; }
    float SlowingLastSeconds() const { return slowingLastSeconds; }
    bool IsDowngrading() const { return isDowngrading; }
    float DowngradingLastSeconds() const { return downgradingLastSeconds; }
    int DowngradingPowerPercent() const { return downgradingPowerPercent; }
    bool IsActiveAttackUpgradeAbility() const { return isActiveAttackUpgradeAbility; }
    bool HasSurviveAbility() const { return surviveAbility != nullptr; }
    const std::shared_ptr<const AbilitySettings>& EffectiveAttackAllUpgradeAbility() const {
        return effectiveAttackAllUpgradeAbility;
    }
    const std::shared_ptr<const AbilitySettings>& EffectiveAttackAllDowngradeAbility() const {
        return effectiveAttackAllDowngradeAbility;
    }
    // Every timeline under the body, collected on first use.
    const std::vector<engine::Ref<Timeline>>& Timelines();

    // True for the special's troop soldiers, whose hits play the victims' hyakki knockback.
    virtual bool IsHyakkiSoldier() const { return false; }

protected:
    // The abilityEnabled flag of the attack with that index.
    bool AttackAbilityEnabled(int attackIndex) const;

private:
    void ApplyAttackDataAbilities(const AttackData& attackData);
    void PlayForcedKnockback(const std::shared_ptr<const SoldierKnockback>& knockback);
    void StartStop();
    void EndStop();
    void StartSlow();
    void EndSlow();
    void EndDowngrade();
    void RegisterEnvironmentalBuffAbility();
    void UpdateEnvironmentalBuff();
    void PlayAttackSound();
    void SortAbilities();
    std::shared_ptr<const AbilitySettings> Share(const AbilitySettings& ability) const;

    static inline std::shared_ptr<BattleSoldierEnvironmentalBuff> environmentalBuff;

    std::vector<const AbilitySettings*> attackCalculationAbilities;
    std::vector<const AbilitySettings*> damageCalculationAbilities;
    std::vector<const AbilitySettings*> attackAdditionAbilities;
    std::vector<const AbilitySettings*> damageAdditionAbilities;
    std::vector<const AbilitySettings*> environmentalBuffAbilities;
    float dropMoneyRate = 1;
    const AbilitySettings* attackUpgradeAbility = nullptr;
    bool isActiveAttackUpgradeAbility = false;
    const AbilitySettings* surviveAbility = nullptr;
    bool isStopping = false;
    float stoppingLastSeconds = 0;
    bool isSlowing = false;
    float slowingLastSeconds = 0;
    bool isDowngrading = false;
    float downgradingLastSeconds = 0;
    int downgradingPowerPercent = 0;
    bool didReceiveCritical = false;
    // Set when an icon was shown or hidden since the row was last laid out: the row changes only
    // then, and a step of a unit whose icons stayed as they were does not reach the row at all.
    bool iconsToRefresh = true;
    std::shared_ptr<const AbilitySettings> effectiveAttackAllUpgradeAbility;
    std::shared_ptr<const AbilitySettings> effectiveAttackAllDowngradeAbility;
    std::vector<engine::Ref<Timeline>> timelines;
    bool timelinesCollected = false;
    // The rolls of the current attack, by roll id: a few, kept in a list whose room is reused.
    std::vector<std::pair<int, bool>> lotCache;

    // The registry this body listens to, and its subscription there.
    std::weak_ptr<BattleSoldierEnvironmentalBuff> subscribedBuff;
    int buffSubscription = 0;
};

void from_json(const nlohmann::json& j, BattleSoldier::KnockbackPattern& pattern);

}  // namespace game
