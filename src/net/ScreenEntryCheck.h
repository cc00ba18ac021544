#pragma once
#include <functional>
#include <memory>

#include "net/API.h"

namespace game {

// The entry check of the screens that ask the server before they open (the gacha and the shop):
//   1. the network (APIManager::CheckReachableAndShowWarningMessage): when the server is unreachable
//      nothing more happens (the API manager shows its warning box);
//   2. the screen's maintenance request, queued with API::Call; a failure goes to the API error chain
//      and the check ends there;
//   3. once the request's queue has drained, the version check of app, master data and asset
//      bundles, which runs the caller's action when no update blocks the way.
//
// What the check asks of the layer above it: the version check (DataUpdateValidator.ValidateAll),
// filled by DataUpdateValidator::Install(). Left empty, the action runs as soon as the request's queue
// has drained.
struct ScreenEntryCheckServices {
    std::function<void(std::function<void()> action)> ValidateAll;

    // The services in force.
    static ScreenEntryCheckServices& Installed() {
        static ScreenEntryCheckServices services;
        return services;
    }
};

struct ScreenEntryCheck {

    // Runs the check with the maintenance request of the endpoint class (its CreateRequest).
    template <class Endpoint>
    static void Run(std::function<void()> action) {
        if (!CheckReachable()) return;
        API* api = API::Instance();
        if (!api) return;
        auto request = Endpoint::CreateRequest();
        request->OnCompleteQueue += [action = std::move(action)] { Validate(action); };
        api->Call(request);
    }

private:
    static bool CheckReachable();
    static void Validate(const std::function<void()>& action);
};

}  // namespace game
