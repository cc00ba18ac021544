/*
 * Runs the timed special by directing other parts: Begin starts the fade, fills the money, sends
 * out the troop and changes the music, and End undoes the background and the troop. Battle steps
 * drive both the fade and the clock. Background and troop are optional, and each action on a
 * missing one is skipped.
 */
#include "battle/rules/Hyakki.h"

#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/SoldierManager.h"
#include "battle/rules/BattleSound.h"
#include "battle/rules/HyakkiBackground.h"
#include "battle/rules/HyakkiSoldierManager.h"
#include "framework/AudioRequestNames.h"

namespace game {

void Hyakki::Initialize(float duration_, int moonStamina, HyakkiBackground* background_,
                        game::HyakkiSoldierManager* hyakkiSoldierManager_) {
    duration = duration_;
    requiredMoonStamina = moonStamina;
    background = background_;
    hyakkiSoldierManager = hyakkiSoldierManager_;
    isDoing = false;
    elapsedTime = 0;
}

HyakkiBackground* Hyakki::Background() const { return background.Get(); }

game::HyakkiSoldierManager* Hyakki::HyakkiSoldierManager() const { return hyakkiSoldierManager.Get(); }

void Hyakki::ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) {
    if (e != BattleModuleEvent::BattleBegan || !battle) return;
    barrack = battle->GetModule<Barrack>();
    soldierManager = battle->GetModule<SoldierManager>();
}

void Hyakki::Begin() {
    if (HyakkiBackground* b = background.Get()) b->PlayTransition(true);
    // Raised by the whole maximum, so the money ends at the maximum.
    if (barrack) barrack->IncreaseMoney(barrack->MaxMoney());
    if (game::HyakkiSoldierManager* troop = hyakkiSoldierManager.Get()) troop->DispatchSoldiers();
    BattleSound::Play(AudioRequestNames::BGM(kBGM));
    isDoing = true;
    elapsedTime = 0;
    // Raised last, so listeners already find the special running with its time at 0.
    OnExecute.Invoke();
}

// Does not test isDoing: a direct call while nothing runs still starts the fade back and raises
// OnComplete.
void Hyakki::End() {
    isDoing = false;
    if (HyakkiBackground* b = background.Get()) b->PlayTransition(false);
    if (game::HyakkiSoldierManager* troop = hyakkiSoldierManager.Get()) troop->KillSoldiers();
    OnComplete.Invoke();
}

void Hyakki::UpdateBattleModule(float deltaTime) {
    // Stands before the isDoing test because the fade back runs after End has cleared that flag. A
    // fade started by End in this step first advances in the next one.
    if (HyakkiBackground* b = background.Get(); b && b->IsPlayingTransition()) b->UpdateTransition(deltaTime);
    if (!isDoing) return;
    elapsedTime += deltaTime;
    if (elapsedTime >= duration) End();
}

}  // namespace game
