#pragma once
// The follower stock pool "Pool": the followers waiting in the stock (the follower rows of
// UserStockContent with units left) wander about as figures in the pool area, under a counter of all
// stocked followers against 100. A tap on a figure opens the detail panel (PoolContentDetailView);
// two buttons use or convert every stocked follower at once, each after a confirmation box, and a
// third pushes the evolution-material pool, with a badge while a new material waits there. Every
// change is a local write through the stock rules; nothing is sent.
//
// At each appearance the figures' skeletons not asked for yet are loaded under the tag "Pool" and
// the figures filled, one per listed row; figures left over from a longer list are emptied and hidden, so no follower
// shows twice. A follower whose write is refused keeps its figure and units, and is not reported
// as at its plus limit. Leaving releases the tag and, when the player's rank changed while the
// screen was open, runs the follower mission progress. The back key closes an open panel; the
// floating back button is hidden while the panel is open.
#include <set>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "screens/roster/PoolContent.h"
#include "screens/roster/PoolContentDetailView.h"
#include "ui/MainSceneController.h"

namespace game {

class PoolSceneController : public MainSceneController {
    ENGINE_COMPONENT(PoolSceneController)

    static constexpr const char* SceneName = "Pool";
    static constexpr const char* EvolutionMaterialPoolSceneName = "EvolutionMaterialPool";
    static constexpr int PoolContentMaxCount = 100;
    static constexpr int SynthesisMaxCount = 10;
    static constexpr const char* AssetTag = "Pool";
    static constexpr int Music = 3;

    // Set in the scene.
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Button> useAllButton;
    engine::Ref<engine::Button> translateExpAllButton;
    engine::Ref<engine::RectTransform> poolContentArea;
    engine::Ref<PoolContentDetailView> poolContentDetailView;
    // Its first child is the new-material badge.
    engine::Ref<engine::Button> toEvolutionMaterialPoolButton;
    engine::Ref<engine::GameObject> poolContentTemplate;
    engine::Ref<engine::GameObject> poolContentsIsEmptyText;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillAppearEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;
    // Puts the figures in depth order: the lowest is drawn last, in front.
    void SceneUpdate(float deltaTime) override;
    bool InputAndroidBackKey() override;

    engine::Task<> SetPoolContents();
    void UpdateUI();
    void UseAllContent();
    void ConvertExpAllContent();
    void SetBackButtonVisible();
    engine::Task<> ShowDetailView(engine::Ref<PoolContent> content);

    const std::vector<engine::Ref<PoolContent>>& PoolContents() const { return poolContents; }
    bool IsEmpty() const;

private:
    void ShowMessageBoxOneButton(const std::string& message, const std::string& buttonText,
                                 std::function<void()> onButtonClick);
    void ShowUseAllBox();
    void ShowConvertAllBox();

    std::vector<engine::Ref<PoolContent>> poolContents;
    // The skeletons the listing asked for under the tag, one reference each for the screen's life:
    // a later appearance asks only for new ones, so that the one release at unload frees them all.
    std::set<std::string> listedSkeletons;
};

}  // namespace game
