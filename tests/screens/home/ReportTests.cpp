// The reports to the attribution and offer-wall services: each one's token or event name and
// parameters, for fixture rows of the master and player tables, and the seams through which the data
// layer, the settlement and the screens reach them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HomeTestSupport.h"
#include "data/Enumerations.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "framework/RealTime.h"
#include "screens/home/AttributionConnector.h"
#include "screens/home/OfferWallConnector.h"

namespace {

using game::AttributionConnector;
using game::OfferWallConnector;
using game::StageCategory;

// Main map 1: stages 11 > 12 > 13 > 14 (the last). Legend map 2: stage 21. Event map 3: stages
// 31 > 32 > 33 > 34 > 35 (the last). Stage 41 names a map that does not exist.
class Reports : public hometest::HomeData {
protected:
    // The last argument of Map is the id of the map's final stage, and those of Cleared are stage,
    // level, schedule and clear count. The counts 9 and 10 lie on either side of the point where a
    // report changes from a number to "10+". The event clears are stored under schedule 7 only, so
    // a report for schedule 8 finds none.
    void SetUp() override {
        HomeData::SetUp();
        Map(1, StageCategory::Main, 14);
        Map(2, StageCategory::Legend, 21);
        Map(3, StageCategory::Event, 35);
        Chain(1, {11, 12, 13, 14});
        Chain(2, {21});
        Chain(3, {31, 32, 33, 34, 35});
        // No Map call creates map 99, so stage 41 exists and has a clear, but the lookup of its
        // map fails.
        Chain(99, {41});
        Cleared(11, 1, 0, 9);
        Cleared(11, 2, 0, 10);
        Cleared(14, 1, 0, 1);
        Cleared(21, 1, 0, 2);
        Cleared(31, 1, 7, 3);
        Cleared(34, 1, 7, 12);
        Cleared(41, 1, 0, 1);
        Gacha(1, game::GachaCostType::GemAndItem);
        Gacha(2, game::GachaCostType::ItemOnly);
    }

    void Map(int id, StageCategory category, int lastStage) {
        game::StageMap map;
        map.id = id;
        map.stage_category = category;
        map.last_stage_id = lastStage;
        Insert(map);
    }
    // Links the stages through prev_stage_id in the order given; the first gets 0, meaning no
    // predecessor. Chain(1, {11, 12, 13, 14}) makes 11 the predecessor of 12, 12 that of 13, and
    // so on. A stage's place in its map can be counted along these links, so the order of the list
    // matters.
    void Chain(int mapID, const std::vector<int>& stages) {
        int previous = 0;
        for (int id : stages) {
            game::Stage stage;
            stage.id = id;
            stage.stage_map_id = mapID;
            stage.prev_stage_id = previous;
            // Stages 11 and 21 have an event token of their own.
            if (id == 11 || id == 21) stage.adjust_token = "st00" + std::to_string(id);
            Insert(stage);
            previous = id;
        }
    }
    // Stores one clear record for a stage, level and schedule.
    void Cleared(int stageID, int level, int schedule, int count) {
        game::UserStage row;
        row.stage_id = stageID;
        row.stage_level = level;
        row.stage_map_schedule_id = schedule;
        // The same category is written even for stages 21, 31 and 34, whose maps are not main
        // maps. The event and legend cases below therefore depend on the category of the map and
        // not on this field.
        row.stage_category = StageCategory::Main;
        row.treasure_status = game::TreasureStatus::Not;
        row.is_cleared = true;
        row.clear_count = count;
        Insert(row);
    }
    void Gacha(int id, game::GachaCostType cost) {
        game::Gacha gacha;
        gacha.id = id;
        gacha.cost_type = cost;
        Insert(gacha);
    }
};

// The call is held as a function so that it runs inside the loop, between two readings of the log.
// An empty reported list means that the call must report nothing.
struct ReportCase {
    const char* what;
    std::function<void()> report;
    std::vector<std::string> reported;
};

// Writes the expected line in the form hometest::Reports returns: the service name, a space and
// the arguments as a JSON array. Attribution("rk0100") gives attribution ["rk0100"], a report with
// the token as its one argument.
std::string Attribution(const std::string& token) { return "attribution [\"" + token + "\"]"; }
// Takes the array ready-made, brackets included, because these reports mix strings, nulls and a
// number.
std::string OfferWall(const std::string& arguments) { return "offer_wall " + arguments; }

TEST_F(Reports, EachReportCarriesItsTokenOrItsNameAndParameters) {
    // A rank threshold is reported when the old rank is below it and the new one reaches it: 99 to
    // 100 reports, 100 to 100 does not, and 90 to 320 reports both 100 and 300. Stage positions
    // count from 0 while the label counts from 1, so stage 34 at position 3 is reported as "4".
    // Stage 14 is also at position 3, but as its map's last stage it is reported as "最終" instead.
    // Stage 12 at position 1 is skipped.
    const std::vector<ReportCase> cases = {
        // Rank thresholds crossed upwards, in ascending order.
        {"rank 90 -> 320", [] { AttributionConnector::TrackUserRank(90, 320); }, {Attribution("rk0100"), Attribution("rk0300")}},
        {"rank 320 -> 90", [] { AttributionConnector::TrackUserRank(320, 90); }, {}},
        {"rank 100 -> 100", [] { AttributionConnector::TrackUserRank(100, 100); }, {}},
        {"rank 99 -> 100", [] { AttributionConnector::TrackUserRank(99, 100); }, {Attribution("rk0100")}},
        // Login milestones.
        {"login 2", [] { AttributionConnector::TrackLogIn(2); }, {Attribution("lg0002")}},
        {"login 14", [] { AttributionConnector::TrackLogIn(14); }, {Attribution("lg0014")}},
        {"login 90", [] { AttributionConnector::TrackLogIn(90); }, {Attribution("lg0090")}},
        {"login 1", [] { AttributionConnector::TrackLogIn(1); }, {}},
        {"login 4", [] { AttributionConnector::TrackLogIn(4); }, {}},
        {"login 91", [] { AttributionConnector::TrackLogIn(91); }, {}},
        // Gacha draws by cost kind.
        {"gacha of gems and items", [] { AttributionConnector::TrackGachaDraw(1); }, {Attribution("gc0gem")}},
        {"gacha of items only", [] { AttributionConnector::TrackGachaDraw(2); }, {Attribution("gc0itm")}},
        {"gacha not in the master data", [] { AttributionConnector::TrackGachaDraw(77); }, {}},
        // A stage's own token.
        {"attribution: stage with a token", [] { AttributionConnector::TrackStageClear(11); }, {Attribution("st0011")}},
        {"attribution: stage without a token", [] { AttributionConnector::TrackStageClear(12); }, {}},
        {"attribution: unknown stage", [] { AttributionConnector::TrackStageClear(999); }, {}},
        // Offer-wall stage clears: every third stage and the last one of main and event maps.
        {"main 1st stage, 9 clears", [] { OfferWallConnector::TrackStageClear(11, 1, 0); },
         {OfferWall(R"(["メイン1ステージクリア回数","1","9",null,0])")}},
        {"main 1st stage, 10 clears", [] { OfferWallConnector::TrackStageClear(11, 2, 0); },
         {OfferWall(R"(["メイン1ステージクリア回数","1","10+",null,0])")}},
        {"main 2nd stage", [] { OfferWallConnector::TrackStageClear(12, 1, 0); }, {}},
        {"main last stage at position 3", [] { OfferWallConnector::TrackStageClear(14, 1, 0); },
         {OfferWall(R"(["メイン1ステージクリア回数","最終","1",null,0])")}},
        {"event 1st stage", [] { OfferWallConnector::TrackStageClear(31, 1, 7); },
         {OfferWall(R"(["イベントステージクリア回数","1","3",null,0])")}},
        {"event 4th stage, 12 clears", [] { OfferWallConnector::TrackStageClear(34, 1, 7); },
         {OfferWall(R"(["イベントステージクリア回数","4","10+",null,0])")}},
        {"event stage of another schedule: no clears", [] { OfferWallConnector::TrackStageClear(34, 1, 8); },
         {OfferWall(R"(["イベントステージクリア回数","4","0",null,0])")}},
        {"legend map", [] { OfferWallConnector::TrackStageClear(21, 1, 0); }, {}},
        {"stage of a missing map", [] { OfferWallConnector::TrackStageClear(41, 1, 0); }, {}},
        {"missing stage", [] { OfferWallConnector::TrackStageClear(999, 1, 0); }, {}},
        // Tutorial steps.
        {"tutorial 1", [] { OfferWallConnector::TrackTutorial(1); },
         {OfferWall(R"(["チュートリアル「利用規約確認開始」",null,null,null,0])")}},
        {"tutorial 14", [] { OfferWallConnector::TrackTutorial(14); },
         {OfferWall(R"(["チュートリアル「ユーザー作成完了」",null,null,null,0])")}},
        {"tutorial 18", [] { OfferWallConnector::TrackTutorial(18); },
         {OfferWall(R"(["チュートリアル「初回ステージ2戦闘終了」","勝利",null,null,0])")}},
        {"tutorial 19", [] { OfferWallConnector::TrackTutorial(19); },
         {OfferWall(R"(["チュートリアル「初回ステージ2戦闘終了」","勝利以外",null,null,0])")}},
        {"tutorial 20", [] { OfferWallConnector::TrackTutorial(20); }, {OfferWall(R"(["チュートリアル「」",null,null,null,0])")}},
        // Video advertisements.
        {"video played", [] { OfferWallConnector::TrackVideoAdsDisplay(OfferWallConnector::VideoAdsReason::RecoverStamina, true); },
         {OfferWall(R"(["動画広告視聴","RecoverStamina","視聴した",null,0])")}},
        {"video not played",
         [] { OfferWallConnector::TrackVideoAdsDisplay(OfferWallConnector::VideoAdsReason::ShortenPresentChanceWaitTime, false); },
         {OfferWall(R"(["動画広告視聴","ShortenPresentChanceWaitTime","視聴しなかった",null,0])")}},
    };
    // All cases share one engine, whose log keeps growing. Remembering its length lets each case
    // look only at the lines it added, whatever was there before.
    size_t before = hometest::Reports(engine).size();
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.report();
        std::vector<std::string> all = hometest::Reports(engine);
        // Compares the whole tail, so an additional report or a wrong order fails as well as a
        // missing one.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.reported);
        before = all.size();
    }
}

// The data layer, the settlement and account creation reach the connectors through the seams the
// executable fills.
TEST_F(Reports, TheInstalledConnectorsAnswerTheDataLayerAndTheSettlement) {
    // Both connectors must be installed before the calls below, which go through the data layer
    // and the service tables and never name a connector.
    AttributionConnector::Install();
    OfferWallConnector::Install();
    game::UserPlayingStatus status;
    // One login so far, a day ago: the login below raises the total to 2, the first milestone of
    // the table above.
    status.total_login_count = 1;
    status.logged_in_at = game::RealTime::Now().AddDays(-1);
    Insert(status);
    // Makes the shared record pick up the row just inserted, so that Login works on the count of
    // 1.
    game::UserPlayingStatus::ReselectShared();
    // The second login of the player is a milestone.
    game::UserPlayingStatus::Login(game::RealTime::Now());
    EXPECT_EQ(hometest::Reports(engine), (std::vector<std::string>{Attribution("lg0002")}));

    const game::BattleRulesServices& battle = game::BattleRulesServices::Installed();
    // Checked before the calls, so a seam left unfilled fails here with a clear message.
    ASSERT_TRUE(battle.TrackOfferWallStageClear && battle.TrackAttributionStageClear && battle.TrackTutorial);
    battle.TrackOfferWallStageClear(14, 1, 0);
    battle.TrackAttributionStageClear(11);
    battle.TrackTutorial(17);
    // The log is compared from its start, so it also shows that set-up and installation reported
    // nothing and that each seam reported once, in the order of the calls.
    EXPECT_EQ(hometest::Reports(engine),
              (std::vector<std::string>{Attribution("lg0002"), OfferWall(R"(["メイン1ステージクリア回数","最終","1",null,0])"),
                                        Attribution("st0011"),
                                        OfferWall(R"(["チュートリアル「初回ステージ2戦闘開始」",null,null,null,0])")}));
    // This seam is only checked for being filled; the test does not call it, so the log is
    // unaffected.
    EXPECT_TRUE(game::UserCreatorServices::Installed().RegisterOfferWall);
}

}  // namespace
