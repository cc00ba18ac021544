/*
 * Runs the checks between the tap on the start button and the battle, as a small state machine.
 * OnEnterCheck sets the first state; SetStatus tests a state's condition on entry and stores the
 * follower in nextStatus, and LateUpdate moves on to it through CheckStatus, normally one state
 * per call. A failed check leads to a message box or the stamina recovery, then to DismissCheck
 * and back to None, which releases the header and cancels the entry. When all checks pass, Show
 * plays the start timeline and Battle hands over to the controller. Separately, OnUpdate shows the
 * boxes requested through flags.
 */
#include "screens/stage/StageSelectCheckFlow.h"

#include <sstream>

#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayableDirector.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/stage/StageSelectData.h"
#include "screens/stage/StageSelectSceneController.h"
#include "screens/stage/StageSelectScrollData.h"
#include "ui/ImageWormhole.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxOneButton.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/MessageBoxSimple.h"
#include "ui/TextHelper.h"
#include "ui/TutorialArrow.h"

namespace game {
namespace {

void PlaySound(const std::string& key) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(key);
}

// Null when there is no stacker or the header is not found, so callers test the result.
HeaderSceneController* Header() {
    SceneStacker* stacker = SceneStacker::Instance();
    return stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr;
}

}  // namespace

void StageSelectCheckFlow::Awake() {
    controller = gameObject()->GetComponent<StageSelectSceneController>();
    if (!controller) engine::Log::Error("controller is null.");
    if (!battleDirector) engine::Log::Error("battleDirector is null.");
}

// The cutout and the arrow belong to the message box scene, so they are looked up there and
// switched off until a hint needs them. If that scene is not found, hints appear as plain boxes.
void StageSelectCheckFlow::Initialize() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* boxes = stacker ? stacker->FindSceneController<MessageBoxSceneController>() : nullptr) {
        messageBoxBackgroundWormhole = boxes->BackgroundWormhole();
        tutorialArrow = boxes->TutorialArrow();
    }
    if (messageBoxBackgroundWormhole) messageBoxBackgroundWormhole->SetEnabled(false);
    if (tutorialArrow) tutorialArrow->gameObject()->SetActive(false);
}

// Writes the states directly instead of through SetStatus, so neither the header lock nor
// CancelEnterBattle is involved. This also leaves Battle, a state with no follower of its own, so
// that OnEnterCheck accepts a tap again. The timeline reset and the closed-schedule box are only
// flagged here; LateUpdate and OnUpdate carry them out.
void StageSelectCheckFlow::Refresh() {
    nowStatus = nextStatus = FlowStatus::None;
    canResetTimeline = true;
    if (controller && !controller->CheckStageSchedule()) doBackWhenScheduleClosed = true;
}

// Each flag is cleared before its box is created, so one request gives one box and not one per
// frame.
void StageSelectCheckFlow::OnUpdate() {
    if (doBackWhenScheduleClosed) {
        doBackWhenScheduleClosed = false;
        ShowScheduleClosedBox();
    }
    if (canShowFirstItemHint) {
        canShowFirstItemHint = false;
        ShowHintBox(FirstItemHintMessage, rectTutorialItemHint.Get(), rectTutorialArrow.Get());
    }
    if (canShowNewLevelHint) {
        canShowNewLevelHint = false;
        ShowHintBox(NewLevelHintMessage, rectNewLevelHint.Get(), rectNewLevelArrow.Get());
    }
}

// Entering the battle does not pass through None, so the header lock taken in OnEnterCheck is
// released here when the screen goes away.
void StageSelectCheckFlow::OnSceneDidDisappear() { DoHeaderTapLock(false); }

void StageSelectCheckFlow::DoHeaderTapLock(bool isLock) {
    if (HeaderSceneController* header = Header()) header->SetIsTapLock(isLock);
}

// Requiring None makes a second tap during the checks, the timeline or an open box do nothing.
// WillEnterBattle and the header lock are taken back when the flow returns to None.
void StageSelectCheckFlow::OnEnterCheck() {
    if (!controller || controller->ButtonIsUnactive() || nowStatus != FlowStatus::None) return;
    PlaySound(AudioRequestNames::SE(StartSound));
    controller->WillEnterBattle();
    DoHeaderTapLock(true);
    SetStatus(FlowStatus::TreasureRadar);
}

void StageSelectCheckFlow::LateUpdate() {
    // Rewinds the timeline and evaluates it at time 0, so the screen shows the timeline's opening
    // pose and not the end of the last run.
    if (canResetTimeline) {
        canResetTimeline = false;
        if (battleDirector) {
            battleDirector->Stop();
            battleDirector->SetTime(0);
            battleDirector->Evaluate();
        }
    }
    CheckStatus();
}

// Two states wait for something outside the machine: DismissCheck for the current box to close,
// Show for the timeline to end. The others have chosen nextStatus on entry or wait for a button to
// set it.
void StageSelectCheckFlow::CheckStatus() {
    if (nowStatus == FlowStatus::DismissCheck) {
        // No box at all counts as dismissed, so the flow also gets back to None when a box could
        // not be created.
        MessageBox* box = nowMessageBox.Get();
        if (!box || !box->gameObject()->activeSelf()) nextStatus = FlowStatus::None;
    } else if (nowStatus == FlowStatus::Show) {
        // The flag covers the time before the director starts, while the screen capture is still
        // awaited; without it Show would turn into Battle at once.
        const bool playing = showPlaying || (battleDirector && battleDirector->isPlaying());
        if (!playing) nextStatus = FlowStatus::Battle;
    }
    if (nextStatus != nowStatus) SetStatus(nextStatus);
}

// A state's work is done once, on entry, since setting the current state again returns at once.
// The follower is only stored, not entered, so there is no recursion through the chain.
void StageSelectCheckFlow::SetStatus(FlowStatus status) {
    if (status == nowStatus) return;
    // Making both equal first means that a state which picks no follower stays where it is, as
    // BattleMemberLess does while its question is open.
    nowStatus = nextStatus = status;
    const bool passed = CheckCondition(status);
    if (!passed) PlaySound(AudioRequestNames::SE(FailureSound));
    switch (status) {
        case FlowStatus::None:
            DoHeaderTapLock(false);
            if (controller) controller->CancelEnterBattle();
            break;
        case FlowStatus::TreasureRadar:
        case FlowStatus::Stock:
        case FlowStatus::StageSchedule:
        case FlowStatus::BattleNoBody:
            // Each of these passes on to the state after it.
            if (passed) {
                // Depends on the order of the values in FlowStatus: a value inserted between these
                // states changes the path of the checks.
                nextStatus = static_cast<FlowStatus>(static_cast<int>(status) + 1);
            } else {
                ShowFailureBox(status);
                nextStatus = FlowStatus::DismissCheck;
            }
            break;
        // The two coop states have no condition in CheckCondition and just pass through to
        // BattleNoBody.
        case FlowStatus::CoopCondition: nextStatus = FlowStatus::CoopStatus; break;
        case FlowStatus::CoopStatus: nextStatus = FlowStatus::BattleNoBody; break;
        case FlowStatus::BattleMemberLess:
            // On failure no follower is set here, unlike in the other checks: the Yes and No
            // buttons of the box choose it.
            if (passed)
                nextStatus = FlowStatus::Stamina;
            else
                ShowFailureBox(status);
            break;
        case FlowStatus::Stamina:
            if (passed) {
                nextStatus = FlowStatus::Show;
            } else {
                // With stamina already at its maximum, recovery cannot help, so a message is
                // shown; otherwise the header opens its recovery. Both ways end in DismissCheck,
                // so the player has to tap start again.
                if (StageSelectData::CheckUserIsMaxStamina()) {
                    ShowFailureBox(status);
                } else if (HeaderSceneController* header = Header()) {
                    header->ChangeState(HeaderSceneController::States::RecoverStamina);
                }
                nextStatus = FlowStatus::DismissCheck;
            }
            break;
        case FlowStatus::Show: {
            // Must be set before the coroutine starts, because the coroutine clears it at its end.
            showPlaying = true;
            StartCoroutine(PlayBattleStart());
            break;
        }
        case FlowStatus::Battle:
            if (controller) controller->EnterBattle();
            break;
        case FlowStatus::DismissCheck: break;
    }
}

// In the tutorial, or without a controller, every check passes, and the party is not examined at
// all. An entry may be missing, so the cases below test it before use.
bool StageSelectCheckFlow::CheckCondition(FlowStatus status) {
    if (!controller) return true;
    if (controller->IsTutorial()) return true;
    const StageSelectScrollData* entry = controller->RequireStageSelectScrollData();
    switch (status) {
        case FlowStatus::TreasureRadar:
            // Passes when the radar is not in use. If it is in use, an entry must exist and the
            // radar must be usable on it.
            return !controller->GetItemUsing(ItemType::TreasureRadar) ||
                   (entry && controller->RequireStageSelectData().CheckTreasureRadarUsable(*entry));
        case FlowStatus::Stock: return !UserStockContent::CheckMaxMaterialQuantity();
        // Asked again here although Refresh has asked before, as a schedule can close while the
        // screen stays open.
        case FlowStatus::StageSchedule: return controller->CheckStageSchedule();
        case FlowStatus::BattleNoBody: {
            const int party = Prefs::GetInt(SelectedPartyNumberKey, 1);
            const StageDispatchCondition* condition =
                entry && entry->recordStageCondition ? &*entry->recordStageCondition : nullptr;
            // The followerList passed here is the one BattleMemberLess counts and logs, so this
            // state has to come before it.
            const bool passed = StageSelectData::CheckStageDispatch(condition, party, followerList);
            if (!passed) engine::Log::Warning("party " + std::to_string(party) + ": no member may go out");
            return passed;
        }
        case FlowStatus::BattleMemberLess: {
            const int members = SelectedPartyMemberCount();
            // With 5 members in the party and 3 in followerList, 3 >= 5 fails and the player is
            // asked whether to go on. A count of 0, which also stands for a missing party or a
            // failed read, passes.
            const bool passed = members == 0 || static_cast<int>(followerList.size()) >= members;
            if (!passed) {
                std::ostringstream text;
                text << "party " << Prefs::GetInt(SelectedPartyNumberKey, 1) << ": " << followerList.size() << " of "
                     << members << " may go out:";
                for (const auto& follower : followerList) text << ' ' << follower->id;
                engine::Log::Warning(text.str());
            }
            return passed;
        }
        case FlowStatus::Stamina: return controller->CheckStamina();
        default: return true;
    }
}

int StageSelectCheckFlow::SelectedPartyMemberCount() const {
    try {
        std::optional<UserParty> party = UserParty::GetFromPartyNumber(Prefs::GetInt(SelectedPartyNumberKey, 1));
        if (!party) return 0;
        int count = 0;
        // Counts the slots that lead to an existing follower record; a slot without one would
        // otherwise make the party look short of members.
        for (const UserPartyFollower& member : party->GetValidUserPartyFollowers())
            if (member.GetUserFollower()) ++count;
        return count;
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectCheckFlow: ") + e.what());
        return 0;
    }
}

// The callback is attached before the box is shown, so a dismissal cannot be missed. If no box can
// be created, nothing is shown and onDismiss does not run.
void StageSelectCheckFlow::ShowSimpleBox(const std::string& message, std::function<void()> onDismiss) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxSimple>(message);
    if (!box) return;
    box->SetCancelable(true);
    if (onDismiss) box->DidDismissCallback += std::move(onDismiss);
    // DismissCheck watches this Ref, and a later box replaces it.
    nowMessageBox = box;
    MessageBoxManager::Instance()->Show(box);
}

void StageSelectCheckFlow::ShowScheduleClosedBox() {
    // Dismissing the box removes two levels from the scene stack. The callback captures nothing,
    // so it does not depend on this component still existing.
    ShowSimpleBox(ScheduleClosedMessage, [] {
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Pop(2);
    });
}

void StageSelectCheckFlow::ShowFailureBox(FlowStatus status) {
    switch (status) {
        case FlowStatus::TreasureRadar: {
            const std::string tag = TextHelper::GetTagFromItemType(ItemType::TreasureRadar);
            std::optional<Item> radar = StageSelectData::RequireItemOfType(ItemType::TreasureRadar);
            // The tag fills two places of the text; the item's name is left empty when no such
            // item is found.
            ShowSimpleBox(engine::Format(TreasureRadarMessage, tag, tag, radar ? radar->name : std::string()));
            break;
        }
        case FlowStatus::Stock: ShowSimpleBox(StockMessage); break;
        case FlowStatus::StageSchedule: ShowScheduleClosedBox(); break;
        case FlowStatus::BattleNoBody: ShowSimpleBox(NoBodyMessage); break;
        case FlowStatus::Stamina: ShowSimpleBox(StaminaMessage); break;
        case FlowStatus::BattleMemberLess: {
            auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(MemberLessMessage);
            if (!box) {
                // Without a box there are no buttons to answer, and the flow would stay in
                // BattleMemberLess with the header locked.
                nextStatus = FlowStatus::DismissCheck;
                return;
            }
            engine::Ref<StageSelectCheckFlow> self(this);
            engine::Ref<MessageBoxMultipleButton> ref(box);
            // The buttons close the box and write nextStatus; the next CheckStatus makes the
            // change. Yes goes on to the stamina check with the smaller party, No goes back
            // through DismissCheck.
            box->AddButton(MessageBoxButtonData(LocalizedText::GetText("Yes"), [self, ref] {
                if (ref) ref->Cancel();
                if (self) self->nextStatus = FlowStatus::Stamina;
            }));
            box->AddButton(MessageBoxButtonData(LocalizedText::GetText("No"), [self, ref] {
                if (ref) ref->Cancel();
                if (self) self->nextStatus = FlowStatus::DismissCheck;
            }));
            nowMessageBox = box;
            MessageBoxManager::Instance()->Show(box);
            break;
        }
        default: break;
    }
}

// Either rectangle may be null: without a hole the background gets no cutout, and without an arrow
// target no arrow appears.
void StageSelectCheckFlow::ShowHintBox(const char* message, engine::RectTransform* hole, engine::RectTransform* arrow) {
    auto* box = MessageBoxManager::CreateNotice<MessageBoxOneButton>(message);
    if (!box) return;
    engine::Ref<MessageBoxOneButton> ref(box);
    box->SetButton(MessageBoxButtonData(LocalizedText::GetText("OK"), [ref] {
        if (ref && MessageBoxManager::Instance()) MessageBoxManager::Instance()->Dismiss(ref.Get());
    }));
    engine::Ref<StageSelectCheckFlow> self(this);
    // Cleans up on the box's dismissal and not in the OK button, so the arrow and the cutout also
    // go away if the box is dismissed in another way.
    box->DidDismissCallback += [self] {
        if (!self) return;
        if (self->tutorialArrow) self->tutorialArrow->gameObject()->SetActive(false);
        if (self->messageBoxBackgroundWormhole) self->messageBoxBackgroundWormhole->SetEnabled(false);
    };
    nowMessageBox = box;
    MessageBoxManager::Instance()->Show(box);
    if (hole && messageBoxBackgroundWormhole) {
        messageBoxBackgroundWormhole->SetFromRectTransform(hole);
        messageBoxBackgroundWormhole->SetEnabled(true);
    }
    if (arrow && tutorialArrow) {
        tutorialArrow->SetTarget(arrow);
        tutorialArrow->gameObject()->SetActive(true);
    }
}

// Order matters here: the screen is captured first, then the music stops and the timeline starts.
// The Ref to this component is taken before the wait, since the component may be destroyed during
// it.
engine::Task<> StageSelectCheckFlow::PlayBattleStart() {
    engine::Ref<StageSelectCheckFlow> self(this);
    if (controller) controller->PlayEnding();
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    }
    if (!self) co_return;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Stop(AudioRequestNames::BGM(StageSelectMusic));
    PlaySound(AudioRequestNames::SE(BattleStartSound));
    if (battleDirector) {
        battleDirector->SetTime(0);
        battleDirector->Play();
        // Applies the timeline's first pose right away instead of at the director's next update.
        battleDirector->Evaluate();
    }
    // Cleared after Play, so from here the director's own playing state keeps Show alive. Without
    // a director, the next CheckStatus goes straight to Battle.
    showPlaying = false;
}

}  // namespace game
