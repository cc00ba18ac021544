#pragma once
#include <functional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"
#include "screens/home/HomeTabType.h"
#include "ui/UITabController.h"

namespace game {

// The tabs of the home drawer and the drawer's open, change and close sequence.
//
// Switching a tab on while the drawer is closed opens the drawer with that tab's window (the window
// initialises, then the open animation runs); switching another tab on while it is open swaps the
// windows at once; once no tab is on (the open tab switched off, a tap on the guard behind the drawer,
// the back key) the close animation runs and the drawer closes after it; a tab switched on during that
// animation opens the drawer again once it has closed. The inbox and social-page tabs need the
// network: without it the not-connected warning shows and the tab open before is selected again (or,
// with the drawer closed or closing, no tab stays on).
class HomeDrawerTabController : public UITabController {
    ENGINE_COMPONENT(HomeDrawerTabController)

    using Continuation = std::function<void()>;
    static constexpr const char* OPEN_TWEEN_EVENT_NAME = "homeDrawer_Open";
    static constexpr const char* CLOSE_TWEEN_EVENT_NAME = "homeDrawer_Close";

    HomeDrawerTabController() = default;
    // A copy takes the scene data, not the state of a drawer.
    HomeDrawerTabController(const HomeDrawerTabController& other)
        : UITabController(other), tapGuardBtn(other.tapGuardBtn), tweenAnimRoot(other.tweenAnimRoot) {}

    engine::Ref<engine::Button> tapGuardBtn;
    engine::Ref<engine::GameObject> tweenAnimRoot;

    engine::Event<HomeTabType> OnDrawerClosePrev;
    engine::Event<HomeTabType, Continuation> OnOpenDrawerView;
    engine::Event<HomeTabType> OnOpenCompleteDrawerView;
    engine::Event<HomeTabType, Continuation> OnCloseDrawerView;
    engine::Event<HomeTabType, Continuation> OnChangeOpenDrawerView;
    engine::Event<HomeTabType, Continuation> OnChangeCloseDrawerView;

    void Init();
    // Collects every tab under the toggle group, shown or not: the drawer's scene is not shown yet
    // while it loads.
    void Initialize() override;
    bool IsDrawerOpen() const { return isTabActive; }
    // Switches every tab off; the drawer then closes at the next frame.
    void CloseDrawerAndTab();
    void BadgeActiveChange(HomeTabType type, bool show);
    void ChangeDrawerTab(int index, bool isOn);

    HomeTabType BeforeTabType() const { return beforeTabType; }
    HomeTabType TargetTabType() const { return targetTabType; }
    bool IsCloseEvent() const { return isCloseEvent; }

protected:
    void Update() override;

private:
    void OnTabSelected(int index);
    void OpenDrawer();
    void ChangeDrawer();
    void CloseDrawer();
    void OpenCompleteDrawerView();
    void OpenDrawerAnimation();
    void CloseDrawerAnimation();
    void GetTweenEvent();
    bool AnyTabOn() const;

    bool isTabActive = false;
    bool isCloseView = true;
    bool isCloseEvent = false;
    bool restoringTab = false;  // the tab shown before is being selected again
    HomeTabType beforeTabType = HomeTabType::None;
    HomeTabType targetTabType = HomeTabType::None;
    engine::Ref<engine::NamedTweenAnimation> openTweenEvent;
    engine::Ref<engine::NamedTweenAnimation> closeTweenEvent;
    int openCompleteHandler = 0;
    int closeCompleteHandler = 0;
    int guardHandler = 0;
    int selectedHandler = 0;
};

}  // namespace game
