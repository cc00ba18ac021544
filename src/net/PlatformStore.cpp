/*
 * Reads the store address from the configuration at each call; Open relies on URL both to check it
 * and to log its absence.
 */
#include "net/PlatformStore.h"

#include "engine/Configuration.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

std::optional<std::string> PlatformStore::URL() {
    std::optional<std::string> url = engine::Configuration::Global().Get(ConfigurationKey);
    // An empty value counts as missing, so a returned address is never empty.
    if (!url || url->empty()) {
        engine::Log::Error(std::string("the configuration names no store page (") + ConfigurationKey + ")");
        return std::nullopt;
    }
    return url;
}

void PlatformStore::Open() {
    if (std::optional<std::string> url = URL()) engine::Engine::Current().Get<engine::Device>().OpenURL(*url);
}

}  // namespace game
