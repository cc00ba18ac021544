/*
 * Fills the service slots of the loading overlay and the main scenes so that they reach the API
 * client without calling it directly.
 */
#include "net/APIScreenHooks.h"

#include <memory>

#include "data/DatabaseAccess.h"
#include "framework/LoadingSceneController.h"
#include "ui/MainSceneController.h"

namespace game {

API* APILoadingSource::Api() {
    // Looks the component up again on each call for as long as api_ is empty.
    if (!api_) api_ = API::Instance();
    return api_.Get();
}

void APILoadingSource::AddBeginCallingHandler(std::function<void()> action) {
    if (API* api = Api()) api->OnBeginCalling.Add(std::move(action));
}

void APILoadingSource::AddEndAllCallingHandler(std::function<void()> action) {
    if (API* api = Api()) api->OnEndAllCalling.Add(std::move(action));
}

void APILoadingSource::AddErrorObserver(int priority, std::function<void()> action) {
    API* api = Api();
    // Without an API component the observer is dropped, not kept for a later one.
    if (!api) return;
    api->AddErrorHandler(std::make_shared<APIErrorHandler>(
        [action = std::move(action)](IAPIRequest&) {
            action();
            return false;
        },
        priority));
}

bool APILoadingSource::IsWaitingDecision() const {
    // A const method cannot fill api_, so an empty one means a fresh lookup here.
    API* api = api_ ? api_.Get() : API::Instance();
    return api && api->IsWaitingErrorSolution();
}

void APIScreenHooks::Install() {
    LoadingSceneServices::Installed().APICallSource = std::make_shared<APILoadingSource>();
    MainSceneServices& services = MainSceneServices::Installed();
    // Asked at call time, so an absent component reads as unreachable.
    services.IsReachable = [] {
        API* api = API::Instance();
        return api && api->IsReachable();
    };
    services.UpdateUserData = [] { DatabaseAccess::UpdateUserData(); };
}

}  // namespace game
