/*
 * Drives the stage-select screen from load to unload. SceneDidLoad settles which map, level and
 * opening movie apply, preloads assets and hands the shared `data` record to the background,
 * carousel, item, level and reward views. SceneWillAppear then refreshes those views in dependency
 * order, and SceneUpdate runs the timers, button states and deferred refreshes. The carousel is
 * the source of the current stage: the queries, labels and battle arguments ask it. Tutorial mode
 * cuts across all of this and skips most saved data, events and side panels. Leaving the screen
 * stores the position that the next appearance starts from.
 */
#include "screens/stage/StageSelectSceneController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/SkeletonDataResource.h"
#include "assets/SpriteResource.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/Prefs.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/ClickAudio.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "framework/SubSceneRequirement.h"
#include "framework/TransitionSceneController.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/stage/StageSelectBackground.h"
#include "screens/stage/StageSelectCheckFlow.h"
#include "screens/stage/StageSelectEnemyInfo.h"
#include "screens/stage/StageSelectItems.h"
#include "screens/stage/StageSelectLevel.h"
#include "screens/stage/StageSelectRewardOther.h"
#include "screens/stage/StageSelectRewardScroll.h"
#include "screens/stage/StageSelectScrollData.h"
#include "screens/stage/StageSelectScrollSnap.h"
#include "screens/theater/SkippableTheaterProjector.h"
#include "ui/TextRemainTimeHelper.h"

namespace game {
namespace {

void PlayMusic(int id) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(id));
}

// Reads the table into a list and moves out the first row the predicate accepts. A
// DatabaseException is logged and ends in nullopt as well, so a caller cannot tell a failed read
// from a missing row.
template <class T, class Pred>
std::optional<T> SelectFirst(Pred pred) {
    try {
        for (T& row : DatabaseAccess::SelectFrom<T>().ToList())
            if (pred(row)) return std::move(row);
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectSceneController: ") + e.what());
    }
    return std::nullopt;
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

// These values stand when the screen starts as the initial scene, because SceneDidLoad then reads
// no ids from the arguments. A NextIndex of -1 means that no carousel move is pending.
StageSelectSceneController::StageSelectSceneController() {
    data.LastStageID = -1;
    data.NextIndex = -1;
    data.StageLevel = 1;
    data.StageMaxLevel = 1;
    data.StageMapID = 1;
    data.StageMapScheduleID = 10;
    data.StageCategory = 1;
    data.OpeningID = 0;
    data.BackgroundResourceID = 101;
    data.CharacterResourceID = 10;
}

// ---- Loading ----

engine::Task<> StageSelectSceneController::SceneDidLoad() {
    if (battleButton)
        if (auto* click = battleButton->gameObject()->GetComponent<ClickAudio>()) click->SetEnabled(false);
    // An empty argument set replaces a null one, so the lookups below fall back to their defaults
    // without a null test each.
    std::shared_ptr<SceneArguments> arguments = Arguments() ? Arguments() : std::make_shared<SceneArguments>();
    // Shared by two paths: an explicit InTutorial argument, and an initial start whose map row
    // cannot be found. It sets the mode flag along with the data, since later steps branch on
    // isTutorialMode rather than on the arguments.
    auto tutorialData = [this] {
        isTutorialMode = true;
        data.StageMapID = 1;
        data.StageMapScheduleID = 10;
        data.StageCategory = 1;
        data.StageLevel = 1;
        data.StageMaxLevel = 1;
        data.TotalStages = 1;
        data.StartIndex = 0;
        data.MaxStages = 1;
        data.BackgroundResourceID = 101;
        data.CharacterResourceID = 10;
        data.OpeningID = 1;
    };
    if (arguments->GetBool("InTutorial", false)) {
        tutorialData();
    } else {
        const bool initial = arguments->GetBool(SceneArguments::IsInitialScene, false);
        if (!initial) {
            data.StageMapID = arguments->GetInt("StageMapID", 1);
            data.StageCategory = arguments->GetInt("StageCategory", 1);
            data.StageLevel = arguments->GetInt("StageLevel", 1);
            data.StageMaxLevel = arguments->GetInt("StageMaxLevel", 1);
            data.StageMapScheduleID = arguments->GetInt("StageMapScheduleID", 10);
        }
        // Both lookups are keyed by the map id, so they have to follow the block that may replace
        // StageMapID.
        data.TotalStages = StageSelectData::RequireTotalStages(data.StageMapID);
        data.StartIndex = StageSelectData::ImportStageIndex(data.StageMapID);
        data.MaxStages = 1;
        const int mapID = data.StageMapID;
        std::optional<StageMap> map = SelectFirst<StageMap>([mapID](const StageMap& row) { return row.id == mapID; });
        if (initial) {
            if (!map) {
                tutorialData();
            } else {
                // Only a schedule that passes the check replaces the default schedule id;
                // otherwise the constructor's value stays.
                data.BackgroundResourceID = map->stage_map_background_resource_id;
                std::optional<StageMapSchedule> schedule;
                if (StageMapSchedule::CheckValid(mapID, schedule, RealTime::Now()) && schedule)
                    data.StageMapScheduleID = schedule->id;
            }
        } else if (map) {
            // Without a map row neither branch body runs, and the constructor's background and its
            // OpeningID of 0 remain, so the screen opens without a movie.
            data.BackgroundResourceID = map->stage_map_background_resource_id;
            const int movieID = map->opening_movie_id;
            const bool watched = movieID != 0 && SelectFirst<UserStageMapMovie>([movieID](const UserStageMapMovie& row) {
                                                     return row.movie_id == movieID;
                                                 }).has_value();
            // OpeningID becomes 0 when there is nothing to play. With opening_movie_id 7 and no
            // UserStageMapMovie row for 7 the result is 7; once that row exists, it is 0. A failed
            // read counts as not watched.
            data.OpeningID = movieID == 0 || watched ? 0 : movieID;
        }
    }
    // Decided once per load and used up by SceneDidAppear. The waiting object covers the time
    // until PlayOpening has its content loaded and hides it.
    canPlayOpening = data.OpeningID != 0;
    ShowObject(openingWaitObject, canPlayOpening);

    // Has to finish before the views are initialized: it also fills mapURI and lineExceptionsURI,
    // which the background receives below.
    engine::Task<> preload = PreloadAssets();
    co_await preload;

    if (checkFlow) checkFlow->Initialize();
    if (background) {
        const int character = data.CharacterResourceID;
        // The background returns the stage count that replaces the placeholder 1 in MaxStages. The
        // scroller and levels take `data` afterwards, so moving them above this call would give
        // them the old count.
        data.MaxStages = background->Initialize(
            data, mapURI, lineExceptionsURI,
            AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_SkeletonData(character,
                                                                                                        character));
    }
    if (scroller) scroller->Initialize(data);
    if (items) items->Initialize(isTutorialMode);
    if (levels) levels->Initialize(data);
    if (rewards) rewards->Initialize(data.StageMapID, isTutorialMode);
    if (infoEnemy) infoEnemy->Initialize();
    if (infoReward) infoReward->Initialize();
    // Handlers are added with +=, so this belongs in the load step, not in the appear step;
    // running it again would make each click act twice.
    BindButtons();
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

// Starts all loads first and then waits once for the lot, instead of awaiting them one after
// another. The URIs are remembered in loadedAssetURIs, which SceneWillUnload walks to release
// them.
engine::Task<> StageSelectSceneController::PreloadAssets() {
    // `kind` is a typed null pointer that is never dereferenced; it exists only so that the lambda
    // can deduce the asset type T. The callback drops the loaded object because the views address
    // assets by URI.
    auto load = [this](const std::string& uri, auto* kind, bool keep) {
        using T = std::remove_pointer_t<decltype(kind)>;
        Asset::LoadAsync<T>(uri, [](T*) {});
        if (keep) loadedAssetURIs.push_back(uri);
    };
    const int bg = data.BackgroundResourceID;
    // The tutorial takes its map from the IncludeClientResource set, the other mode from the Maps
    // set. The choice depends on isTutorialMode, so that flag must be settled before preloading.
    mapURI = isTutorialMode ? AssetURI::IncludeClientResource::Maps_StageBG_Arg0_StageBG_Arg1(bg, bg)
                            : AssetURI::Maps::StageBG_Arg0_StageBG_Arg1(bg, bg);
    // Everything loaded here is given back when the screen unloads, the map and its line exceptions too.
    load(mapURI, static_cast<engine::GameObject*>(nullptr), true);
    const int character = data.CharacterResourceID;
    load(AssetURI::IncludeClientResource::Characters_Normal_Character_Arg0_Character_Arg1_SkeletonData(character,
                                                                                                       character),
         static_cast<SkeletonDataResource*>(nullptr), true);
    // lineExceptionsURI is assigned only outside the tutorial, yet SceneDidLoad passes it to the
    // background in both modes.
    if (!isTutorialMode) {
        lineExceptionsURI = AssetURI::Maps::StageBG_Arg0_DontDrawLine(bg);
        load(lineExceptionsURI, static_cast<engine::TextAsset*>(nullptr), true);
        load(AssetURI::Thumbnails::Normal_Character_Arg0_Thumbnail_Character_Arg1_Thumbnail(0, 0),
             static_cast<SpriteResource*>(nullptr), true);
        for (int icon = 0; icon <= 3; ++icon)
            load(AssetURI::Textures::TreasureIcon_Icon_Treasure_Arg0(icon), static_cast<SpriteResource*>(nullptr), true);
        // The same four types are listed in EnterBattle; a type added to one list most likely
        // belongs in the other too.
        for (ItemType type : {ItemType::TreasureRadar, ItemType::MoneyMax, ItemType::ExperienceBonus, ItemType::Sniper}) {
            const int resource = StageSelectData::ItemTypeRequireResourceID(type);
            load(AssetURI::Items::item_Arg0_item_Arg1(resource, resource), static_cast<SpriteResource*>(nullptr), true);
        }
    }
    // The condition takes no URI, so it does not single out the loads started above.
    engine::WaitWhile loading([] { return Asset::IsLoading(); });
    co_await loading;
}

void StageSelectSceneController::BindButtons() {
    // Each handler holds a Ref and tests it at click time, so a click that arrives once the Ref
    // tests false does nothing.
    engine::Ref<StageSelectSceneController> self(this);
    auto bind = [self](const engine::Ref<engine::Button>& button, void (StageSelectSceneController::*action)()) {
        if (!button) return;
        button->onClick += [self, action] {
            if (self) (self.Get()->*action)();
        };
    };
    // The battle button goes straight to the check flow instead of a method of this class. The
    // flow comes back through WillEnterBattle, CancelEnterBattle and EnterBattle when it needs the
    // controller.
    if (battleButton) {
        engine::Ref<StageSelectCheckFlow> flow = checkFlow;
        battleButton->onClick += [flow] {
            if (flow) flow->OnEnterCheck();
        };
    }
    bind(infoButton, &StageSelectSceneController::OnTriggerShowInfomation);
    bind(managementButton, &StageSelectSceneController::EnterManagement);
    bind(treasureButton, &StageSelectSceneController::EnterTreasureRoom);
    bind(levelButton, &StageSelectSceneController::OnClickStageLevel);
    bind(backButton, &StageSelectSceneController::OnClickBackButton);
    bind(eventNoticeButton, &StageSelectSceneController::OnClickEventNotice);
}

// ---- Appearing ----

engine::Task<> StageSelectSceneController::SceneWillAppear() {
    // Clears what the last visit left behind. WillEnterBattle sets inBattle and a successful
    // battle start does not reset it, so without this line the back button would stay dead after
    // returning.
    inBattle = inOpening = doBackWhenCleared = false;
    // With an opening pending the music waits; PlayOpening starts it once the movie has ended.
    if (!canPlayOpening) PlayMusic(StageSelectMusic);
    if (!isTutorialMode) {
        // The key is written even when there is no check flow to show the hint, so this branch is
        // taken once per stored preference.
        if (!Prefs::GetBool(StageSelectTutorialAlreadyReadKey, false)) {
            if (checkFlow) checkFlow->OnFirstTimeItemHint();
            Prefs::SetBool(StageSelectTutorialAlreadyReadKey, true);
        }
        data.SyncData();
        DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage();
        // Only noted here. SceneUpdate carries out the return, so the scene is not popped from
        // inside its own appear step.
        doBackWhenCleared = CheckHideWhenCleared();
    }
    if (auto* requirement = GetComponent<SubSceneRequirement>()) {
        requirement->SetHeader(!isTutorialMode);
        requirement->SetDeviceInformation(!isTutorialMode);
    }
    SetAreasForMode();
    if (checkFlow) checkFlow->Refresh();
    if (scroller) {
        // The entries are read just below to find the next stage, so the refresh has to come
        // first.
        scroller->Refresh(data);
        engine::Task<> preload = scroller->PreloadAssets();
        co_await preload;
    }

    // After a clear the carousel moves on by itself to the stage the clear unlocked.
    const std::vector<StageSelectScrollData> empty;
    // `empty` gives the reference something to bind to when there is no scroller, and must live as
    // long as `entries` does.
    const std::vector<StageSelectScrollData>& entries = scroller ? scroller->CellDataList() : empty;
    if (data.StartIndex >= 0 && data.StartIndex < static_cast<int>(entries.size())) {
        const StageSelectScrollData& start = entries[data.StartIndex];
        // Both indexes are range-checked before use. If StartIndex is 4, that stage is clear, and
        // its NextStageIndex 5 is not, NextIndex becomes 5. If stage 5 is clear already, NextIndex
        // is left as it was and the carousel stays put.
        if (start.IsClear() && start.NextStageIndex >= 0 && start.NextStageIndex < static_cast<int>(entries.size()) &&
            !entries[start.NextStageIndex].IsClear())
            data.NextIndex = start.NextStageIndex;
    }
    // Holds the automatic move back: SceneUpdate counts this down and calls MoveNextPos once it
    // reaches zero.
    delayTimer = delayTimeFocusNextStage;

    timerHintDelay = hintDelayTimes;
    ShowObject(objHint, false);

    // The background, items, rewards and stage name below ask the scroller for its current entry,
    // so the index has to be set before them.
    if (scroller) scroller->SetCurrentIndex(data.StartIndex);
    if (background) {
        const StageSelectScrollData* current = RequireStageSelectScrollData();
        background->RefreshStartPos(current ? current->PinIndex : 0);
        if (scroller) background->RefreshPins(scroller->CurrentPinIndexs());
    }

    if (items) {
        // Counterpart of ExportItemStatus in SceneDidDisappear. The switches are read in before
        // Refresh displays them.
        items->ImportItemStatus();
        if (!isTutorialMode) items->Refresh(RequireStageSelectScrollData(), &data);
    }
    if (!isTutorialMode && rewards) rewards->Refresh(RequireStageSelectScrollData(), data, true);

    RefreshEventNotice();
    if (levels) {
        levels->Refresh(data);
        // CheckNewLevelUnlock is called only for a non-story map with more than one level, and is
        // evaluated before checkFlow is tested, so it runs even if no hint can be shown.
        if (!data.IsStoryMode() && data.StageMaxLevel > 1 && levels->CheckNewLevelUnlock() && checkFlow)
            checkFlow->OnNewLevelHint();
    }

    ShowObject(objInfomation, false);
    ShowManagementName();
    ShowCurrentStageName();
    if (!isTutorialMode) {
        ShowStageLevel();
        ShowTreasureInfo();
    }
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> StageSelectSceneController::SceneDidAppear() {
    if (!isTutorialMode) {
        SceneStacker* stacker = SceneStacker::Instance();
        if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
            header->SetSceneNameAtKey(SceneName);
    }
    SetInputEnabled(true);
    if (scroller) scroller->OnDidAppear();
    if (canPlayOpening) {
        // Cleared before the first wait, so appearing again does not replay the opening.
        canPlayOpening = false;
        engine::Ref<StageSelectSceneController> self(this);
        // The movie must not start under a running transition. The lambda reaches the controller
        // through `self`, because the wait spans frames in which the screen may go away.
        engine::WaitWhile transitioning([self] {
            TransitionSceneController* transition = self ? self->Transition() : nullptr;
            return transition && transition->NowTransitioning();
        });
        co_await transitioning;
        if (!self) co_return;
        engine::Task<> opening = PlayOpening();
        co_await opening;
        // The floating back button may take the player away while the opening loads or plays; the
        // rest of the step goes with the screen.
        if (!self) co_return;
    }
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

// Plays the opening from start to end and returns when it has finished or the controller is gone.
// After each wait `self` is tested before any member is touched.
engine::Task<> StageSelectSceneController::PlayOpening() {
    // While set, both the back handler and the Android back key are refused. An early co_return
    // leaves it set; SceneWillAppear resets it.
    inOpening = true;
    const int movieID = data.OpeningID;
    if (!isTutorialMode) {
        const bool watched = SelectFirst<UserStageMapMovie>([movieID](const UserStageMapMovie& row) {
                                 return row.movie_id == movieID;
                             }).has_value();
        // The movie is recorded as watched before it plays, so leaving halfway still counts. The
        // lookup keeps a second row for the same movie from being inserted.
        if (!watched) {
            UserStageMapMovie movie;
            movie.movie_id = movieID;
            DatabaseAccess::Insert(movie);
        }
    }
    projector = SkippableTheaterProjector::Create(transform());
    engine::Ref<StageSelectSceneController> self(this);
    {
        engine::Task<> load = projector->LoadContent(AssetURI::Theater::Contents_StageMapMovie_Arg0(movieID),
                                                     OpeningContentID);
        co_await load;
    }
    if (!self) co_return;
    ShowObject(openingWaitObject, false);
    if (projector) projector->Play(OpeningContentID);
    // The wait captures its own Ref to the projector instead of reading the member, so its
    // condition does not depend on the controller still existing.
    engine::Ref<SkippableTheaterProjector> playing = projector;
    engine::WaitWhile watching([playing] { return playing && playing->IsPlaying(); });
    co_await watching;
    if (!self) co_return;
    if (projector) engine::Destroy(projector->gameObject());
    projector = nullptr;
    // The tracking callback is optional and is tested before the call.
    if (isTutorialMode)
        if (const auto& track = MainSceneServices::Installed().TrackTutorial) track(TutorialStep_OpeningWatched);
    inOpening = false;
    PlayMusic(StageSelectMusic);
}

// Shows the side areas outside the tutorial and hides them in it. The co-op area is only ever
// hidden here, never shown.
void StageSelectSceneController::SetAreasForMode() {
    for (const auto* area : {&buildManagement, &buildInfo, &buildStageLevel, &buildTreasure, &buildItems, &builderBack})
        ShowObject(*area, !isTutorialMode);
    if (isTutorialMode) ShowObject(buildCoopPlay, false);
}

// Switches input for the whole screen at once, unlike the per-button SetInteractable in
// SceneUpdate.
void StageSelectSceneController::SetInputEnabled(bool enabled) {
    if (raycaster) raycaster->SetEnabled(enabled);
}

// ---- Each frame ----

void StageSelectSceneController::SceneUpdate(float deltaTime) {
    // The flag is dropped before the call, so the return is requested a single time. This sits
    // above the transition test and therefore works during a transition too.
    if (doBackWhenCleared) {
        doBackWhenCleared = false;
        OnClickBackButton();
    }
    TransitionSceneController* transition = Transition();
    // Everything below stands still during a transition: the timers do not count and the buttons
    // keep their last state.
    if (transition && transition->NowTransitioning()) return;
    MainSceneController::SceneUpdate(deltaTime);
    // Button state is polled each frame, so code that changes what ButtonIsUnactive depends on
    // need not update the buttons itself.
    const bool unactive = ButtonIsUnactive();
    for (const auto* button : {&battleButton, &coopButton, &infoButton, &levelButton, &managementButton,
                               &treasureButton, &backButton})
        if (*button) (*button)->SetInteractable(!unactive);

    if (scroller) scroller->OnSceneUpdate();
    if (delayTimer > 0) delayTimer -= deltaTime;
    // NextIndex is not cleared here, so the call repeats each frame for as long as it differs from
    // -1. Zeroing the hint delay cancels the pending hint for the stage being left.
    if (data.NextIndex != -1 && delayTimer <= 0 && scroller) {
        scroller->MoveNextPos();
        timerHintDelay = 0;
    }
    // Refresh only raises this flag. The panel is rebuilt once both the background and the
    // carousel are at rest, so passing several stages in one scroll costs a single rebuild.
    if (doRefreshInfomation && !IsMoving() && !RequireIsScrolling()) {
        doRefreshInfomation = false;
        RefreshInfomation();
    }
    UpdateEventNoticeClock();
    // Fires once, on the frame that crosses zero. With 0.1 left and frames of 0.04 the value goes
    // 0.06, 0.02, -0.02, and the hint is shown on the third frame; after that the outer test
    // fails.
    if (timerHintDelay > 0) {
        timerHintDelay -= deltaTime;
        if (timerHintDelay <= 0) ShowHint();
    }
    // Counts only while the hint is visible. ShowHint restarts the count when it turns the hint
    // on.
    if (objHint && objHint->activeSelf()) {
        timerHint += deltaTime;
        if (timerHint >= hintDisplayTimes) {
            timerHint = 0;
            HideHint();
        }
    }
    if (checkFlow) checkFlow->OnUpdate();
}

bool StageSelectSceneController::InputAndroidBackKey() {
    // Returns true only when the key was passed on to the back handler. The tutorial is refused
    // here, while OnClickBackButton itself tests just the battle and the opening.
    if (inBattle || inOpening || isTutorialMode) return false;
    OnClickBackButton();
    return true;
}

// ---- Queries ----

const std::vector<std::shared_ptr<const Follower>>* StageSelectSceneController::GetHintRecommendationFollower(
    const StageHint* stageHint) {
    // Computes the followers for a hint on first request and afterwards answers from
    // dictHintFollowers by hint id. The returned pointer leads into that member, so it must not
    // outlive the controller. A null hint gives null.
    if (!stageHint) return nullptr;
    auto cached = dictHintFollowers.find(stageHint->id);
    if (cached == dictHintFollowers.end())
        cached = dictHintFollowers.emplace(stageHint->id, StageSelectData::CheckHintRecommendationFollower(*stageHint)).first;
    return &cached->second;
}

int StageSelectSceneController::RequireStageID() const { return scroller ? scroller->RequireCurrentStageID() : 0; }

// Null when there is no scroller, and callers also allow for the scroller having no current entry,
// so test the result before use.
const StageSelectScrollData* StageSelectSceneController::RequireStageSelectScrollData() const {
    return scroller ? scroller->RequireCurrentScrollData() : nullptr;
}

bool StageSelectSceneController::RequireIsScrolling() const { return scroller && scroller->RequireIsScrolling(); }

bool StageSelectSceneController::IsMoving() const { return background && background->IsMoving(); }

bool StageSelectSceneController::CheckStamina() const {
    if (isTutorialMode) return true;
    return StageSelectData::RequireCheckUserStamina(RequireStageID(), data.StageMapID);
}

// Checks the particular schedule this screen was opened with, by its id. SceneDidLoad uses a
// different overload that looks up a valid schedule for the map.
bool StageSelectSceneController::CheckStageSchedule() const {
    if (isTutorialMode) return true;
    return StageMapSchedule::CheckValid(data.StageMapID, data.StageMapScheduleID, RealTime::Now());
}

bool StageSelectSceneController::CheckHideWhenCleared() const {
    if (isTutorialMode) return false;
    const StageMap* map = data.RecordStageMap();
    // The tests run left to right, so RequireIsAllClear is reached only with both a map and a
    // schedule record.
    return map && map->hide_when_cleared && data.RecordStageMapSchedule() &&
           data.RequireIsAllClear(map, data.RecordStageMapSchedule(), 0);
}

bool StageSelectSceneController::GetItemUsing(ItemType itemType) const { return items && items->GetItemUsing(itemType); }

bool StageSelectSceneController::GetActiveInfomation() const { return objInfomation && objInfomation->activeSelf(); }

// ---- The battle ----

void StageSelectSceneController::WillEnterBattle() {
    // Blocks the back paths through inBattle and the remaining input through the raycaster.
    // CancelEnterBattle undoes both; after a real battle SceneWillAppear and SceneDidAppear do so
    // between them.
    inBattle = true;
    SetInputEnabled(false);
}

void StageSelectSceneController::CancelEnterBattle() {
    inBattle = false;
    SetInputEnabled(true);
}

void StageSelectSceneController::PlayEnding() {
    if (levels) levels->ShowLevelWindow(false);
    if (rewards) {
        rewards->HideRecommendedReward();
        rewards->HideFinalStageReward();
    }
    HideHint();
}

void StageSelectSceneController::EnterBattle() {
    SceneStacker* stacker = SceneStacker::Instance();
    if (!stacker) return;
    auto arguments = std::make_shared<SceneArguments>();
    // The tutorial battle gets nothing but the InTutorial flag; stage, level, items and events are
    // left out.
    if (isTutorialMode) {
        if (const auto& track = MainSceneServices::Installed().TrackTutorial) track(TutorialStep_BattleStarted);
        arguments->SetBool("InTutorial", true);
        stacker->Push(BattleSceneName, arguments);
        return;
    }
    arguments->SetInt("StageID", RequireStageID());
    arguments->SetInt("StageLevel", data.StageLevel);
    // The battle looks each value up as an Item id: send the id of the row each switch stands for
    // (the row whose possession it shows), in ascending type order.
    int slot = 1;
    // `slot` advances only when an id is written, so the argument names have no gaps. With just
    // MoneyMax and Sniper switched on, UseItemID_1 holds the MoneyMax row's id and UseItemID_2 the
    // Sniper row's. A type without a row uses up no slot.
    for (ItemType type : {ItemType::TreasureRadar, ItemType::MoneyMax, ItemType::ExperienceBonus, ItemType::Sniper}) {
        if (!GetItemUsing(type)) continue;
        std::optional<Item> item = StageSelectData::RequireItemOfType(type);
        if (!item) continue;
        arguments->SetInt("UseItemID_" + std::to_string(slot++), item->id);
    }
    arguments->SetBool("SpeedUpEnabled", items && items->GetSpeedUpEnabled());
    arguments->SetBool("AutoPlayEnabled", items && items->GetAutoPlayEnabled());
    bool inTreasureFestival = false;
    bool inHalfStamina = false;
    std::optional<StageMapEventSchedule> event;
    // Both flags stay false without a valid event, and one event sets at most one of them. The
    // first two types apply to the whole map; the target types also need the current entry to
    // qualify, and the treasure one needs the current stage to be the scroller's target.
    if (StageSelectData::IsReachable() && StageMapEventSchedule::CheckValid(data.StageMapID, event, RealTime::Now()) &&
        event) {
        const StageSelectScrollData* entry = RequireStageSelectScrollData();
        switch (event->stage_map_event_type) {
            case StageMapEventType::TreasureFestival: inTreasureFestival = true; break;
            case StageMapEventType::HalfStamina: inHalfStamina = true; break;
            case StageMapEventType::TargetStageTreasureFestival:
                inTreasureFestival = entry && entry->EnabledTreasureFestival() && scroller &&
                                     RequireStageID() == scroller->TargetTreasureFestivalStageID();
                break;
            case StageMapEventType::TargetStageHalfStamina: inHalfStamina = entry && entry->EnabledHalfStamina(); break;
        }
    }
    arguments->SetBool("InTreasureFestival", inTreasureFestival);
    arguments->SetBool("InHalfStamina", inHalfStamina);
    arguments->SetInt("StageMapScheduleID", data.StageMapScheduleID);
    stacker->Push(BattleSceneName, arguments);
}

// ---- The carousel ----

void StageSelectSceneController::ScrollChanged(int nowIndex, int lastIndex) {
    // Also keeps the loop below finite: it starts one step past lastIndex, so with equal indexes
    // it would move away from nowIndex and never meet its break.
    if (nowIndex == lastIndex) return;
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::SE(ScrollChangedSound));
    if (background && scroller) {
        const auto& entries = scroller->CellDataList();
        const int step = nowIndex > lastIndex ? 1 : -1;
        // Adds each pin passed, so the background follows the path instead of jumping. From 2 to 5
        // it adds the pins of 3, 4 and 5; from 5 to 2 those of 4, 3 and 2. Indexes outside the
        // list are skipped, but the walk still goes on to nowIndex.
        for (int i = lastIndex + step;; i += step) {
            if (i >= 0 && i < static_cast<int>(entries.size())) background->AddRoute(entries[i].PinIndex);
            if (i == nowIndex) break;
        }
    }
    Refresh();
}

// Brings everything that depends on the current stage up to date after a scroll. The information
// panel is the exception: it is only flagged and waits for SceneUpdate.
void StageSelectSceneController::Refresh() {
    if (items) items->Refresh(RequireStageSelectScrollData());
    if (rewards) rewards->Refresh(RequireStageSelectScrollData(), data, true);
    ShowTreasureInfo();
    doRefreshInfomation = true;
    LayoutEventNoticeTarget();
    ShowCurrentStageName();
    ShowHint();
}

void StageSelectSceneController::SetStageLevel(int level) {
    if (level == data.StageLevel) return;
    data.StageLevel = level;
    // The scroller switches level first, because the start position and pins given to the
    // background below are read back from it.
    if (scroller) scroller->LevelRefresh(data);
    if (background) {
        background->Reset();
        const StageSelectScrollData* current = RequireStageSelectScrollData();
        background->RefreshStartPos(current ? current->PinIndex : 0);
        if (scroller) background->RefreshPins(scroller->CurrentPinIndexs());
    }
    // The open panel would still describe the old level, so it is closed rather than rebuilt.
    ShowObject(objInfomation, false);
    ShowStageLevel();
    ShowCurrentStageName();
}

// ---- Panels and labels ----

void StageSelectSceneController::OnTriggerShowInfomation() {
    if (ButtonIsUnactive() || !objInfomation) return;
    // The toggle comes first: RefreshInfomation returns at once while the panel is inactive, and
    // ShowHint stays quiet while it is active.
    objInfomation->SetActive(!objInfomation->activeSelf());
    if (!isTutorialMode && items) items->Refresh(RequireStageSelectScrollData(), &data);
    if (objInfomation->activeSelf()) {
        HideHint();
        RefreshInfomation();
    }
}

void StageSelectSceneController::RefreshInfomation() {
    if (!GetActiveInfomation()) return;
    const StageSelectScrollData* entry = RequireStageSelectScrollData();
    // The reward area is switched on before its rows are filled, then hidden again if Refresh
    // reports none or there is no entry.
    ShowObject(buildInfoReward, true);
    if (infoEnemy) infoEnemy->Refresh(entry);
    const int rows = infoReward && entry ? infoReward->Refresh(data, *entry) : 0;
    ShowObject(buildInfoReward, rows > 0);
}

void StageSelectSceneController::OnClickStageLevel() {
    if (ButtonIsUnactive() || !levels) return;
    levels->OnTriggerLevelWindow();
}

void StageSelectSceneController::ShowHint() {
    if (isTutorialMode || !objHint) return;
    // The text follows the current stage even if the hint is already up. The display time restarts
    // only when the hint goes from hidden to shown, so a visible hint is not prolonged.
    if (messageHint && scroller) messageHint->SetText(scroller->RequireCurrentStageHint());
    const StageSelectScrollData* entry = RequireStageSelectScrollData();
    if (entry && !entry->IsClear() && !GetActiveInfomation() && !objHint->activeSelf()) {
        objHint->SetActive(true);
        timerHint = 0;
    }
}

void StageSelectSceneController::HideHint() { ShowObject(objHint, false); }

void StageSelectSceneController::ShowTreasureInfo() {
    ShowObject(buildTreasure, !isTutorialMode && data.IsStoryMode());
    if (!textTreasure || !data.IsStoryMode()) return;
    // Reads as great treasures over total stages: 3 found on a map of 10 gives "3/10".
    textTreasure->SetText(
        std::to_string(data.RequireStagesGreatTreasureStatus(data.RecordStageMap(), data.RecordStageMapSchedule())) +
        "/" + std::to_string(data.TotalStages));
}

void StageSelectSceneController::ShowStageLevel() {
    // The cheap tests come first, so the all-clear check runs only for a non-story map with
    // several levels outside the tutorial.
    const bool shown = !isTutorialMode && data.StageMaxLevel > 1 && !data.IsStoryMode() &&
                       data.RequireIsAllClear(data.RecordStageMap(), data.RecordStageMapSchedule(), 1);
    ShowObject(buildStageLevel, shown);
    if (shown && textStageLevel)
        textStageLevel->SetText(data.GetTextStageLevel(data.RecordStageMap(), data.RecordStageMapSchedule(),
                                                       data.StageLevel, data.StageMaxLevel, true));
}

void StageSelectSceneController::ShowManagementName() {
    if (!textManagementName) return;
    // Stays empty when the party is missing or the read fails, and is still written to the label,
    // so an outdated name does not remain on screen.
    std::string name;
    try {
        if (std::optional<UserParty> party = UserParty::GetFromPartyNumber(Prefs::GetInt(SelectedPartyNumberKey, 1)))
            name = UserParty::Unescape(party->name);
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("StageSelectSceneController: ") + e.what());
    }
    textManagementName->SetText(name);
}

void StageSelectSceneController::ShowCurrentStageName() {
    if (!textStageName) return;
    const StageSelectScrollData* entry = RequireStageSelectScrollData();
    textStageName->SetText(entry ? entry->Title() : std::string());
}

// ---- Event notice ----

void StageSelectSceneController::RefreshEventNotice() {
    // Hides and forgets the notice up front, so each early return below leaves it off. It is not
    // shown here either: UpdateEventNoticeClock does that once the remaining time has been
    // written.
    ShowObject(objEventNotice, false);
    recordEventSchedule.reset();
    if (isTutorialMode || !StageSelectData::IsReachable()) return;
    std::optional<StageMapEventSchedule> event;
    if (!StageMapEventSchedule::CheckValid(data.StageMapID, event, RealTime::Now()) || !event) return;
    // A whole-map treasure festival has nothing left to offer when every stage is at great
    // treasure, for example 10 of 10, so no notice is kept.
    if (event->stage_map_event_type == StageMapEventType::TreasureFestival &&
        data.RequireStagesGreatTreasureStatus(data.RecordStageMap(), data.RecordStageMapSchedule()) == data.TotalStages)
        return;
    recordEventSchedule = event;
    if (textEventNoticeTitle) textEventNoticeTitle->SetText(data.RecordStageMap() ? data.RecordStageMap()->name : "");
    if (textEventNoticeMessage)
        textEventNoticeMessage->SetText(StageMapEventTypeSupplement::ToLocalizedString(event->stage_map_event_type));
    // Replaces the map name in the title with the target stage's title for events aimed at single
    // stages.
    LayoutEventNoticeTarget();
}

// Runs again after each stage change, because the nearest target depends on where the carousel
// stands. Once the record is dropped here, scrolling does not bring it back; the next
// SceneWillAppear looks for an event again.
void StageSelectSceneController::LayoutEventNoticeTarget() {
    if (!recordEventSchedule || !scroller) return;
    const StageMapEventType type = recordEventSchedule->stage_map_event_type;
    if (type != StageMapEventType::TargetStageTreasureFestival && type != StageMapEventType::TargetStageHalfStamina)
        return;
    const StageSelectScrollData* target = scroller->EventNoticeGetNearestScrollData(&*recordEventSchedule);
    if (!target || (type == StageMapEventType::TargetStageTreasureFestival && target->Treasure() == TreasureStatus::Great)) {
        ShowObject(objEventNotice, false);
        recordEventSchedule.reset();
        return;
    }
    if (textEventNoticeTitle) textEventNoticeTitle->SetText(target->Title());
}

void StageSelectSceneController::UpdateEventNoticeClock() {
    if (isTutorialMode || !recordEventSchedule) return;
    const engine::DateTime now = RealTime::Now();
    // Limits the work to once per change of the clock's second, however many frames fall into it.
    if (now.Second() == lastSec) return;
    lastSec = now.Second();
    engine::DateTime end;
    // CheckOpenHour also fills `end`, from which the countdown is taken. When the event is no
    // longer open, RefreshEventNotice hides the notice and looks for another valid event.
    if (recordEventSchedule->CheckOpenHour(now, end)) {
        if (textEventNoticeTimeCount)
            textEventNoticeTimeCount->SetText(TextRemainTimeHelper::GetRemainTime(end - now, true));
        ShowObject(objEventNotice, true);
    } else {
        RefreshEventNotice();
    }
}

void StageSelectSceneController::OnClickEventNotice() {
    // A NextIndex other than -1 means a move is already pending, and a click must not redirect it.
    if (!recordEventSchedule || !scroller || data.NextIndex != -1) return;
    const StageMapEventType type = recordEventSchedule->stage_map_event_type;
    if (type != StageMapEventType::TargetStageTreasureFestival && type != StageMapEventType::TargetStageHalfStamina)
        return;
    const StageSelectScrollData* target = scroller->EventNoticeGetNearestScrollData(&*recordEventSchedule);
    if (!target || target->StageIndex == scroller->CurrentIndex()) return;
    // MoveNextPos takes no argument, so the target is stored first. Calling it directly starts the
    // move without waiting for delayTimer.
    data.NextIndex = target->StageIndex;
    scroller->MoveNextPos();
}

// ---- Other exits ----

void StageSelectSceneController::OnClickBackButton() {
    if (inBattle || inOpening) return;
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Pop(2);
}

void StageSelectSceneController::EnterTreasureRoom() {
    if (ButtonIsUnactive()) return;
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetInt("StageMapID", data.StageMapID);
    arguments->SetInt("StageID", RequireStageID());
    StartCoroutine(CaptureAndPush(TreasureRoomSceneName, arguments));
}

void StageSelectSceneController::EnterManagement() {
    if (ButtonIsUnactive()) return;
    auto arguments = std::make_shared<SceneArguments>();
    arguments->SetBool("DisplayPartyEditor", true);
    StartCoroutine(CaptureAndPush(ManagementSceneName, arguments));
}

// Both parameters are taken by value so that the coroutine frame owns them across the wait;
// references could dangle once the caller has returned.
engine::Task<> StageSelectSceneController::CaptureAndPush(std::string sceneName,
                                                          std::shared_ptr<SceneArguments> arguments) {
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        engine::Task<> capture = capturer->Capture();
        co_await capture;
    }
    // The stacker is fetched again because the capture may span frames. Without a capturer the
    // push follows at once.
    if (SceneStacker* now = SceneStacker::Instance()) now->Push(sceneName, arguments);
}

// ---- Going away ----

engine::Task<> StageSelectSceneController::SceneDidDisappear() {
    if (scroller) {
        // Remembers the stage being left. After a battle SceneWillAppear starts from this index
        // and, if the stage is now clear, moves on to the next one. It must precede
        // ExportStageIndex, which saves this value.
        data.StartIndex = scroller->CurrentIndex();
        data.LastStageID = scroller->RequireCurrentStageID();
    }
    if (!isTutorialMode) {
        // The level is stored only where there is a choice of levels; the stage index is stored
        // for each map outside the tutorial.
        if (!data.IsStoryMode() && data.StageMaxLevel > 1) StageSelectData::ExportStageLevel(data.StageMapID, data.StageLevel);
        StageSelectData::ExportStageIndex(data.StageMapID, data.StartIndex);
    }
    if (items) items->ExportItemStatus();
    if (scroller) scroller->UnloadAssets();
    if (checkFlow) checkFlow->OnSceneDidDisappear();
    engine::Task<> base = MainSceneController::SceneDidDisappear();
    co_await base;
}

engine::Task<> StageSelectSceneController::SceneWillUnload() {
    if (infoEnemy) infoEnemy->UnloadAssets();
    // Releases what PreloadAssets recorded. Clearing the list afterwards keeps a URI from being
    // unloaded twice.
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
}

}  // namespace game
