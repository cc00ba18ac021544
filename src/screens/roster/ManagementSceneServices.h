#pragma once
#include <functional>

namespace game {

// What the roster's screens reach of the missions (MissionManager.ProgressForFollowerChange and
// ProgressForFacilityChange): run when the rank changed while the management screen (both) or the
// follower stock pool (the follower one) was open. Installed by the mission manager; a hook left
// empty does nothing.
struct ManagementSceneServices {
    std::function<void()> ProgressForFollowerChange;
    std::function<void()> ProgressForFacilityChange;

    static ManagementSceneServices& Installed() {
        static ManagementSceneServices services;
        return services;
    }
};

}  // namespace game
