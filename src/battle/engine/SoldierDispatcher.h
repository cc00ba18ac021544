#pragma once
#include <functional>
#include <memory>

#include "battle/engine/Barrack.h"

namespace game {

class Soldier;
class SoldierManager;

// Makes one unit with the game's creation function and registers it on its side.
class SoldierDispatcher {
public:
    // Returns a unit that the game has already placed and set up for its dispatch.
    using CreationFunction = std::function<Soldier*()>;

    SoldierDispatcher(game::SoldierManager* soldierManager, bool isFollower, CreationFunction creationFunc);

    // Creates and registers one unit. False, and nothing dispatched, without a creation function
    // (an error is logged) or when the function gives no unit.
    bool Execute();

    game::SoldierManager* SoldierManager() const { return soldierManager; }
    void SetSoldierManager(game::SoldierManager* value) { soldierManager = value; }
    const CreationFunction& CreationFunc() const { return creationFunc; }
    void SetCreationFunc(CreationFunction value) { creationFunc = std::move(value); }
    bool IsFollower() const { return isFollower; }
    void SetIsFollower(bool value) { isFollower = value; }

private:
    game::SoldierManager* soldierManager;
    CreationFunction creationFunc;
    bool isFollower;
};

// A barrack order that dispatches one unit of the player's side.
class SoldierDispatchOrder : public BarrackOrder {
public:
    // The order's action runs this dispatcher, also if the property is written later.
    SoldierDispatchOrder(float cost, float cooldownTime, bool defaultExecutable,
                         std::shared_ptr<SoldierDispatcher> dispatcher);

    const std::shared_ptr<SoldierDispatcher>& Dispatcher() const { return dispatcher; }
    void SetDispatcher(std::shared_ptr<SoldierDispatcher> value) { dispatcher = std::move(value); }

private:
    std::shared_ptr<SoldierDispatcher> dispatcher;
};

}  // namespace game
