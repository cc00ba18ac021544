/*
 * Runs a battle screen from loading to settlement. SceneDidLoad takes its settings from the
 * tutorial, a stored battle or a freshly chosen stage and hooks up the director; SceneWillAppear
 * preloads the assets and begins the battle, and SceneUpdate drives it. The director reports
 * twice: the battle's end only fills endData, and the end of its direction starts the win sequence
 * or the way back. The result is written in SceneDidDisappear, when the screen is left. The
 * nothingToFight flag skips the battle and leads home, and battleBegun holds back pausing until
 * there is a battle.
 */
#include "battle/controller/BattleSceneController.h"

#include <exception>
#include <string>

#include "battle/controller/BattleTutorial.h"
#include "battle/controller/MasterBattleSceneSettings.h"
#include "battle/engine/Battle.h"
#include "battle/engine/TimeKeeper.h"
#include "battle/hud/BattleUI.h"
#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleDataUpdater.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/RecordLookup.h"
#include "battle/rules/SuspendedBattle.h"
#include "battle/scene/BattleAssetPreloader.h"
#include "battle/scene/TutorialBattleAssetPreloader.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/AudioPlayer.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "framework/TransitionSceneController.h"
#include "net/API.h"
#include "net/APIBasicResult.h"
#include "net/APIErrorHandler.h"
#include "net/Endpoints.h"
#include "net/IAPIRequest.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxSimple.h"

namespace game {
namespace {

// The size test must come first: for "ab" and "abc" the subtraction 2 - 3 would wrap round to a
// huge position and compare would throw.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The hook is optional; without one installed the step is dropped silently.
void TrackTutorial(int step) {
    if (const auto& track = MainSceneServices::Installed().TrackTutorial) track(step);
}

engine::Device& Device() { return engine::Engine::Current().Get<engine::Device>(); }

}  // namespace

// SceneDidDisappear normally removes the handler and clears the pointer, which makes this a no-op.
// It matters when the controller is destroyed without having disappeared.
void BattleSceneController::OnDestroy() {
    if (API* api = API::Instance(); api && apiErrorHandler) api->RemoveHandler(apiErrorHandler);
    apiErrorHandler.reset();
    MainSceneController::OnDestroy();
}

// Every branch leaves both settings and assetPreloader set, which the later steps rely on without
// testing the preloader. dataUpdater stays empty for the tutorial, for an unreadable stored battle
// and for a stage that did not load, and then neither the start nor the end is written.
engine::Task<> BattleSceneController::SceneDidLoad() {
    const SceneArguments& arguments = *Arguments();
    // Both flags default to false, so arguments without either mean a fresh stage; with both set
    // the tutorial wins.
    if (arguments.GetBool(InTutorialArgument, false)) {
        settings = tutorialSetttings ? tutorialSetttings->Settings() : nullptr;
        if (!settings) {
            engine::Log::Error("Battle: the tutorial battle's settings are missing");
            settings = std::make_shared<BattleSceneSettings>();
            settings->SetConsts(BattleConstsAsset::Load());
        }
        // The guide is given the director before the director itself is initialized further down.
        auto* guide = gameObject()->AddComponent<BattleTutorial>();
        tutorial = guide;
        guide->Intialize(director.Get());
        assetPreloader = std::make_shared<TutorialBattleAssetPreloader>(settings);
        TrackTutorial(5);
    } else if (arguments.GetBool(IsResumedBattleArgument, false)) {
        co_await PrepareForAfterTitle();
        settings = SuspendedBattle::GetSettings();
        if (settings) {
            // A resumed battle carries on with its stored log record; a fresh one passes 0 below
            // because it has none yet.
            dataUpdater = std::make_shared<BattleDataUpdater>(settings, SuspendedBattle::GetLogRecordID());
            assetPreloader = std::make_shared<BattleAssetPreloader>(settings);
        } else {
            // Nothing usable is stored any more (the title offered it, something changed since): there
            // is no battle to take up.
            engine::Log::Warning("Battle: the stored battle cannot be read; going home");
            // Settings and a preloader are still made, because SceneDidDisappear unloads through
            // the preloader whether or not a battle was fought. The director is left uninitialized
            // and SceneWillAppear starts the way home.
            nothingToFight = true;
            settings = std::make_shared<BattleSceneSettings>();
            settings->SetConsts(BattleConstsAsset::Load());
            assetPreloader = std::make_shared<BattleAssetPreloader>(settings);
        }
    } else {
        settings = std::make_shared<BattleSceneSettings>();
        settings->SetConsts(BattleConstsAsset::Load());
        try {
            settings->ApplyArguments(arguments);
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("Battle: the stage does not load: ") + failure.what());
        }
        // A stage id still at 0 means that no stage was read, so there is nothing to record.
        if (settings->stage.id != 0) dataUpdater = std::make_shared<BattleDataUpdater>(settings, 0);
        assetPreloader = std::make_shared<BattleAssetPreloader>(settings);
    }

    if (dataUpdater) {
        try {
            // A database failure is logged and the battle goes on without its start on record.
            dataUpdater->UpdateForBattleBegin();
        } catch (const DatabaseException& failure) {
            engine::Log::Error(std::string("Battle: the start was not written: ") + failure.what());
        }
    }

    if (director && !nothingToFight) {
        director->Initialize(settings, assetPreloader.get());
        // The director's callbacks hold a Ref and test it, so a call that arrives after the
        // controller is gone does nothing.
        engine::Ref<BattleSceneController> self(this);
        director->OnBattleEnd.Add([self](StageEndStatus status, float time, int score, bool didExecuteHyakki,
                                         std::vector<int> encounteredStageEnemyIDs) {
            // Only kept here; the settlement waits until the screen disappears.
            if (self)
                self->endData.emplace(status, time, score, didExecuteHyakki, std::move(encounteredStageEnemyIDs));
        });
        director->OnDirectionEnd.Add([self](StageEndStatus status) {
            if (self) self->OnDirectionEnd(status);
        });
    }
    if (blackout) blackout->SetActive(false);
}

// The error handler goes in before the preloading, so a request that fails offline meanwhile
// already gets this screen's box.
engine::Task<> BattleSceneController::SceneWillAppear() {
    Device().SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Ref<BattleSceneController> self(this);
    // Returning false when the controller is gone leaves the request to the other handlers.
    apiErrorHandler = std::make_shared<APIErrorHandler>(
        [self](IAPIRequest& request) { return self ? self->HandleOffline(request) : false; }, OfflineHandlerPriority);
    if (API* api = API::Instance()) api->AddErrorHandler(apiErrorHandler);
    if (!nothingToFight) {
        // The battle begins only after its assets are loaded. battleBegun is set after
        // BeginBattle, so until then neither the back key nor an app pause tries to open the
        // pause.
        co_await assetPreloader->PreloadAssets();
        if (director) {
            director->BeginBattle();
            battleBegun = true;
        }
    }
    co_await MainSceneController::SceneWillAppear();
    // Started on the stacker and not awaited: LeaveForHome waits for all stacking to end, and
    // awaiting it here could hold up the very push that shows this screen. It also has to outlive
    // this controller, which ClearAndPush removes.
    if (nothingToFight)
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->StartCoroutine(LeaveForHome());
}

engine::Task<> BattleSceneController::LeaveForHome() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    // The stacker is looked up on each poll, and one that has gone ends the wait instead of being
    // used.
    engine::WaitWhile changing([] {
        SceneStacker* s = SceneStacker::Instance();
        return s && s->IsAnyStackInProcessOfStacking();
    });
    co_await changing;
    if (SceneStacker* now = SceneStacker::Instance()) now->ClearAndPush(HomeSceneName);
}

// Returns true when this screen takes the error over with its box, false to leave it to other
// handlers. It takes only requests without any response while the network is unreachable: a
// response code of 500, or a code of 0 with the network reachable, is passed on, and so is the
// creation of a user.
bool BattleSceneController::HandleOffline(IAPIRequest& request) {
    if (EndsWith(request.URL(), UserCreateAPI::URL())) return false;
    const auto* result = dynamic_cast<const APIBasicResult*>(&request.RawResult());
    API* api = API::Instance();
    if (!result || result->response_code != 0 || !api || api->IsReachable()) return false;
    auto* box = MessageBoxManager::CreateNotice<MessageBoxMultipleButton>(OfflineMessage);
    if (!box) return false;
    // The box may be gone by the time a button's action runs, so the actions hold a Ref and
    // dismiss only what still exists.
    engine::Ref<MessageBoxMultipleButton> ref(box);
    auto dismiss = [ref] {
        if (MessageBoxManager* manager = MessageBoxManager::Instance(); manager && ref) manager->Dismiss(ref.Get());
    };
    // Retry resolves the error with the queue left as it is, so the failed request can go out
    // again.
    box->AddButton(MessageBoxButtonData(RetryButton, [dismiss] {
        if (API* a = API::Instance()) a->ResolveError();
        dismiss();
    }));
    box->AddButton(MessageBoxButtonData(GiveUpButton, [dismiss] {
        if (API* a = API::Instance()) {
            // The queue is emptied before the error is resolved; in the other order the failed
            // request could be sent once more.
            a->Clear();
            a->ResolveError();
        }
        dismiss();
    }));
    MessageBoxManager::Instance()->Show(box);
    return true;
}

void BattleSceneController::SceneUpdate(float deltaTime) {
    // During a transition the whole update is skipped, the battle's as well as the base class's,
    // so no battle time passes behind it.
    if (TransitionSceneController* transition = Transition(); transition && transition->NowTransitioning()) return;
    if (director) {
        director->UpdateBattle();
        // Asked after UpdateBattle because that call may have finished the battle in this very
        // frame; the tutorial then gets no further step.
        if (!director->BattleFinished() && tutorial) tutorial->UpdateTutorial();
    }
    MainSceneController::SceneUpdate(deltaTime);
}

// True means that the key was used up by opening the pause. While the battle is loading, or when
// the HUD does not allow a pause, the key is left to the caller.
bool BattleSceneController::InputAndroidBackKey() {
    BattleUI* ui = director ? director->UI() : nullptr;
    if (!ui || !battleBegun || !ui->CanPauseBattle()) return false;
    ui->PauseBattle();
    return true;
}

void BattleSceneController::OnPauseChanged(bool paused) {
    MainSceneController::OnPauseChanged(paused);
    // Only going into the background matters here; on return the battle stays paused until the
    // player resumes it.
    if (!paused || !director || !battleBegun) return;
    game::Battle* battle = director->Battle();
    if (!battle || !battle->HasBegun() || director->BattleFinished() || !battle->TimeKeeper()) return;
    // A scale of 0 means that the battle's clock already stands, so no second pause is opened on
    // top.
    if (battle->TimeKeeper()->Scale() <= 0) return;
    if (BattleUI* ui = director->UI()) ui->PauseBattle();
}

// Only a cleared stage gets the win sequence, which is a coroutine because it waits for boxes and
// the ending. Any other status goes back at once.
void BattleSceneController::OnDirectionEnd(StageEndStatus status) {
    if (status == StageEndStatus::Cleared) {
        winTask = StartCoroutine(BeginWin());
        return;
    }
    GoBackScene();
}

// There are three ways out: the tutorial hands over to its guide, a stage with an ending goes home
// after the film and the notices, and any other stage goes back where the player came from.
engine::Task<> BattleSceneController::BeginWin() {
    if (tutorial) {
        co_await ShowNotifications();
        TrackTutorial(13);
        // Tested again because the guide may have been destroyed while the notices were open.
        if (tutorial) tutorial->Finish();
        co_return;
    }
    const bool shouldPlayEnding = settings && settings->stage.endingID != 0;
    if (shouldPlayEnding) co_await PlayEnding();
    co_await ShowNotifications();
    if (shouldPlayEnding) {
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush(HomeSceneName);
    } else {
        GoBackScene();
    }
}

engine::Task<> BattleSceneController::ShowNotifications() {
    if (!settings) co_return;
    // A copy: the list is walked across frames.
    const std::vector<BattleStageSettings::StageClearNotificationSettings> notices = settings->stage.notifications;
    for (const auto& notice : notices) {
        if (!notice.ShouldNotifiy()) continue;
        MessageBoxManager* manager = MessageBoxManager::Instance();
        auto* box = manager ? manager->Create<MessageBoxSimple>() : nullptr;
        // A notice whose box cannot be made is skipped; waiting for its dismissal would hang the
        // win sequence.
        if (!box) continue;
        box->SetTitle(notice.title);
        box->SetMessage(notice.message);
        // The notice has no button of its own: its cancel button, the background and the back key close it.
        box->SetCancelable(true);
        // The flag is shared by the callback and the wait, so it outlives the box. The callback is
        // added before Show so that no dismissal can be missed.
        auto dismissed = std::make_shared<bool>(false);
        box->DidDismissCallback.Add([dismissed] { *dismissed = true; });
        MessageBoxManager::Instance()->Show(box);
        if (!notice.openSERequestName.empty())
            if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(notice.openSERequestName);
        engine::WaitUntil closed([dismissed] { return *dismissed; });
        // Awaited inside the loop, so the notices open one at a time: the second appears only
        // after the first is closed.
        co_await closed;
    }
}

// BeginWin calls this only with settings present and an endingID other than 0, so settings is not
// tested again.
engine::Task<> BattleSceneController::PlayEnding() {
    if (blackout) blackout->SetActive(true);
    const int endingID = settings->stage.endingID;
    try {
        // The row is written before the film starts, so an ending broken off half way still counts
        // as seen. The lookup keeps a replayed stage from adding a second row, and a database
        // failure does not stop the film.
        if (!records::Any<UserStageMapMovie>([endingID](const UserStageMapMovie& row) { return row.movie_id == endingID; })) {
            UserStageMapMovie seen;
            seen.movie_id = endingID;
            if (!DatabaseAccess::Insert(seen)) engine::Log::Warning("Battle: the ending was not recorded as seen");
        }
    } catch (const DatabaseException& failure) {
        engine::Log::Error(std::string("Battle: the ending was not recorded as seen: ") + failure.what());
    }
    // Without an installed player the coroutine simply ends and the win sequence moves on to the
    // notices.
    if (const auto& play = BattleSceneServices::Installed().PlayEndingMovie) co_await play(transform(), endingID);
}

// Pops the battle when another full screen lies beneath it. When it is the only one, as it can be
// for a battle taken up from the title, the screens are rebuilt from the stage's map, or home is
// opened if that map cannot be shown.
void BattleSceneController::GoBackScene() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) return;
    if (stacker->GetSceneCount(FullScreenStack) > 1) {
        stacker->Pop(FullScreenStack);
        return;
    }
    std::optional<StageMapSchedule> schedule;
    std::optional<StageMap> map;
    try {
        if (std::optional<Stage> stage = records::ById<Stage>(settings ? settings->stage.id : 0)) {
            map = records::ById<StageMap>(stage->stage_map_id);
            if (map) {
                const int mapID = map->id;
                schedule = records::First<StageMapSchedule>(
                    [mapID](const StageMapSchedule& row) { return row.stage_map_id == mapID; });
            }
        }
    } catch (const DatabaseException& failure) {
        engine::Log::Error(std::string("Battle: the stage's map does not read: ") + failure.what());
        // Clearing the schedule makes the test below fail even if the map was already read, so a
        // database failure leads home.
        schedule.reset();
    }
    // A map outside its display period is not reopened; display_forever makes the dates
    // irrelevant.
    if (map && schedule &&
        (schedule->display_forever || RealTime::Contains(schedule->display_start_at, schedule->display_end_at))) {
        // Run by the stacker because its first step replaces this screen and the controller with
        // it.
        stacker->StartCoroutine(InsertReturnScenes(map->id, map->stage_category, settings->stage.level,
                                                   map->max_stage_level, schedule->id));
        return;
    }
    stacker->ClearAndPush(HomeSceneName);
}

// Rebuilds the path home, group select, stage select, so that going back from the stages passes
// through the usual screens. It takes plain values and touches no member, since the controller may
// be gone after the first await; for the same reason the stacker is fetched again after the waits.
engine::Task<> BattleSceneController::InsertReturnScenes(int stageMapID, StageCategory stageCategory, int stageLevel,
                                                         int stageMaxLevel, int stageMapScheduleID) {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    co_await stacker->PopAndPushCoroutine(HomeSceneName);
    engine::WaitWhile transitioning([] {
        SceneStacker* s = SceneStacker::Instance();
        auto* transition = s ? s->FindSceneController<TransitionSceneController>() : nullptr;
        return transition && transition->NowTransitioning();
    });
    // The capture below has to wait for the transition to end, or it would take the transition's
    // picture instead of home's.
    co_await transitioning;
    stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    if (auto* capturer = stacker->FindSceneController<BluredScreenCapturerSceneController>())
        co_await capturer->Capture();
    stacker = SceneStacker::Instance();
    if (!stacker) co_return;
    co_await stacker->PushCoroutine(StageGroupSelectSceneName, std::make_shared<SceneArguments>());
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetInt("StageMapID", stageMapID);
    arguments->SetInt("StageCategory", static_cast<int>(stageCategory));
    arguments->SetInt("StageLevel", stageLevel);
    arguments->SetInt("StageMaxLevel", stageMaxLevel);
    arguments->SetInt("StageMapScheduleID", stageMapScheduleID);
    if (SceneStacker* now = SceneStacker::Instance()) co_await now->PushCoroutine(StageSelectSceneName, arguments);
}

// Settles the battle and then undoes what SceneWillAppear set up. A battle left before it finished
// skips the settlement, but its assets, error handler and sleep setting are still released.
engine::Task<> BattleSceneController::SceneDidDisappear() {
    if (director && director->BattleFinished()) {
        // A battle left with its lose screen open has finished without an end record: nothing is settled.
        if (dataUpdater && endData) {
            try {
                // False means a rollback and is only logged, as are exceptions, so leaving the
                // screen goes on either way.
                if (!dataUpdater->UpdateForBattleEnd(endData->Status, endData->Time, endData->Score,
                                                     endData->DidExecuteHyakki, endData->EncounteredStageEnemyIDs))
                    engine::Log::Error("Battle: the settlement was rolled back; the stored battle stays");
            } catch (const std::exception& failure) {
                engine::Log::Error(std::string("Battle: the settlement failed: ") + failure.what());
            }
        }
        if (tutorial) TrackTutorial(12);
    }
    if (assetPreloader) assetPreloader->UnloadAssets();
    if (API* api = API::Instance(); api && apiErrorHandler) api->RemoveHandler(apiErrorHandler);
    apiErrorHandler.reset();
    Device().SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    co_await MainSceneController::SceneDidDisappear();
}

}  // namespace game
