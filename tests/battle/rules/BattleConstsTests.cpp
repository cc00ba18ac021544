/*
 * Pins how a treasure drop table turns one draw into a grade, and how the battle constants travel
 * to and from JSON. The roll tests swap the battle's random source through a scope object, once
 * with a scripted draw and once with a recorder of the requested range. The conversion tests work
 * on constants built in memory. The last test starts an engine, points its resources at the
 * content folder and checks the stored asset itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/engine/BattleHarness.h"
#include "battle/engine/BattleRandom.h"
#include "battle/rules/BattleConsts.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace game::testing {
namespace {

using Json = nlohmann::ordered_json;

// The scope must live until Roll returns, because Roll takes its number from the installed source
// and not from an argument. The emptiness check proves that the scripted draw was really consumed,
// so a table that ignored the source could not pass by luck.
TreasureStatus RollWith(const TreasureDropProbabilityTable& table, int draw) {
    ScriptedRandom random;
    random.ints = {draw};
    ScopedBattleRandom scope(random);
    TreasureStatus status = table.Roll();
    EXPECT_TRUE(random.ints.empty());
    return status;
}

TEST(TreasureDropTableTest, ADrawFallsIntoTheFirstGradeWhoseThresholdItIsBelow) {
    TreasureDropProbabilityTable table;
    table.great = 5;
    table.normal = 25;
    table.bad = 60;
    struct Case {
        int draw;
        TreasureStatus expected;
    };
    // The thresholds are cumulative and exclusive, so the cases sit on both sides of each one.
    // Draw 4 is below 5 and gives Great, while draw 5 is not, but is below 25 and gives Normal.
    // Great therefore holds 5 draws in 100, Normal 20, Bad 35 and Not the remaining 40.
    for (const Case& c : {Case{0, TreasureStatus::Great}, Case{4, TreasureStatus::Great}, Case{5, TreasureStatus::Normal},
                          Case{24, TreasureStatus::Normal}, Case{25, TreasureStatus::Bad}, Case{59, TreasureStatus::Bad},
                          Case{60, TreasureStatus::Not}, Case{99, TreasureStatus::Not}})
        EXPECT_EQ(RollWith(table, c.draw), c.expected) << "draw " << c.draw;
}

TEST(TreasureDropTableTest, AllZeroTablesNeverGiveATreasureAndAFullGreatAlwaysGivesTheBest) {
    TreasureDropProbabilityTable zeros;
    // Draw 0 is the lowest possible one, yet it is not below a threshold of 0.
    EXPECT_EQ(RollWith(zeros, 0), TreasureStatus::Not);
    TreasureDropProbabilityTable best;
    best.great = 100;
    // Draw 99 is the highest one and still below 100, so the zero thresholds after it are not
    // reached.
    EXPECT_EQ(RollWith(best, 99), TreasureStatus::Great);
}

TEST(TreasureDropTableTest, TheDrawIsOneIntegerFromZeroToNinetyNine) {
    struct Recording : IBattleRandom {
        std::vector<std::pair<int, int>> ranges;
        float Range(float a, float) override { return a; }
        int Range(int a, int b) override {
            ranges.emplace_back(a, b);
            return a;
        }
    } recording;
    ScopedBattleRandom scope(recording);
    TreasureDropProbabilityTable().Roll();
    // The upper bound of the integer range is exclusive, so 100 stands for a highest draw of 99.
    EXPECT_EQ(recording.ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
}

TEST(BattleConstsTest, TheStoredFormNamesTheGroupsAndTablesInFieldOrder) {
    BattleConsts consts;
    consts.reward.treasureDrop.tableInRegular = {5, 25, 60};
    consts.reward.treasureDrop.tableInTreasureFestival = {15, 50, 90};
    // The ordered JSON type keeps insertion order, which the key list and the dumped strings below
    // depend on. The default JSON type would sort the keys by name.
    const Json j = ToJson(consts);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"follower", "barrack", "reward", "hyakki"}));
    EXPECT_EQ(j["follower"].dump(), R"({"sniperAttackCooldownSeconds":10.0,"sniperBulletMoveSpeedPerSeconds":20.0})");
    EXPECT_EQ(j["barrack"].dump(), R"({"upgradableCount":8})");
    EXPECT_EQ(j["reward"].dump(),
              R"({"treasureDrop":{"tableInRegular":{"great":5,"normal":25,"bad":60},)"
              R"("tableInTreasureFestival":{"great":15,"normal":50,"bad":90}}})");
    EXPECT_TRUE(j["hyakki"]["soldier"].is_object());
}

TEST(BattleConstsTest, MissingKeysKeepTheDefaults) {
    BattleConsts consts;
    // Keys are missing at three depths here: whole groups, the content of barrack, and single
    // thresholds within a table.
    FromJson(Json::parse(R"({"barrack": {}, "reward": {"treasureDrop": {"tableInRegular": {"normal": 7}}}})"), consts);
    EXPECT_EQ(consts.follower.sniperAttackCooldownSeconds, 10.0f);
    EXPECT_EQ(consts.follower.sniperBulletMoveSpeedPerSeconds, 20.0f);
    EXPECT_EQ(consts.barrack.upgradableCount, 8);
    EXPECT_EQ(consts.reward.treasureDrop.tableInRegular.great, 0);
    EXPECT_EQ(consts.reward.treasureDrop.tableInRegular.normal, 7);
    ASSERT_NE(consts.hyakki.soldier, nullptr);
}

TEST(BattleConstsTest, TheContentCarriesTheConstantsOfEveryBattle) {
    engine::Engine app;
    app.Get<engine::Resources>().SetRoot(std::string(CLIENT_SOURCE_DIR) + "/content/resources");
    std::shared_ptr<BattleConsts> consts = BattleConstsAsset::Load();
    ASSERT_NE(consts, nullptr);
    // This compares pointers, not contents: a second load while the first is held gives the same
    // object.
    EXPECT_EQ(consts, BattleConstsAsset::Load());
    EXPECT_EQ(consts->Barrack().upgradableCount, 8);
    EXPECT_EQ(consts->Follower().sniperAttackCooldownSeconds, 10.0f);
    const auto& regular = consts->Reward().treasureDrop.tableInRegular;
    // Rising thresholds keep every grade's share from turning negative. With great at 5 and normal
    // at 3, a draw of 4 would already be Great and no draw could give Normal.
    EXPECT_LE(regular.great, regular.normal);
    EXPECT_LE(regular.normal, regular.bad);
    EXPECT_LE(regular.bad, 100);
    ASSERT_NE(consts->Hyakki().soldier, nullptr);
    EXPECT_GT(consts->Hyakki().soldier->hp, 0);
    EXPECT_EQ(consts->Hyakki().soldier->attacks.size(), 3u);
}

}  // namespace
}  // namespace game::testing
