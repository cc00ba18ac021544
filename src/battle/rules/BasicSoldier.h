#pragma once
#include <memory>

#include "battle/engine/Soldier.h"
#include "battle/rules/BattleSoldierSettings.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace game {

// A unit of the game bound to the settings of its current dispatch and to its dispatch line.
class BasicSoldier : public Soldier {
    ENGINE_COMPONENT(BasicSoldier)

    BasicSoldier() = default;
    BasicSoldier(const BasicSoldier& other) : Soldier(other), settings(other.settings), dispatchLine(other.dispatchLine) {}

    // Once per body, when it is created: the status handler and the knockback lookup.
    virtual void Initialize();
    // Draws the line from [minDispatchLine, maxDispatchLine) (minDispatchLine when they are equal)
    // and prepares the body on it.
    virtual void PrepareDispatching(bool isFollower, engine::Vector3 position,
                                    std::shared_ptr<BattleSoldierSettings> settings);
    // Readies the body for one dispatch; it is registered with the soldier manager afterwards by
    // the caller.
    virtual void PrepareDispatching(bool isFollower, engine::Vector3 position,
                                    std::shared_ptr<BattleSoldierSettings> settings, int dispatchLine);
    // Raises OnDeath when the new status is Dead.
    virtual void StatusChanged(Soldier* soldier, SoldierStatus oldStatus, SoldierStatus newStatus);
    // The base knows no knockbacks.
    virtual std::shared_ptr<const SoldierKnockback> FindKnockback(Soldier* soldier, const AttackData& attackData);

    BattleSoldierSettings* Settings() const { return settings.get(); }
    const std::shared_ptr<BattleSoldierSettings>& SettingsPtr() const { return settings; }
    void SetSettings(std::shared_ptr<BattleSoldierSettings> value) { settings = std::move(value); }
    int DispatchLine() const { return dispatchLine; }

    // Vertical distance between two lines, set once per battle.
    static float SpaceYBetweenLine() { return spaceYBetweenLine; }
    static void SetSpaceYBetweenLine(float value) { spaceYBetweenLine = value; }

    engine::Event<BasicSoldier*> OnDeath;

protected:
    // Puts the body so that its collision point lies on position.x, on its line.
    void PlaceForDispatch(engine::Vector3 position);

private:
    std::shared_ptr<BattleSoldierSettings> settings;
    int dispatchLine = 0;
    static inline float spaceYBetweenLine = 0;
};

}  // namespace game
