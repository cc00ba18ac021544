#pragma once
// The gacha lobby ("Gacha", a full screen on stack 2): the gachas on sale for this player as a column
// of tabs, the selected one in the banner with its draw buttons, the owned tickets and the detail box.
// A confirmed draw pushes "GachaDirection" with "gacha_id" and "is_multiple"; the lobby spends nothing
// itself. Other screens reach the lobby through the entry check CheckTransitionable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/SceneArguments.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "screens/gacha/GachaCellData.h"
#include "ui/MainSceneController.h"

namespace game {

class GachaBannerCellView;
class GachaTabView;
class GachaTypeTabController;
class NumberOfTicketViewController;

class GachaSceneController : public MainSceneController {
    ENGINE_COMPONENT(GachaSceneController)

public:
    static constexpr const char* SceneName = "Gacha";
    static constexpr const char* AssetTag = "GachaBanner";
    static constexpr const char* DirectionSceneName = "GachaDirection";
    static constexpr const char* GachaIdArgument = "gacha_id";
    static constexpr const char* IsMultipleArgument = "is_multiple";
    static constexpr const char* PoolSceneName = "Pool";
    static constexpr const char* OfferWallPlacement = "StartGacha";
    static constexpr int Music = 3;

    // The network check, the request "/gacha/maintenance" and, once its queue has drained, the version
    // check, which runs the action when nothing blocks the way (ScreenEntryCheck).
    static void CheckTransitionable(std::function<void()> action);

    // Makes this check the one that "scene-load:Gacha" links run; once at start-up.
    static void Install();

    GachaSceneController() = default;
    GachaSceneController(const GachaSceneController& other)
        : MainSceneController(other), poolButton(other.poolButton), bannerCellView(other.bannerCellView),
          numberOfTicketViewController(other.numberOfTicketViewController),
          gachaTypeTabController(other.gachaTypeTabController) {}

    engine::Ref<engine::Button> poolButton;
    engine::Ref<GachaBannerCellView> bannerCellView;
    engine::Ref<NumberOfTicketViewController> numberOfTicketViewController;
    engine::Ref<GachaTypeTabController> gachaTypeTabController;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;

    // The gachas on sale, in display order (rebuilt at every appearance).
    void SyncData();
    int GetFirstFocusDataIndex() const;
    engine::Task<> PreloadAssets(int focusIndex);
    engine::Task<> SubLoadAssets();
    void UnloadAssets();

    void OnDrawGacha(bool isMultiple);
    void OnTapGacha(GachaTabView* cellView);
    void OnDetailGacha() { doShowDetail = true; }

    const std::vector<std::shared_ptr<GachaCellData>>& GachaDataList() const { return gachaDataList; }
    const std::vector<std::string>& LoadedAssetURIs() const { return loadedAssetURIs; }
    int RecordGachaBannerResourceID() const { return recordGachaBannerResourceID; }
    bool IsSubLoading() const { return isSubLoading; }

private:
    bool Requested(const std::string& uri) const;
    void LoadBanner(const std::string& uri);
    engine::Task<> BannerSetup(engine::Ref<GachaTabView> cellView);

    std::vector<std::shared_ptr<GachaCellData>> gachaDataList;
    std::vector<std::string> loadedAssetURIs;
    bool doShowDetail = false;
    bool isSubLoading = false;
    int recordGachaBannerResourceID = 0;
    // Counts the banner's selections, so that only the latest sets it.
    int bannerSelection = 0;
    // The latest selection waits for its picture before it sets the banner.
    bool bannerWaiting = false;
    // The arguments of the draw pushed last, which the draw scene marks when nothing was drawn.
    std::shared_ptr<SceneArguments> drawArguments;
};

}  // namespace game
