#pragma once
#include <functional>

#include "data/UserTables.h"

namespace game {

// What the battle rules ask of the services above them: the mission manager and the attribution and
// offer-wall connectors. Each owner installs its part at start-up
// (BattleRulesServices::Installed().ProgressForStageEnd = ...); a part left empty does nothing.
struct BattleRulesServices {
    // Builds the mission state from the local data (MissionManager.Initialize). Installed by the
    // mission manager.
    std::function<void()> InitializeMissions;
    // Advances the stage missions after a settled battle (MissionManager.ProgressForStageEnd): the
    // end status, the player's row of the stage, the stamina spent and whether the special was used.
    // Installed by the mission manager.
    std::function<void(StageEndStatus status, const UserStage& userStage, int spentStamina, bool didExecuteHyakki)>
        ProgressForStageEnd;
    // Reports a step of the first-play tutorial (OfferWallConnector.TrackTutorial). Installed by the
    // offer-wall connector.
    std::function<void(int step)> TrackTutorial;
    // Reports a cleared stage to the offer wall (OfferWallConnector.TrackStageClear). Installed by the
    // offer-wall connector.
    std::function<void(int stageID, int stageLevel, int stageMapScheduleID)> TrackOfferWallStageClear;
    // Reports a cleared stage to the attribution service (AttributionConnector.TrackStageClear).
    // Installed by the attribution connector.
    std::function<void(int stageID)> TrackAttributionStageClear;

    // The services in force.
    static BattleRulesServices& Installed() {
        static BattleRulesServices services;
        return services;
    }
};

}  // namespace game
