/*
 * Takes a drawer window through opening, tab changes and closing. isInit carries the state between
 * the steps: ChangeClose leaves it set, so coming back to the tab skips Init, while Close clears
 * it.
 */
#include "screens/home/BaseDrawerView.h"

#include "engine/GameObject.h"
#include "net/API.h"
#include "net/APIErrorHandler.h"

namespace game {

void BaseDrawerView::Open(const Continuation& continuation) {
    gameObject()->SetActive(true);
    Init();
    isInit = true;
    if (continuation) continuation();
}

void BaseDrawerView::ChangeOpen(const Continuation& continuation) {
    gameObject()->SetActive(true);
    if (!isInit) {
        Init();
        isInit = true;
    }
    ChangeInit();
    if (continuation) continuation();
}

void BaseDrawerView::ChangeClose(const Continuation& continuation) {
    // ChangeFinish runs while the window is still active.
    ChangeFinish();
    gameObject()->SetActive(false);
    if (continuation) continuation();
}

void BaseDrawerView::Close(const Continuation& continuation) {
    gameObject()->SetActive(false);
    if (continuation) continuation();
    // Cleared last, so the continuation still sees IsInit() as true.
    isInit = false;
}

void BaseDrawerView::AddErrorHandler(int priority, std::function<bool(IAPIRequest&)> handle) {
    API* api = API::Instance();
    // A second call keeps the first link and drops the new handler.
    if (!api || errorHandler) return;
    errorHandler = std::make_shared<APIErrorHandler>(std::move(handle), priority);
    api->AddErrorHandler(errorHandler);
}

void BaseDrawerView::RemoveErrorHandler() {
    if (!errorHandler) return;
    if (API* api = API::Instance()) api->RemoveHandler(errorHandler);
    // Dropped even without an API, so AddErrorHandler can add a link again.
    errorHandler.reset();
}

}  // namespace game
