#pragma once
// The base numbers of a battle and of the player's stamina, from the levels of the base's
// facilities and the treasure effects the player has earned on stages.
//
// Each Get operation reads the facility value L (the player's level + plus of the facility of that
// type, 1 without one) and the treasure value T (the sum of the earned effects of that type) from
// the tables afresh and hands them to the Calculate operation of the same name. All arithmetic is
// single precision, in the written order, including the multiplications by 100 that a division by
// 100 follows: they can carry a result that lies just below a whole number across it.

#include "data/Enumerations.h"
#include "data/MasterStages.h"

namespace game {

class TreasureEffectCalculator {
public:
    // How one effect row adds to the treasure value: its percentage times, or divided by, the
    // row's treasure_effect_value.
    enum class TreasureEffectValueCalculationType : int { Multiplication = 0, Division = 1 };

    TreasureEffectCalculator() = delete;

    // Money per second at factory upgrade level upgrade.
    static float GetIncreasingMoneyPerSeconds(int upgrade);
    // The money cap at factory upgrade level upgrade.
    static int GetMaxMoney(int upgrade);
    // The dispatch cooldown of a follower whose base cooldown is defaultCooldownSeconds; at least 2.
    static float GetDispatchCooldownSeconds(float defaultCooldownSeconds);
    // The experience of a stage clear whose base is defaultExperience.
    static int GetExperience(int defaultExperience);
    // The hit points of the player's base.
    static int GetBaseHP();
    // The money an enemy drops whose base is defaultDropMoney.
    static int GetDropMoney(int defaultDropMoney);
    // A soldier's hit points and attack power from its levelled value.
    static int GetFollowerHP(int defaultHP);
    static int GetFollowerPower(int defaultPower);
    static int GetCannonPower();
    // Seconds the cannon needs to charge; at least 25.
    static float GetCannonCooldown();
    // The player's stamina maximum.
    static int GetMaxStamina();
    // Seconds the Hyakki special lasts.
    static float GetHyakkiDuration();

    static float CalculateIncreasingMoneyPerSeconds(int facilityLevel, float treasureEffectValue, int upgrade);
    static int CalculateMaxMoney(int facilityLevel, float treasureEffectValue, int upgrade);
    static float CalculateDispatchCooldownSeconds(int facilityLevel, float treasureEffectValue,
                                                  float defaultCooldownSeconds);
    static int CalculateExperience(int facilityLevel, float treasureEffectValue, int defaultExperience);
    static int CalculateBaseHP(int facilityLevel, float treasureEffectValue);
    static int CalculateDropMoney(int facilityLevel, float treasureEffectValue, int defaultDropMoney);
    static int CalculateFollowerHP(float treasureEffectValue, int defaultHP);
    static int CalculateFollowerPower(float treasureEffectValue, int defaultPower);
    static int CalculateCannonPower(int facilityLevel, float treasureEffectValue);
    static float CalculateCannonCooldown(int facilityLevel, float treasureEffectValue);
    static int CalculateMaxStamina(int facilityLevel, float treasureEffectValue);
    static float CalculateHyakkiDuration(float treasureEffectValue);

    // The player's level + plus of the first facility of that type; 1 when the master has no such
    // facility or the player no row of it.
    static int GetFacilityValue(FacilityType facilityType);
    // The share of the effect's treasures the player has found, in whole percent: 3 possible per
    // listed stage, found Bad 1, Normal 2, Great 3, rounded up. 0 when a listed stage is not cleared
    // or its treasure not found (Not), and for a row that lists no stage.
    static float GetTreasureEffectPercentage(const StageMapTreasureEffect& stageMapTreasureEffectRecord);
    // The sum over the effect rows of that type, in table order, of percentage × value or
    // percentage / value. A Division row whose value is 0 adds nothing.
    static float GetTreasureEffectValue(TreasureEffectType treasureEffectType,
                                        TreasureEffectValueCalculationType calculationType);

    // value rounded away from zero to digits decimals: ceil for a positive value, floor otherwise.
    static float RoundUp(float value, int digits);
    // value rounded toward zero to digits decimals.
    static float RoundDown(float value, int digits);
};

}  // namespace game
