/*
 * Runs the tutorial as a queue of steps, each made of a condition, an action and a finish
 * callback. Intialize fills the queue and takes out the first step, and UpdateTutorial polls its
 * condition. Once it holds, Execute pauses the time scale and runs the action. A step ends through
 * FinishExecution when its box is dismissed, or through OnDispatchSoldier for the step that waits
 * on a dispatch; both resume time and call SetNextSettings, which runs the finish callback and
 * moves on. Finish starts a separate chain after the battle: account creation, the reference-code
 * box, then data validation and the scene change.
 */
#include "battle/controller/BattleTutorial.h"

#include "battle/director/BattleDirector.h"
#include "battle/engine/Barrack.h"
#include "battle/engine/Battle.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/hud/MessageBoxBattlePause.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"
#include "framework/SceneStacker.h"
#include "net/DataUpdateValidator.h"
#include "net/UserCreator.h"
#include "ui/ImageWormhole.h"
#include "ui/LocalizedText.h"
#include "ui/MainSceneController.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/TutorialArrow.h"

namespace game {
namespace {

// A null rect is ignored, so callers can pass a HUD element straight from its getter.
void SetObjectShown(engine::RectTransform* rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

// A one-button box of the tutorial: not cancelable, no title, the button labelled with the localised
// "OK" dismissing it, `dismissed` run once it has gone.
MessageBoxOneButton* ShowOKBox(const std::string& message, std::function<void()> dismissed) {
    // When no box is created this returns null, and `dismissed` is neither stored nor run.
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message);
    if (!box) return nullptr;
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText(BattleTutorial::OKTextKey), [ref] {
        if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
    }));
    box->DidDismissCallback.Add(std::move(dismissed));
    MessageBoxManager::Instance()->Show(box);
    return box;
}

}  // namespace

// The hook is optional; while it is empty, progress reports are dropped silently.
void BattleTutorial::TrackTutorial(int step) {
    if (const auto& track = MainSceneServices::Installed().TrackTutorial) track(step);
}

// The hole and the arrow belong to the message box scene, not to this component. If that scene's
// controller isn't found both stay null, and the steps show their boxes without pointing at
// anything. With a null director the HUD buttons are left as they are.
void BattleTutorial::Intialize(BattleDirector* director_) {
    director = director_;
    if (BattleUI* ui = director_ ? director_->UI() : nullptr) {
        SetObjectShown(ui->FactoryUpgradeButtonRect(), false);
        SetObjectShown(ui->CannonButtonRect(), false);
        SetObjectShown(ui->HyakkiButtonRect(), false);
    }
    isExecuting = false;
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* boxes = stacker ? stacker->FindSceneController<MessageBoxSceneController>() : nullptr) {
        messageBoxBackgroundWormhole = boxes->BackgroundWormhole();
        tutorialArrow = boxes->TutorialArrow();
    }
    if (messageBoxBackgroundWormhole) messageBoxBackgroundWormhole->SetEnabled(false);
    if (tutorialArrow) tutorialArrow->gameObject()->SetActive(false);
    QueueSteps();
    // QueueSteps has just pushed nine steps, so the queue cannot be empty here; eight remain after
    // the pop.
    nextSettings = std::move(settingQueue.front());
    settingQueue.pop_front();
    stepNumber = 1;
}

void BattleTutorial::QueueSteps() {
    settingQueue.clear();
    // The callbacks hold a Ref and test it before use, because box dismissals and dispatch events
    // arrive later, when this component may be gone.
    engine::Ref<BattleTutorial> self(this);
    auto ui = [self]() -> BattleUI* { return self && self->director ? self->director->UI() : nullptr; };
    auto money = [self]() -> int {
        Barrack* barrack = self && self->director ? self->director->Barrack() : nullptr;
        return barrack ? barrack->MoneyInt() : 0;
    };
    auto elapsed = [self](float seconds) {
        return [self, seconds] { return self && self->elapsedTimeFromPrevStep >= seconds; };
    };
    // Takes HUD getters as member pointers and calls them when the step runs, not when it is
    // queued. A null getter or a missing HUD gives a box without hole or arrow.
    auto box = [self, ui](const char* message, engine::RectTransform* (BattleUI::*remark)() const,
                          engine::RectTransform* (BattleUI::*arrow)() const) {
        return [self, ui, message, remark, arrow] {
            BattleUI* hud = ui();
            if (!self) return;
            self->ShowMessageBox(message, hud && remark ? (hud->*remark)() : nullptr,
                                 hud && arrow ? (hud->*arrow)() : nullptr);
        };
    };
    auto always = [] { return true; };
    auto report = [](int step) { return [step] { TrackTutorial(step); }; };

    // 1. The win condition.
    TutorialStepSettings step;
    step.ShouldExecuteCallback = always;
    step.ExecuteCallback = box(WinConditionMessage, nullptr, nullptr);
    step.FinishCallback = report(6);
    settingQueue.push_back(step);
    // 2. The dispatch button.
    step = {};
    // Assigning a fresh settings object clears the callbacks of the step before. Without it this
    // step, which sets no FinishCallback, would report 6 a second time.
    step.ShouldExecuteCallback = elapsed(DispatchButtonWaitSeconds);
    step.ExecuteCallback = box(DispatchButtonMessage, &BattleUI::DispatchButtonRect, &BattleUI::DispatchButtonArrowPoint);
    settingQueue.push_back(step);
    // 3. The money a dispatch costs.
    step = {};
    step.ShouldExecuteCallback = always;
    step.ExecuteCallback = box(MoneyMessage, &BattleUI::MoneyRect, &BattleUI::MoneyArrowPoint);
    step.FinishCallback = report(7);
    settingQueue.push_back(step);
    // 4. The player's first dispatch, under the dispatch overlay.
    step = {};
    // The comparison is strict: 64 is not enough, 65 starts the step. The factory step below uses
    // >=, so there exactly 60 is enough.
    step.ShouldExecuteCallback = [money] { return money() > DispatchMoneyAbove; };
    // Opens no box, so nothing here leads to FinishExecution. The battle stays paused until
    // OnDispatchSoldier ends the step.
    step.ExecuteCallback = [self, ui] {
        if (!self) return;
        if (BattleUI* hud = ui()) hud->SetDispatchTutorialUIActive(true);
        if (self->director && !self->dispatchSubscribed) {
            self->dispatchSubscription =
                self->director->OnDispatchSoldier.Add([self](BattleSoldier* soldier) {
                    if (self) self->OnDispatchSoldier(soldier);
                });
            self->dispatchSubscribed = true;
        }
    };
    step.FinishCallback = report(8);
    settingQueue.push_back(step);
    // 5. Units attack by themselves.
    step = {};
    step.ShouldExecuteCallback = elapsed(AutoAttackWaitSeconds);
    step.ExecuteCallback = box(AutoAttackMessage, nullptr, nullptr);
    settingQueue.push_back(step);
    // 6. The factory upgrade.
    step = {};
    step.ShouldExecuteCallback = [money] { return money() >= FactoryMoneyAtLeast; };
    step.ExecuteCallback = [self, ui, box] {
        // Hidden since Intialize; shown before the box goes up so that the hole and arrow land on
        // a visible button.
        if (BattleUI* hud = ui()) SetObjectShown(hud->FactoryUpgradeButtonRect(), true);
        box(FactoryMessage, &BattleUI::FactoryUpgradeButtonRect, &BattleUI::FactoryUpgradeButtonArrowPoint)();
    };
    step.FinishCallback = report(9);
    settingQueue.push_back(step);
    // 7. The cannon, charged at once.
    step = {};
    step.ShouldExecuteCallback = elapsed(CannonWaitSeconds);
    step.ExecuteCallback = [self, ui, box] {
        // The cannon is charged and its button shown before Refresh, so that the refresh sees both
        // changes.
        if (self && self->director)
            if (game::Cannon* cannon = self->director->Cannon()) cannon->WaitImmediately();
        if (BattleUI* hud = ui()) {
            SetObjectShown(hud->CannonButtonRect(), true);
            hud->Refresh();
        }
        box(CannonMessage, &BattleUI::CannonButtonRect, &BattleUI::CannonButtonArrowPoint)();
    };
    step.FinishCallback = report(10);
    settingQueue.push_back(step);
    // 8. The special, free in this battle.
    step = {};
    step.ShouldExecuteCallback = elapsed(HyakkiWaitSeconds);
    step.ExecuteCallback = [ui, box] {
        if (BattleUI* hud = ui()) SetObjectShown(hud->HyakkiButtonRect(), true);
        box(HyakkiMessage, &BattleUI::HyakkiButtonRect, &BattleUI::HyakkiButtonArrowPoint)();
    };
    settingQueue.push_back(step);
    // 9. What the special does.
    step = {};
    step.ShouldExecuteCallback = always;
    step.ExecuteCallback = box(HyakkiEffectMessage, &BattleUI::HyakkiButtonRect, &BattleUI::HyakkiButtonArrowPoint);
    step.FinishCallback = report(11);
    settingQueue.push_back(step);
}

void BattleTutorial::UpdateTutorial() {
    // Returning while a step executes also keeps its duration out of the elapsed time.
    if (!nextSettings || isExecuting) return;
    game::Battle* battle = director ? director->Battle() : nullptr;
    // The frame's time is added before the test: with a wait of 3, 2.98 plus a frame of 0.03
    // starts the step in this same frame.
    if (battle && battle->TimeKeeper()) elapsedTimeFromPrevStep += battle->TimeKeeper()->ScaledDeltaTime();
    if (nextSettings->ShouldExecuteCallback()) Execute();
}

void BattleTutorial::Execute() {
    if (director) director->PauseTimeScale();
    isExecuting = true;
    // The step's action may end the step at once; it runs on a copy.
    std::function<void()> action = nextSettings ? nextSettings->ExecuteCallback : nullptr;
    if (action) action();
}

void BattleTutorial::ShowMessageBox(const std::string& message, engine::RectTransform* remarkUI,
                                    engine::RectTransform* arrowTarget) {
    engine::Ref<BattleTutorial> self(this);
    ShowOKBox(message, [self] {
        if (self) self->FinishExecution();
    });
    // A step without a remark needs no cleanup here, as SetNextSettings has already closed the
    // hole of the step before.
    if (remarkUI && messageBoxBackgroundWormhole) {
        messageBoxBackgroundWormhole->SetFromRectTransform(remarkUI);
        messageBoxBackgroundWormhole->SetEnabled(true);
    }
    if (arrowTarget && tutorialArrow) {
        tutorialArrow->SetTarget(arrowTarget);
        tutorialArrow->gameObject()->SetActive(true);
    }
}

void BattleTutorial::FinishExecution() {
    if (director) director->ResetTimeScale();
    isExecuting = false;
    if (tutorialArrow) tutorialArrow->gameObject()->SetActive(false);
    SetNextSettings();
}

// Ends the current step and loads the next. After the ninth the queue is empty: nextSettings is
// cleared, which turns UpdateTutorial into a no-op, and stepNumber becomes 10.
void BattleTutorial::SetNextSettings() {
    if (nextSettings) {
        std::function<void()> finish = nextSettings->FinishCallback;
        if (finish) finish();
    }
    if (messageBoxBackgroundWormhole) messageBoxBackgroundWormhole->SetEnabled(false);
    if (settingQueue.empty()) {
        nextSettings.reset();
        stepNumber = 10;
        return;
    }
    nextSettings = std::move(settingQueue.front());
    settingQueue.pop_front();
    ++stepNumber;
    elapsedTimeFromPrevStep = 0;
}

// Takes the place of FinishExecution for the dispatch step. It unsubscribes first, so later
// dispatches cannot advance the tutorial again.
void BattleTutorial::OnDispatchSoldier(BattleSoldier*) {
    if (director && dispatchSubscribed) director->OnDispatchSoldier.Remove(dispatchSubscription);
    dispatchSubscribed = false;
    if (BattleUI* ui = director ? director->UI() : nullptr) ui->SetDispatchTutorialUIActive(false);
    if (director) director->ResetTimeScale();
    isExecuting = false;
    SetNextSettings();
}

void BattleTutorial::Finish() {
    // Kept in a member so the creator outlives this call while its coroutine runs. The completion
    // handler is added before the start, so an early completion is not missed.
    userCreator = std::make_shared<UserCreator>();
    engine::Ref<BattleTutorial> self(this);
    userCreator->OnComplete.Add([self] {
        if (self) self->NotifyReferenceCode();
    });
    StartCoroutine(userCreator->StartCreateProcess());
}

void BattleTutorial::NotifyReferenceCode() {
    std::shared_ptr<User> user = User::Shared();
    const std::string code = user ? user->reference_code : std::string();
    // The dismissal callback captures nothing and uses only static entry points, so it does not
    // depend on this component still existing. The scene change waits for ValidateData to call
    // back.
    ShowOKBox(engine::Format(ReferenceCodeMessage, code), [] {
        if (const auto& initialize = MainSceneServices::Installed().MissionInitialize) initialize();
        DataUpdateValidator::ValidateData([] {
            if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush(AssetDownloadSceneName);
        });
    });
    // Reported as soon as the box has been requested, not when the player dismisses it.
    TrackTutorial(14);
}

void BattleTutorial::OnDestroy() {
    // Covers a battle that goes away while the dispatch step is still waiting; the flag prevents
    // removing a subscription that was never made or is already gone.
    if (director && dispatchSubscribed) director->OnDispatchSoldier.Remove(dispatchSubscription);
    dispatchSubscribed = false;
}

}  // namespace game
