#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "battle/engine/BattleModule.h"
#include "battle/engine/Cooldown.h"

namespace game {

class Barrack;

// Something the player can buy from the barrack: a cost, a cooldown and the action that performs it.
class BarrackOrder {
public:
    using Action = std::function<void(Barrack& barrack, BarrackOrder& order)>;

    // With defaultExecutable the cooldown starts finished, so the order can be bought at once.
    BarrackOrder(float cost, float cooldownTime, bool defaultExecutable, Action orderAction = nullptr);
    virtual ~BarrackOrder() = default;
    BarrackOrder(const BarrackOrder&) = delete;
    BarrackOrder& operator=(const BarrackOrder&) = delete;

    float Cost() const { return cost; }
    void SetCost(float value) { cost = value; }
    int CostInt() const;
    void SetCostInt(int value) { cost = static_cast<float>(value); }
    game::Cooldown& Cooldown() { return cooldown; }
    const game::Cooldown& Cooldown() const { return cooldown; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    const Action& OrderAction() const { return orderAction; }
    void SetOrderAction(Action value) { orderAction = std::move(value); }
    // A further test of Barrack::CanExecuteOrder, for an order whose action may find nothing to do
    // (a dispatch with no unit left to send): while it answers false the order is neither paid nor
    // performed. None: always met.
    using Condition = std::function<bool()>;
    const Condition& ExecutableCondition() const { return executableCondition; }
    void SetExecutableCondition(Condition value) { executableCondition = std::move(value); }

    // Runs the action and restarts the cooldown; it neither tests nor pays (Barrack::ExecuteOrder does).
    void Execute(Barrack& barrack);

private:
    float cost;
    game::Cooldown cooldown;
    bool enabled = true;
    Action orderAction;
    Condition executableCondition;
};

// The order that raises the money factory one level per purchase, through its rows of settings.
class BarrackUpgradeOrder : public BarrackOrder {
public:
    struct UpgradeSettings {
        float Cost = 0;
        float MaxMoney = 0;
        float IncreasingMoneyPerSeconds = 0;
        UpgradeSettings() = default;
        UpgradeSettings(float cost, float maxMoney, float increasingMoneyPerSeconds)
            : Cost(cost), MaxMoney(maxMoney), IncreasingMoneyPerSeconds(increasingMoneyPerSeconds) {}
    };

    // Costs the first row's cost; without rows the order is disabled from the start.
    explicit BarrackUpgradeOrder(std::vector<UpgradeSettings> settings);

    int SettingsLength() const { return static_cast<int>(settingsArray.size()); }
    // The next row to apply; the factory level shown to the player is SettingsIndex + 1.
    int SettingsIndex() const { return settingsIndex; }
    const std::vector<UpgradeSettings>& Settings() const { return settingsArray; }

    // Applies the next row to the barrack; after the last row the order is disabled.
    void UpgradeBarrack(Barrack& barrack, BarrackOrder& order);

private:
    std::vector<UpgradeSettings> settingsArray;
    int settingsIndex = 0;
};

// The player's economy: money that accrues every step up to a maximum, and the orders that spend it.
class Barrack : public IBattleModule {
public:
    Barrack() = default;
    Barrack(const Barrack&) = delete;
    Barrack& operator=(const Barrack&) = delete;

    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }
    // Income up to the maximum, then every order's cooldown.
    void UpdateBattleModule(float deltaTime) override;
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent) override {}

    float Money() const { return money; }
    int MoneyInt() const;
    float MaxMoney() const { return maxMoney; }
    // Money above the new maximum is cut to it.
    void SetMaxMoney(float value);
    int MaxMoneyInt() const;
    void SetMaxMoneyInt(int value) { SetMaxMoney(static_cast<float>(value)); }
    float IncreasingMoneyPerSeconds() const { return increasingMoneyPerSeconds; }
    void SetIncreasingMoneyPerSeconds(float value) { increasingMoneyPerSeconds = value; }
    bool IsMax() const { return isMax; }

    void IncreaseMoney(float increasingMoney);
    // False (with a warning, nothing changed) when the amount is more than the money.
    bool DecreaseMoney(float decreasingMoney);

    void AddOrder(std::shared_ptr<BarrackOrder> order);
    int OrderCount() const { return static_cast<int>(orderList.size()); }
    // Null for an index outside the list.
    BarrackOrder* GetOrder(int index) const;
    template <class T>
    T* GetOrder(int index) const {
        return dynamic_cast<T*>(GetOrder(index));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetOrders() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& order : orderList)
            if (auto t = std::dynamic_pointer_cast<T>(order)) out.push_back(std::move(t));
        return out;
    }

    // Enabled, with an action, affordable, cooled down and its executable condition met.
    bool CanExecuteOrder(const BarrackOrder* order) const;
    bool CanExecuteOrder(int index) const { return CanExecuteOrder(GetOrder(index)); }
    // Pays and performs the order when it can be bought; otherwise nothing.
    void ExecuteOrder(BarrackOrder* order);
    void ExecuteOrder(int index) { ExecuteOrder(GetOrder(index)); }

private:
    bool moduleEnabled = false;
    float money = 0;
    float maxMoney = 0;
    float increasingMoneyPerSeconds = 0;
    bool isMax = true;
    std::vector<std::shared_ptr<BarrackOrder>> orderList;
};

class Battle;
class BattleBarrackSettings;

// A battle's factory as its settings give it: the starting money limit and rate, and the upgrade order
// with the settings' steps.
struct BarrackSetup {
    Barrack* barrack = nullptr;
    BarrackUpgradeOrder* upgradeOrder = nullptr;
};
BarrackSetup AddBarrack(Battle& battle, const BattleBarrackSettings& settings);

}  // namespace game
