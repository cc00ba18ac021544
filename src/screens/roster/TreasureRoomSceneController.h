#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "screens/roster/TreasureGroupCellData.h"
#include "screens/roster/TreasureGroupScrollerController.h"
#include "screens/roster/TreasureTabsArea.h"
#include "ui/MainSceneController.h"

namespace game {

// The full screen "TreasureRoom": the treasure effects of one stage map, one page and one tab per
// effect, each listing its stages with the grade of the treasure found there and the share of the
// effect that is active. Read-only. In order:
//   1. On load: the last blurred capture becomes the background (owned here); the pager and the tab
//      area are set up and tied together (a tab jumps to its page, a swipe selects the tab, a jump
//      locks the tabs until it ends); the arrows are hidden.
//   2. On appearing (again after a screen over it closes): the model of "StageMapID" (1 when absent)
//      is rebuilt from the tables, the pages, tabs and arrows refreshed, music 3 played.
//   3. Once up: the header shows the title; on entering with "StageID" the first page listing that
//      stage opens at once with its tab selected (coming back keeps the page the player was on).
//   4. On unloading the background copy is released.
// Guards: a stage's grade is the best over all of the player's progress rows of that stage (one
// per schedule and level); a map without a row shows an empty chapter name and no pages.
class TreasureRoomSceneController : public MainSceneController {
    ENGINE_COMPONENT(TreasureRoomSceneController)

    static constexpr const char* SceneName = "TreasureRoom";
    struct ArgumentsKey {
        static constexpr const char* StageMapID = "StageMapID";
        static constexpr const char* StageID = "StageID";
    };
    static constexpr const char* TreasureProgressTitle = "最高のお宝";
    static constexpr const char* UnknownName = "？？？";
    static constexpr int Music = 3;
    static constexpr float TabJumpSeconds = 0.5f;

    // The model of one map.
    struct DataModel {
        std::shared_ptr<TreasureTabsArea::DataModel> TabAreaData = std::make_shared<TreasureTabsArea::DataModel>();
        std::vector<std::shared_ptr<TreasureGroupCellData>> TreasuresData;
        int CurrentStageMapId = 1;

        // Rebuilds the model of CurrentStageMapId from the tables.
        void Sync();
    };

    // Set in the scene.
    engine::Ref<engine::RawImage> background;
    engine::Ref<TreasureTabsArea> tabsArea;
    engine::Ref<TreasureGroupScrollerController> scrollerController;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;

    const std::shared_ptr<DataModel>& Model() const { return model; }

private:
    void Refresh();
    void UpdateIndicators(int index);

    std::shared_ptr<DataModel> model;
    std::shared_ptr<engine::RenderTexture> backgroundTexture;
    // Set once the room has come up: the jump to the stage of "StageID" is made on entering only.
    bool appearedBefore = false;
};

}  // namespace game
