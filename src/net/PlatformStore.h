#pragma once
#include <optional>
#include <string>

namespace game {

// The app's page in the platform's app store. Its address is a setting of the build: the
// configuration value "app_store_url".
class PlatformStore {
public:
    static constexpr const char* ConfigurationKey = "app_store_url";

    // The configured address; none (with an error in the log) when the build gives none.
    static std::optional<std::string> URL();
    // Hands the store page to the platform's URL opener; nothing when no address is configured.
    static void Open();
};

}  // namespace game
