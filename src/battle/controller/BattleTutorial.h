#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

class BattleDirector;
class BattleSoldier;
class ImageWormhole;
class TutorialArrow;
class UserCreator;

// The first-launch tutorial battle's guide, added to the "Battle" scene's object at run time. Nine
// steps, each waiting for its condition on the battle (scaled battle seconds since the previous
// step, the money) and then pausing the battle: a one-button box pointing at a HUD element through
// the hole in the box layer's dim background and the tutorial arrow, or (the dispatch step) the
// dispatch overlay until the player's first dispatch. The factory, cannon and special buttons stay
// hidden until the steps that explain them. Each finished step is reported as a tutorial progress
// step.
//
// After the tutorial's win Finish() creates the account (server configuration, then "/user/create");
// once it exists the reference-code box is shown, and its dismissal starts the missions and the data
// version check, which leads on to "AssetDownload".
//
// The time of a step counts only while the battle clock runs (twice as fast at speed-up); a step
// whose condition already holds runs at the next frame's update. Steps left when the battle ends
// never run: the scene stops updating the tutorial then.
class BattleTutorial : public ComponentBase {
    ENGINE_COMPONENT(BattleTutorial)

    struct TutorialStepSettings {
        std::function<bool()> ShouldExecuteCallback = [] { return false; };
        std::function<void()> ExecuteCallback = [] {};
        std::function<void()> FinishCallback = [] {};
        std::string Message;
        std::string ButtonText;
        engine::Ref<engine::RectTransform> RemarkUI;
    };

    static constexpr const char* WinConditionMessage = "<color=red>敵の拠点を攻め落とせば勝利だ！！</color>";
    static constexpr const char* DispatchButtonMessage = "このアイコンをタッチすれば\nキャラクターが出撃するぞ！";
    static constexpr const char* MoneyMessage =
        "ただし、味方の<color=red>出撃には魂が必要！</color>\n<color=red>魂は時間で貯まるぞ、</color>\nちょっとだけ待つのだ！";
    static constexpr const char* AutoAttackMessage =
        "出撃すると<color=red>自動的に敵を攻撃</color>するぞ！\n魂がたまったらどんどん出撃させよう！";
    static constexpr const char* FactoryMessage =
        "左下のボタンを押すと\n<color=red>魂の増える速度と最大値がアップ！</color>";
    static constexpr const char* CannonMessage =
        "右下のボタンを押すと<color=red>大妖術</color>発動！\n<color=red>敵全体を攻撃するぞ！</color>";
    static constexpr const char* HyakkiMessage =
        "ピンチになったら<color=red>月の力を100消費</color>して\n<color=red>百鬼夜行</color>を発動だ！\u3000この戦闘では\n消費無しで試せるので使ってみよう！";
    static constexpr const char* HyakkiEffectMessage =
        "百鬼夜行を使うと、どこからともなく\n妖怪たちが集まってきて、\n<color=red>敵を押し返してくれるぞ！</color>";
    static constexpr const char* ReferenceCodeMessage =
        "お問い合わせコード\n{0}\n\nお問い合わせコードを紛失されると、\nサポート対象外となります。\n上記コードはタイトル画面から\nいつでも確認できます。";
    static constexpr const char* OKTextKey = "OK";
    static constexpr const char* AssetDownloadSceneName = "AssetDownload";

    // Scaled battle seconds and money the steps wait for.
    static constexpr float DispatchButtonWaitSeconds = 3;
    static constexpr int DispatchMoneyAbove = 64;
    static constexpr float AutoAttackWaitSeconds = 3;
    static constexpr int FactoryMoneyAtLeast = 60;
    static constexpr float CannonWaitSeconds = 8;
    static constexpr float HyakkiWaitSeconds = 5;

    // From the scene's load, before the director is initialised.
    void Intialize(BattleDirector* director);
    // Each frame while the battle has not finished.
    void UpdateTutorial();
    void Execute();
    void FinishExecution();
    void SetNextSettings();
    void ShowMessageBox(const std::string& message, engine::RectTransform* remarkUI, engine::RectTransform* arrowTarget);
    void OnDispatchSoldier(BattleSoldier* soldier);
    // After the tutorial's win and its notices.
    void Finish();
    void NotifyReferenceCode();

    bool IsExecuting() const { return isExecuting; }
    // Steps begun so far (1 to 9 while one waits or runs; 10 once all are done).
    int StepNumber() const { return stepNumber; }
    bool HasNextSettings() const { return nextSettings.has_value(); }
    float ElapsedTimeFromPrevStep() const { return elapsedTimeFromPrevStep; }

protected:
    void OnDestroy() override;

private:
    void QueueSteps();
    static void TrackTutorial(int step);

    float elapsedTimeFromPrevStep = 0;
    engine::Ref<BattleDirector> director;
    std::deque<TutorialStepSettings> settingQueue;
    std::optional<TutorialStepSettings> nextSettings;
    bool isExecuting = false;
    engine::Ref<ImageWormhole> messageBoxBackgroundWormhole;
    engine::Ref<game::TutorialArrow> tutorialArrow;
    int dispatchSubscription = 0;
    bool dispatchSubscribed = false;
    int stepNumber = 0;
    std::shared_ptr<UserCreator> userCreator;
};

}  // namespace game
