/*
 * Caches the displayed form under its id, so repeated redraws skip the lookup; a null result is
 * looked up again on the next call.
 */
#include "screens/roster/ScrollerFollowerData.h"

namespace game {

std::shared_ptr<const Follower> ScrollerFollowerData::DisplayFollower() {
    if (displayFollowerId != userFollower.display_follower_id || !displayFollower) {
        displayFollower = userFollower.GetDisplayFollower();
        displayFollowerId = displayFollower ? displayFollower->id : userFollower.display_follower_id;
    }
    return displayFollower;
}

}  // namespace game
