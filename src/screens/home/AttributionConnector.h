#pragma once
#include <array>
#include <string>

namespace game {

// The game's reports to the attribution service. Each report is an event known to the service by a
// token it issued (six characters). The app token and the event tokens are settings of the build, the
// configuration values "attribution_app_token", "attribution_rank_<threshold>" for the rank thresholds,
// "attribution_gacha_gem_and_item" and "attribution_gacha_other" for the two kinds of gacha cost, and
// "attribution_login_<count>" for the login milestones. A stage's token is its master row's adjust_token.
// The service is given tokens only: nothing of the player's account.
class AttributionConnector {
public:
    // The player ranks whose first reaching is reported, in ascending order.
    static constexpr std::array<int, 12> RankThresholds = {100, 300, 500, 700, 1000, 1500,
                                                           2000, 2500, 3000, 3500, 4000, 5000};
    // The total login counts that are reported.
    static constexpr std::array<int, 7> LoginCounts = {2, 3, 7, 14, 30, 60, 90};

    static constexpr const char* AppTokenKey = "attribution_app_token";
    static constexpr const char* GachaGemAndItemTokenKey = "attribution_gacha_gem_and_item";
    static constexpr const char* GachaOtherTokenKey = "attribution_gacha_other";
    static constexpr const char* Environment = "production";
    static constexpr const char* LogLevel = "info";

    // The configuration key of a threshold's event token.
    static std::string RankEventTokenKey(int threshold);
    // The configuration key of a login milestone's event token.
    static std::string LogInEventTokenKey(int totalLoginCount);

    // Starts the service with the app token for the production environment at the informational log
    // level. Without an app token in the configuration the service is not started (an error in the log).
    static void Initialize();

    // Sends one event with that token to the attribution service.
    static void TrackEvent(const std::string& eventToken);
    // Reports the stage's own event when its master row exists and has a token.
    static void TrackStageClear(int stageID);
    // Reports every threshold with oldUserRank < threshold <= newUserRank, in ascending order; nothing
    // when the rank stayed or fell. A threshold whose token the build does not give is left out (with
    // an error in the log).
    static void TrackUserRank(int oldUserRank, int newUserRank);
    // Reports a draw of the gacha: the gem-and-item token for a gacha paid with gems and items, the
    // other token for any other cost. Nothing for a gacha that is not in the master data.
    static void TrackGachaDraw(int gachaID);
    // Reports a daily login when the total count is one of LoginCounts; nothing for any other count.
    static void TrackLogIn(int totalLoginCount);

    // Makes TrackUserRank and TrackLogIn the player records' reports (UserDataServices), which the API
    // manager also calls after a server operation changed the rank, and TrackStageClear the battle
    // settlement's report (BattleRulesServices::TrackAttributionStageClear).
    static void Install();
};

}  // namespace game
