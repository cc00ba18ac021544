/*
 * Joins a function that makes a unit to the manager's registration, and offers the pair as the
 * action of a barrack order. The order's action and the schedules both end in the same Execute.
 */
#include "battle/engine/SoldierDispatcher.h"

#include "battle/engine/Soldier.h"
#include "battle/engine/SoldierManager.h"
#include "engine/Log.h"

namespace game {

SoldierDispatcher::SoldierDispatcher(game::SoldierManager* soldierManager_, bool isFollower_,
                                     CreationFunction creationFunc_)
    : soldierManager(soldierManager_), creationFunc(std::move(creationFunc_)), isFollower(isFollower_) {}

bool SoldierDispatcher::Execute() {
    if (!creationFunc) {
        engine::Log::Error("兵士作成の関数が登録されていません。");
        return false;
    }
    Soldier* soldier = creationFunc();
    if (!soldier || !soldierManager) return false;
    soldierManager->Register(soldier, isFollower);
    return true;
}

SoldierDispatchOrder::SoldierDispatchOrder(float cost, float cooldownTime, bool defaultExecutable,
                                           std::shared_ptr<SoldierDispatcher> dispatcher_)
    : BarrackOrder(cost, cooldownTime, defaultExecutable), dispatcher(dispatcher_) {
    // The member was copied from the parameter in the initialiser list, before this move empties
    // it, so the order and its action share one dispatcher.
    SetOrderAction([given = std::move(dispatcher_)](Barrack&, BarrackOrder&) {
        if (given) given->Execute();
    });
}

}  // namespace game
