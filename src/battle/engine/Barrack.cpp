/*
 * Runs the player's money and the orders bought with it. Each battle step adds income up to the
 * maximum and advances the orders' cooldowns; a purchase is tested, paid, performed and its
 * cooldown restarted, in that order. The upgrade order is one such purchase: its action raises the
 * barrack's limits and then moves the order on to its next price. AddBarrack puts both together
 * from a battle's settings.
 */
#include "battle/engine/Barrack.h"

#include <cmath>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleBarrackSettings.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace game {

BarrackOrder::BarrackOrder(float cost_, float cooldownTime, bool defaultExecutable, Action orderAction_)
    : cost(cost_), cooldown(cooldownTime), orderAction(std::move(orderAction_)) {
    if (defaultExecutable) cooldown.Elapse(cooldown.RequiredTime());
}

int BarrackOrder::CostInt() const { return static_cast<int>(std::floor(cost)); }

void BarrackOrder::Execute(Barrack& barrack) {
    if (orderAction) orderAction(barrack, *this);
    cooldown.Reset();
}

BarrackUpgradeOrder::BarrackUpgradeOrder(std::vector<UpgradeSettings> settings)
    : BarrackOrder(0, 0, true), settingsArray(std::move(settings)) {
    // The action holds a bare this, which stays valid because orders cannot be copied and the
    // action lives inside the order.
    SetOrderAction([this](Barrack& barrack, BarrackOrder& order) { UpgradeBarrack(barrack, order); });
    if (settingsArray.empty()) {
        SetEnabled(false);
    } else {
        SetCost(settingsArray[0].Cost);
    }
}

void BarrackUpgradeOrder::UpgradeBarrack(Barrack& barrack, BarrackOrder& order) {
    if (settingsIndex >= SettingsLength()) return;
    const UpgradeSettings& row = settingsArray[static_cast<size_t>(settingsIndex)];
    barrack.SetMaxMoney(row.MaxMoney);
    barrack.SetIncreasingMoneyPerSeconds(row.IncreasingMoneyPerSeconds);
    // The index moves on first, so the new price is the next row's: with rows costing 55 and 110
    // the order asks 55, then 110, then is disabled.
    settingsIndex += 1;
    if (settingsIndex < SettingsLength())
        order.SetCost(settingsArray[static_cast<size_t>(settingsIndex)].Cost);
    else
        order.SetEnabled(false);
}

void Barrack::UpdateBattleModule(float deltaTime) {
    // A full barrack earns nothing, so whatever changes money or its maximum must keep isMax in
    // step.
    if (!isMax && increasingMoneyPerSeconds > 0) {
        money += increasingMoneyPerSeconds * deltaTime;
        if (money >= maxMoney) {
            money = maxMoney;
            isMax = true;
        } else {
            isMax = false;
        }
    }
    for (size_t i = 0; i < orderList.size(); ++i) orderList[i]->Cooldown().Elapse(deltaTime);
}

int Barrack::MoneyInt() const { return static_cast<int>(std::floor(money)); }

int Barrack::MaxMoneyInt() const { return static_cast<int>(std::floor(maxMoney)); }

void Barrack::SetMaxMoney(float value) {
    maxMoney = value;
    if (value <= money) {
        money = value;
        isMax = true;
    } else {
        isMax = false;
    }
}

void Barrack::IncreaseMoney(float increasingMoney) {
    money += increasingMoney;
    if (money >= maxMoney) {
        money = maxMoney;
        isMax = true;
    } else {
        isMax = false;
    }
}

bool Barrack::DecreaseMoney(float decreasingMoney) {
    // A free order returns before isMax is cleared, so a full barrack stays full.
    if (decreasingMoney == 0) return true;
    if (decreasingMoney > money) {
        engine::Log::Warning(engine::Format("お金が不足しています。 ( お金={0}, 消費={1} )", money, decreasingMoney));
        return false;
    }
    money -= decreasingMoney;
    isMax = false;
    return true;
}

void Barrack::AddOrder(std::shared_ptr<BarrackOrder> order) {
    // Null is dropped because the update loop dereferences each entry untested.
    if (order) orderList.push_back(std::move(order));
}

BarrackOrder* Barrack::GetOrder(int index) const {
    if (index < 0 || index >= static_cast<int>(orderList.size())) return nullptr;
    return orderList[static_cast<size_t>(index)].get();
}

bool Barrack::CanExecuteOrder(const BarrackOrder* order) const {
    return order && order->Enabled() && order->OrderAction() && money >= order->Cost() &&
           order->Cooldown().IsFinished() && (!order->ExecutableCondition() || order->ExecutableCondition()());
}

void Barrack::ExecuteOrder(BarrackOrder* order) {
    if (!CanExecuteOrder(order)) return;
    // Payment comes before the action: an upgrade replaces its own cost while it runs, so paying
    // afterwards would charge the next row's price.
    if (!DecreaseMoney(order->Cost())) return;
    order->Execute(*this);
}

BarrackSetup AddBarrack(Battle& battle, const BattleBarrackSettings& settings) {
    BarrackSetup setup;
    setup.barrack = battle.AddModule<Barrack>();
    // isMax starts out true; a limit above 0 clears it here, and without that no income would
    // accrue.
    setup.barrack->SetMaxMoney(static_cast<float>(settings.InitialMaxMoney()));
    setup.barrack->SetIncreasingMoneyPerSeconds(settings.InitialIncreasingMoneyPerSeconds());
    std::vector<BarrackUpgradeOrder::UpgradeSettings> steps;
    for (const auto& row : settings.UpgradeSettingsList())
        steps.emplace_back(static_cast<float>(row.Cost()), static_cast<float>(row.MaxMoney()),
                           row.IncreasingMoneyPerSeconds());
    auto upgrade = std::make_shared<BarrackUpgradeOrder>(std::move(steps));
    // The raw pointer stays good while the barrack lives, since its list shares ownership of the
    // order.
    setup.upgradeOrder = upgrade.get();
    setup.barrack->AddOrder(upgrade);
    return setup;
}

}  // namespace game
