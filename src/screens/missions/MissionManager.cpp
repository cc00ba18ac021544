#include "screens/missions/MissionManager.h"

#include "data/Prefs.h"
#include "ui/MainSceneController.h"

namespace game {

void MissionManager::Initialize() {
    existsNotification = Prefs::GetInt(PrefsKeys::ExistsMissionNotification.Name, 0) != 0;
    hasInitialized = true;
}

void MissionManager::Install() {
    MainSceneServices& services = MainSceneController::Services();
    services.MissionHasInitialized = [] { return Hasnitialized(); };
    services.MissionInitialize = [] { Initialize(); };
}

void MissionManager::Reset() {
    hasInitialized = false;
    existsNotification = false;
}

}  // namespace game
