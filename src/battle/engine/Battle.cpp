/*
 * Steps a battle in fixed intervals, independent of the frame rate. Prepare resets the state,
 * modules are then added, and Begin announces the start to them. UpdateBattle, called once a
 * frame, banks scaled time and spends it in whole steps through UpdateModules. End only notifies
 * the modules.
 */
#include "battle/engine/Battle.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

Battle::Battle() : timeKeeper(std::make_unique<game::TimeKeeper>(1)) {}

Battle::Battle(const Battle& other)
    : engine::Component(other),
      updateInterval(other.updateInterval),
      battleFieldLength(other.battleFieldLength),
      timeKeeper(std::make_unique<game::TimeKeeper>(1)) {}

Battle::~Battle() = default;

void Battle::Prepare(float battleFieldLength_) {
    hasBegun = false;
    stockedUpdateTime = 0;
    updateInterval = 0.033333335f;
    battleFieldLength = battleFieldLength_;
    if (engine::Transform* old = battleField.Get()) engine::Destroy(old->gameObject());
    engine::GameObject* field = engine::GameObject::Create("BattleField", transform());
    field->transform()->localPosition = engine::Vector3::zero();
    field->transform()->localScale = engine::Vector3::one();
    battleField = field->transform();
    timeKeeper = std::make_unique<game::TimeKeeper>(1);
    // Destroys the modules, so pointers from an earlier AddModule die here; modules have to be
    // added after Prepare.
    moduleList.clear();
}

std::vector<IBattleModule*> Battle::AllModules() const {
    std::vector<IBattleModule*> out;
    out.reserve(moduleList.size());
    for (auto& module : moduleList) out.push_back(module.get());
    return out;
}

void Battle::Begin() {
    hasBegun = true;
    timeKeeper->Reset();
    for (size_t i = 0; i < moduleList.size(); ++i)
        moduleList[i]->ReceiveBattleModuleEvent(this, BattleModuleEvent::BattleBegan);
}

void Battle::UpdateBattle() {
    if (!hasBegun) return;
    timeKeeper->Update();
    if (timeKeeper->Scale() == 0) return;
    stockedUpdateTime += timeKeeper->ScaledDeltaTime();
    // A step without length would never use the stored time up.
    if (!(updateInterval > 0)) return;
    // With steps of 0.033 and 0.08 stored, two steps run and about 0.013 waits for the next frame.
    while (updateInterval <= stockedUpdateTime) {
        stockedUpdateTime -= updateInterval;
        UpdateModules(updateInterval);
    }
}

void Battle::UpdateModules(float deltaTime) {
    for (size_t i = 0; i < moduleList.size(); ++i) {
        // Fetched by index each time, since a module added during the step may reallocate the
        // list; the module object itself does not move.
        IBattleModule* module = moduleList[i].get();
        if (module->ModuleEnabled()) module->UpdateBattleModule(deltaTime);
    }
}

void Battle::End() {
    for (size_t i = 0; i < moduleList.size(); ++i)
        moduleList[i]->ReceiveBattleModuleEvent(this, BattleModuleEvent::BattleEnded);
}

}  // namespace game
