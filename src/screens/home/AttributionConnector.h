#pragma once
#include <array>
#include <string>

namespace game {

// The game's reports to the attribution service. Each report is an event known to the service by a
// token it issued (six characters); the tokens are settings of the build, the configuration values
// "attribution_rank_<threshold>" for the rank thresholds.
class AttributionConnector {
public:
    // The player ranks whose first reaching is reported, in ascending order.
    static constexpr std::array<int, 12> RankThresholds = {100, 300, 500, 700, 1000, 1500,
                                                           2000, 2500, 3000, 3500, 4000, 5000};

    // The configuration key of a threshold's event token.
    static std::string RankEventTokenKey(int threshold);

    // Reports every threshold with oldUserRank < threshold <= newUserRank, in ascending order; nothing
    // when the rank stayed or fell. A threshold whose token the build does not give is left out (with
    // an error in the log).
    static void TrackUserRank(int oldUserRank, int newUserRank);
    // Sends one event with that token to the attribution service.
    static void TrackEvent(const std::string& eventToken);

    // Makes TrackUserRank the player records' rank report (UserDataServices::TrackUserRank), which
    // the API manager also calls after a server operation changed the rank.
    static void Install();
};

}  // namespace game
