#pragma once
#include <functional>

namespace game {

// What the draw scene reaches of the missions (MissionManager.ProgressForFollowerChange and
// ProgressForFacilityChange): run when the scene goes away after a draw that brought followers or
// facilities. Installed by the mission manager; a hook left empty does nothing.
struct GachaDirectionServices {
    std::function<void()> ProgressForFollowerChange;
    std::function<void()> ProgressForFacilityChange;

    static GachaDirectionServices& Installed() {
        static GachaDirectionServices services;
        return services;
    }
};

}  // namespace game
