#pragma once
#include <functional>

#include "engine/Object.h"
#include "framework/APICallSource.h"
#include "net/API.h"

namespace game {

// The request queue of an API component as the loading overlay follows it: the queue's begin and
// drained events, and an error handler that runs the action and leaves the failure to the handlers
// after it. The component is found on first use (API::Instance()) unless one is given.
class APILoadingSource : public APICallSource {
public:
    APILoadingSource() = default;
    explicit APILoadingSource(API* api) : api_(api) {}

    void AddBeginCallingHandler(std::function<void()> action) override;
    void AddEndAllCallingHandler(std::function<void()> action) override;
    void AddErrorObserver(int priority, std::function<void()> action) override;
    bool IsWaitingDecision() const override;

private:
    API* Api();
    engine::Ref<API> api_;
};

// Connects the API client to the screens below it; run once at start-up, after the API component
// exists and before the stacker starts: the loading overlay follows API::Instance()'s queue, and a
// full screen that goes away uploads the pending changes of the player's data (the journal's upload,
// DatabaseAccess::UpdateUserData) while API::IsReachable.
struct APIScreenHooks {
    static void Install();
};

}  // namespace game
