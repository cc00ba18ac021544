#pragma once
#include "engine/GameObject.h"
#include "framework/SystemStartup.h"

namespace game {

// Start-up's API step carried out on the APIManager of the system object. The executable adds the
// singletons to the system object's template and installs this as SystemStartup::apiManager:
//
//     SystemManager::RegisterTemplate([](engine::GameObject& system) { APIManagerStartup::AddSingletons(system); ... });
//     startup.apiManager = std::make_shared<APIManagerStartup>();
class APIManagerStartup : public SystemStartup::ApiManager {
public:
    // Adds the API client and the API manager to the system object.
    static void AddSingletons(engine::GameObject& system);
    // APIManager::Instance()->Initialize().
    void Initialize() override;
};

}  // namespace game
