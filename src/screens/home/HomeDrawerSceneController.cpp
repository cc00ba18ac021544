/*
 * Runs the home drawer once its scene has loaded: it asks for the inbox list, waits for the
 * outcome, then initialises the tabs and connects their events to the windows. Tab events arrive
 * with a tab type and mostly a continuation, GetDrawerView turns the type into a window, and the
 * call is passed on. The inbox result also travels through Prefs, which is where the badge's first
 * state is read from.
 */
#include "screens/home/HomeDrawerSceneController.h"

#include "data/Prefs.h"
#include "net/API.h"
#include "screens/home/HomeServices.h"

namespace game {

// Runs as a coroutine that may outlive this object, so it holds a Ref and tests it after the wait
// before touching a member.
engine::Task<> HomeDrawerSceneController::SceneDidLoad() {
    engine::Ref<HomeDrawerSceneController> self(this);
    // Set before the request, because RequestInboxList clears it at once when there is no
    // connection; the other way round, the wait would never end.
    isInboxListApiWait = true;
    RequestInboxList();
    // The condition also turns false when the controller is gone, so the wait ends in that case
    // too.
    engine::WaitWhile waiting([self] { return self && self->isInboxListApiWait; });
    co_await waiting;
    if (!self) co_return;

    HomeDrawerTabController* tabs = tabController.Get();
    if (!tabs) co_return;
    tabs->Init();
    tabs->OnOpenDrawerView.Add([self](HomeTabType type, BaseDrawerView::Continuation continuation) {
        if (self) self->OpenDrawerView(type, continuation);
    });
    tabs->OnCloseDrawerView.Add([self](HomeTabType type, BaseDrawerView::Continuation continuation) {
        if (self) self->CloseDrawerView(type, continuation);
    });
    tabs->OnChangeOpenDrawerView.Add([self](HomeTabType type, BaseDrawerView::Continuation continuation) {
        if (self) self->ChangeOpenDrawerView(type, continuation);
    });
    tabs->OnChangeCloseDrawerView.Add([self](HomeTabType type, BaseDrawerView::Continuation continuation) {
        if (self) self->ChangeCloseDrawerView(type, continuation);
    });
    tabs->OnOpenCompleteDrawerView.Add([self](HomeTabType type) {
        if (self) self->OpenCompleteDrawerView(type);
    });
    tabs->OnDrawerClosePrev.Add([self](HomeTabType type) {
        if (self) self->ClosePrevDrawerView(type);
    });

    // An empty function counts as no notification, so the mission badge stays hidden when nothing
    // is installed.
    const auto& missionNotice = HomeServices::Installed().ExistsMissionNotification;
    HomeTabBadgeActiveChange(HomeTabType::Mission, missionNotice && missionNotice());
    // Normally written moments ago by OnInboxListAPIComplete. Without a connection it is the value
    // of an earlier run, and with no stored value the badge stays off.
    const bool inboxNotice = Prefs::HasKey(PrefsKeys::ExistsInboxNotification.Name) &&
                             Prefs::Get(PrefsKeys::ExistsInboxNotification);
    HomeTabBadgeActiveChange(HomeTabType::Inbox, inboxNotice);
    SetBadgeReleaseEvent();
}

// Returns true when the key was used to close the drawer and false when it is closed, leaving the
// key to others.
bool HomeDrawerSceneController::InputAndroidBackKey() {
    HomeDrawerTabController* tabs = tabController.Get();
    if (!tabs || !tabs->IsDrawerOpen()) return false;
    tabs->CloseDrawerAndTab();
    return true;
}

// Returns null both for a type without a window and for a window that was not built or no longer
// exists, so callers have to test the result.
BaseDrawerView* HomeDrawerSceneController::GetDrawerView(HomeTabType type) const {
    switch (type) {
        case HomeTabType::Inbox: return inboxWindow.Get();
        case HomeTabType::Mission: return missionWindow.Get();
        case HomeTabType::SocialPage: return socialPageWindow.Get();
        default: return nullptr;
    }
}

void HomeDrawerSceneController::HomeTabBadgeActiveChange(HomeTabType type, bool show) {
    if (tabController) tabController->BadgeActiveChange(type, show);
}

void HomeDrawerSceneController::RequestInboxList() {
    API* api = API::Instance();
    if (!api || !api->IsReachable()) {
        isInboxListApiWait = false;
        return;
    }
    engine::Ref<HomeDrawerSceneController> self(this);
    auto request = UserInboxPresentListAPI::CreateRequest();
    // Stores the data that OnInboxListAPIComplete reads from the later callback; the Ref covers an
    // answer that arrives after the scene is gone.
    request->OnComplete += [self](UserInboxPresentListAPI::Request& done) {
        if (self) self->inboxListResponseData = done.Result.ResponseData();
    };
    request->OnCompleteQueue += [self] {
        if (self) self->OnInboxListAPIComplete();
    };
    api->Call(request);
}

// A missing response counts as an empty inbox and overwrites the stored flag with false.
void HomeDrawerSceneController::OnInboxListAPIComplete() {
    const bool any = inboxListResponseData && !inboxListResponseData->inbox_presents.empty();
    Prefs::Set(PrefsKeys::ExistsInboxNotification, any);
    // Cleared last: SceneDidLoad goes on from here and reads the flag just stored.
    isInboxListApiWait = false;
}

// Adds a handler to each window on each call, so it should run once per scene; a second call would
// double them.
void HomeDrawerSceneController::SetBadgeReleaseEvent() {
    engine::Ref<HomeDrawerSceneController> self(this);
    for (HomeTabType type : {HomeTabType::Inbox, HomeTabType::Mission, HomeTabType::SocialPage})
        if (BaseDrawerView* view = GetDrawerView(type))
            view->OnBadgeRelease.Add([self](HomeTabType released) {
                if (self) self->HomeTabBadgeActiveChange(released, false);
            });
}

// A tab without a window goes straight on, so that the drawer does not stop half-way.
void HomeDrawerSceneController::OpenDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation) {
    // The continuation is handed to the window when there is one, which then decides when the
    // drawer proceeds.
    if (BaseDrawerView* view = GetDrawerView(type)) view->Open(continuation);
    else if (continuation) continuation();
}

void HomeDrawerSceneController::OpenCompleteDrawerView(HomeTabType type) {
    if (BaseDrawerView* view = GetDrawerView(type)) view->OpenDrawerComplete();
}

void HomeDrawerSceneController::CloseDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation) {
    // Runs over the windows of all three tabs, not just the closing one, and before Close, so that
    // none is left unfinished when the drawer goes.
    AllDrawerViewFinishComplete();
    if (BaseDrawerView* view = GetDrawerView(type)) view->Close(continuation);
    else if (continuation) continuation();
}

// Together with ChangeCloseDrawerView this serves a switch between tabs, where the drawer stays
// open; unlike CloseDrawerView, neither finishes the other windows.
void HomeDrawerSceneController::ChangeOpenDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation) {
    if (BaseDrawerView* view = GetDrawerView(type)) view->ChangeOpen(continuation);
    else if (continuation) continuation();
}

void HomeDrawerSceneController::ChangeCloseDrawerView(HomeTabType type, const BaseDrawerView::Continuation& continuation) {
    if (BaseDrawerView* view = GetDrawerView(type)) view->ChangeClose(continuation);
    else if (continuation) continuation();
}

// Takes no continuation, so the drawer does not wait for the window here.
void HomeDrawerSceneController::ClosePrevDrawerView(HomeTabType type) {
    if (BaseDrawerView* view = GetDrawerView(type)) view->ClosePrev();
}

void HomeDrawerSceneController::AllDrawerViewFinishComplete() {
    for (HomeTabType type : {HomeTabType::Inbox, HomeTabType::Mission, HomeTabType::SocialPage})
        if (BaseDrawerView* view = GetDrawerView(type)) view->FinishComplete();
}

}  // namespace game
