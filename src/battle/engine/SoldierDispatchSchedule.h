#pragma once
#include <memory>
#include <vector>

#include "battle/engine/BattleModule.h"
#include "battle/engine/Cooldown.h"
#include "engine/Object.h"

namespace game {

class Soldier;
class SoldierDispatcher;
class SoldierManager;

// Runs a dispatcher after a delay and then after each cooldown, RepeatCount times (0 or less: without end).
class SoldierDispatchSchedule {
public:
    explicit SoldierDispatchSchedule(std::shared_ptr<SoldierDispatcher> dispatcher);
    virtual ~SoldierDispatchSchedule() = default;
    SoldierDispatchSchedule(const SoldierDispatchSchedule&) = delete;
    SoldierDispatchSchedule& operator=(const SoldierDispatchSchedule&) = delete;

    // One step: the delay (before the first dispatch) or the cooldown; once the timer is finished,
    // a dispatch whenever ShouldDispatch holds.
    void Update(float deltaTime);
    // Runs the dispatcher. A dispatch that made a unit counts and finishes the schedule at
    // RepeatCount or restarts the cooldown; one that made none counts nothing and waits a cooldown.
    void Execute();
    // The base dispatches whenever its timer allows.
    virtual bool ShouldDispatch() { return true; }

    int RepeatCount() const { return repeatCount; }
    void SetRepeatCount(int value) { repeatCount = value; }
    int ExecutedCount() const { return executedCount; }
    game::Cooldown& Delay() { return *delay; }
    void SetDelay(std::unique_ptr<game::Cooldown> value);
    game::Cooldown& Cooldown() { return *cooldown; }
    void SetCooldown(std::unique_ptr<game::Cooldown> value);
    const std::shared_ptr<SoldierDispatcher>& Dispatcher() const { return dispatcher; }
    void SetDispatcher(std::shared_ptr<SoldierDispatcher> value) { dispatcher = std::move(value); }
    bool HasFinished() const { return hasFinished; }
    bool HasBegun() const { return hasBegun; }

private:
    int repeatCount = 1;
    int executedCount = 0;
    std::unique_ptr<game::Cooldown> delay;
    std::unique_ptr<game::Cooldown> cooldown;
    std::shared_ptr<SoldierDispatcher> dispatcher;
    bool hasFinished = false;
    bool hasBegun = false;
};

// The battle module that advances every dispatch schedule once a step, in the order added.
class SoldierDispatchScheduleSystem : public IBattleModule {
public:
    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }
    void UpdateBattleModule(float deltaTime) override;
    void ReceiveBattleModuleEvent(Battle*, BattleModuleEvent) override {}

    void AddSchedule(std::shared_ptr<SoldierDispatchSchedule> schedule);
    void ClearSchedules() { scheduleList.clear(); }
    const std::vector<std::shared_ptr<SoldierDispatchSchedule>>& Schedules() const { return scheduleList; }

private:
    bool moduleEnabled = false;
    std::vector<std::shared_ptr<SoldierDispatchSchedule>> scheduleList;
};

// The enemy side's schedule: no dispatch while the enemy side is at its unit limit, and, with a
// base-HP condition below 100, none until the target base is down to that percentage.
class EnemySoldierDispatchSchedule : public SoldierDispatchSchedule {
public:
    EnemySoldierDispatchSchedule(std::shared_ptr<SoldierDispatcher> dispatcher, game::SoldierManager* soldierManager,
                                 int soldiersLimit);

    bool ShouldDispatch() override;

    Soldier* TargetBase() const;
    void SetTargetBase(Soldier* value);
    int BaseHPPercent() const { return baseHPPercent; }
    void SetBaseHPPercent(int value) { baseHPPercent = value; }
    int SoldiersLimit() const { return soldiersLimit; }

private:
    game::SoldierManager* soldierManager;
    int soldiersLimit;
    engine::Ref<Soldier> targetBase;
    int baseHPPercent = 100;
};

}  // namespace game
