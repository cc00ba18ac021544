#pragma once
#include "battle/engine/BattleModule.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace game {

class Barrack;
class HyakkiBackground;
class HyakkiSoldierManager;
class SoldierManager;

// The once-per-battle special: for its duration the background fades into the special one, the
// money is filled to its maximum, the troop walks out and the special music plays; at the end the
// troop vanishes and the background fades back.
class Hyakki : public IBattleModule {
public:
    static constexpr int kBGM = 4;

    Hyakki() = default;
    Hyakki(const Hyakki&) = delete;
    Hyakki& operator=(const Hyakki&) = delete;

    // Whether the special is available in this battle.
    bool ModuleEnabled() const override { return moduleEnabled; }
    void SetModuleEnabled(bool enabled) override { moduleEnabled = enabled; }

    // Stores them; not running.
    void Initialize(float duration, int moonStamina, HyakkiBackground* background,
                    game::HyakkiSoldierManager* hyakkiSoldierManager);
    // Starts the special. It tests neither availability nor whether it already runs.
    void Begin();
    // Ends it: the fade back, the troop killed, OnComplete.
    void End();

    // The running fade, then the special's time; End once the duration has passed.
    void UpdateBattleModule(float deltaTime) override;
    // At BattleBegan: the battle's barrack and soldier manager.
    void ReceiveBattleModuleEvent(Battle* battle, BattleModuleEvent e) override;

    bool IsDoing() const { return isDoing; }
    void SetIsDoing(bool value) { isDoing = value; }
    float Duration() const { return duration; }
    int RequiredMoonStamina() const { return requiredMoonStamina; }
    float ElapsedTime() const { return elapsedTime; }
    // Out of line: the header names the two types without their definitions.
    HyakkiBackground* Background() const;
    game::HyakkiSoldierManager* HyakkiSoldierManager() const;

    engine::Event<> OnExecute;
    engine::Event<> OnComplete;

private:
    engine::Ref<HyakkiBackground> background;
    bool isDoing = false;
    float duration = 0;
    int requiredMoonStamina = 0;
    float elapsedTime = 0;
    bool moduleEnabled = false;
    Barrack* barrack = nullptr;  // a module of the same battle
    engine::Ref<game::HyakkiSoldierManager> hyakkiSoldierManager;
    SoldierManager* soldierManager = nullptr;  // a module of the same battle
};

}  // namespace game
