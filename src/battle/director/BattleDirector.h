#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/BattleDropData.h"
#include "battle/rules/BattleDataUpdater.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Math.h"
#include "framework/ComponentBase.h"

namespace game {

class AutoPlayAgent;
class Barrack;
class BarrackUpgradeOrder;
class Battle;
class BattleAssetPreloader;
class BattleCamera;
class BattleCameraInput;
class BattleEffect;
class BattleEnemySoldierSettings;
class BattleFollowerSoldierSettings;
class BattleSceneSettings;
class BattleSoldier;
class BattleSoldierManager;
class BattleSoldierSettings;
class BattleUI;
class Cannon;
class DispatchButtonUISwapInput;
class Hyakki;
class HyakkiBackground;
class HyakkiSoldierManager;
class SkeletonPlayer;
class Sniper;
class SniperBulletSoldier;
class ResultLoseUI;
class ResultWinUI;
class Soldier;
class SoldierDispatchOrder;
class SoldierManager;
class AnimationEventReceiver;
struct AttackData;

// What a battle's end reports to the scene: how it ended, the scaled battle seconds, the score (0
// unless won), whether the special was used and every stage enemy that appeared.
struct BattleEndRecord {
    StageEndStatus status = StageEndStatus::Cleared;
    float time = 0;
    int score = 0;
    bool didExecuteHyakki = false;
    std::vector<int> encounteredStageEnemyIDs;
};

// The "Battle" scene's component that turns one BattleSceneSettings into a running battle and ends
// it: it builds the engine's modules, the camera's range, the background, the factory, the dispatch
// orders, auto-play, the cannon and the sniper, starts the music; every frame it runs the battle,
// refreshes the HUD and advances the effects; it reacts to dispatches, deaths, damage and the boss;
// and it ends the battle as a win (win screen), a loss (lose screen with the paid continue) or a
// retire, reporting through OnBattleEnd and OnDirectionEnd.
//
// A loss keeps the stored suspension until the player has chosen: leaving the scene while the lose
// screen is open leaves the battle stored and no end record, so nothing half-settled remains.
class BattleDirector : public ComponentBase {
    ENGINE_COMPONENT(BattleDirector)

    // World distance kept behind each base.
    static constexpr float spaceOfBaseBack = 3.0f;
    static constexpr int DispatchReadySE = 19;
    static constexpr int FollowerDropSE = 29;
    static constexpr int OtherDropSE = 28;
    static constexpr int TreasureDropSE = 30;

    // Set in the scene.
    engine::Ref<game::Battle> battle;
    engine::Ref<BattleCamera> battleCamera;
    engine::Ref<BattleCameraInput> battleCameraInput;
    engine::Ref<BattleUI> ui;
    engine::Ref<DispatchButtonUISwapInput> dispatchButtonUISwapInput;
    engine::Ref<ResultWinUI> resultWinUI;
    engine::Ref<ResultLoseUI> resultLoseUI;
    engine::Ref<AnimationEventReceiver> cannonAnimationEventReceiver;
    engine::Ref<engine::GameObject> cannonGroundEffect;
    engine::Ref<BattleEffect> effect;
    float backgroundMargin = 0;
    engine::Ref<BattleSoldierManager> battleSoldierManager;
    engine::Ref<HyakkiBackground> hyakkiBackground;
    engine::Ref<HyakkiSoldierManager> hyakkiSoldierManager;
    // The sniper figure and the bullet's template, used with the sniper item.
    engine::Ref<SkeletonPlayer> sniperSkeletonPlayer;
    engine::Ref<SniperBulletSoldier> originalSniperBullet;

    engine::Event<StageEndStatus, float, int, bool, std::vector<int>> OnBattleEnd;
    engine::Event<StageEndStatus> OnDirectionEnd;
    engine::Event<BattleSoldier*> OnDispatchSoldier;

    void Initialize(std::shared_ptr<BattleSceneSettings> settings, BattleAssetPreloader* assetPreloader);
    void BeginBattle();
    void UpdateBattle();

    void PauseTimeScale();
    void ResetTimeScale();
    void OnChangeSpeedUpEnabled(bool enabled);
    void OnChangeAutoPlayEnabled(bool enabled);

    void RetireBattle();
    void FinishBattle(bool win);
    void CallContinueAPI();
    void ContinueBattle();

    game::Battle* Battle() const { return battle.Get(); }
    BattleUI* UI() const { return ui.Get(); }
    bool BattleFinished() const { return battleFinished; }
    bool IsContinueConfirming() const { return isContinueConfirming; }
    // The last end reported through OnBattleEnd, none while no end has been reported (also while a
    // loss waits on the lose screen).
    const std::optional<BattleEndRecord>& EndRecord() const { return endRecord; }
    const BattleDropData& DropData() const { return dropData; }
    const std::map<int, int>& StageEnemyKillCounts() const { return stageEnemyKillCounts; }
    const std::string& CurrentBGMRequestName() const { return currentBGMRequestName; }
    game::Barrack* Barrack() const { return barrack; }
    game::Cannon* Cannon() const { return cannon; }
    // Null without the sniper item.
    game::Sniper* Sniper() const { return sniper; }
    SniperBulletSoldier* SniperBullet() const { return sniperBullet.Get(); }
    game::AutoPlayAgent* AutoPlayAgent() const { return autoPlayAgent; }
    const std::vector<std::shared_ptr<SoldierDispatchOrder>>& DispatchOrders() const { return dispatchOrders; }
    bool SpeedUpEnabled() const { return speedUpEnabled; }

private:
    void OnDispatchFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* settings);
    void OnDispatchEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* settings);
    void OnDeathFollowerSoldier(BattleSoldier* soldier, BattleFollowerSoldierSettings* settings);
    void OnDeathEnemySoldier(BattleSoldier* soldier, BattleEnemySoldierSettings* settings);
    void OnDamageSoldier(Soldier* soldier, const AttackData& attackData);
    void OnDispatchBoss(BattleSoldier* soldier);
    void PrepareSniper();
    void OnFireSnipersBullet(engine::Vector3 position);
    BattleSoldier* Reincarnate(BattleSoldier* dead, bool isFollower, std::shared_ptr<BattleSoldierSettings> next);
    void RaiseBattleEnd(StageEndStatus status, int score);
    void PlayCurrentBGM(bool skipIntro);
    void SetInputsEnabled(bool enabled);
    void ShowLose();
    engine::Task<> ShowWin();
    engine::Task<> MoveCameraForWin();

    std::shared_ptr<BattleSceneSettings> settings;
    BattleAssetPreloader* assetPreloader = nullptr;
    game::SoldierManager* soldierManager = nullptr;
    game::Barrack* barrack = nullptr;
    BarrackUpgradeOrder* upgradeOrder = nullptr;
    std::vector<std::shared_ptr<SoldierDispatchOrder>> dispatchOrders;
    game::Hyakki* hyakki = nullptr;
    game::AutoPlayAgent* autoPlayAgent = nullptr;
    game::Cannon* cannon = nullptr;
    game::Sniper* sniper = nullptr;
    engine::Ref<SniperBulletSoldier> sniperBullet;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> weather;
    std::map<int, int> stageEnemyKillCounts;
    std::vector<int> encounteredStageEnemyIDs;
    std::set<int> encountered;
    BattleDropData dropData;
    bool battleFinished = false;
    bool speedUpEnabled = false;
    bool didExecuteHyakki = false;
    bool isContinueConfirming = false;
    int temporaryLogRecordID = 0;
    std::string currentBGMRequestName;
    std::optional<BattleEndRecord> endRecord;
};

}  // namespace game
