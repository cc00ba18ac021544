/*
 * Checks the battle's money and the orders that spend it. Income is added per battle step up to a
 * maximum, and an order runs only when it is enabled, has an action, has finished its cooldown and
 * can be paid for. Upgrade orders walk through rows that set a new maximum and income. Tests that
 * need time to pass use Economy and its frames, others drive a bare Barrack directly, and the last
 * two check how upgrade rows and their costs are computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "BattleHarness.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/BattleBarrackSettings.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

// A barrack in a running battle, with money to spend.
struct Economy : BattleHarness {
    Barrack* barrack = nullptr;
    // The maximum has to be written because nothing accrues while it is unset, and Begin comes
    // last because the battle does not step before it.
    Economy(float maxMoney, float income) {
        barrack = battle->AddModule<Barrack>();
        barrack->SetMaxMoney(maxMoney);
        barrack->SetIncreasingMoneyPerSeconds(income);
        battle->Begin();
    }
};

// The order keeps a reference to the counter, so the counter must live as long as the order can be
// executed.
std::shared_ptr<BarrackOrder> CountingOrder(float cost, float cooldown, int& executed) {
    return std::make_shared<BarrackOrder>(cost, cooldown, true, [&executed](Barrack&, BarrackOrder&) { ++executed; });
}

TEST(Barrack, StartsEmptyFullAndIdle) {
    Barrack barrack;
    EXPECT_EQ(barrack.Money(), 0);
    EXPECT_EQ(barrack.MaxMoney(), 0);
    EXPECT_TRUE(barrack.IsMax());
    barrack.SetIncreasingMoneyPerSeconds(10);
    barrack.UpdateBattleModule(kStep);
    EXPECT_EQ(barrack.Money(), 0) << "nothing accrues before a maximum is written";
}

TEST(Barrack, IncomeAccruesStepByStepInSinglePrecision) {
    Economy e(1000, 10);
    e.Frames(30);
    EXPECT_EQ(e.barrack->MoneyInt(), 9) << "one second of steps falls just short of 10";
    e.Frame();
    EXPECT_EQ(e.barrack->MoneyInt(), 10);
    // The expected value repeats the 31 single-precision additions, since one multiplication by 31
    // could round differently and the comparison is exact.
    float money = 0;
    for (int i = 0; i < 31; ++i) money += 10.0f * kStep;
    EXPECT_EQ(e.barrack->Money(), money);
}

TEST(Barrack, MoneyStopsAtTheMaximumUntilSpent) {
    // A step earns about 0.333, so three steps give about 1.0 and the fourth, 1.333, is cut to
    // 1.2. After spending 0.5 the next step starts from 0.7, with nothing kept from the income
    // lost at the maximum.
    Economy e(1.2f, 10);
    e.Frames(3);
    EXPECT_FALSE(e.barrack->IsMax());
    e.Frame();
    EXPECT_EQ(e.barrack->Money(), 1.2f);
    EXPECT_TRUE(e.barrack->IsMax());
    e.Frames(5);
    EXPECT_EQ(e.barrack->Money(), 1.2f);
    EXPECT_TRUE(e.barrack->DecreaseMoney(0.5f));
    EXPECT_FALSE(e.barrack->IsMax());
    e.Frame();
    EXPECT_EQ(e.barrack->Money(), (1.2f - 0.5f) + 10.0f * kStep);
}

TEST(Barrack, WritingTheMaximumCutsTheMoney) {
    Barrack barrack;
    barrack.SetMaxMoney(100);
    barrack.IncreaseMoney(80);
    EXPECT_FALSE(barrack.IsMax());
    barrack.SetMaxMoney(50);
    EXPECT_EQ(barrack.Money(), 50);
    EXPECT_TRUE(barrack.IsMax());
    barrack.SetMaxMoneyInt(70);
    EXPECT_EQ(barrack.MaxMoneyInt(), 70);
    EXPECT_FALSE(barrack.IsMax());
    barrack.IncreaseMoney(20);
    EXPECT_EQ(barrack.Money(), 70);
    EXPECT_TRUE(barrack.IsMax()) << "reaching the maximum exactly is full";
}

TEST(Barrack, SpendingMoreThanThereIsFailsWithAWarning) {
    // The log is shared, so a message from an earlier test could otherwise satisfy the check
    // below.
    engine::Log::Clear();
    Barrack barrack;
    barrack.SetMaxMoney(100);
    barrack.IncreaseMoney(12.5f);
    EXPECT_FALSE(barrack.DecreaseMoney(40));
    EXPECT_EQ(barrack.Money(), 12.5f);
    EXPECT_TRUE(engine::Log::Contains("お金が不足しています。 ( お金=12.5, 消費=40 )"));

    Barrack empty;
    EXPECT_TRUE(empty.DecreaseMoney(0));
    EXPECT_TRUE(empty.IsMax()) << "spending nothing changes nothing";
}

TEST(Barrack, OrdersNeedMoneyAnActionAndAFinishedCooldown) {
    Economy e(1000, 0);
    int executed = 0;
    // With steps of 1/30 s the 0.11 s cooldown is unfinished after three steps (0.1 s) and
    // finished after the fourth (0.133 s).
    auto order = CountingOrder(30, 0.11f, executed);
    e.barrack->AddOrder(order);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(0));
    e.barrack->ExecuteOrder(0);
    EXPECT_EQ(executed, 0);

    e.barrack->IncreaseMoney(100);
    EXPECT_TRUE(e.barrack->CanExecuteOrder(0));
    e.barrack->ExecuteOrder(0);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(e.barrack->Money(), 70);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(0)) << "cooling down";
    e.Frames(3);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(0));
    e.Frame();
    EXPECT_TRUE(e.barrack->CanExecuteOrder(0));

    order->SetEnabled(false);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(0));
    // Free and without a cooldown, this order can only be refused for its missing action.
    auto noAction = std::make_shared<BarrackOrder>(0, 0, true);
    e.barrack->AddOrder(noAction);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(1));
    EXPECT_EQ(e.barrack->GetOrder(5), nullptr);

    // An order that is not executable at first waits for its whole cooldown.
    auto later = std::make_shared<BarrackOrder>(0, 0.05f, false, [](Barrack&, BarrackOrder&) {});
    e.barrack->AddOrder(later);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(2));
    e.Frames(2);
    EXPECT_TRUE(e.barrack->CanExecuteOrder(2));
}

TEST(Barrack, OrderWithoutCooldownIsAvailableAgainAfterOneStep) {
    Economy e(1000, 0);
    e.barrack->IncreaseMoney(100);
    int executed = 0;
    e.barrack->AddOrder(CountingOrder(1, 0, executed));
    e.barrack->ExecuteOrder(0);
    // Even a zero cooldown has to be finished by a step, which limits the order to one run per
    // step.
    EXPECT_FALSE(e.barrack->CanExecuteOrder(0));
    e.Frame();
    EXPECT_TRUE(e.barrack->CanExecuteOrder(0));
}

std::vector<BarrackUpgradeOrder::UpgradeSettings> Rows() {
    return {{55, 400, 12}, {110, 600, 14}, {165, 800, 16}};
}

TEST(Barrack, UpgradeOrderClimbsItsRowsOncePerStepAndThenStops) {
    Economy e(300, 10);
    auto upgrade = std::make_shared<BarrackUpgradeOrder>(Rows());
    e.barrack->AddOrder(upgrade);
    e.barrack->IncreaseMoney(300);
    EXPECT_EQ(upgrade->Cost(), 55);
    EXPECT_EQ(upgrade->SettingsIndex(), 0);

    e.barrack->ExecuteOrder(upgrade.get());
    EXPECT_EQ(e.barrack->MaxMoney(), 400);
    EXPECT_EQ(e.barrack->IncreasingMoneyPerSeconds(), 12);
    EXPECT_EQ(e.barrack->Money(), 245);
    EXPECT_EQ(upgrade->SettingsIndex(), 1);
    EXPECT_EQ(upgrade->Cost(), 110);
    // The 245 money would cover the cost of 110; what refuses this call is the cooldown started by
    // the first purchase.
    e.barrack->ExecuteOrder(upgrade.get());
    EXPECT_EQ(upgrade->SettingsIndex(), 1) << "at most one level per step";
    e.Frame();
    e.barrack->ExecuteOrder(upgrade.get());
    e.Frame();
    // About 136 is left after two purchases and two steps of income, less than the 165 of the last
    // row. The 1000 is cut to the current maximum of 600, which covers it.
    e.barrack->IncreaseMoney(1000);
    e.barrack->ExecuteOrder(upgrade.get());
    EXPECT_EQ(upgrade->SettingsIndex(), 3);
    EXPECT_FALSE(upgrade->Enabled());
    EXPECT_EQ(e.barrack->MaxMoney(), 800);
    e.Frame();
    e.barrack->IncreaseMoney(1000);
    EXPECT_FALSE(e.barrack->CanExecuteOrder(upgrade.get()));
    // Executing it directly once more (the money-maximum item applies every row) changes nothing.
    upgrade->Execute(*e.barrack);
    EXPECT_EQ(upgrade->SettingsIndex(), 3);
    EXPECT_EQ(e.barrack->GetOrders<BarrackUpgradeOrder>().size(), 1u);
}

TEST(Barrack, UpgradeThatCutsTheMaximumCutsTheMoney) {
    Barrack barrack;
    barrack.SetMaxMoney(1000);
    barrack.IncreaseMoney(900);
    BarrackUpgradeOrder order({{0, 500, 1}});
    order.Execute(barrack);
    EXPECT_EQ(barrack.Money(), 500);
    EXPECT_TRUE(barrack.IsMax());
}

TEST(Barrack, UpgradeOrderWithoutRowsCannotBeBought) {
    Barrack barrack;
    barrack.SetMaxMoney(100);
    barrack.IncreaseMoney(100);
    auto order = std::make_shared<BarrackUpgradeOrder>(std::vector<BarrackUpgradeOrder::UpgradeSettings>{});
    barrack.AddOrder(order);
    EXPECT_FALSE(order->Enabled());
    EXPECT_FALSE(barrack.CanExecuteOrder(0));
    order->Execute(barrack);
    EXPECT_EQ(barrack.MaxMoney(), 100);
}

// Money rules of a player whose money facility is at a given level.
class FacilityRules : public IBarrackMoneyRules {
public:
    explicit FacilityRules(int facility) : facility(facility) {}
    int GetMaxMoney(int upgrade) const override { return 100 * upgrade + 200; }
    float GetIncreasingMoneyPerSeconds(int upgrade) const override { return 8.0f + upgrade; }
    int GetMoneyFacilityValue() const override { return facility; }
    int facility;
};

// Eight levels make seven rows, each leading from level n to n + 1: a row costs 55 * n and carries
// the values of the level it reaches. The first gives 100 * 2 + 200 = 400, the last 100 * 8 + 200
// = 1000 with an income of 8 + 8 = 16.
TEST(BattleBarrackSettings, UpgradeRowsLeadFromLevelOneToTheTop) {
    BattleBarrackSettings settings;
    settings.LoadFromDatabase(8, FacilityRules(1));
    EXPECT_EQ(settings.InitialMaxMoney(), 300);
    EXPECT_EQ(settings.InitialIncreasingMoneyPerSeconds(), 9);
    ASSERT_EQ(settings.UpgradeSettingsList().size(), 7u);
    std::vector<int> costs;
    for (auto& row : settings.UpgradeSettingsList()) costs.push_back(row.Cost());
    EXPECT_EQ(costs, (std::vector<int>{55, 110, 165, 220, 275, 330, 385}));
    EXPECT_EQ(settings.UpgradeSettingsList()[0].MaxMoney(), 400);
    EXPECT_EQ(settings.UpgradeSettingsList()[6].MaxMoney(), 1000);
    EXPECT_EQ(settings.UpgradeSettingsList()[6].IncreasingMoneyPerSeconds(), 16);
}

TEST(BattleBarrackSettings, CostsFollowTheFacilityLevel) {
    // Keys are the upgrade level and the facility level. These costs fit level * (40 + 15 *
    // facility): level 2 at facility 10 gives 2 * 190 = 380, and level 7 at facility 0 gives 7 *
    // 40 = 280.
    std::map<std::pair<int, int>, int> table = {{{1, 1}, 55}, {{3, 1}, 165}, {{1, 4}, 100}, {{2, 10}, 380}, {{7, 0}, 280}};
    for (auto& [args, cost] : table)
        EXPECT_EQ(BattleBarrackSettings::CalculateUpgradeCost(args.first, args.second), cost)
            << args.first << " at facility " << args.second;
    BattleBarrackSettings settings;
    settings.LoadFromDatabase(1, FacilityRules(2));
    EXPECT_TRUE(settings.UpgradeSettingsList().empty()) << "a single level has nothing to upgrade";
}

}  // namespace
}  // namespace game::testing
