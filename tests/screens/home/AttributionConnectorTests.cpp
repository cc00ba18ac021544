// The attribution connector's rank report: which thresholds a rank change reports, in which order,
// with the event tokens of the build's configuration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserDataServices.h"
#include "engine/Analytics.h"
#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/home/AttributionConnector.h"
#include "support/ScopedConfiguration.h"

namespace {

using game::AttributionConnector;

// Runs the connector's static calls against an engine that lives as long as one test, then reads
// the reported events back from that engine's attribution service. The configuration, the log and
// the installed services are shared by the whole process, so setup and teardown put them in order
// around each test.
class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        engine::Log::SetEnabled(true);
        // Cleared after the configuration is loaded, so that a later search of the log finds only
        // what the test itself caused.
        engine::Log::Clear();
    }
    // Drops the hook that Install() leaves behind, which would otherwise stay in place for later
    // tests.
    void TearDown() override { game::UserDataServices::Installed() = {}; }

    // The thresholds reported, read back through the configured tokens.
    std::vector<int> Reported() {
        // Keeps the order in which the events were tracked; a token that belongs to no threshold
        // adds nothing here.
        std::vector<int> thresholds;
        for (const std::string& token : engine.Get<engine::AttributionService>().trackedEvents())
            for (int threshold : AttributionConnector::RankThresholds)
                if (engine::Configuration::Global().Get(AttributionConnector::RankEventTokenKey(threshold)) == token)
                    thresholds.push_back(threshold);
        return thresholds;
    }

    engine::Engine engine;
};

TEST_F(AttributionTest, ARankChangeReportsEveryThresholdItCrossesInAscendingOrder) {
    struct Case {
        int before, after;
        std::vector<int> reported;
    };
    // A threshold counts when before < threshold <= after: 99 to 100 reports 100, while 100 to 300
    // reports only 300, since 100 was already reached. A falling or unchanged rank reports
    // nothing.
    const std::vector<Case> cases = {
        {95, 105, {100}},
        {99, 100, {100}},
        {100, 299, {}},
        {100, 300, {300}},
        {0, 5000, {100, 300, 500, 700, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 5000}},
        {690, 1600, {700, 1000, 1500}},
        {5000, 9000, {}},
        {300, 300, {}},
        {1200, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after);
        // A new engine for each case keeps the events of earlier cases out; Reported() reads the
        // fixture's engine, so the lookup is repeated here for this one.
        engine::Engine fresh;
        AttributionConnector::TrackUserRank(c.before, c.after);
        std::vector<int> thresholds;
        for (const std::string& token : fresh.Get<engine::AttributionService>().trackedEvents())
            for (int threshold : AttributionConnector::RankThresholds)
                if (engine::Configuration::Global().Get(AttributionConnector::RankEventTokenKey(threshold)) == token)
                    thresholds.push_back(threshold);
        EXPECT_EQ(thresholds, c.reported);
        // Catches an extra event whose token matches no threshold, which the loop above would pass
        // over.
        EXPECT_EQ(fresh.Get<engine::AttributionService>().trackedEvents().size(), c.reported.size());
    }
}

TEST_F(AttributionTest, TheTokensAreTheConfiguredSixCharacterValues) {
    for (int threshold : AttributionConnector::RankThresholds) {
        std::optional<std::string> token = engine::Configuration::Global().Get(AttributionConnector::RankEventTokenKey(threshold));
        ASSERT_TRUE(token) << threshold;
        EXPECT_EQ(token->size(), 6u) << threshold;
    }
    AttributionConnector::TrackUserRank(95, 105);
    EXPECT_THAT(engine.Get<engine::AttributionService>().trackedEvents(),
                ::testing::ElementsAre(*engine::Configuration::Global().Get("attribution_rank_100")));
}

TEST_F(AttributionTest, InstalledItAnswersThePlayerRecordsRankReport) {
    AttributionConnector::Install();
    ASSERT_TRUE(game::UserDataServices::Installed().TrackUserRank);
    // From 250 to 550 the rank passes 300 and 500; 100 already lies below the start.
    game::UserDataServices::Installed().TrackUserRank(250, 550);
    EXPECT_EQ(Reported(), (std::vector<int>{300, 500}));
}

TEST_F(AttributionTest, AThresholdWithoutATokenIsLeftOut) {
    auto& configuration = engine::Configuration::Global();
    std::string key = AttributionConnector::RankEventTokenKey(300);
    std::string token = configuration.Get(key).value_or("");
    configuration.Set(key, "");
    AttributionConnector::TrackUserRank(0, 500);
    // Put back before the checks, because the configuration outlives this test and Reported()
    // looks tokens up in it.
    configuration.Set(key, token);
    // The change from 0 to 500 also crosses 300; its empty token skips that one event without
    // stopping the later 500.
    EXPECT_EQ(Reported(), (std::vector<int>{100, 500}));
    EXPECT_TRUE(engine::Log::Contains(key));
}

}  // namespace
