/*
 * Runs the shop screen: it holds one state object per shop type, follows the selected tab and
 * feeds the list. Init builds the model and the states and listens to the tabs; SceneDidAppear
 * gives the tabs their data, and each selection ends in ChangeShop, which leaves the old state and
 * enters the new one. The fields currentShopTab, currentState and stateExited together say what is
 * shown and whether its state still has to be entered again. To refresh, SyncData comes first and
 * UpdateHUD after it, since only the latter redraws.
 */
#include "screens/shop/ShopSceneController.h"

#include <algorithm>

#include "assets/Asset.h"
#include "data/ContentHelper.h"
#include "data/FollowerRules.h"
#include "data/UserTables.h"
#include "engine/GameObject.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "net/Endpoints.h"
#include "net/ScreenEntryCheck.h"
#include "screens/home/HomeServices.h"
#include "screens/home/OfferWallConnector.h"
#include "screens/shop/BasicShopState.h"
#include "screens/shop/LotteyShopState.h"
#include "screens/shop/ShopBoxes.h"
#include "screens/shop/ShopMerchandiseViewBase.h"
#include "screens/shop/ShopSceneServices.h"
#include "ui/MessageBoxManager.h"
#include "ui/URLSchemeController.h"

namespace game {

// The action is handed to the entry check and not run here, so callers must not assume that it has
// happened on return.
void ShopSceneController::CheckTransitionable(std::function<void()> action) {
    ScreenEntryCheck::Run<ShopMaintenanceAPI>(std::move(action));
}

void ShopSceneController::Install() {
    URLSchemeServices::Installed().ShopCheckTransitionable = &ShopSceneController::CheckTransitionable;
}

// True means that the player cannot pay. An exact amount is enough: 50 gems for a cost of 50 are
// no shortage. A missing player status and an unknown cost type both count as a shortage, so doubt
// blocks the purchase.
bool ShopSceneController::IsCostShortage(int cost, ShopCostType costType, int costItemId) {
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    switch (costType) {
        case ShopCostType::Gem: return !status || status->TotalGem() < cost;
        case ShopCostType::Experience: return !status || status->exp < static_cast<std::int64_t>(cost);
        case ShopCostType::Item: return ShopBoxes::HeldItem(costItemId) < cost;
        default: return true;
    }
}

// Defined here because destroying the owned states needs the complete ShopState type.
ShopSceneController::~ShopSceneController() = default;

// Null for None and for any value without an entry, so callers have to check the result.
ShopState* ShopSceneController::GetState(States state) const {
    auto found = states.find(state);
    return found == states.end() ? nullptr : found->second.get();
}

bool ShopSceneController::IsShopOpenFor(const ShopMerchandisesScrollerData& row) const {
    ShopTabController* tabs = tabsArea ? tabsArea->TabController() : nullptr;
    if (!tabs) return false;
    for (const auto& [shopId, rows] : model.merchandisesData) {
        // Compares addresses, not ids: only the very row object held by the model is found, and a
        // copy of it counts as not open.
        const bool lists = std::any_of(rows.begin(), rows.end(), [&](const auto& stored) { return stored.get() == &row; });
        if (!lists) continue;
        for (const auto& tab : tabs->shopTabList)
            if (tab && tab->GetShopId() == shopId) return tab->IsInDisplayWindow();
        // The shop that lists the row has no tab, so it counts as closed.
        return false;
    }
    return false;
}

// ---- Life cycle -----------------------------------------------------------------------------------

void ShopSceneController::Init() {
    model.Build();
    states.clear();
    states[States::Basic] = std::make_unique<BasicShopState>(this);
    states[States::Lottery] = std::make_unique<LotteyShopState>(this);
    if (scrollerController) scrollerController->Init();
    if (tabsArea) {
        tabsArea->Init();
        // The listener holds a reference that it tests, so a selection reported after this
        // controller is destroyed does nothing.
        engine::Ref<ShopSceneController> self(this);
        tabsArea->AddOnTabSelected([self](int index) {
            if (self) self->OnTabSelected(index);
        });
    }
    if (merchandiseEmptyMessageObject) merchandiseEmptyMessageObject->SetActive(false);
    FollowersMaxLevelAndPlus::Update();
}

engine::Task<> ShopSceneController::SceneDidLoad() {
    // Model, states and tab listener have to exist before the base class goes on with loading.
    Init();
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> ShopSceneController::SceneWillAppear() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->Play(AudioRequestNames::BGM(Music));
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> ShopSceneController::SceneDidAppear() {
    if (HomeServices::Installed().SetHeaderSceneNameAtKey) HomeServices::Installed().SetHeaderSceneNameAtKey(SceneName);
    // Comes before the check below: if it leads to a change of shop, ChangeShop clears stateExited
    // and the new state is not entered twice.
    if (tabsArea) tabsArea->SetModel(model.TabsAreaData());
    // Back on top with the same shop shown: its rows were unwired when the scene went away.
    if (stateExited && currentState != States::None)
        if (ShopState* state = GetState(currentState)) {
            // ChangeShop ignores the shop that is already current, so nothing else would enter its
            // state again on return.
            stateExited = false;
            StartCoroutine(state->Enter());
        }
    if (OfferWallConnector::CanPlacementShow(OfferWallConnector::StartShop))
        OfferWallConnector::ShowPlacement(OfferWallConnector::StartShop, {});
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> ShopSceneController::SceneWillDisappear() {
    if (ShopState* state = GetState(currentState)) {
        state->Exit();
        // Remembers that the state was left while currentState still names it, which
        // SceneDidAppear needs in order to restore it.
        stateExited = true;
    }
    if (MessageBoxManager* boxes = MessageBoxManager::Instance()) boxes->DismissAll();
    engine::Task<> base = MainSceneController::SceneWillDisappear();
    co_await base;
}

engine::Task<> ShopSceneController::SceneWillUnload() {
    // Releases the pictures that LoadPicture loaded under the same tag.
    Asset::UnloadAtTag(ShopMerchandiseViewBase::AssetTag);
    engine::Task<> base = MainSceneController::SceneWillUnload();
    co_await base;
}

// The tab is polled at every update, so a shop that closes while it is shown is left without any
// action by the player.
void ShopSceneController::SceneUpdate(float deltaTime) {
    MainSceneController::SceneUpdate(deltaTime);
    // The shown shop's tab hides itself when its window ends.
    if (currentShopTab && !currentShopTab->gameObject()->activeSelf()) LeaveClosedShop();
}

// Moves to the first visible tab, whose selection leads to ChangeShop; that leaves the old state
// and replaces currentShopTab. Without a visible tab the screen is emptied here instead.
void ShopSceneController::LeaveClosedShop() {
    const int first = tabsArea ? tabsArea->FirstVisibleTab() : -1;
    if (first >= 0) {
        ChangeTab(first);
        return;
    }
    // Has to come before currentState is reset, because the state is looked up by it.
    if (ShopState* state = GetState(currentState)) state->Exit();
    // Also ends the check in SceneUpdate, which would otherwise come back here at every update.
    currentShopTab = nullptr;
    currentState = States::None;
    if (scrollerController) {
        scrollerController->SetList({});
        scrollerController->ClearAll();
        scrollerController->ReloadData();
    }
    if (merchandiseEmptyMessageObject) merchandiseEmptyMessageObject->SetActive(true);
}

// ---- Tabs -----------------------------------------------------------------------------------------

void ShopSceneController::OnTabSelected(int index) { ChangeShop(index); }

void ShopSceneController::ChangeShop(int index) {
    ShopTabController* tabs = tabsArea ? tabsArea->TabController() : nullptr;
    ShopTab* tab = tabs ? tabs->GetShopTab(index) : nullptr;
    if (!tab) return;
    // Done before the test for the same shop, so selecting the shown tab again also clears its
    // mark.
    tab->SetIsNewShop(false);
    const int shopId = tab->GetShopId();
    const ShopType type = model.GetShopType(shopId);
    if (shopId == CurrentShopId()) return;
    // The old state is left while currentState still points to it; after the assignments below it
    // could no longer be found.
    if (ShopState* state = GetState(currentState)) state->Exit();
    currentShopTab = tab;
    // Relies on States giving its shops the same values as ShopType. A value without a state
    // object makes GetState return null, and nothing is entered.
    currentState = static_cast<States>(type);
    stateExited = false;
    if (scrollerController) scrollerController->ChangeState(type);
    if (ShopState* state = GetState(currentState)) StartCoroutine(state->Enter());
    // ReloadData keeps the scroll position, so without this a new shop would open where the
    // previous one was scrolled to.
    if (scrollerController) scrollerController->SetScrollPosition(0);
    ShowEmptyMessage();
}

void ShopSceneController::ShowEmptyMessage() {
    if (merchandiseEmptyMessageObject) merchandiseEmptyMessageObject->SetActive(model.GetListAt(CurrentShopId()).empty());
}

void ShopSceneController::ChangeTab(int index) {
    ShopTabController* tabs = tabsArea ? tabsArea->TabController() : nullptr;
    // Indices outside the tab list are ignored, so callers may pass one that they have not
    // checked.
    if (!tabs || index < 0 || index >= static_cast<int>(tabs->TabList().size())) return;
    if (UITab* tab = tabs->TabList()[static_cast<size_t>(index)].Get()) tab->SetSelected(true);
}

// Takes the first active tab whose shop has a row with experience among its contents, not only as
// the first content. Hidden tabs are passed over, and without a match the current tab stays.
void ShopSceneController::OpenExperienceShop() {
    ShopTabController* tabs = tabsArea ? tabsArea->TabController() : nullptr;
    if (!tabs) return;
    for (int i = 0; i < static_cast<int>(tabs->TabList().size()); ++i) {
        ShopTab* tab = tabs->GetShopTab(i);
        if (!tab || !tab->gameObject()->activeSelf()) continue;
        auto found = model.merchandisesData.find(tab->GetShopId());
        if (found == model.merchandisesData.end()) continue;
        const bool sellsExperience = std::any_of(found->second.begin(), found->second.end(), [](const auto& row) {
            return std::any_of(row->ContentList.begin(), row->ContentList.end(), [](const ShopMerchandiseContent& content) {
                return content.content_type == ContentType::Experience;
            });
        });
        if (sellsExperience) {
            ChangeTab(i);
            return;
        }
    }
}

// ---- Refresh --------------------------------------------------------------------------------------

void ShopSceneController::SyncData() {
    ContentHelper::LoadCheckMaxQuantityData();
    // Updates the model's rows before the list is handed on. With no shop current, the list keeps
    // the empty state that LeaveClosedShop gave it.
    model.SyncListAt(CurrentShopId());
    if (currentState != States::None && scrollerController) scrollerController->SetList(model.GetListAt(CurrentShopId()));
}

void ShopSceneController::UpdateHUD() {
    if (scrollerController) {
        scrollerController->ClearAll();
        scrollerController->ReloadData();
    }
    if (ShopTabController* tabs = tabsArea ? tabsArea->TabController() : nullptr) tabs->UpdateShopTabs();
}

engine::Task<> ShopSceneController::DoShowMB(int followerId) {
    // The service is optional; without it the task ends at once and no box appears.
    if (!ShopSceneServices::Installed().ShowCharacterDetail) co_return;
    engine::Task<> show = ShopSceneServices::Installed().ShowCharacterDetail(followerId);
    co_await show;
}

// Returns at once; the box is shown by the coroutine, and its end is not reported to the caller.
void ShopSceneController::ShowCharacterDetailMessageBox(int followerId) { StartCoroutine(DoShowMB(followerId)); }

}  // namespace game
