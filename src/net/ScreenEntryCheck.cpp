/*
 * The steps around the request that Run queues: CheckReachable comes before it, Validate after its
 * queue has drained.
 */
#include "net/ScreenEntryCheck.h"

#include "net/APIManager.h"

namespace game {

bool ScreenEntryCheck::CheckReachable() {
    APIManager* manager = APIManager::Instance();
    // A missing API manager counts as unreachable, which ends Run early.
    return manager && manager->CheckReachableAndShowWarningMessage();
}

void ScreenEntryCheck::Validate(const std::function<void()>& action) {
    if (const auto& validateAll = ScreenEntryCheckServices::Installed().ValidateAll) {
        validateAll(action);
    } else if (action) {
        action();
    }
}

}  // namespace game
