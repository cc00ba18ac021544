/*
 * Fills the treasure room from the database tables and keeps pager, tabs and arrows in step.
 * DataModel::Sync builds one group per treasure effect of the map, and the same group objects
 * serve both the tabs and the pages. SceneDidLoad wires the callbacks, SceneWillAppear rebuilds
 * the model and refreshes the view, and SceneDidAppear makes the opening jump. A page change runs
 * one way: a swipe selects a tab, the selection starts a jump, and the jump's end updates the
 * arrows.
 */
#include "screens/roster/TreasureRoomSceneController.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/BluredScreenCapturerSceneController.h"
#include "framework/SceneArguments.h"
#include "framework/SceneStacker.h"
#include "screens/header/HeaderSceneController.h"

namespace game {

namespace {

// Points a stage adds to the share of its effect. The highest value has to stay equal to the 3
// that Sync adds to EffectDenom per stage, or a full set of Great treasures would no longer make
// the whole.
int GradePoints(TreasureStatus status) {
    switch (status) {
        case TreasureStatus::Great: return 3;
        case TreasureStatus::Normal: return 2;
        case TreasureStatus::Bad: return 1;
        default: return 0;
    }
}

}  // namespace

void TreasureRoomSceneController::DataModel::Sync() {
    TreasuresData.clear();
    // A new object replaces the old one, so the tab area goes on holding the previous data until
    // SetData is called. Callers must hand over both the tab data and the list after a Sync.
    TabAreaData = std::make_shared<TreasureTabsArea::DataModel>();
    TreasureTabsArea::DataModel& tabs = *TabAreaData;
    for (const StageMap& map : DatabaseAccess::SelectFrom<StageMap>())
        if (map.id == CurrentStageMapId) {
            tabs.ChapterName = map.name;
            break;
        }
    tabs.TreasureProgressTitle = TreasureProgressTitle;

    // Read once, since every slot of every effect searches these lists. The pointers stage and
    // best below point into them, so the vectors must stay unchanged while the loops run.
    const std::vector<Stage> stages = DatabaseAccess::SelectFrom<Stage>().ToList();
    const std::vector<UserStage> progress = DatabaseAccess::SelectFrom<UserStage>().ToList();
    std::vector<StageMapTreasureEffect> effects;
    for (const StageMapTreasureEffect& effect : DatabaseAccess::SelectFrom<StageMapTreasureEffect>())
        if (effect.stage_map_id == CurrentStageMapId) effects.push_back(effect);
    // The id order fixes the page and tab order: index i means the same effect in TabData, in
    // TreasuresData and in the callbacks.
    std::sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    for (const StageMapTreasureEffect& effect : effects) {
        auto group = std::make_shared<TreasureGroupCellData>();
        group->EffectImageId = effect.treasure_effect_resource_id;
        group->EffectTitle = effect.name;
        group->EffectDescription = effect.description;
        // Starts true and is cleared by the first listed stage that has no treasure yet; nothing
        // sets it back.
        group->IsEffectTriggered = true;
        const std::array<int, 8> slots = {effect.stage_id_1, effect.stage_id_2, effect.stage_id_3, effect.stage_id_4,
                                          effect.stage_id_5, effect.stage_id_6, effect.stage_id_7, effect.stage_id_8};
        for (int stageId : slots) {
            const Stage* stage = nullptr;
            for (const Stage& candidate : stages)
                if (candidate.id == stageId) {
                    stage = &candidate;
                    break;
                }
            // A slot whose id matches no stage gets no line and counts in neither denominator. An
            // effect with five known stages ends with five lines and an EffectDenom of 15.
            if (!stage) continue;
            // The best grade over the stage's rows: a treasure found at one level or schedule counts.
            const UserStage* best = nullptr;
            // The comparison relies on the numeric values of TreasureStatus rising with the grade.
            // Among equal grades the first row is kept.
            for (const UserStage& row : progress)
                if (row.stage_id == stageId && (!best || static_cast<int>(row.treasure_status) > static_cast<int>(best->treasure_status)))
                    best = &row;
            StageTreasureView::DataModel line;
            line.StageId = stageId;
            // Without a progress row both names stay hidden; with a row but no treasure only the
            // treasure's name does. Either case keeps the whole effect from being triggered.
            if (!best) {
                line.StageName = UnknownName;
                line.TreasureName = UnknownName;
                line.TreasureStatus = TreasureStatus::Not;
                group->IsEffectTriggered = false;
            } else if (best->treasure_status == TreasureStatus::Not) {
                line.StageName = stage->name;
                line.TreasureName = UnknownName;
                line.TreasureStatus = TreasureStatus::Not;
                group->IsEffectTriggered = false;
            } else {
                line.StageName = stage->name;
                line.TreasureName = stage->treasure_name;
                line.TreasureStatus = best->treasure_status;
                group->EffectNumer += static_cast<float>(GradePoints(best->treasure_status));
                if (best->treasure_status == TreasureStatus::Great) ++tabs.ProgressNumer;
            }
            // Both denominators grow for each known stage, found or not. Stages graded Great,
            // Normal and Not give the effect 3 + 2 + 0 = 5 of 9 points, while the head counts only
            // the Great one and gains 1 of 3.
            group->EffectDenom += 3;
            ++tabs.ProgressDenom;
            group->ViewDataList.push_back(std::move(line));
        }
        tabs.TabData.push_back(group);
        TreasuresData.push_back(group);
    }
}

engine::Task<> TreasureRoomSceneController::SceneDidLoad() {
    // The callbacks below capture this reference and test it before use, since they are stored in
    // other components and may be called once this controller is gone.
    engine::Ref<TreasureRoomSceneController> self(this);
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* capturer = stacker ? stacker->FindSceneController<BluredScreenCapturerSceneController>() : nullptr) {
        backgroundTexture = capturer->CopyCapturedTexture();
        if (backgroundTexture && background) background->texture = backgroundTexture;
    }
    // Still empty: the map is known only in SceneWillAppear, which runs Sync. It has to exist here
    // because the pager and the tab area are given its parts below.
    model = std::make_shared<DataModel>();
    if (scrollerController) {
        scrollerController->Init();
        scrollerController->SetList(model->TreasuresData);
        // The tabs stay locked from the start of a jump to its end, so no other tab can be pressed
        // during the glide. The arrows change only at the end, too.
        scrollerController->AddOnJumpStartCallback([self](int) {
            if (self && self->tabsArea) self->tabsArea->SetInteractable(false);
        });
        scrollerController->AddOnJumpCompletedCallback([self](int index) {
            if (!self) return;
            self->UpdateIndicators(index);
            if (self->tabsArea) self->tabsArea->SetInteractable(true);
        });
        // The swipe does not move the pager itself. It selects the tab, and the tab's handler
        // below calls JumpTo, so swipes and tab presses share one path.
        scrollerController->AddOnSwipeCallback([self](int index) {
            if (self && self->tabsArea) self->tabsArea->SelectAt(index);
        });
    }
    if (tabsArea) {
        // Init switches on tab 0 before the handler is added, which keeps that first selection
        // from starting a jump.
        tabsArea->Init();
        tabsArea->AddOnTabSelected([self](int index) {
            if (self && self->scrollerController) self->scrollerController->JumpTo(index, engine::Ease::OutExpo, TabJumpSeconds);
        });
        tabsArea->SetData(model->TabAreaData);
    }
    if (leftArrow) leftArrow->SetActive(false);
    if (rightArrow) rightArrow->SetActive(false);
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> TreasureRoomSceneController::SceneWillAppear() {
    engine::Ref<TreasureRoomSceneController> self(this);
    model->CurrentStageMapId = Arguments() ? Arguments()->GetInt(ArgumentsKey::StageMapID, 1) : 1;
    try {
        model->Sync();
    } catch (const DatabaseException& failure) {
        engine::Log::Error(std::string("the treasure room was not read: ") + failure.what());
        // Sync may have set the chapter name before a later table failed, so both parts are reset
        // and the room comes up empty instead of half filled.
        model->TreasuresData.clear();
        model->TabAreaData = std::make_shared<TreasureTabsArea::DataModel>();
    }
    // The pager holds its own copy of the list and the tab area a pointer to the former data, so
    // both need the new model before Refresh draws it.
    if (scrollerController) scrollerController->SetList(model->TreasuresData);
    if (tabsArea) tabsArea->SetData(model->TabAreaData);
    Refresh();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> TreasureRoomSceneController::SceneDidAppear() {
    engine::Ref<TreasureRoomSceneController> self(this);
    SceneStacker* stacker = SceneStacker::Instance();
    if (auto* header = stacker ? stacker->FindSceneController<HeaderSceneController>() : nullptr)
        header->SetSceneNameAtKey(SceneName);
    // The room opens at the stage's group once; coming back to it keeps the page the player moved to.
    const bool entering = !appearedBefore;
    // Set whether or not a "StageID" was given, so a first visit without one also counts as
    // entering.
    appearedBefore = true;
    if (entering && Arguments() && Arguments()->HasKey(ArgumentsKey::StageID)) {
        const int stageId = Arguments()->GetInt(ArgumentsKey::StageID, 0);
        for (size_t i = 0; i < model->TreasuresData.size(); ++i) {
            const auto& lines = model->TreasuresData[i]->ViewDataList;
            if (std::none_of(lines.begin(), lines.end(), [stageId](const auto& line) { return line.StageId == stageId; }))
                continue;
            // The pager is sent to the page first, with no glide. Selecting the tab then asks for
            // the same index through its handler. If a stage belongs to several effects, the one
            // with the lowest id wins, because the loop stops at the first match.
            if (scrollerController) scrollerController->JumpTo(static_cast<int>(i), engine::Ease::Linear, 0);
            if (tabsArea) tabsArea->SelectAt(static_cast<int>(i));
            break;
        }
    }
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> TreasureRoomSceneController::SceneWillUnload() {
    engine::Ref<TreasureRoomSceneController> self(this);
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
    // The controller may have gone while the base class was awaited, so its members are touched
    // only after this test. The image then lets go of the texture before the controller's own hold
    // on it ends.
    if (!self) co_return;
    if (background) background->texture = nullptr;
    backgroundTexture.reset();
}

// The pager is reloaded before the arrows are set, because ReloadData can fall back to the first
// page and the arrows are drawn from the resulting index.
void TreasureRoomSceneController::Refresh() {
    if (scrollerController) scrollerController->ReloadData();
    if (tabsArea) tabsArea->UpdateHUD();
    UpdateIndicators(scrollerController ? scrollerController->CurrentIndex() : 0);
}

void TreasureRoomSceneController::UpdateIndicators(int index) {
    const int count = static_cast<int>(model ? model->TreasuresData.size() : 0);
    if (count <= 1) {
        if (leftArrow) leftArrow->SetActive(false);
        if (rightArrow) rightArrow->SetActive(false);
        return;
    }
    if (leftArrow) leftArrow->SetActive(index > 0);
    // With three pages, index 0 shows only the right arrow, index 1 both, and index 2 only the
    // left one.
    if (rightArrow) rightArrow->SetActive(index == 0 || index != count - 1);
}

}  // namespace game
