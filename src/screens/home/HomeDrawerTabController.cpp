#include "screens/home/HomeDrawerTabController.h"

#include "net/APIManager.h"
#include "screens/home/HomeDrawerTab.h"

namespace game {

void HomeDrawerTabController::Init() {
    isCloseView = true;
    if (engine::Button* guard = tapGuardBtn.Get()) {
        if (guardHandler) guard->onClick.Remove(guardHandler);
        engine::Ref<HomeDrawerTabController> self(this);
        guardHandler = guard->onClick.Add([self] {
            if (self) self->CloseDrawerAndTab();
        });
        guard->gameObject()->SetActive(false);
    }
    isCloseEvent = false;
    isTabActive = false;

    Initialize();
    if (engine::ToggleGroup* group = toggleGroup.Get()) group->allowSwitchOff = true;
    for (auto& tab : tabList)
        if (tab)
            if (auto* drawerTab = tab->gameObject()->GetComponent<HomeDrawerTab>()) drawerTab->Initialize();

    if (selectedHandler) OnSelected.Remove(selectedHandler);
    engine::Ref<HomeDrawerTabController> self(this);
    selectedHandler = OnSelected.Add([self](int index) {
        if (self) self->OnTabSelected(index);
    });
    beforeTabType = targetTabType = HomeTabType::None;
    GetTweenEvent();
}

void HomeDrawerTabController::Initialize() {
    UITabController::Initialize();
    engine::ToggleGroup* group = toggleGroup.Get();
    if (!group || !tabList.empty()) return;
    for (UITab* tab : group->gameObject()->GetComponentsInChildren<UITab>(true)) AddTab(tab);
}

void HomeDrawerTabController::CloseDrawerAndTab() {
    for (auto& tab : tabList)
        if (tab) tab->SetSelected(false);
}

void HomeDrawerTabController::BadgeActiveChange(HomeTabType type, bool show) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(tabList.size()) || !tabList[index]) return;
    if (auto* drawerTab = tabList[index]->gameObject()->GetComponent<HomeDrawerTab>()) drawerTab->ChangeDispBadge(show);
}

void HomeDrawerTabController::ChangeDrawerTab(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(tabList.size()) || !tabList[index]) return;
    tabList[index]->SetSelected(isOn);
}

// The tab shown before is selected again without a second network test: its window is already shown,
// and testing it again would, for a tab that needs the network, switch it off too and leave the
// drawer open with no tab on.
//
// A tab switched on while the drawer slides shut leaves the closing window alone; once the close has
// ended the drawer opens on it (CloseDrawer). Without network such a tab goes off as with the drawer
// closed: the tab that is sliding shut is not selected again.
void HomeDrawerTabController::OnTabSelected(int index) {
    isCloseView = true;
    const auto type = static_cast<HomeTabType>(index);
    const bool closing = isTabActive && isCloseEvent;
    if ((type == HomeTabType::Inbox || type == HomeTabType::SocialPage) && !restoringTab) {
        APIManager* manager = APIManager::Instance();
        if (manager && !manager->CheckReachableAndShowWarningMessage()) {
            isCloseView = false;
            const bool restore = beforeTabType != HomeTabType::None && !closing;
            if (restore) {
                restoringTab = true;
                ChangeDrawerTab(static_cast<int>(beforeTabType), true);
                restoringTab = false;
            }
            if (!restore || beforeTabType != type) ChangeDrawerTab(index, false);
            return;
        }
    }
    if (closing) return;
    targetTabType = type;
    if (beforeTabType == HomeTabType::None) OpenDrawer();
    else ChangeDrawer();
}

void HomeDrawerTabController::OpenDrawer() {
    if (tapGuardBtn) tapGuardBtn->gameObject()->SetActive(true);
    isTabActive = true;
    isCloseEvent = false;
    engine::Ref<HomeDrawerTabController> self(this);
    OnOpenDrawerView.Invoke(targetTabType, [self] {
        if (!self) return;
        self->beforeTabType = self->targetTabType;
        self->OpenDrawerAnimation();
    });
}

void HomeDrawerTabController::ChangeDrawer() {
    engine::Ref<HomeDrawerTabController> self(this);
    OnChangeCloseDrawerView.Invoke(beforeTabType, [self] {
        if (!self) return;
        self->OnChangeOpenDrawerView.Invoke(self->targetTabType, [self] {
            if (self) self->beforeTabType = self->targetTabType;
        });
    });
}

void HomeDrawerTabController::CloseDrawer() {
    isTabActive = false;
    engine::Ref<HomeDrawerTabController> self(this);
    OnCloseDrawerView.Invoke(targetTabType, [self] {
        if (self && self->tapGuardBtn) self->tapGuardBtn->gameObject()->SetActive(false);
    });
    beforeTabType = targetTabType = HomeTabType::None;
    // A tab switched on while the drawer slid shut is still on: its turn comes now.
    for (size_t i = 0; i < tabList.size(); ++i)
        if (tabList[i] && tabList[i]->Selected()) {
            targetTabType = static_cast<HomeTabType>(i);
            OpenDrawer();
            return;
        }
}

void HomeDrawerTabController::OpenCompleteDrawerView() { OnOpenCompleteDrawerView.Invoke(targetTabType); }

void HomeDrawerTabController::OpenDrawerAnimation() {
    if (openTweenEvent) openTweenEvent->Play();
}

// A drawer closed while it still slides open turns where it is: the open slide stops without coming
// to its end, so the window that is closing does not hear that the drawer came to rest open.
void HomeDrawerTabController::CloseDrawerAnimation() {
    if (openTweenEvent && openTweenEvent->IsPlaying()) openTweenEvent->Kill();
    if (closeTweenEvent) closeTweenEvent->Play();
}

void HomeDrawerTabController::GetTweenEvent() {
    if (openTweenEvent && openCompleteHandler) openTweenEvent->OnComplete.Remove(openCompleteHandler);
    if (closeTweenEvent && closeCompleteHandler) closeTweenEvent->OnComplete.Remove(closeCompleteHandler);
    openTweenEvent = {};
    closeTweenEvent = {};
    openCompleteHandler = closeCompleteHandler = 0;
    engine::GameObject* root = tweenAnimRoot.Get();
    if (!root) return;
    for (engine::NamedTweenAnimation* tween : root->GetComponents<engine::NamedTweenAnimation>()) {
        if (tween->animationName == OPEN_TWEEN_EVENT_NAME) openTweenEvent = engine::Ref<engine::NamedTweenAnimation>(tween);
        if (tween->animationName == CLOSE_TWEEN_EVENT_NAME) closeTweenEvent = engine::Ref<engine::NamedTweenAnimation>(tween);
    }
    engine::Ref<HomeDrawerTabController> self(this);
    if (openTweenEvent)
        openCompleteHandler = openTweenEvent->OnComplete.Add([self] {
            if (self) self->OpenCompleteDrawerView();
        });
    if (closeTweenEvent)
        closeCompleteHandler = closeTweenEvent->OnComplete.Add([self] {
            if (self) self->CloseDrawer();
        });
}

bool HomeDrawerTabController::AnyTabOn() const {
    for (const auto& tab : tabList)
        if (tab && tab->Selected()) return true;
    return false;
}

void HomeDrawerTabController::Update() {
    if (!isTabActive || !isCloseView || AnyTabOn() || isCloseEvent) return;
    OnDrawerClosePrev.Invoke(targetTabType);
    isCloseEvent = true;
    CloseDrawerAnimation();
}

}  // namespace game
