#include "screens/home/AttributionConnector.h"

#include <optional>

#include "data/UserDataServices.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

std::string AttributionConnector::RankEventTokenKey(int threshold) {
    return "attribution_rank_" + std::to_string(threshold);
}

void AttributionConnector::TrackUserRank(int oldUserRank, int newUserRank) {
    if (newUserRank <= oldUserRank) return;
    for (int threshold : RankThresholds) {
        if (oldUserRank >= threshold || threshold > newUserRank) continue;
        std::string key = RankEventTokenKey(threshold);
        std::optional<std::string> token = engine::Configuration::Global().Get(key);
        if (!token || token->empty()) {
            engine::Log::Error("the configuration gives no attribution event token " + key);
            continue;
        }
        TrackEvent(*token);
    }
}

void AttributionConnector::TrackEvent(const std::string& eventToken) {
    engine::Engine::Current().Get<engine::AttributionService>().TrackEvent(eventToken);
}

void AttributionConnector::Install() {
    UserDataServices::Installed().TrackUserRank = [](int oldUserRank, int newUserRank) {
        TrackUserRank(oldUserRank, newUserRank);
    };
}

}  // namespace game
