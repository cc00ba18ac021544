#pragma once
#include <functional>

namespace game {

// What the management screen reaches of the missions (MissionManager.ProgressForFollowerChange and
// ProgressForFacilityChange): run when the rank changed while the screen was open. Installed by the
// mission manager; a hook left empty does nothing.
struct ManagementSceneServices {
    std::function<void()> ProgressForFollowerChange;
    std::function<void()> ProgressForFacilityChange;

    static ManagementSceneServices& Installed() {
        static ManagementSceneServices services;
        return services;
    }
};

}  // namespace game
