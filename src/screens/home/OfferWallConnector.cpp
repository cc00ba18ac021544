/*
 * Links the game to the engine's offer wall service: it connects, registers the user, sends
 * tracking events and keeps the placements. The state is static and belongs to one engine, so the
 * connection and preparation steps first call ForgetOtherEngine to drop what an earlier engine
 * left. Initialize has to come before registering or showing, because IsConnected also demands
 * hasInitialized. PreparePlacements fills the map that CanPlacementShow and ShowPlacement search
 * by name. Install hands the tracking and registration functions to the scene, battle and user
 * creation services.
 */
#include "screens/home/OfferWallConnector.h"

#include <algorithm>
#include <array>

#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/RecordLookup.h"
#include "data/DatabaseAccess.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "net/UserCreator.h"
#include "ui/MainSceneController.h"

namespace game {

namespace {

// Entry 0 belongs to step 1, so the order is part of the event names. The last two entries are
// equal on purpose of the lookup: steps 18 and 19 differ only in the parameter TrackTutorial adds.
constexpr std::array<std::string_view, 19> TutorialStepNames = {
    "利用規約確認開始",
    "利用規約確認完了",
    "オープニング再生完了",
    "ステージ選択完了",
    "戦闘開始",
    "勝利条件メッセージ表示完了",
    "キャラ出撃方法・魂の説明メッセージ表示完了",
    "キャラ出撃メッセージ表示完了",
    "魂レベル上昇の説明メッセージ表示完了",
    "大妖術の説明メッセージ表示完了",
    "百鬼夜行の説明メッセージ表示完了",
    "戦闘終了",
    "戦闘終了時通知メッセージ表示完了",
    "ユーザー作成完了",
    "初回ダウンロード開始",
    "初回ダウンロード完了",
    "初回ステージ2戦闘開始",
    "初回ステージ2戦闘終了",
    "初回ステージ2戦闘終了",
};

engine::OfferWallService& Service() { return engine::Engine::Current().Get<engine::OfferWallService>(); }

}  // namespace

void OfferWallConnector::ForgetOtherEngine() {
    bool same = owner == &engine::Engine::Current();
    // A later engine may live where an earlier one lived: then the placements are not its service's.
    if (same && hasPlacements) {
        const auto& own = Service().placements();
        // One stored placement absent from the current service's list is enough to show that the
        // state belongs to another engine.
        for (const auto& [name, placement] : placements)
            if (std::find(own.begin(), own.end(), placement) == own.end()) same = false;
    }
    if (same) return;
    owner = &engine::Engine::Current();
    // Clearing this makes IsConnected false until Initialize runs for the new engine.
    hasInitialized = false;
    placements.clear();
    hasPlacements = false;
    placementDismissCallback = nullptr;
}

void OfferWallConnector::Reset() {
    owner = nullptr;
    hasInitialized = false;
    placements.clear();
    hasPlacements = false;
    placementDismissCallback = nullptr;
}

void OfferWallConnector::Initialize() {
    ForgetOtherEngine();
    std::string sdkKey = engine::Configuration::Global().Get(SdkKeyConfigurationKey).value_or(std::string());
    if (sdkKey.empty()) engine::Log::Error(std::string("the configuration gives no ") + SdkKeyConfigurationKey);
    engine::OfferWallService& service = Service();
    service.SetDebugMode(false);
    service.Connect(std::move(sdkKey));
    hasInitialized = true;
}

bool OfferWallConnector::IsConnected() {
    ForgetOtherEngine();
    return hasInitialized && Service().IsConnected();
}

void OfferWallConnector::Register() {
    // Registration happens once. The preference is set only after the id is handed over, so a call
    // that returns early leaves the work to a later one.
    if (!IsConnected() || Prefs::Get(PrefsKeys::DidRegisterOfferWall) || !DatabaseAccess::IsOpen()) return;
    std::shared_ptr<User> user = User::Shared();
    if (!user) return;
    // The public user code only: the service never sees the account's secret or token.
    Service().SetUserId(user->user_code);
    Prefs::Set(PrefsKeys::DidRegisterOfferWall, true);
}

std::string_view OfferWallConnector::TutorialStepName(int step) {
    // Steps count from 1: step 1 reads entry 0, step 19 entry 18, and 0 or 20 gives an empty name.
    if (step < 1 || step > static_cast<int>(TutorialStepNames.size())) return {};
    return TutorialStepNames[static_cast<size_t>(step - 1)];
}

void OfferWallConnector::TrackEvent(const std::string& eventName, const std::optional<std::string>& parameter1,
                                    const std::optional<std::string>& parameter2) {
    Service().TrackEvent(eventName, parameter1, parameter2, std::nullopt, 0);
}

void OfferWallConnector::TrackTutorial(int step) {
    std::optional<std::string> parameter1;
    // Both steps carry the same name, so this parameter alone tells a win from the other outcome.
    if (step == 18) parameter1 = TutorialWin;
    if (step == 19) parameter1 = TutorialNotWin;
    TrackEvent(engine::Format(TutorialEventFormat, TutorialStepName(step)), parameter1, std::nullopt);
}

void OfferWallConnector::TrackStageClear(int stageID, int stageLevel, int stageMapScheduleID) {
    if (!DatabaseAccess::IsOpen()) return;
    std::optional<Stage> stage = records::ById<Stage>(stageID);
    if (!stage) return;
    std::optional<StageMap> map = records::ById<StageMap>(stage->stage_map_id);
    if (!map) return;
    // Stages outside the main and event categories send nothing.
    if (map->stage_category != StageCategory::Main && map->stage_category != StageCategory::Event) return;

    std::string parameter1;
    // Tested before the index, so a map's last stage is reported wherever it stands.
    if (stage->id == map->last_stage_id) {
        parameter1 = LastStageParameter;
    } else {
        const int index = Stage::GetStageIndexInStageMap(stage->id);
        // Only every third stage is reported: indexes 0, 3 and 6 send "1", "4" and "7", while 1
        // and 2 send nothing.
        if (index % 3 != 0) return;
        parameter1 = std::to_string(index + 1);
    }

    std::optional<UserStage> userStage = records::First<UserStage>([&](const UserStage& row) {
        return row.stage_id == stageID && row.stage_level == stageLevel && row.stage_map_schedule_id == stageMapScheduleID;
    });
    // A stage with no matching row counts as 0 clears. The next line sends 9 as "9" and anything
    // from 10 up as "10+", which bounds the number of distinct values.
    const int clearCount = userStage ? userStage->clear_count : 0;
    std::string parameter2 = clearCount < 10 ? std::to_string(clearCount) : "10+";

    // Main stages get an event name per map id; event stages share one name.
    std::string name = map->stage_category == StageCategory::Main
                           ? engine::Format(MainStageClearEventFormat, std::to_string(map->id))
                           : std::string(EventStageClearEvent);
    TrackEvent(name, parameter1, parameter2);
}

void OfferWallConnector::TrackVideoAdsDisplay(VideoAdsReason reason, bool didPlay) {
    const char* reasonName =
        reason == VideoAdsReason::RecoverStamina ? "RecoverStamina" : "ShortenPresentChanceWaitTime";
    TrackEvent(VideoAdsDisplayEvent, std::string(reasonName), std::string(didPlay ? VideoPlayed : VideoNotPlayed));
}

void OfferWallConnector::PreparePlacements() {
    ForgetOtherEngine();
    placements.clear();
    engine::OfferWallService& service = Service();
    // Subscribed only on the first preparation for an engine. A second handler would run the
    // dismiss callback twice for one dismissal.
    if (!hasPlacements) service.OnContentDismissed += [](engine::OfferWallPlacement& p) { OnContentDismissed(p); };
    hasPlacements = true;
    for (const char* name : PlacementNames) {
        std::shared_ptr<engine::OfferWallPlacement> placement = service.CreatePlacement(name);
        placements[name] = placement;
        // Content is requested ahead of time, since CanPlacementShow needs it both available and
        // ready.
        placement->RequestContent();
    }
}

bool OfferWallConnector::CanPlacementShow(const std::string& placementName) {
    if (!IsConnected()) return false;
    auto found = placements.find(placementName);
    return found != placements.end() && found->second->IsContentAvailable() && found->second->IsContentReady();
}

void OfferWallConnector::ShowPlacement(const std::string& placementName, std::function<void()> onDismiss) {
    if (!IsConnected()) return;
    auto found = placements.find(placementName);
    if (found == placements.end()) return;
    // Stored before ShowContent, so that a dismissal finds it. The one slot is shared by all
    // placements: a new call replaces the earlier callback, and an empty one clears it.
    placementDismissCallback = std::move(onDismiss);
    found->second->ShowContent();
}

void OfferWallConnector::OnContentDismissed(engine::OfferWallPlacement& placement) {
    if (placementDismissCallback) {
        // A copy: the callback may show another placement, which replaces the slot.
        std::function<void()> callback = placementDismissCallback;
        callback();
    }
    // Fetches content again, so the placement can be shown another time.
    placement.RequestContent();
}

void OfferWallConnector::Install() {
    // The lambdas capture nothing and forward to static functions, so the services hold no object
    // that could expire.
    MainSceneServices::Installed().TrackTutorial = [](int step) { TrackTutorial(step); };
    BattleRulesServices& battle = BattleRulesServices::Installed();
    battle.TrackTutorial = [](int step) { TrackTutorial(step); };
    battle.TrackOfferWallStageClear = [](int stageID, int stageLevel, int stageMapScheduleID) {
        TrackStageClear(stageID, stageLevel, stageMapScheduleID);
    };
    UserCreatorServices::Installed().RegisterOfferWall = [] { Register(); };
}

}  // namespace game
