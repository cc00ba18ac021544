/*
 * Steps the timers that decide when a dispatcher runs and counts the runs that made a unit. The
 * system hands the step time to each unfinished schedule. Update then runs down a timer, asks
 * ShouldDispatch and calls Execute, which sets up the next wait or ends the schedule. The enemy
 * variant changes only the answer of ShouldDispatch.
 */
#include "battle/engine/SoldierDispatchSchedule.h"

#include <cstdint>

#include "battle/engine/Soldier.h"
#include "battle/engine/SoldierDispatcher.h"
#include "battle/engine/SoldierManager.h"

namespace game {

SoldierDispatchSchedule::SoldierDispatchSchedule(std::shared_ptr<SoldierDispatcher> dispatcher_)
    : delay(std::make_unique<game::Cooldown>()),
      cooldown(std::make_unique<game::Cooldown>()),
      dispatcher(std::move(dispatcher_)) {}

void SoldierDispatchSchedule::SetDelay(std::unique_ptr<game::Cooldown> value) {
    // Null is ignored because Update dereferences both timers without a check.
    if (value) delay = std::move(value);
}

void SoldierDispatchSchedule::SetCooldown(std::unique_ptr<game::Cooldown> value) {
    if (value) cooldown = std::move(value);
}

void SoldierDispatchSchedule::Update(float deltaTime) {
    // Until the first attempt only the delay is advanced. When ShouldDispatch refuses, no timer is
    // reset, so the question is asked again in the next step.
    if (!delay->IsFinished() || !hasBegun) {
        delay->Elapse(deltaTime);
        if (!delay->IsFinished()) return;
    } else if (!cooldown->IsFinished()) {
        cooldown->Elapse(deltaTime);
        if (!cooldown->IsFinished()) return;
    }
    if (!ShouldDispatch()) return;
    // Set before Execute, so that a first attempt that makes no unit also moves on to the
    // cooldown.
    hasBegun = true;
    Execute();
}

void SoldierDispatchSchedule::Execute() {
    if (!dispatcher || !dispatcher->Execute()) {
        // Nothing was dispatched: the attempt is not counted; the next one comes a cooldown later.
        cooldown->Reset();
        return;
    }
    executedCount += 1;
    // With a repeatCount of 3 the third success finishes the schedule. The count is already at
    // least 1 here, so a repeatCount of 0 never matches.
    if (executedCount == repeatCount)
        hasFinished = true;
    else
        cooldown->Reset();
}

void SoldierDispatchScheduleSystem::AddSchedule(std::shared_ptr<SoldierDispatchSchedule> schedule) {
    if (schedule) scheduleList.push_back(std::move(schedule));
}

void SoldierDispatchScheduleSystem::UpdateBattleModule(float deltaTime) {
    // The size is read anew each round, so a schedule added during a dispatch still runs in this
    // step.
    for (size_t i = 0; i < scheduleList.size(); ++i) {
        // Held for the call: a dispatch may clear the list.
        std::shared_ptr<SoldierDispatchSchedule> schedule = scheduleList[i];
        if (!schedule->HasFinished()) schedule->Update(deltaTime);
    }
}

EnemySoldierDispatchSchedule::EnemySoldierDispatchSchedule(std::shared_ptr<SoldierDispatcher> dispatcher,
                                                           game::SoldierManager* soldierManager_,
                                                           int soldiersLimit_)
    : SoldierDispatchSchedule(std::move(dispatcher)), soldierManager(soldierManager_), soldiersLimit(soldiersLimit_) {}

Soldier* EnemySoldierDispatchSchedule::TargetBase() const { return targetBase.Get(); }

void EnemySoldierDispatchSchedule::SetTargetBase(Soldier* value) { targetBase = value; }

bool EnemySoldierDispatchSchedule::ShouldDispatch() {
    // With a limit of 5, a unit may come while 4 stand, but none at 5. Without a manager there is
    // no limit.
    if (soldierManager && soldierManager->EnemySoldiersCount() >= soldiersLimit) return false;
    Soldier* base = targetBase.Get();
    if (!base || baseHPPercent >= 100) return true;
    // The percentage in whole numbers, rounded down: 505 of 1000 is 50.
    int64_t percent = base->MaxHP() > 0 ? static_cast<int64_t>(base->HP()) * 100 / base->MaxHP() : 0;
    // Rounding down lets 509 of 1000 pass a condition of 50, while 510 does not.
    return percent <= baseHPPercent;
}

}  // namespace game
