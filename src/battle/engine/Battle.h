#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "battle/engine/BattleModule.h"
#include "battle/engine/TimeKeeper.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

// One battle as a fixed-step simulation: the battle clock and an ordered list of modules. Once a
// frame UpdateBattle turns the frame's scaled time into whole steps of UpdateInterval and runs every
// enabled module once per step, in list order; the remainder is carried to the next frame.
class Battle : public engine::Component {
    ENGINE_COMPONENT(Battle)

    Battle();
    // A clone starts with a fresh clock, no modules and no field.
    Battle(const Battle& other);
    ~Battle() override;

    // Readies the object for a new battle: a fresh clock, an empty module list and a new
    // "BattleField" child (the old one is destroyed with everything under it).
    void Prepare(float battleFieldLength);

    // The module of that type, created (enabled, with ModuleAdded) and appended when absent.
    template <class TModule>
    TModule* AddModule() {
        static_assert(std::is_base_of_v<IBattleModule, TModule>);
        if (TModule* found = GetModule<TModule>()) return found;
        auto module = std::make_unique<TModule>();
        TModule* raw = module.get();
        raw->SetModuleEnabled(true);
        raw->ReceiveBattleModuleEvent(this, BattleModuleEvent::ModuleAdded);
        moduleList.push_back(std::move(module));
        return raw;
    }
    template <class TModule>
    TModule* GetModule() const {
        for (auto& module : moduleList)
            if (auto* m = dynamic_cast<TModule*>(module.get())) return m;
        return nullptr;
    }
    std::vector<IBattleModule*> AllModules() const;

    // Starts the battle: the clock's times to 0 and BattleBegan to every module, enabled or not.
    void Begin();
    // The per-frame entry: nothing before Begin; otherwise the clock advances and, unless the scale
    // is 0, the stored scaled time runs as whole steps.
    void UpdateBattle();
    // One step: every enabled module in list order (a module appended during the step runs in it).
    void UpdateModules(float deltaTime);
    // BattleEnded to every module in list order.
    void End();

    float UpdateInterval() const { return updateInterval; }
    void SetUpdateInterval(float value) { updateInterval = value; }
    float StockedUpdateTime() const { return stockedUpdateTime; }
    float BattleFieldLength() const { return battleFieldLength; }
    void SetBattleFieldLength(float value) { battleFieldLength = value; }
    bool HasBegun() const { return hasBegun; }
    void SetHasBegun(bool value) { hasBegun = value; }
    engine::Transform* BattleField() const { return battleField.Get(); }
    void SetBattleField(engine::Transform* value) { battleField = value; }
    game::TimeKeeper* TimeKeeper() const { return timeKeeper.get(); }

private:
    float updateInterval = 0.033333335f;
    float stockedUpdateTime = 0;
    float battleFieldLength = 0;
    bool hasBegun = false;
    engine::Ref<engine::Transform> battleField;
    std::unique_ptr<game::TimeKeeper> timeKeeper;
    std::vector<std::unique_ptr<IBattleModule>> moduleList;
};

}  // namespace game
