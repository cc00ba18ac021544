#include "net/ScreenEntryCheck.h"

namespace game {

bool ScreenEntryCheck::CheckReachable() {
    if (services.CheckReachableAndShowWarningMessage) return services.CheckReachableAndShowWarningMessage();
    API* api = API::Instance();
    return api && api->IsReachable();
}

void ScreenEntryCheck::Validate(const std::function<void()>& action) {
    if (services.ValidateAll) {
        services.ValidateAll(action);
    } else if (action) {
        action();
    }
}

}  // namespace game
