#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class BaseDrawerView;

// What the home screen and its background need from the screens beside them. Filled by the
// executable's wiring; a part left empty does nothing (or, for a question, answers as told).
struct HomeServices {
    // Sets the header's title to the screen of that key (HeaderSceneController.SetSceneNameAtKey).
    std::function<void(const std::string& key)> SetHeaderSceneNameAtKey;
    // The day's first login for the missions (MissionManager.ProgressForLogin).
    std::function<void()> ProgressForLogin;
    // Whether a mission waits to be seen, for the drawer's mission badge (MissionManager.ExistsNotification).
    std::function<bool()> ExistsMissionNotification;
    // Builds the mission tab's window under the drawer (MissionWindow); left empty, the mission tab
    // opens an empty drawer.
    std::function<BaseDrawerView*(engine::GameObject* drawer)> BuildMissionWindow;

    // The daily present lottery behind the television (PresentChanceController). Left empty, the
    // day's limit counts as reached, so the television shows neither mark nor time.
    std::function<bool()> IsPresentChanceLimitDayCount;
    std::function<bool()> IsOverNextPresentChanceTime;
    std::function<std::string()> NextPresentChanceRemainTimeDisp;

    // The services in force.
    static HomeServices& Installed() {
        static HomeServices services;
        return services;
    }
};

}  // namespace game
