#pragma once
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "framework/ComponentBase.h"
#include "screens/home/HomeTabType.h"

namespace game {

class APIErrorHandler;
class IAPIRequest;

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
    // The window's own link in the API's error chain while it has one.
    const std::shared_ptr<APIErrorHandler>& ErrorHandler() const { return errorHandler; }

    virtual void Init() = 0;
    virtual void OpenCompelte() {}
    virtual void FinishPrev() {}
    virtual void FinishComplete() {}
    virtual void ChangeInit() {}
    virtual void ChangeFinish() {}

protected:
    // Puts `handle` into the API's error chain at `priority`, unless the window's link is there already.
    void AddErrorHandler(int priority, std::function<bool(IAPIRequest&)> handle);
    // Takes the window's link out of the chain.
    void RemoveErrorHandler();

    bool isInit = false;

private:
    std::shared_ptr<APIErrorHandler> errorHandler;
};

}  // namespace game
