#pragma once
#include <cstdint>

namespace game {

class Battle;

enum class BattleModuleEvent : int32_t {
    Unknown = 0,
    ModuleAdded = 1,
    BattleBegan = 2,
    BattleEnded = 3,
};

// One part of a battle that runs once in every fixed step, in the order the modules were added.
class IBattleModule {
public:
    virtual ~IBattleModule() = default;
    virtual bool ModuleEnabled() const = 0;
    virtual void SetModuleEnabled(bool enabled) = 0;
    virtual void UpdateBattleModule(float deltaTime) = 0;
    virtual void ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) = 0;
};

}  // namespace game
