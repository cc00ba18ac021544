#pragma once
// The shop ("Shop", a full screen on stack 2): one tab per Basic shop of the master data, and under
// the selected tab its merchandise in a list of three per row. The shown shop is handed to the state
// of its type (BasicShopState), which wires its rows, checks a selection and buys through the server.
// Every visit rebuilds the data from the database at load. Appearing plays music 3, sets the header's
// title, switches on the first tab that shows and offers the offer wall's "StartShop" placement;
// coming back to the top re-wires the shown shop's rows. Disappearing exits the state and closes
// every box. A shop whose display window ends while it is shown gives way to the first tab that
// still shows, or to an empty list. Other screens reach the shop through CheckTransitionable.
#include <functional>
#include <map>
#include <memory>

#include "data/Enumerations.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/shop/ShopMerchandisesScrollerController.h"
#include "screens/shop/ShopSceneDataModel.h"
#include "screens/shop/ShopState.h"
#include "screens/shop/ShopTab.h"
#include "screens/shop/ShopTabsArea.h"
#include "ui/MainSceneController.h"

namespace game {

class ShopSceneController : public MainSceneController {
    ENGINE_COMPONENT(ShopSceneController)

public:
    static constexpr const char* SceneName = "Shop";
    static constexpr int Music = 3;

    // The state key of the shown shop: None until a tab is switched on, then the shop's type value.
    enum class States : int { None = 0, Basic = 1, Lottery = 3 };
    using DataModel = ShopSceneDataModel;

    // The network check, the request "/shop/maintenance" and, once its queue has drained, the version
    // check, which runs the action when nothing blocks the way (ScreenEntryCheck).
    static void CheckTransitionable(std::function<void()> action);
    // Makes this check the one that "scene-load:Shop" links run; once at start-up.
    static void Install();
    // Whether the player cannot pay the cost in that cost type (a type outside the three: true).
    static bool IsCostShortage(int cost, ShopCostType costType, int costItemId);

    ShopSceneController() = default;
    ShopSceneController(const ShopSceneController& other)
        : MainSceneController(other), tabsArea(other.tabsArea), scrollerController(other.scrollerController),
          merchandiseEmptyMessageObject(other.merchandiseEmptyMessageObject) {}
    ~ShopSceneController() override;

    engine::Ref<ShopTabsArea> tabsArea;
    engine::Ref<ShopMerchandisesScrollerController> scrollerController;
    engine::Ref<engine::GameObject> merchandiseEmptyMessageObject;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    bool SceneWillDisappearEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    engine::Task<> SceneWillAppear() override;
    engine::Task<> SceneDidAppear() override;
    engine::Task<> SceneWillDisappear() override;
    engine::Task<> SceneWillUnload() override;
    void SceneUpdate(float deltaTime) override;

    DataModel& Model() { return model; }
    int CurrentShopId() const { return currentShopTab ? currentShopTab->GetShopId() : 0; }
    States CurrentState() const { return currentState; }
    ShopTab* CurrentShopTab() const { return currentShopTab.Get(); }
    ShopState* GetState(States state) const;
    // Whether the shop that lists the row is within its display window.
    bool IsShopOpenFor(const ShopMerchandisesScrollerData& row) const;

    void OnTabSelected(int index);
    void ChangeShop(int index);
    // Switches on the tab at that index of the tab list; nothing outside the list.
    void ChangeTab(int index);
    // Switches on the first shown tab of a shop that sells experience; nothing when there is none.
    void OpenExperienceShop();
    void SyncData();
    void UpdateHUD();
    engine::Task<> DoShowMB(int followerId);
    void ShowCharacterDetailMessageBox(int followerId);

private:
    void Init();
    void ShowEmptyMessage();
    void LeaveClosedShop();

    States currentState = States::None;
    engine::Ref<ShopTab> currentShopTab;
    std::map<States, std::unique_ptr<ShopState>> states;
    DataModel model;
    // The state was left when the scene disappeared and is entered again when it comes back.
    bool stateExited = false;
};

}  // namespace game
