#pragma once
#include <memory>
#include <vector>

#include "battle/rules/BattleSoldierSettings.h"
#include "battle/rules/HyakkiSoldier.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

class Battle;
class SoldierManager;

// The special's troop: a fixed set of soldiers that walk out of the follower base together, all
// with the same settings, and go back under this object once their vanishing effect has ended.
class HyakkiSoldierManager : public ComponentBase {
    ENGINE_COMPONENT(HyakkiSoldierManager)

    HyakkiSoldierManager() = default;
    HyakkiSoldierManager(const HyakkiSoldierManager& other) : ComponentBase(other), soldiers(other.soldiers) {}

    // The troop, set in the scene.
    std::vector<engine::Ref<HyakkiSoldier>> soldiers;

    // Stores them; every troop soldier hidden and initialised for this battle, and taken off the
    // field back under this object when its vanishing effect ends.
    void Initialize(SoldierManager* soldierManager, engine::Vector3 dispatchPosition,
                    std::shared_ptr<BattleSoldierSettings> soldierSettings);
    // Every troop soldier, in order, prepared at the dispatch position and registered on the
    // follower side.
    void DispatchSoldiers();
    // Every troop soldier killed without knockback.
    void KillSoldiers();

    const std::vector<engine::Ref<HyakkiSoldier>>& Soldiers() const { return soldiers; }
    // The battle's soldier module (null before Initialize and once its battle is gone).
    game::SoldierManager* SoldierManager() const;
    engine::Vector3 DispatchPosition() const { return dispatchPosition; }
    const std::shared_ptr<BattleSoldierSettings>& SoldierSettings() const { return soldierSettings; }

protected:
    // The troop waits hidden from the start.
    void Awake() override;

private:
    void HideSoldiers();
    void OnFinishDeadEffects(HyakkiSoldier* soldier);

    game::SoldierManager* soldierManager = nullptr;  // a module of `battle`
    engine::Ref<Battle> battle;
    engine::Vector3 dispatchPosition;
    std::shared_ptr<BattleSoldierSettings> soldierSettings;
};

}  // namespace game
