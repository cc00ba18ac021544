/*
 * Checks for a bones array, then has the engine parse the skeleton, turning a standard exception
 * into an error text and a false result.
 */
#include "assets/SkeletonDataResource.h"

#include <exception>

namespace game {

bool SkeletonDataResource::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("bones") || !json["bones"].is_array()) {
        error = "skeleton data lists its bones";
        return false;
    }
    try {
        // The assignment follows a successful parse, so a throw keeps the previous data.
        data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJson(json));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace game
