#pragma once
// The evolution-material pool "EvolutionMaterialPool": one cell per material of the display list,
// in that order, each with its icon, name and held quantity. A cell shows once the player has seen
// the material held and stays; a tap on a held one opens the detail page (EvolutionMaterialDetailView)
// over a blurred picture of the screen, captured once and reused until the next synthesis. Opening
// the screen clears the pool's new-material badge. All changes are local writes; nothing is sent.
//
// The icons of all materials are loaded once when the scene loads and released when it unloads.
// The back button closes an open page, else leaves; the back key does the same, except while a
// synthesis result is shown, when it is left to others.
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/roster/EvolutionMaterialDetailView.h"
#include "screens/roster/EvolutionMaterialDirection.h"
#include "screens/roster/EvolutionMaterialView.h"
#include "ui/MainSceneController.h"

namespace game {

class EvolutionMaterialPoolSceneController : public MainSceneController {
    ENGINE_COMPONENT(EvolutionMaterialPoolSceneController)

    static constexpr const char* SceneName = "EvolutionMaterialPool";
    static constexpr int Music = 3;

    // Set in the scene.
    engine::Ref<engine::GameObject> cellTemplate;
    engine::Ref<engine::GameObject> cellParent;
    engine::Ref<engine::Text> textTotalQuantity;
    engine::Ref<EvolutionMaterialDetailView> detail;
    engine::Ref<EvolutionMaterialDirection> direction;
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::GameObject> textEmptyMessage;
    std::vector<int> displayOrderItemIDs;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;
    bool InputAndroidBackKey() override;

    // Every item of type EvolutionMaterial, by ascending id.
    static std::vector<std::shared_ptr<const Item>> GetEvolutionMaterials();
    void Refresh();
    void OnEnterDetailPage(EvolutionMaterialView* cell);
    void OnFinishTranslate(int itemID);
    void OnClickDirectionFinish(int value);
    void OnClickBackButton();

    const std::vector<engine::Ref<EvolutionMaterialView>>& Cells() const { return cellDataList; }
    const std::vector<std::string>& LoadedAssetURIs() const { return loadedAssetURIs; }

private:
    engine::Task<> PreloadAssets();
    void UnloadAssets();
    void Initialize();
    engine::Task<> DoEnterDetailPage(engine::Ref<EvolutionMaterialView> cell);

    std::vector<engine::Ref<EvolutionMaterialView>> cellDataList;
    bool isCaptured = false;
    std::vector<std::string> loadedAssetURIs;
};

}  // namespace game
