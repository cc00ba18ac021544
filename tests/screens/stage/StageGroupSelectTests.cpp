// The map list over the sample content and fixture rows, driven through the UI test driver: the
// cells each tab lists, their order and locks, the play-condition box, the Legend gate, the tabs'
// badges, the arguments a chosen map opens "StageSelect" with, and the per-second rebuild when a
// schedule closes while the list is shown.
#include <gtest/gtest.h>

#include "StageTestSupport.h"
#include "net/API.h"
#include "screens/stage/StageGroupSelectCellView.h"
#include "screens/stage/StageGroupSelectScene.h"
#include "screens/stage/StageGroupSelectSceneController.h"
#include "screens/stage/StageGroupSelectScroll.h"
#include "ui/MessageBoxScroll.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game::testing {
namespace {

class StageGroupSelect : public StageSelectTest {
public:
    // A Saturday noon: map 3's Saturday schedule (30) is open too.
    static engine::DateTime Saturday() { return Jst(2026, 1, 10, 12); }

    void SetUp() override {
        StageSelectTest::SetUp();
        RealTime::SetReferenceDate(Saturday());
    }

    void Start() {
        MessageBoxScene::Register();
        OverlayScenes::Register();
        HeaderScene::Register();
        StageGroupSelectScene::Register();
        test_support::RegisterStandIn("Home");
        test_support::RegisterStandIn("StageSelect");
        test_support::RegisterStandIn("TreasureRoom");
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition"});
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [](engine::GameObject& system) { system.AddComponent<API>(); };
        // Pushed from the home screen, as the player reaches it; its preload waits until the loads of
        // the pictures it asks for have failed (there is no bundle host here).
        ASSERT_TRUE(run->Start("Home", options));
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled(); }));
        run->stacker->Push("StageGroupSelect");
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Settled() && List() && run->Screens() == std::vector<std::string>{"Home", "StageGroupSelect"};
        }));
        run->Step(2);
    }

    StageGroupSelectSceneController* Controller() {
        return run->stacker->FindSceneController<StageGroupSelectSceneController>();
    }
    StageGroupSelectScroll* List() { return Controller() ? Controller()->scroll.Get() : nullptr; }

    static std::string CellPath(int index) { return "StageGroupSelect/List/Cells/Cell" + std::to_string(index); }
    // The titles of the listed cells, as the player reads them.
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int i = 0;; ++i) {
            engine::GameObject* title = run->driver.Find(CellPath(i) + "/Button/Header/Title");
            if (!title) break;
            titles.push_back(title->GetComponent<engine::Text>()->text);
        }
        return titles;
    }
    void ShowTab(const char* name) {
        ASSERT_TRUE(run->driver.Press(run->driver.Find(std::string("StageGroupSelect/Tabs/") + name))) << name;
        run->Step(2);
    }
    std::string UnplayableText() {
        engine::GameObject* text = run->driver.Find("StageGroupSelect/Unplayable");
        return text ? text->GetComponent<engine::Text>()->text : std::string();
    }
    bool BadgeShown(const char* tab) { return run->driver.Find(std::string("StageGroupSelect/Tabs/") + tab + "/Badge"); }
    MessageBoxScroll* OpenBox() {
        auto* manager = MessageBoxManager::Instance();
        if (!manager || manager->ActiveMessageBoxCount() == 0) return nullptr;
        return dynamic_cast<MessageBoxScroll*>(manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1));
    }

    // Map 3 asks for a rank above the player's.
    void RaiseRankCondition() { Sql("UPDATE StageMap SET play_condition_user_rank = 999 WHERE id = 3"); }
    // Every stage of a map cleared at every level up to `levels` under its schedule.
    void ClearMap(int scheduleID, int category, std::vector<int> stages, int levels) {
        for (int level = 1; level <= levels; ++level)
            for (int stage : stages) PutUserStage(scheduleID, category, stage, level, true);
    }
};

TEST_F(StageGroupSelect, EachTabListsItsOpenMapsAndTheLegendTabStaysShutUntilAMainMapIsAllCleared) {
    Start();
    // Main: map 2 waits for map 1 to be cleared at level 1, so only map 1 shows.
    EXPECT_EQ(Titles(), std::vector<std::string>{"はじまりの道"});
    EXPECT_FALSE(run->driver.Find("StageGroupSelect/Unplayable"));
    // Event: the big cell of map 3 for its Saturday schedule, never drawn locked though it may not be played yet.
    ShowTab("TabEvent");
    EXPECT_EQ(Titles(), std::vector<std::string>{"週末の宝島"});
    ASSERT_EQ(List()->GroupDataList().size(), 1u);
    EXPECT_EQ(List()->GroupDataList()[0]->Schedule->id, 30);
    EXPECT_FALSE(List()->GroupDataList()[0]->IsPlayable);
    EXPECT_TRUE(run->driver.Find(CellPath(0) + "/Button/Treasure") == nullptr);  // not a Main map
    // Legend: shut, with its message.
    ShowTab("TabLegend");
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(UnplayableText(), "このステージはまだプレイできません。\n\n【プレイ条件】\n日本編１章をクリア");
    // The first notice row is the Event category's and is in its window.
    EXPECT_TRUE(BadgeShown("TabEvent"));
    EXPECT_FALSE(BadgeShown("TabMain"));
    EXPECT_FALSE(BadgeShown("TabLegend"));
}

TEST_F(StageGroupSelect, EachTabsBadgeIsDecidedByTheFirstNoticeRowOfItsCategory) {
    auto notice = [](int id, int category, const char* start, const char* end) {
        Sql("INSERT INTO StageCategoryNotice (id, stage_category, notice_resource_id, notice_start_at, notice_end_at) "
            "VALUES (" + std::to_string(id) + ", " + std::to_string(category) + ", 1, '" + start + "', '" + end + "')");
    };
    // Main: its first row has ended, so the later open one does not light it. Legend: its only row is
    // open, though it is not the table's first row.
    notice(2, 1, "2025-01-01T00:00:00.000+09:00", "2025-02-01T00:00:00.000+09:00");
    notice(3, 1, "2025-01-01T00:00:00.000+09:00", "2099-01-01T00:00:00.000+09:00");
    notice(4, 2, "2026-01-10T00:00:00.000+09:00", "2026-01-11T00:00:00.000+09:00");
    Start();
    EXPECT_FALSE(BadgeShown("TabMain"));
    EXPECT_TRUE(BadgeShown("TabLegend"));
    EXPECT_TRUE(BadgeShown("TabEvent"));
}

TEST_F(StageGroupSelect, ATapOnAPlayableMapOpensTheStageSelectWithItsArguments) {
    Prefs::SetInt("SelectedStageLevel1", 2);
    Start();
    ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(0) + "/Button")));
    ASSERT_TRUE(run->RunUntil([] {
        for (const auto& a : test_support::Arrivals())
            if (a.scene == "StageSelect") return true;
        return false;
    }));
    const auto& arguments = test_support::Arrivals().back().arguments;
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->GetInt("StageMapID", 0), 1);
    EXPECT_EQ(arguments->GetInt("StageCategory", 0), 1);
    EXPECT_EQ(arguments->GetInt("StageLevel", 0), 2);
    EXPECT_EQ(arguments->GetInt("StageMaxLevel", 0), 3);
    EXPECT_EQ(arguments->GetInt("StageMapScheduleID", 0), 10);
    EXPECT_FALSE(arguments->GetBool("InTutorial", true));
}

struct ConditionCase {
    const char* name;
    std::function<void(StageGroupSelect&)> arrange;
    std::string message;
};

class PlayConditionBox : public StageGroupSelect, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(PlayConditionBox, ATapOnAnUnplayableMapShowsItsConditions) {
    GetParam().arrange(*this);
    Start();
    ShowTab("TabEvent");
    ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(0) + "/Button")));
    ASSERT_TRUE(run->RunUntil([this] { return OpenBox() != nullptr; }, {120}));
    EXPECT_EQ(OpenBox()->Title(), "プレイ条件");
    EXPECT_EQ(OpenBox()->Message(), GetParam().message);
    EXPECT_EQ(OpenBox()->LayoutHeight(), (engine::Vector2{400, 600}));
    for (const auto& a : test_support::Arrivals()) EXPECT_NE(a.scene, "StageSelect");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayConditionBox,
    ::testing::Values(
        // The division's open maps that are not cleared at level 1, in table order.
        ConditionCase{"Division", [](StageGroupSelect&) {},
                      "このステージをプレイするためには\n以下のステージを全てクリアする必要があります。"
                      "\n・はじまりの道\n・まよいの森"},
        // A rank condition the player does not meet heads the list.
        ConditionCase{"RankAndOneMapLeft",
                      [](StageGroupSelect& t) {
                          t.RaiseRankCondition();
                          t.ClearMap(10, 1, {1, 2, 3, 4, 5}, 1);
                      },
                      "このステージをプレイするためには\nランク999 以上が必要で、\n以下のステージを全てクリアする必要があります。"
                      "\n・まよいの森"},
        // With the division cleared only the rank is left.
        ConditionCase{"RankOnly",
                      [](StageGroupSelect& t) {
                          t.RaiseRankCondition();
                          t.ClearMap(10, 1, {1, 2, 3, 4, 5}, 1);
                          t.ClearMap(20, 1, {6, 7, 8, 9, 10}, 1);
                      },
                      "このステージをプレイするためには\nランク999 以上が必要です。"}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(StageGroupSelect, AScheduleThatClosesWhileShownIsReplacedWithinASecond) {
    RealTime::SetReferenceDate(Jst(2026, 1, 10, 23, 50));
    Start();
    ShowTab("TabEvent");
    ASSERT_EQ(List()->GroupDataList().size(), 1u);
    ASSERT_EQ(List()->GroupDataList()[0]->Schedule->id, 30);
    // A second before Sunday: the Saturday schedule closes, the Sunday one opens.
    RealTime::SetReferenceDate(Jst(2026, 1, 10, 23, 59, 59));
    engine::DateTime seen;
    ASSERT_TRUE(run->RunUntil([this, &seen] {
        seen = RealTime::Now();
        return List()->GroupDataList().size() == 1 && List()->GroupDataList()[0]->Schedule->id == 31;
    }, {3 * 30}));
    EXPECT_GE(seen, Jst(2026, 1, 11));
    EXPECT_LT(seen, Jst(2026, 1, 11, 0, 0, 1));
    EXPECT_EQ(Titles(), std::vector<std::string>{"週末の宝島"});
}

TEST_F(StageGroupSelect, OpenLegendMapsStayHiddenUntilAMainMapIsAllCleared) {
    // A Legend map open every day.
    Sql("CREATE TEMP TABLE m AS SELECT * FROM StageMap WHERE id = 2");
    Sql("UPDATE m SET id = 4, name = '外伝の道', stage_category = 2, display_condition_stage_map_id = 0, "
        "play_condition_stage_map_id = 0, division = 0");
    Sql("INSERT INTO StageMap SELECT * FROM m");
    Sql("CREATE TEMP TABLE s AS SELECT * FROM StageMapSchedule WHERE id = 20");
    Sql("UPDATE s SET id = 40, stage_map_id = 4");
    Sql("INSERT INTO StageMapSchedule SELECT * FROM s");
    Start();
    ShowTab("TabLegend");
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(UnplayableText(), "このステージはまだプレイできません。\n\n【プレイ条件】\n日本編１章をクリア");

    // Map 1 cleared at every level: back on the list, the Legend tab lists its map.
    ClearMap(10, 1, {1, 2, 3, 4, 5}, 3);
    run->stacker->Push("StageSelect");
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().size() == 3; }));
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().size() == 2; }));
    run->Step(2);
    EXPECT_EQ(Titles(), std::vector<std::string>{"外伝の道"});
    EXPECT_FALSE(run->driver.Find("StageGroupSelect/Unplayable"));
    ShowTab("TabMain");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"はじまりの道", "まよいの森"}));
    ASSERT_EQ(List()->GroupDataList().size(), 2u);
    EXPECT_TRUE(List()->GroupDataList()[0]->IsClear);
    EXPECT_TRUE(run->driver.Find(CellPath(0) + "/Button/Clear"));
    EXPECT_FALSE(run->driver.Find(CellPath(1) + "/Button/Clear"));
}

}  // namespace
}  // namespace game::testing
