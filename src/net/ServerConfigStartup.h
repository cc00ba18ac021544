#pragma once
#include <string>

#include "framework/SystemStartup.h"

namespace game {

// Start-up's reading of the stored server configuration (ServerConfig::Load): the executable installs
// this as SystemStartup::serverConfiguration.
class ServerConfigStartup : public SystemStartup::ServerConfiguration {
public:
    std::string LoadAssetBundleHost() override;

    // Makes the stored server configuration's API host the API manager's (APIManagerServices::LoadAPIHost).
    static void Install();
};

}  // namespace game
