/*
 * Combines a facility level and a treasure total, both read from the player's and master tables,
 * into battle, income and stamina numbers. The Get methods only query and delegate; the Calculate
 * methods are pure arithmetic, so they give the same result for the same arguments without a
 * database. Treasure totals come from scoring each matching effect row against the player's
 * stages, then summing. The class keeps no state, so each Get call sees the tables as they stand
 * and pays for its queries again. The calculation type a Get method passes must fit the scale its
 * formula expects.
 */
#include "data/TreasureEffectCalculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/MasterCharacters.h"
#include "data/RuleArithmetic.h"
#include "data/UserTables.h"

namespace game {

using rules::FloorToInt;
using Way = TreasureEffectCalculator::TreasureEffectValueCalculationType;

// ---- The operations on the player's tables ----

float TreasureEffectCalculator::GetIncreasingMoneyPerSeconds(int upgrade) {
    // Division yields a small total: an effect found at 100 percent with a value of 50 gives 2,
    // which the formula turns into 200 money per second. Multiplication would give 5000 instead.
    return CalculateIncreasingMoneyPerSeconds(GetFacilityValue(FacilityType::MoneyEarning),
                                              GetTreasureEffectValue(TreasureEffectType::MoneyEarningUpgrade, Way::Division),
                                              upgrade);
}

int TreasureEffectCalculator::GetMaxMoney(int upgrade) {
    return CalculateMaxMoney(GetFacilityValue(FacilityType::Money),
                             GetTreasureEffectValue(TreasureEffectType::MaxMoneyUpgrade, Way::Multiplication), upgrade);
}

// Division makes the treasure total a number of seconds to take off the cooldown, so a smaller
// value in the effect row shortens it more.
float TreasureEffectCalculator::GetDispatchCooldownSeconds(float defaultCooldownSeconds) {
    return CalculateDispatchCooldownSeconds(
        GetFacilityValue(FacilityType::CooldownShorten),
        GetTreasureEffectValue(TreasureEffectType::CooldownShortenUpgrade, Way::Division), defaultCooldownSeconds);
}

int TreasureEffectCalculator::GetExperience(int defaultExperience) {
    return CalculateExperience(GetFacilityValue(FacilityType::Experience),
                               GetTreasureEffectValue(TreasureEffectType::ExperienceUpgrade, Way::Multiplication),
                               defaultExperience);
}

int TreasureEffectCalculator::GetBaseHP() {
    return CalculateBaseHP(GetFacilityValue(FacilityType::BaseHp),
                           GetTreasureEffectValue(TreasureEffectType::BaseHpUpgrade, Way::Multiplication));
}

// Drops depend on the MoneyUpgrade facility; Money feeds the cap and MoneyEarning the income per
// second, so the three are not interchangeable.
int TreasureEffectCalculator::GetDropMoney(int defaultDropMoney) {
    return CalculateDropMoney(GetFacilityValue(FacilityType::MoneyUpgrade),
                              GetTreasureEffectValue(TreasureEffectType::BountyUpgrade, Way::Multiplication),
                              defaultDropMoney);
}

// Followers have no facility term: the treasure total alone scales the given value.
int TreasureEffectCalculator::GetFollowerHP(int defaultHP) {
    return CalculateFollowerHP(GetTreasureEffectValue(TreasureEffectType::FollowerHpUpgrade, Way::Multiplication),
                               defaultHP);
}

int TreasureEffectCalculator::GetFollowerPower(int defaultPower) {
    return CalculateFollowerPower(
        GetTreasureEffectValue(TreasureEffectType::FollowerAttackUpgrade, Way::Multiplication), defaultPower);
}

int TreasureEffectCalculator::GetCannonPower() {
    return CalculateCannonPower(GetFacilityValue(FacilityType::CannonAttack),
                                GetTreasureEffectValue(TreasureEffectType::CannonAttackUpgrade, Way::Multiplication));
}

float TreasureEffectCalculator::GetCannonCooldown() {
    return CalculateCannonCooldown(GetFacilityValue(FacilityType::CannonCharge),
                                   GetTreasureEffectValue(TreasureEffectType::CannonChargeUpgrade, Way::Division));
}

int TreasureEffectCalculator::GetMaxStamina() {
    return CalculateMaxStamina(GetFacilityValue(FacilityType::Stamina),
                               GetTreasureEffectValue(TreasureEffectType::MaxStaminaUpgrade, Way::Multiplication));
}

float TreasureEffectCalculator::GetHyakkiDuration() {
    return CalculateHyakkiDuration(
        GetTreasureEffectValue(TreasureEffectType::HyakkiDurationUpgrade, Way::Multiplication));
}

// ---- The formulas ----
// Each statement is one single-precision operation of the formula, in its order.

float TreasureEffectCalculator::CalculateIncreasingMoneyPerSeconds(int facilityLevel, float treasureEffectValue,
                                                                   int upgrade) {
    float fromTreasures = treasureEffectValue * 100.0f;
    // The product stays in int and is divided only after the conversion to float, so tenths
    // survive until the final rounding. Level 1 at upgrade 2 without treasures gives 11 × 8 = 88,
    // then 8.8, and returns 9.
    int product = (upgrade + 9) * (3 * facilityLevel + 5);
    float fromFacility = static_cast<float>(product) / 10.0f;
    return RoundUp(fromTreasures + fromFacility, 0);
}

int TreasureEffectCalculator::CalculateMaxMoney(int facilityLevel, float treasureEffectValue, int upgrade) {
    // The int part: multiplied first, then divided by 10 truncating (in 64 bits, so that no level
    // overflows it).
    std::int64_t base = static_cast<std::int64_t>(facilityLevel) * (5 * static_cast<std::int64_t>(upgrade) + 5) * 10000 / 10;
    // The treasure total is added before the net division by 100, so 100 points of it raise the
    // cap by 1. Level 1 at upgrade 1 without treasures gives 10000 here and a cap of 100.
    float value = static_cast<float>(base) + treasureEffectValue;
    value = value / 100.0f;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

float TreasureEffectCalculator::CalculateDispatchCooldownSeconds(int facilityLevel, float treasureEffectValue,
                                                                 float defaultCooldownSeconds) {
    // Level 1 shortens nothing, and each further level takes off 0.2 seconds.
    float shortening = static_cast<float>(facilityLevel - 1) * 0.2f;
    shortening = shortening + treasureEffectValue;
    shortening = shortening * 100.0f;
    shortening = shortening / 100.0f;
    // The lower bound applies to the result, so a default below 2 seconds is raised to 2 even
    // without any shortening.
    return std::max(defaultCooldownSeconds - shortening, 2.0f);
}

int TreasureEffectCalculator::CalculateExperience(int facilityLevel, float treasureEffectValue, int defaultExperience) {
    float percent = treasureEffectValue / 100.0f;
    // Level 1 without treasures is exactly 100 percent. At level 3 with a treasure total of 500,
    // the percentage is 5 + 110 = 115, so a default of 200 becomes 230.
    percent = percent + static_cast<float>(5 * facilityLevel + 95);
    float value = static_cast<float>(defaultExperience) * percent;
    value = value / 100.0f;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

int TreasureEffectCalculator::CalculateBaseHP(int facilityLevel, float treasureEffectValue) {
    // Level 1 gives 1000 and each further level 3000 more; the treasure total adds hit points
    // directly, not as a percentage. Level 2 with a total of 500 gives 4500.
    float value = static_cast<float>(3000 * facilityLevel - 2000) + treasureEffectValue;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

int TreasureEffectCalculator::CalculateDropMoney(int facilityLevel, float treasureEffectValue, int defaultDropMoney) {
    // Treasures weigh ten times as much here as in CalculateExperience: a total of 500 adds 50
    // points of percentage, not 5.
    float percent = treasureEffectValue / 10.0f;
    percent = percent + static_cast<float>(5 * facilityLevel + 95);
    float value = static_cast<float>(defaultDropMoney) * percent;
    value = value / 100.0f;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

namespace {

// floor(base × (T / 10 + 100) / 100 × 100 / 100), the soldiers' hit points and power.
int SoldierValue(float treasureEffectValue, int base) {
    // A treasure total of 500 makes 150 percent, turning a base of 30 into 45; a total of 0 leaves
    // the base at 100 percent.
    float percent = treasureEffectValue / 10.0f;
    percent = percent + 100.0f;
    float value = static_cast<float>(base) * percent;
    value = value / 100.0f;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

}  // namespace

int TreasureEffectCalculator::CalculateFollowerHP(float treasureEffectValue, int defaultHP) {
    return SoldierValue(treasureEffectValue, defaultHP);
}

int TreasureEffectCalculator::CalculateFollowerPower(float treasureEffectValue, int defaultPower) {
    return SoldierValue(treasureEffectValue, defaultPower);
}

int TreasureEffectCalculator::CalculateCannonPower(int facilityLevel, float treasureEffectValue) {
    // Starts at 100 for level 1 and grows by 50 a level, with the treasure total added as plain
    // power: level 3 with a total of 20 gives 220.
    float value = static_cast<float>(50 * facilityLevel + 50) + treasureEffectValue;
    value = value * 100.0f;
    value = value / 100.0f;
    return FloorToInt(value);
}

float TreasureEffectCalculator::CalculateCannonCooldown(int facilityLevel, float treasureEffectValue) {
    float shortening = static_cast<float>(facilityLevel - 1) * 0.8f;
    shortening = shortening + treasureEffectValue;
    shortening = shortening * 100.0f;
    shortening = shortening / 100.0f;
    // The 25-second bound is reached once the shortening is 35 seconds, which facility levels
    // alone achieve at level 45 (44 × 0.8 = 35.2).
    return std::max(60.0f - shortening, 25.0f);
}

int TreasureEffectCalculator::CalculateMaxStamina(int facilityLevel, float treasureEffectValue) {
    // Ten treasure points give one stamina, and the fraction is dropped only after the sum: level
    // 2 with a total of 55 gives 5.5 + 110 = 115.5, so 115.
    float value = treasureEffectValue / 10.0f;
    value = value + static_cast<float>(10 * facilityLevel + 90);
    return FloorToInt(value);
}

float TreasureEffectCalculator::CalculateHyakkiDuration(float treasureEffectValue) {
    // The total counts as thousandths of a second on top of a fixed 10 seconds: 2500 gives 12.5.
    float seconds = treasureEffectValue / 1000.0f;
    return seconds + 10.0f;
}

// ---- Facility and treasure values ----

int TreasureEffectCalculator::GetFacilityValue(FacilityType facilityType) {
    std::vector<Facility> facilities = DatabaseAccess::SelectFrom<Facility>().ToList();
    auto facility = std::find_if(facilities.begin(), facilities.end(),
                                 [&](const Facility& f) { return f.facility_type == facilityType; });
    // A fallback of 1, not 0, is the neutral level of the formulas: it shortens no cooldown and
    // gives 100 percent for experience and drops.
    if (facility == facilities.end()) return 1;
    for (const UserFacility& row : DatabaseAccess::SelectFrom<UserFacility>())
        if (row.facility_id == facility->id) return row.level + row.plus;
    return 1;
}

namespace {

float Percentage(const StageMapTreasureEffect& effect, const std::vector<UserStage>& userStages) {
    const std::array<int, 8> stageIds{effect.stage_id_1, effect.stage_id_2, effect.stage_id_3, effect.stage_id_4,
                                      effect.stage_id_5, effect.stage_id_6, effect.stage_id_7, effect.stage_id_8};
    int possible = 0;
    int found = 0;
    for (int stageId : stageIds) {
        // 0 marks an unused slot, which must not count towards the possible total.
        if (stageId == 0) continue;
        auto row = std::find_if(userStages.begin(), userStages.end(),
                                [&](const UserStage& u) { return u.stage_id == stageId; });
        // One listed stage that is missing or uncleared voids the whole effect, whatever was found
        // on the others.
        if (row == userStages.end() || !row->is_cleared) return 0.0f;
        possible += 3;
        switch (row->treasure_status) {
            case TreasureStatus::Not: return 0.0f;
            case TreasureStatus::Bad: found += 1; break;
            case TreasureStatus::Normal: found += 2; break;
            case TreasureStatus::Great: found += 3; break;
            default: break;
        }
    }
    // An effect without stages has no treasures to find.
    if (possible == 0) return 0.0f;
    // Stages graded Bad, Normal and Great give 6 of 9, that is 66.7 percent, rounded up to 67.
    float share = static_cast<float>(found) / static_cast<float>(possible);
    share = share * 100.0f;
    return std::ceil(share);
}

}  // namespace

float TreasureEffectCalculator::GetTreasureEffectPercentage(const StageMapTreasureEffect& stageMapTreasureEffectRecord) {
    return Percentage(stageMapTreasureEffectRecord, DatabaseAccess::SelectFrom<UserStage>().ToList());
}

float TreasureEffectCalculator::GetTreasureEffectValue(TreasureEffectType treasureEffectType,
                                                       TreasureEffectValueCalculationType calculationType) {
    // Loaded once before the loop, so that scoring many effect rows does not query the player's
    // stages each time.
    std::vector<UserStage> userStages = DatabaseAccess::SelectFrom<UserStage>().ToList();
    float total = 0.0f;
    for (const StageMapTreasureEffect& effect : DatabaseAccess::SelectFrom<StageMapTreasureEffect>()) {
        if (effect.treasure_effect_type != treasureEffectType) continue;
        float percentage = Percentage(effect, userStages);
        float value = static_cast<float>(effect.treasure_effect_value);
        if (calculationType == TreasureEffectValueCalculationType::Division) {
            // A divisor of 0 has no share to give.
            if (effect.treasure_effect_value == 0) continue;
            // Without the skip above, a zero divisor would put infinity or NaN into the total and
            // spoil every later sum.
            total = total + percentage / value;
        } else {
            total = total + percentage * value;
        }
    }
    return total;
}

float TreasureEffectCalculator::RoundUp(float value, int digits) {
    float scale = static_cast<float>(std::pow(10.0, digits));
    // The sign decides the direction: with one digit, 1.21 becomes 1.3 and -1.21 becomes -1.3.
    // Zero takes the floor branch and stays zero.
    return value > 0.0f ? std::ceil(scale * value) / scale : std::floor(scale * value) / scale;
}

float TreasureEffectCalculator::RoundDown(float value, int digits) {
    float scale = static_cast<float>(std::pow(10.0, digits));
    // Mirrors RoundUp with ceil and floor swapped: with one digit, 1.29 becomes 1.2 and -1.29
    // becomes -1.2.
    return value > 0.0f ? std::floor(scale * value) / scale : std::ceil(scale * value) / scale;
}

}  // namespace game
