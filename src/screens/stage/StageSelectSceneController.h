#pragma once
// The stage-select screen ("StageSelect", a full screen on stack 2): one stage map with its stages
// on the carousel, its levels, the pre-battle items, the information panel, the event notice, the
// treasure count, the level label and the selected party's name; the only place a battle starts.
//
// Loading reads the map's arguments ("InTutorial" and "IsInitialScene" first), preloads the screen's
// assets and wires its parts. Each appearance re-reads the player's records, leaves a map that is
// cleared and hidden when cleared, rebuilds the carousel, moves it on (after delayTimeFocusNextStage)
// to the stage that the last clear unlocked, announces a newly opened level and re-tests the
// schedule. The battle button (or a tap on the focused stage) runs the pre-battle checks
// (StageSelectCheckFlow), which end in EnterBattle: "Battle" is pushed with the stage, the level, the
// Item ids of the switched-on items, the speed-up and auto-play switches, the event flags and the
// schedule; in the tutorial only "InTutorial". The tutorial plays its opening movie first.
//
// Guards: while the checks run or the opening plays, the back button and back key do nothing; taps
// are ignored while the character walks or the carousel moves; everything this screen loaded is given
// back when it unloads.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "data/MasterStages.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/stage/StageSelectData.h"
#include "ui/MainSceneController.h"

namespace engine {
class Button;
class GameObject;
class GraphicRaycaster;
class Text;
}  // namespace engine

namespace game {

class SkippableTheaterProjector;
class StageSelectBackground;
class StageSelectCheckFlow;
class StageSelectEnemyInfo;
class StageSelectItems;
class StageSelectLevel;
class StageSelectRewardOther;
class StageSelectRewardScroll;
class StageSelectScrollData;
class StageSelectScrollSnap;

class StageSelectSceneController : public MainSceneController {
    ENGINE_COMPONENT(StageSelectSceneController)

public:
    static constexpr const char* SceneName = "StageSelect";
    static constexpr const char* BattleSceneName = "Battle";
    static constexpr const char* TreasureRoomSceneName = "TreasureRoom";
    static constexpr const char* ManagementSceneName = "Management";
    static constexpr const char* StageSelectTutorialAlreadyReadKey = "StageSelectTutorialAlreadyRead";
    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";
    static constexpr int StageSelectMusic = 3;
    static constexpr int ScrollChangedSound = 17;
    static constexpr int OpeningContentID = 1;
    static constexpr int TutorialStep_OpeningWatched = 3;
    static constexpr int TutorialStep_BattleStarted = 4;

    // Buttons and areas (bound in the scene).
    engine::Ref<engine::Button> battleButton, infoButton, treasureButton, managementButton, coopButton, levelButton,
        backButton, eventNoticeButton;
    engine::Ref<engine::GameObject> buildInfo, buildTreasure, buildManagement, buildCoopPlay, buildStageLevel,
        builderBack, buildItems;
    engine::Ref<engine::Text> textTreasure, textStageLevel, textManagementName, textStageName;
    engine::Ref<StageSelectBackground> background;
    engine::Ref<StageSelectScrollSnap> scroller;
    engine::Ref<StageSelectCheckFlow> checkFlow;
    engine::Ref<StageSelectItems> items;
    engine::Ref<StageSelectLevel> levels;
    engine::Ref<StageSelectEnemyInfo> infoEnemy;
    engine::Ref<StageSelectRewardScroll> infoReward;
    engine::Ref<StageSelectRewardOther> rewards;
    engine::Ref<engine::GameObject> objInfomation;
    // The information panel's reward area, shown only while the stage has rewards to list.
    engine::Ref<engine::GameObject> buildInfoReward;
    engine::Ref<engine::GameObject> objHint;
    engine::Ref<engine::Text> messageHint;
    engine::Ref<engine::GameObject> objEventNotice;
    engine::Ref<engine::Text> textEventNoticeTitle, textEventNoticeMessage, textEventNoticeTimeCount;
    engine::Ref<engine::GameObject> openingWaitObject;
    engine::Ref<engine::GraphicRaycaster> raycaster;

    float delayTimeFocusNextStage = 0.5f;
    float hintDisplayTimes = 4;
    float hintDelayTimes = 0.5f;

    StageSelectSceneController();

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneDidDisappear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;
    bool InputAndroidBackKey() override;

    StageSelectData& RequireStageSelectData() { return data; }
    const std::optional<StageMapEventSchedule>& RecordEventSchedule() const { return recordEventSchedule; }
    bool IsTutorial() const { return isTutorialMode; }
    bool InBattle() const { return inBattle; }
    bool InOpening() const { return inOpening; }
    const std::vector<std::shared_ptr<const Follower>>* GetHintRecommendationFollower(const StageHint* stageHint);
    int RequireStageLevel() const { return data.StageLevel; }
    int RequireStageID() const;
    const StageSelectScrollData* RequireStageSelectScrollData() const;
    bool RequireIsScrolling() const;
    bool IsMoving() const;
    bool ButtonIsUnactive() const { return IsMoving() || RequireIsScrolling(); }
    bool CheckStamina() const;
    bool CheckStageSchedule() const;
    bool CheckHideWhenCleared() const;
    bool GetItemUsing(ItemType itemType) const;
    void WillEnterBattle();
    void CancelEnterBattle();
    void PlayEnding();
    void EnterBattle();
    void ScrollChanged(int nowIndex, int lastIndex);
    void Refresh();
    void SetStageLevel(int level);
    void OnClickHint() { HideHint(); }
    bool GetActiveInfomation() const;
    // The URIs this screen loaded and has not given back yet.
    const std::vector<std::string>& LoadedAssetURIs() const { return loadedAssetURIs; }

private:
    engine::Task<> PreloadAssets();
    engine::Task<> PlayOpening();
    void BindButtons();
    void OnClickBackButton();
    void OnTriggerShowInfomation();
    void RefreshInfomation();
    void OnClickStageLevel();
    void EnterTreasureRoom();
    void EnterManagement();
    engine::Task<> CaptureAndPush(std::string sceneName, std::shared_ptr<SceneArguments> arguments);
    void OnClickEventNotice();
    void RefreshEventNotice();
    void LayoutEventNoticeTarget();
    void UpdateEventNoticeClock();
    void ShowHint();
    void HideHint();
    void ShowTreasureInfo();
    void ShowStageLevel();
    void ShowManagementName();
    void ShowCurrentStageName();
    void SetAreasForMode();
    void SetInputEnabled(bool enabled);

    StageSelectData data;
    std::vector<std::string> loadedAssetURIs;
    std::string mapURI;
    std::string lineExceptionsURI;
    std::optional<StageMapEventSchedule> recordEventSchedule;
    std::map<int, std::vector<std::shared_ptr<const Follower>>> dictHintFollowers;
    engine::Ref<SkippableTheaterProjector> projector;
    float delayTimer = 0;
    float timerHint = 0;
    float timerHintDelay = 0;
    int lastSec = -1;
    bool canPlayOpening = false;
    bool doRefreshInfomation = false;
    bool isTutorialMode = false;
    bool inBattle = false;
    bool inOpening = false;
    bool doBackWhenCleared = false;
};

}  // namespace game
