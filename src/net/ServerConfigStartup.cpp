#include "net/ServerConfigStartup.h"

#include "net/ServerConfig.h"

namespace game {

std::string ServerConfigStartup::LoadAssetBundleHost() { return ServerConfig::Load().AssetBundleHost(); }

}  // namespace game
