/*
 * Plays in two stages: with no order waiting, a step fires the cannon or draws a dispatch at
 * random; with one waiting, it tries to execute it. The choice stays in nextOrder across steps
 * until the barrack accepts it or it is revoked. Initialize supplies the orders, and BattleBegan
 * the modules the steps work on.
 */
#include "battle/rules/AutoPlayAgent.h"

#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleRandom.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/Cannon.h"

namespace game {

void AutoPlayAgent::Initialize(std::vector<std::shared_ptr<SoldierDispatchOrder>> orders, int followerSoldiersLimit_) {
    soldierDispatchOrders = std::move(orders);
    followerSoldiersLimit = followerSoldiersLimit_;
    candidates.reserve(soldierDispatchOrders.size());
}

void AutoPlayAgent::ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) {
    if (e != BattleModuleEvent::BattleBegan || !battle) return;
    barrack = battle->GetModule<Barrack>();
    soldierManager = battle->GetModule<SoldierManager>();
    cannon = battle->GetModule<Cannon>();
}

void AutoPlayAgent::UpdateBattleModule(float) {
    if (!nextOrder) {
        if (cannon && cannon->CanFire()) {
            cannon->Fire();
            // Firing uses up the step, so no dispatch is drawn until a later one.
            return;
        }
        if (!barrack) return;
        if (soldierManager && soldierManager->FollowerSoldiersCount() >= followerSoldiersLimit) return;
        candidates.clear();
        int maxMoney = barrack->MaxMoneyInt();
        for (size_t i = 0; i < soldierDispatchOrders.size(); ++i) {
            const SoldierDispatchOrder* order = soldierDispatchOrders[i].get();
            // Compared with the most money the barrack can hold, not the current amount: with a
            // maximum of 500, an order costing 400 qualifies even at 100 and then waits.
            if (order && order->Cooldown().IsFinished() && order->CostInt() <= maxMoney) candidates.push_back(i);
        }
        if (candidates.empty()) return;
        int pick = BattleRandom::Range(0, static_cast<int>(candidates.size()));
        // The pick indexes candidates, not the orders: with candidates 0 and 3, a pick of 1 gives
        // order 3.
        nextOrder = soldierDispatchOrders[candidates[static_cast<size_t>(pick)]];
    }
    if (barrack && barrack->CanExecuteOrder(nextOrder.get())) {
        // This copy keeps the order alive and unchanged even if a handler of OnExecuteOrder calls
        // RevokeNextOrder.
        std::shared_ptr<SoldierDispatchOrder> order = nextOrder;
        OnExecuteOrder.Invoke(order.get());
        barrack->ExecuteOrder(order.get());
        nextOrder = nullptr;
        BattleSound::PlaySE(kDispatchSE);
    }
}

}  // namespace game
