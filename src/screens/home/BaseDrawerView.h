#pragma once
#include <functional>

#include "engine/Event.h"
#include "framework/ComponentBase.h"
#include "screens/home/HomeTabType.h"

namespace game {

// The base of every window of the home drawer. The drawer scene drives a window through the
// non-virtual steps below; a window fills itself in Init and overrides the other steps it needs.
class BaseDrawerView : public ComponentBase {
public:
    using Continuation = std::function<void()>;

    // Raised by a window to hide its tab's badge.
    engine::Event<HomeTabType> OnBadgeRelease;

    // Shows the window with the drawer: activates it, Init, then the continuation.
    void Open(const Continuation& continuation);
    // The drawer's open animation has ended.
    void OpenDrawerComplete() { OpenCompelte(); }
    // A tab change shows the window; Init runs only when it has not run since the window last closed.
    void ChangeOpen(const Continuation& continuation);
    // A tab change hides the window.
    void ChangeClose(const Continuation& continuation);
    // The drawer starts closing while the window is shown.
    void ClosePrev() { FinishPrev(); }
    // The drawer has closed on this window: hidden, the continuation, and Init runs again next time.
    void Close(const Continuation& continuation);
    void BadgeRelease(HomeTabType type) { OnBadgeRelease.Invoke(type); }

    bool IsInit() const { return isInit; }

    virtual void Init() = 0;
    virtual void OpenCompelte() {}
    virtual void FinishPrev() {}
    virtual void FinishComplete() {}
    virtual void ChangeInit() {}
    virtual void ChangeFinish() {}

protected:
    bool isInit = false;
};

}  // namespace game
