#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace game {

// What the rules of the player's records need from the layers above the data layer. Each owner
// installs its own part at start-up (UserDataServices::Installed().TrackUserRank = ...); a part left
// empty does nothing, and an empty IsSyncServerTime counts as a clock not yet anchored.
struct UserDataServices {
    // Whether a server response has anchored the game clock on the server's time
    // (APIManager.IsSyncServerTime). Installed by the API manager.
    std::function<bool()> IsSyncServerTime;

    // Reschedules or cancels the full-stamina notification after a stamina change
    // (LocalNotificationController.UpdateStaminaPush). Installed by the local notifications.
    std::function<void()> UpdateStaminaPush;

    // Refreshes the video-advertisement refill icon of the header when a header scene is loaded
    // (SceneStacker.FindSceneController<HeaderSceneController>()->UpdateDispAdvertisementIcon());
    // does nothing while none is. Installed by the header.
    std::function<void()> UpdateDispAdvertisementIcon;

    // Reports the rank thresholds crossed between the two ranks (AttributionConnector.TrackUserRank).
    std::function<void(int oldUserRank, int newUserRank)> TrackUserRank;
    // Reports a daily login by its total count (AttributionConnector.TrackLogIn).
    std::function<void(int totalLoginCount)> TrackLogIn;

    // Brings the missions that follow the player's followers and rank up to date
    // (MissionManager.ProgressForFollowerChange). Installed by the mission manager.
    std::function<void()> ProgressForFollowerChange;

    // Loads the asset of that address as a sprite and hands it to the callback once loaded
    // (Asset.LoadAsync). Installed by the asset library.
    std::function<void(const std::string& uri, std::function<void(std::shared_ptr<engine::Sprite>)> callback)>
        LoadSprite;

    // The services in force.
    static UserDataServices& Installed() {
        static UserDataServices services;
        return services;
    }
};

}  // namespace game
