// The offer-wall connector's tutorial reports: the event name of each step and the parameter that
// tells the end of the second stage's first battle.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "screens/home/OfferWallConnector.h"

namespace {

// Runs TrackTutorial over a table of steps and reads back the record that each call leaves in the
// engine's analytics log. A row pairs a step number with the expected event name and first
// parameter; nullopt there means that the parameter must be null. Steps 0 and 20 show that a
// number without a name is still reported, with nothing between the brackets.
struct Step {
    int step;
    const char* event;
    std::optional<std::string> parameter1;
};

TEST(OfferWallTutorial, EachStepIsReportedUnderItsNameWithTheBattleOutcomeForTheLastTwo) {
    const Step steps[] = {
        {1, "チュートリアル「利用規約確認開始」", std::nullopt},
        {7, "チュートリアル「キャラ出撃方法・魂の説明メッセージ表示完了」", std::nullopt},
        {15, "チュートリアル「初回ダウンロード開始」", std::nullopt},
        {16, "チュートリアル「初回ダウンロード完了」", std::nullopt},
        {17, "チュートリアル「初回ステージ2戦闘開始」", std::nullopt},
        {18, "チュートリアル「初回ステージ2戦闘終了」", "勝利"},
        {19, "チュートリアル「初回ステージ2戦闘終了」", "勝利以外"},
        {0, "チュートリアル「」", std::nullopt},
        {20, "チュートリアル「」", std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        // A new engine for each row gives it a log of its own, so the count of one below covers
        // this row's report alone.
        engine::Engine engine;
        game::OfferWallConnector::TrackTutorial(s.step);
        auto records = engine.Get<engine::AnalyticsLog>().RecordsOf("offer_wall");
        // Stops the test before records[0] is read from an empty list.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].call, "TrackEvent");
        EXPECT_EQ(records[0].args[0], s.event);
        if (s.parameter1) {
            EXPECT_EQ(records[0].args[1], *s.parameter1);
        } else {
            EXPECT_TRUE(records[0].args[1].is_null());
        }
        EXPECT_TRUE(records[0].args[2].is_null());
        EXPECT_TRUE(records[0].args[3].is_null());
        EXPECT_EQ(records[0].args[4], 0);
    }
}

}  // namespace
