/*
 * Hands start-up and the API manager the stored hosts, calling ServerConfig::Load afresh each time
 * so later saves are seen.
 */
#include "net/ServerConfigStartup.h"

#include "net/APIManager.h"
#include "net/ServerConfig.h"

namespace game {

std::string ServerConfigStartup::LoadAssetBundleHost() { return ServerConfig::Load().AssetBundleHost(); }

void ServerConfigStartup::Install() {
    APIManagerServices::Installed().LoadAPIHost = [] { return ServerConfig::Load().APIHost(); };
}

}  // namespace game
