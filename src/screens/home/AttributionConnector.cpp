/*
 * Turns happenings in the game into event tokens for the engine's attribution service. Each report
 * first decides whether the happening counts, then looks for its token in the stage's master row
 * or in the build's configuration, and sends what it finds through TrackEvent. Nothing is
 * remembered between calls, so a repeated call reports again. Install connects the player records
 * and the battle settlement to these reports.
 */
#include "screens/home/AttributionConnector.h"

#include <algorithm>
#include <optional>

#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/RecordLookup.h"
#include "data/DatabaseAccess.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserDataServices.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

namespace {

// The event token under that configuration key; none (with an error in the log) when the build
// gives none.
std::optional<std::string> ConfiguredToken(const std::string& key) {
    std::optional<std::string> token = engine::Configuration::Global().Get(key);
    // An empty value counts as missing, so TrackConfigured sends nothing for a key that is present
    // but blank.
    if (!token || token->empty()) {
        engine::Log::Error("the configuration gives no attribution event token " + key);
        return std::nullopt;
    }
    return token;
}

void TrackConfigured(const std::string& key) {
    if (std::optional<std::string> token = ConfiguredToken(key)) AttributionConnector::TrackEvent(*token);
}

}  // namespace

std::string AttributionConnector::RankEventTokenKey(int threshold) {
    return "attribution_rank_" + std::to_string(threshold);
}

std::string AttributionConnector::LogInEventTokenKey(int totalLoginCount) {
    return "attribution_login_" + std::to_string(totalLoginCount);
}

void AttributionConnector::Initialize() {
    std::optional<std::string> appToken = engine::Configuration::Global().Get(AppTokenKey);
    if (!appToken || appToken->empty()) {
        engine::Log::Error(std::string("the configuration gives no ") + AppTokenKey + ": the attribution service is not started");
        return;
    }
    engine::Engine::Current().Get<engine::AttributionService>().Start(*appToken, Environment, LogLevel);
}

void AttributionConnector::TrackEvent(const std::string& eventToken) {
    engine::Engine::Current().Get<engine::AttributionService>().TrackEvent(eventToken);
}

void AttributionConnector::TrackStageClear(int stageID) {
    // The master row comes from the database; a clear that arrives while it is closed is dropped,
    // not kept for later.
    if (!DatabaseAccess::IsOpen()) return;
    std::optional<Stage> stage = records::ById<Stage>(stageID);
    if (!stage || stage->adjust_token.empty()) return;
    TrackEvent(stage->adjust_token);
}

void AttributionConnector::TrackUserRank(int oldUserRank, int newUserRank) {
    if (newUserRank <= oldUserRank) return;
    for (int threshold : RankThresholds) {
        // Leaves out thresholds already reached and those still ahead. A rise from 300 to 700
        // skips 100 and 300, reports 500 and 700, and skips 1000 and above.
        if (oldUserRank >= threshold || threshold > newUserRank) continue;
        TrackConfigured(RankEventTokenKey(threshold));
    }
}

void AttributionConnector::TrackGachaDraw(int gachaID) {
    if (!DatabaseAccess::IsOpen()) return;
    std::optional<Gacha> gacha = records::ById<Gacha>(gachaID);
    if (!gacha) return;
    // Only GemAndItem has a token of its own, so a cost type added later falls under the other
    // token.
    TrackConfigured(gacha->cost_type == GachaCostType::GemAndItem ? GachaGemAndItemTokenKey : GachaOtherTokenKey);
}

void AttributionConnector::TrackLogIn(int totalLoginCount) {
    // This check comes before the configuration lookup, so an ordinary count such as 15 logs no
    // missing-token error, while 14 goes on to "attribution_login_14".
    if (std::find(LoginCounts.begin(), LoginCounts.end(), totalLoginCount) == LoginCounts.end()) return;
    TrackConfigured(LogInEventTokenKey(totalLoginCount));
}

void AttributionConnector::Install() {
    UserDataServices& user = UserDataServices::Installed();
    // The hooks are assigned, not added to, so installing twice does not double the reports. The
    // lambdas capture nothing and depend on no object's lifetime.
    user.TrackUserRank = [](int oldUserRank, int newUserRank) { TrackUserRank(oldUserRank, newUserRank); };
    user.TrackLogIn = [](int totalLoginCount) { TrackLogIn(totalLoginCount); };
    BattleRulesServices::Installed().TrackAttributionStageClear = [](int stageID) { TrackStageClear(stageID); };
}

}  // namespace game
