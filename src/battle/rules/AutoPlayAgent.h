#pragma once
#include <memory>
#include <vector>

#include "battle/engine/BattleModule.h"
#include "battle/engine/SoldierDispatcher.h"
#include "engine/Event.h"

namespace game {

class Barrack;
class Cannon;
class SoldierManager;

// Plays the player's side while auto-play is on: fires the cannon whenever it is ready and
// otherwise dispatches followers, choosing at random among the dispatches that are cooled down and
// affordable once the money is full, and waiting for the money as long as it takes. It never
// upgrades the factory and never starts the special.
class AutoPlayAgent : public IBattleModule {
public:
    static constexpr int kDispatchSE = 3;

    AutoPlayAgent() = default;
    AutoPlayAgent(const AutoPlayAgent&) = delete;
    AutoPlayAgent& operator=(const AutoPlayAgent&) = delete;

    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }

    // The dispatches it may use, in the order it lists its candidates, and the follower side's unit
    // limit (its base included).
    void Initialize(std::vector<std::shared_ptr<SoldierDispatchOrder>> orders, int followerSoldiersLimit);
    // Drops the waiting choice; a new one is drawn at the next step.
    void RevokeNextOrder() { nextOrder = nullptr; }

    void UpdateBattleModule(float deltaTime) override;
    // At BattleBegan: the battle's barrack, soldier manager and cannon.
    void ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) override;

    const std::shared_ptr<SoldierDispatchOrder>& NextOrder() const { return nextOrder; }
    const std::vector<std::shared_ptr<SoldierDispatchOrder>>& SoldierDispatchOrders() const {
        return soldierDispatchOrders;
    }
    int FollowerSoldiersLimit() const { return followerSoldiersLimit; }

    // Raised just before the agent executes a dispatch.
    engine::Event<SoldierDispatchOrder*> OnExecuteOrder;

private:
    // These three are modules of the same battle.
    Barrack* barrack = nullptr;
    SoldierManager* soldierManager = nullptr;
    std::vector<std::shared_ptr<SoldierDispatchOrder>> soldierDispatchOrders;
    Cannon* cannon = nullptr;
    int followerSoldiersLimit = 0;
    bool moduleEnabled = false;
    std::shared_ptr<SoldierDispatchOrder> nextOrder;
    // Reused by every choice, so that a step allocates nothing once it has grown.
    std::vector<size_t> candidates;  // indexes into soldierDispatchOrders
};

}  // namespace game
