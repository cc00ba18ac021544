/*
 * Checks the numbers the calculator derives from facility levels and found treasures, exact to the
 * last bit of single precision. The fixture tests store rows and call getters that read them back,
 * while the formula tests pass level, treasure total and base number directly. Each treasure total
 * starts as a percentage of treasures found, which is multiplied or divided by the effect's value
 * and then summed over the effects of one type. EXPECT_EQ on floats tolerates no difference, so
 * merely reordering a calculation can fail here.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RulesTestSupport.h"
#include "data/MasterCharacters.h"
#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

using Calc = TreasureEffectCalculator;
using Way = TreasureEffectCalculator::TreasureEffectValueCalculationType;

// Found and Facility store their rows at once, but Effect only builds one: a test must Put it
// before the getters that sum effects can see it.
class TreasureEffects : public RulesTest {
protected:
    // A cleared stage of the player with the given treasure.
    void Found(int stageId, TreasureStatus status, bool cleared = true) {
        UserStage row;
        row.stage_id = stageId;
        row.stage_level = 1;
        row.is_cleared = cleared;
        row.treasure_status = status;
        Put(row);
    }
    StageMapTreasureEffect Effect(int id, TreasureEffectType type, int value, std::vector<int> stages) {
        StageMapTreasureEffect effect;
        effect.id = id;
        effect.treasure_effect_type = type;
        effect.treasure_effect_value = value;
        // The stage ids are separate fields, so pointers let a list fill them in order. Slots
        // beyond the list keep their default. The list may hold at most eight ids, as the loop
        // does not check.
        std::array<int*, 8> slots{&effect.stage_id_1, &effect.stage_id_2, &effect.stage_id_3, &effect.stage_id_4,
                                  &effect.stage_id_5, &effect.stage_id_6, &effect.stage_id_7, &effect.stage_id_8};
        for (std::size_t i = 0; i < stages.size(); ++i) *slots[i] = stages[i];
        return effect;
    }
    void Facility(int id, FacilityType type, int level, int plus) {
        Put(game::Facility{id, type, 1});
        if (level > 0) Put(UserFacility{0, id, level, plus});
    }
};

TEST_F(TreasureEffects, WithoutFacilitiesOrTreasuresTheBaseNumbersAreThoseOfLevelOne) {
    EXPECT_EQ(Calc::GetFacilityValue(FacilityType::MoneyEarning), 1);
    EXPECT_EQ(Calc::GetIncreasingMoneyPerSeconds(1), 8.0f);
    EXPECT_EQ(Calc::GetIncreasingMoneyPerSeconds(2), 9.0f);  // 8.8 rounded up
    EXPECT_EQ(Calc::GetMaxMoney(1), 100);
    EXPECT_EQ(Calc::GetMaxMoney(2), 150);
    EXPECT_EQ(Calc::GetBaseHP(), 1000);
    EXPECT_EQ(Calc::GetCannonPower(), 100);
    EXPECT_EQ(Calc::GetCannonCooldown(), 60.0f);
    EXPECT_EQ(Calc::GetMaxStamina(), 100);
    EXPECT_EQ(Calc::GetHyakkiDuration(), 10.0f);
    EXPECT_EQ(Calc::GetExperience(123), 123);
    EXPECT_EQ(Calc::GetDropMoney(77), 77);
    EXPECT_EQ(Calc::GetFollowerHP(1234), 1234);
    EXPECT_EQ(Calc::GetFollowerPower(56), 56);
    EXPECT_EQ(Calc::GetDispatchCooldownSeconds(4.5f), 4.5f);
}

// The value is level plus plus: 2 + 1 = 3 lifts the base HP from 1000 to 7000. Without a player
// row or a master row the value falls back to 1, not 0, so cannon power stays at 100.
TEST_F(TreasureEffects, TheFacilityValueIsThePlayersLevelPlusPlusOfTheFirstFacilityOfTheType) {
    Facility(1, FacilityType::BaseHp, 2, 1);
    Facility(2, FacilityType::BaseHp, 9, 9);       // a second facility of the type does not count
    Facility(3, FacilityType::CannonAttack, 0, 0);  // in the master, but the player has no row
    Put(UserFacility{0, 99, 5, 0});                  // a row of a facility the master lacks
    EXPECT_EQ(Calc::GetFacilityValue(FacilityType::BaseHp), 3);
    EXPECT_EQ(Calc::GetFacilityValue(FacilityType::CannonAttack), 1);
    EXPECT_EQ(Calc::GetFacilityValue(FacilityType::Stamina), 1);
    EXPECT_EQ(Calc::GetBaseHP(), 7000);
    EXPECT_EQ(Calc::GetCannonPower(), 100);
}

// Great counts 3, Normal 2 and Bad 1, out of 3 for each listed stage: stages 1 and 2 give (3 + 1)
// / 6. A single stage that fails brings the whole effect to 0, whatever the others gave.
TEST_F(TreasureEffects, APercentageIsTheShareOfTreasuresFoundRoundedUp) {
    Found(1, TreasureStatus::Great);
    Found(2, TreasureStatus::Bad);
    Found(3, TreasureStatus::Not);
    Found(4, TreasureStatus::Great, /*cleared*/ false);
    Found(5, TreasureStatus::Normal);
    Found(6, TreasureStatus::Great);
    Found(7, TreasureStatus::Bad);
    Found(8, TreasureStatus::Great);
    struct Case {
        std::vector<int> stages;
        float expected;
    };
    // A stage listed twice counts twice: the five-stage case has 3 + 3 + 1 + 1 + 1 = 9.
    const Case cases[] = {
        {{1, 2}, 67.0f},        // 4 of 6: 66.67 rounded up
        {{1, 0, 0, 2}, 67.0f},  // empty slots are skipped
        {{1, 6, 8}, 100.0f},
        {{5}, 67.0f},
        {{1, 3}, 0.0f},   // a treasure not found
        {{1, 4}, 0.0f},   // a stage not cleared
        {{1, 42}, 0.0f},  // a stage never played
        // 9 of 15 is 60, but 9 / 15 in single precision is a little above 0.6: 61.
        {{1, 6, 2, 7, 2}, 61.0f},
        {{}, 0.0f},  // lists no stage
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc::GetTreasureEffectPercentage(Effect(1, TreasureEffectType::BaseHpUpgrade, 1, c.stages)),
                  c.expected)
            << ::testing::PrintToString(c.stages);
}

// Multiplication gives 5000 + 2010 = 7010. Maximum money takes a hundredth of that, 100 + 70.1,
// and drops the fraction, while base HP takes its total whole: 1000 + 100 × 1000. Division gives 1
// + 0.5 = 1.5, the seconds taken off the dispatch cooldown.
TEST_F(TreasureEffects, EffectsOfOneTypeAddUpByTheirWay) {
    Found(1, TreasureStatus::Great);
    Found(2, TreasureStatus::Bad);
    Put(Effect(1, TreasureEffectType::MaxMoneyUpgrade, 50, {1}));     // 100 × 50
    Put(Effect(2, TreasureEffectType::MaxMoneyUpgrade, 30, {1, 2}));  // 67 × 30
    Put(Effect(3, TreasureEffectType::BaseHpUpgrade, 1000, {1}));     // another type
    Put(Effect(4, TreasureEffectType::MaxMoneyUpgrade, 1000, {9}));   // not earned
    Put(Effect(5, TreasureEffectType::CooldownShortenUpgrade, 100, {1}));  // 100 / 100
    Put(Effect(6, TreasureEffectType::CooldownShortenUpgrade, 200, {1}));  // 100 / 200
    Put(Effect(7, TreasureEffectType::CooldownShortenUpgrade, 0, {1}));    // no divisor: nothing

    EXPECT_EQ(Calc::GetTreasureEffectValue(TreasureEffectType::MaxMoneyUpgrade, Way::Multiplication), 7010.0f);
    EXPECT_EQ(Calc::GetMaxMoney(1), 170);
    EXPECT_EQ(Calc::GetTreasureEffectValue(TreasureEffectType::CooldownShortenUpgrade, Way::Division), 1.5f);
    EXPECT_EQ(Calc::GetDispatchCooldownSeconds(5.0f), 3.5f);
    EXPECT_EQ(Calc::GetBaseHP(), 101000);
    EXPECT_EQ(Calc::GetTreasureEffectValue(TreasureEffectType::FollowerHpUpgrade, Way::Multiplication), 0.0f);
}

// T in the remarks is the treasure total. Stage 1 is Great, so T is 100 × value, except for money
// earning and cannon charge, which divide: 100 / 1000 and 100 / 50. The formulas scale T
// differently: follower HP gains T / 10 percent, experience T / 100 percent.
TEST_F(TreasureEffects, EachBaseNumberReadsItsOwnFacilityAndTreasureType) {
    Found(1, TreasureStatus::Great);
    Facility(1, FacilityType::MoneyEarning, 2, 0);
    Facility(2, FacilityType::CooldownShorten, 3, 0);
    Facility(3, FacilityType::Experience, 2, 0);
    Facility(4, FacilityType::MoneyUpgrade, 3, 0);
    Facility(5, FacilityType::CannonCharge, 6, 0);
    Facility(6, FacilityType::Stamina, 4, 0);
    Facility(7, FacilityType::Money, 2, 0);
    Put(Effect(1, TreasureEffectType::MoneyEarningUpgrade, 1000, {1}));  // T 0.1
    Put(Effect(2, TreasureEffectType::ExperienceUpgrade, 5, {1}));        // T 500
    Put(Effect(3, TreasureEffectType::BountyUpgrade, 1, {1}));            // T 100
    Put(Effect(4, TreasureEffectType::FollowerHpUpgrade, 2, {1}));        // T 200
    Put(Effect(5, TreasureEffectType::FollowerAttackUpgrade, 3, {1}));    // T 300
    Put(Effect(6, TreasureEffectType::CannonAttackUpgrade, 1, {1}));      // T 100
    Put(Effect(7, TreasureEffectType::CannonChargeUpgrade, 50, {1}));     // T 2
    Put(Effect(8, TreasureEffectType::MaxStaminaUpgrade, 1, {1}));        // T 100
    Put(Effect(9, TreasureEffectType::HyakkiDurationUpgrade, 15, {1}));   // T 1500

    EXPECT_EQ(Calc::GetIncreasingMoneyPerSeconds(1), 21.0f);  // 10 + 10 × 11 / 10
    EXPECT_EQ(Calc::GetMaxMoney(1), 200);
    EXPECT_EQ(Calc::GetDispatchCooldownSeconds(5.0f), 4.6f);  // 5 - 0.4
    EXPECT_EQ(Calc::GetExperience(100), 110);                 // 100 × (5 + 105) / 100
    EXPECT_EQ(Calc::GetDropMoney(100), 120);                  // 100 × (10 + 110) / 100
    EXPECT_EQ(Calc::GetFollowerHP(100), 120);
    EXPECT_EQ(Calc::GetFollowerPower(100), 130);
    EXPECT_EQ(Calc::GetCannonPower(), 200);
    EXPECT_EQ(Calc::GetCannonCooldown(), 54.0f);  // 60 - (4 + 2)
    // The three levels above the first add 30, and T adds a tenth of itself, 10.
    EXPECT_EQ(Calc::GetMaxStamina(), 140);
    EXPECT_EQ(Calc::GetHyakkiDuration(), 11.5f);
}

// Each level above the first takes 0.2 seconds off a dispatch and 0.8 off the cannon: level 6
// turns 2.5 into 1.5, which the floor lifts to 2. In the last case 60 - 100 would be negative
// without the floor.
TEST(TreasureFormulas, CooldownsHaveTheirFloors) {
    EXPECT_EQ(Calc::CalculateDispatchCooldownSeconds(6, 0.0f, 2.5f), 2.0f);  // not 1.5
    EXPECT_EQ(Calc::CalculateDispatchCooldownSeconds(1, 10.0f, 30.0f), 20.0f);
    EXPECT_EQ(Calc::CalculateCannonCooldown(20, 0.0f), 44.8f);
    EXPECT_EQ(Calc::CalculateCannonCooldown(50, 0.0f), 25.0f);  // 60 - 39.2, floored at 25
    EXPECT_EQ(Calc::CalculateCannonCooldown(1, 100.0f), 25.0f);
}

// The formulas run in single precision, step by step; these cases come out differently in double
// precision or when the multiplications by 100 followed by divisions by 100 are left out.
TEST(TreasureFormulas, ResultsNearWholeNumbersFollowSinglePrecision) {
    // 250 × 128.4 / 100 is 321, but 28.4f + 100 is 128.39999: 320.99998, floored.
    EXPECT_EQ(Calc::CalculateFollowerHP(284.0f, 250), 320);
    EXPECT_EQ(Calc::CalculateFollowerPower(284.0f, 250), 320);
    EXPECT_EQ(Calc::CalculateDropMoney(1, 284.0f, 250), 320);
    // Experience divides its treasure total by 100 where the three above divide by 10, so it takes
    // 2840 to reach the same 28.4.
    EXPECT_EQ(Calc::CalculateExperience(1, 2840.0f, 250), 320);
    // 13 × 0.2f is 2.6000001; × 100 / 100 makes it 2.5999999, and 5.6f minus that is exactly 3.
    EXPECT_EQ(Calc::CalculateDispatchCooldownSeconds(14, 0.0f, 5.6f), 3.0f);
    // 9 × 0.2f is 1.8000001; × 100 / 100 makes it 1.79999995.
    EXPECT_EQ(Calc::CalculateDispatchCooldownSeconds(10, 0.0f, 5.0f), 3.20000005f);
    EXPECT_EQ(Calc::CalculateIncreasingMoneyPerSeconds(1, 0.001f, 1), 9.0f);  // 8.1 rounded up
    EXPECT_EQ(Calc::CalculateMaxStamina(1, 9.0f), 100);                        // 100.9 floored
}

// RoundUp increases the magnitude, so -8.8 becomes -9 where a ceiling would give -8; RoundDown
// reduces it, so -8.8 becomes -8 where a floor would give -9. The digits are the decimals kept,
// and a value already whole stays as it is.
TEST(TreasureFormulas, RoundingAwayFromAndTowardZero) {
    struct Case {
        float value;
        int digits;
        float up;
        float down;
    };
    const Case cases[] = {
        {8.8f, 0, 9.0f, 8.0f},    {8.0f, 0, 8.0f, 8.0f},    {-8.8f, 0, -9.0f, -8.0f},
        {0.0f, 0, 0.0f, 0.0f},    {1.234f, 2, 1.24f, 1.23f}, {-1.234f, 1, -1.3f, -1.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calc::RoundUp(c.value, c.digits), c.up) << c.value << " " << c.digits;
        EXPECT_EQ(Calc::RoundDown(c.value, c.digits), c.down) << c.value << " " << c.digits;
    }
}

}  // namespace
}  // namespace game::testing
