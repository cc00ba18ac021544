#pragma once
#include <memory>
#include <optional>

#include "engine/Object.h"
#include "engine/Task.h"
#include "framework/SceneController.h"
#include "net/Endpoints.h"
#include "screens/home/BaseDrawerView.h"
#include "screens/home/CalendarWindow.h"
#include "screens/home/HomeDrawerTabController.h"
#include "screens/home/HomeTabType.h"
#include "screens/home/SocialPageWindow.h"

namespace game {

// The controller of "HomeDrawer" (stack 4), the drawer over the home screen with the inbox, the
// missions and the social page.
//
// Its load asks the server whether the inbox holds presents (with network; the load ends only once
// the request has gone through) and stores the answer under "ExistsInboxNotification", which shows
// the inbox badge, on this and later loads; the mission badge follows the missions. Then it connects
// the tabs to the windows. The back key closes an open drawer and is then not passed on.
//
// A tab without a window (the mission tab when no mission window is installed) opens and closes an
// empty drawer: its steps go straight on.
class HomeDrawerSceneController : public SceneController {
    ENGINE_COMPONENT(HomeDrawerSceneController)

    static constexpr const char* SceneName = "HomeDrawer";
    static constexpr int StackNumber = 4;

    HomeDrawerSceneController() = default;
    // A copy takes the scene data, not the last inbox list.
    HomeDrawerSceneController(const HomeDrawerSceneController& other)
        : SceneController(other),
          tabController(other.tabController),
          inboxWindow(other.inboxWindow),
          missionWindow(other.missionWindow),
          calendarWindow(other.calendarWindow),
          socialPageWindow(other.socialPageWindow) {}

    engine::Ref<HomeDrawerTabController> tabController;
    engine::Ref<BaseDrawerView> inboxWindow;
    engine::Ref<BaseDrawerView> missionWindow;
    engine::Ref<CalendarWindow> calendarWindow;
    engine::Ref<SocialPageWindow> socialPageWindow;

    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
    bool InputAndroidBackKey() override;

    BaseDrawerView* GetDrawerView(HomeTabType type) const;
    void HomeTabBadgeActiveChange(HomeTabType type, bool show);

    const std::optional<UserInboxPresentListAPI::Response>& InboxListResponseData() const { return inboxListResponseData; }
    bool IsInboxListApiWait() const { return isInboxListApiWait; }

private:
    void RequestInboxList();
    void OnInboxListAPIComplete();
    void SetBadgeReleaseEvent();
    void OpenDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation);
    void OpenCompleteDrawerView(HomeTabType type);
    void CloseDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation);
    void ChangeOpenDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation);
    void ChangeCloseDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation);
    void ClosePrevDrawerView(HomeTabType type);
    void AllDrawerViewFinishComplete();

    std::optional<UserInboxPresentListAPI::Response> inboxListResponseData;
    bool isInboxListApiWait = true;
};

}  // namespace game
