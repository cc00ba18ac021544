/*
 * Keeps a troop of soldiers hidden until dispatch, hands them to the battle's soldier module, and
 * takes each one back when its death effect ends. Initialize has to run first: without a current
 * module and settings, DispatchSoldiers does nothing. Passes over the troop skip references whose
 * soldier no longer exists.
 */
#include "battle/rules/HyakkiSoldierManager.h"

#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "engine/GameObject.h"

namespace game {

void HyakkiSoldierManager::Awake() { HideSoldiers(); }

void HyakkiSoldierManager::HideSoldiers() {
    for (const engine::Ref<HyakkiSoldier>& ref : soldiers)
        if (HyakkiSoldier* soldier = ref.Get()) soldier->gameObject()->SetActive(false);
}

// The raw pointer is compared with the module the battle holds now and is not dereferenced, so one
// left from a dropped module comes out as null.
game::SoldierManager* HyakkiSoldierManager::SoldierManager() const {
    Battle* b = battle.Get();
    // Only while the module still belongs to its battle: a new Prepare drops the old modules.
    return b && b->GetModule<game::SoldierManager>() == soldierManager ? soldierManager : nullptr;
}

void HyakkiSoldierManager::Initialize(game::SoldierManager* soldierManager_, engine::Vector3 dispatchPosition_,
                                      std::shared_ptr<BattleSoldierSettings> soldierSettings_) {
    soldierManager = soldierManager_;
    battle = soldierManager_ ? soldierManager_->GetBattle() : nullptr;
    dispatchPosition = dispatchPosition_;
    soldierSettings = std::move(soldierSettings_);
    for (const engine::Ref<HyakkiSoldier>& ref : soldiers) {
        HyakkiSoldier* soldier = ref.Get();
        if (!soldier) continue;
        soldier->gameObject()->SetActive(false);
        soldier->Initialize();
        // The handler holds a Ref instead of a bare this, so a soldier that finishes after the
        // manager is destroyed calls nothing.
        soldier->OnFinishDeadEffects.Add([self = engine::Ref<HyakkiSoldierManager>(this)](HyakkiSoldier* s) {
            if (self) self->OnFinishDeadEffects(s);
        });
    }
}

void HyakkiSoldierManager::OnFinishDeadEffects(HyakkiSoldier* soldier) {
    // With no current module there is nothing to deregister from, so the soldier is hidden and
    // reparented here directly.
    if (game::SoldierManager* manager = SoldierManager()) {
        manager->Deregister(soldier, transform());
    } else {
        soldier->gameObject()->SetActive(false);
        soldier->transform()->SetParent(transform());
    }
}

void HyakkiSoldierManager::DispatchSoldiers() {
    game::SoldierManager* manager = SoldierManager();
    if (!manager || !soldierSettings) return;
    for (const engine::Ref<HyakkiSoldier>& ref : soldiers) {
        HyakkiSoldier* soldier = ref.Get();
        if (!soldier) continue;
        // Preparation precedes registration, so the module receives a soldier that already has its
        // position and settings.
        soldier->PrepareDispatching(true, dispatchPosition, soldierSettings);
        manager->Register(soldier, true);
    }
}

void HyakkiSoldierManager::KillSoldiers() {
    for (const engine::Ref<HyakkiSoldier>& ref : soldiers)
        if (HyakkiSoldier* soldier = ref.Get()) soldier->Kill(false);
}

}  // namespace game
