#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/controller/BattleSceneServices.h"
#include "battle/controller/BattleTutorial.h"
#include "battle/controller/MasterBattleSceneSettings.h"
#include "battle/director/BattleDirector.h"
#include "battle/engine/Battle.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "data/Enumerations.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "ui/MainSceneController.h"

namespace game {

class APIErrorHandler;
class BattleAssetPreloader;
class BattleDataUpdater;
class BattleSceneSettings;
class BattleTutorial;
class IAPIRequest;
class MasterBattleSceneSettings;

// The controller of the full screen "Battle". At its load it tells the three kinds of battle apart,
// the first of these that holds deciding:
//   - "InTutorial": the ready-made tutorial settings, the built-in assets, the tutorial's guide; nothing
//     is written to the player's data, and the tutorial's progress steps 5 (load), 13 (win) and 12
//     (scene gone) are reported;
//   - "IsResumedBattle": the battle stored as suspended, after the once-per-run preparation the title
//     would have done, settled under its stored start log;
//   - otherwise the stage of the scene's arguments; a stage id of 0 is played without any record.
// The normal and resumed battles write their start at the load and their end, in one transaction,
// when the scene goes away after the battle has finished (BattleDataUpdater).
//
// While it is shown it keeps the screen awake and puts up "ネットワークに接続されていません。" for
// requests that failed without an answer while the device has no network ("リトライ" sends the request
// again, "コンティニューしない" drops it and everything queued behind it); the account creation and
// every other failure go on down the chain. Each frame (skipped entirely while the screen-change
// overlay moves) it runs the director, then the tutorial while the battle has not finished. The back
// key opens the pause box while the pause button is shown and the dispatch overlay is not; the
// application going to the background pauses a running battle.
//
// After a clear: the stage's ending movie (the ending then counts as seen), the first-clear notices one
// by one, then "Home" after an ending, else the way back; the tutorial instead creates the account. After
// a loss or a retire: the way back. The way back pops "Battle" when a screen lies under it; a battle
// alone on its stack (resumed from the title) rebuilds "Home", "StageGroupSelect" and "StageSelect"
// while the stage's map shows its first schedule, else goes to "Home".
//
// Guards: a battle that ended without an end record (left with the lose screen open) commits nothing,
// and a stored battle that no longer reads leaves the scene for "Home" without a battle.
class BattleSceneController : public MainSceneController {
    ENGINE_COMPONENT(BattleSceneController)

    static constexpr const char* SceneName = "Battle";
    static constexpr const char* InTutorialArgument = "InTutorial";
    static constexpr const char* IsResumedBattleArgument = "IsResumedBattle";
    static constexpr const char* OfflineMessage = "ネットワークに接続されていません。";
    static constexpr const char* RetryButton = "リトライ";
    static constexpr const char* GiveUpButton = "コンティニューしない";
    static constexpr const char* HomeSceneName = "Home";
    static constexpr const char* StageGroupSelectSceneName = "StageGroupSelect";
    static constexpr const char* StageSelectSceneName = "StageSelect";
    static constexpr const char* EndingContentFormat = "resources:///Theater/Contents/StageMapMovie_{0:D3}";
    static constexpr int FullScreenStack = 2;
    static constexpr int OfflineHandlerPriority = 1;

    struct BattleEndData {
        BattleEndData(StageEndStatus status, float time, int score, bool didExecuteHyakki,
                      std::vector<int> encounteredStageEnemyIDs)
            : Status(status), Time(time), Score(score), DidExecuteHyakki(didExecuteHyakki),
              EncounteredStageEnemyIDs(std::move(encounteredStageEnemyIDs)) {}
        StageEndStatus Status;
        float Time;
        int Score;
        bool DidExecuteHyakki;
        std::vector<int> EncounteredStageEnemyIDs;
    };

    // Set in the scene.
    engine::Ref<BattleDirector> director;
    engine::Ref<MasterBattleSceneSettings> tutorialSetttings;
    engine::Ref<engine::GameObject> blackout;


    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidDisappearEnabled() const override { return true; }
    void SceneUpdate(float deltaTime) override;
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidDisappear() override;
    bool InputAndroidBackKey() override;
    void OnPauseChanged(bool paused) override;

    void OnDirectionEnd(StageEndStatus status);
    engine::Task<> BeginWin();
    engine::Task<> ShowNotifications();
    engine::Task<> PlayEnding();
    static engine::Task<> InsertReturnScenes(int stageMapID, StageCategory stageCategory, int stageLevel,
                                             int stageMaxLevel, int stageMapScheduleID);
    void GoBackScene();

    BattleDirector* Director() const { return director.Get(); }
    BattleTutorial* Tutorial() const { return tutorial.Get(); }
    const std::shared_ptr<BattleSceneSettings>& Settings() const { return settings; }
    BattleDataUpdater* DataUpdater() const { return dataUpdater.get(); }
    const std::optional<BattleEndData>& EndData() const { return endData; }
    BattleAssetPreloader* AssetPreloader() const { return assetPreloader.get(); }

protected:
    // A scene destroyed while shown still leaves the error chain.
    void OnDestroy() override;

private:
    bool HandleOffline(IAPIRequest& request);
    static engine::Task<> LeaveForHome();

    std::shared_ptr<BattleDataUpdater> dataUpdater;
    std::shared_ptr<BattleAssetPreloader> assetPreloader;
    std::shared_ptr<BattleSceneSettings> settings;
    engine::Ref<BattleTutorial> tutorial;
    std::shared_ptr<APIErrorHandler> apiErrorHandler;
    std::optional<BattleEndData> endData;
    // The stored battle of a resume did not read: there is no battle to fight.
    bool nothingToFight = false;
    bool battleBegun = false;
    engine::TaskHandle winTask;
};

}  // namespace game
