#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/TreasureGroupCellData.h"
#include "screens/roster/TreasureGroupTabController.h"

namespace game {

// The head of the treasure room: the map's name, the count of stages with the best treasure over
// all listed stages, and one tab per effect group with its picture and active percentage.
class TreasureTabsArea : public ComponentBase {
    ENGINE_COMPONENT(TreasureTabsArea)

    struct DataModel {
        std::string ChapterName;
        std::vector<std::shared_ptr<TreasureGroupCellData>> TabData;
        std::string TreasureProgressTitle;
        int ProgressNumer = 0;
        int ProgressDenom = 0;
    };

    static constexpr const char* EffectImageFormat =
        "assetbundle:///TreasureEffects/TreasureEffect_{0:D3}/TreasureEfect_{1:D3}";

    engine::Ref<TreasureGroupTabController> tabController;
    engine::Ref<engine::Text> chapterName;
    engine::Ref<engine::Text> treasureProgressTitle;
    engine::Ref<engine::Text> treasureProgress;
    std::shared_ptr<DataModel> data;

    // The tabs collected, tab 0 switched on, switching every tab off not allowed.
    void Init();
    void AddOnTabSelected(std::function<void(int)> callback);
    void SetData(std::shared_ptr<DataModel> model) { data = std::move(model); }
    void UpdateHUD();
    void SelectAt(int index);
    void SetInteractable(bool interactable);

    // Loads an effect's picture into the image; only a picture that arrives replaces the one shown.
    static void LoadEffectImage(engine::Image* image, int effectImageId);

private:
    int selectedHandler = 0;
};

}  // namespace game
