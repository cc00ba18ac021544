#pragma once
// Turns a press of the battle button into a battle: the pre-battle checks as a small state machine
// that moves on at most one state per frame, in its late step (treasure radar, evolution-material
// storage, the map's schedule, two cooperative-play states that always pass, a party member that
// may go out, every member that may go out, stamina), the box and sound of the first check that
// fails, the battle-start timeline when all pass and then the screen's EnterBattle. On short
// stamina below the maximum it hands over to the header's stamina recovery. It also shows the
// screen's two guided hints and the box that leaves the screen when the schedule has closed.
#include <memory>
#include <vector>

#include "data/MasterCharacters.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"

namespace engine {
class PlayableDirector;
class RectTransform;
}  // namespace engine

namespace game {

class ImageWormhole;
class MessageBox;
class StageSelectSceneController;
class TutorialArrow;

class StageSelectCheckFlow : public ComponentBase {
    ENGINE_COMPONENT(StageSelectCheckFlow)

public:
    enum class FlowStatus {
        None = 0,
        TreasureRadar = 1,
        Stock = 2,
        StageSchedule = 3,
        CoopCondition = 4,
        CoopStatus = 5,
        BattleNoBody = 6,
        BattleMemberLess = 7,
        Stamina = 8,
        Show = 9,
        Battle = 10,
        DismissCheck = 11,
    };

    static constexpr int StartSound = 1;
    static constexpr int FailureSound = 32;
    static constexpr int BattleStartSound = 22;
    static constexpr int StageSelectMusic = 3;
    static constexpr const char* TreasureRadarMessage = "{0}のドロップ対象が無いので、{1}{2}を\n使用できません。";
    static constexpr const char* StockMessage = "進化素材の貯蔵庫に空きがありません。";
    static constexpr const char* ScheduleClosedMessage = "開催期間が終了しています。";
    static constexpr const char* NoBodyMessage =
        "編成内に出陣できるキャラクターがいません。\n            ※出撃制限を確認してください。";
    static constexpr const char* MemberLessMessage =
        "出陣できないキャラクターが含まれていますが\n            このまま出陣しますか？";
    static constexpr const char* StaminaMessage = "統率力が不足しているため\nこのステージはプレイできません。";
    static constexpr const char* FirstItemHintMessage =
        "アイテムや便利機能を使いたいときは\n            右のアイコンを選択だ！\n<color=#FF0000>注意：戦闘開始前のみ選択可能";
    static constexpr const char* NewLevelHintMessage = "新しいレベルが解放されました！";
    static constexpr const char* SelectedPartyNumberKey = "SelectedPartyNumber";

    engine::Ref<engine::RectTransform> rectTutorialItemHint;
    engine::Ref<engine::RectTransform> rectTutorialArrow;
    engine::Ref<engine::RectTransform> rectNewLevelHint;
    engine::Ref<engine::RectTransform> rectNewLevelArrow;
    engine::Ref<engine::PlayableDirector> battleDirector;

    void Awake() override;
    void LateUpdate() override;

    void Initialize();
    void Refresh();
    void OnUpdate();
    void OnSceneDidDisappear();
    void OnEnterCheck();
    void OnFirstTimeItemHint() { canShowFirstItemHint = true; }
    void OnNewLevelHint() { canShowNewLevelHint = true; }
    void DoHeaderTapLock(bool isLock);

    FlowStatus NowStatus() const { return nowStatus; }
    const std::vector<std::shared_ptr<const Follower>>& FollowerList() const { return followerList; }

private:
    void SetStatus(FlowStatus status);
    bool CheckCondition(FlowStatus status);
    void CheckStatus();
    void ShowFailureBox(FlowStatus status);
    void ShowSimpleBox(const std::string& message, std::function<void()> onDismiss = {});
    void ShowScheduleClosedBox();
    void ShowHintBox(const char* message, engine::RectTransform* hole, engine::RectTransform* arrow);
    engine::Task<> PlayBattleStart();
    int SelectedPartyMemberCount() const;

    engine::Ref<ImageWormhole> messageBoxBackgroundWormhole;
    engine::Ref<TutorialArrow> tutorialArrow;
    engine::Ref<MessageBox> nowMessageBox;
    engine::Ref<StageSelectSceneController> controller;
    std::vector<std::shared_ptr<const Follower>> followerList;
    FlowStatus nowStatus = FlowStatus::None;
    FlowStatus nextStatus = FlowStatus::None;
    bool canShowFirstItemHint = false;
    bool canShowNewLevelHint = false;
    bool canResetTimeline = false;
    bool doBackWhenScheduleClosed = false;
    bool showPlaying = false;
};

}  // namespace game
