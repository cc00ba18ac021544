// The map list over the sample content and fixture rows, driven through the UI test driver: the
// cells each tab lists, their order and locks, the play-condition box, the Legend gate, the tabs'
// badges, the arguments a chosen map opens "StageSelect" with, and the per-second rebuild when a
// schedule closes while the list is shown.
#include <gtest/gtest.h>

#include <optional>

#include "StageTestSupport.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "net/API.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "screens/stage/StageGroupSelectCellView.h"
#include "screens/stage/StageGroupSelectScene.h"
#include "screens/stage/StageGroupSelectSceneController.h"
#include "screens/stage/StageGroupSelectScroll.h"
#include "ui/MessageBoxManager.h"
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

    // With realStageSelect the map list opens the real stage-select screen; otherwise a stand-in
    // that notes the arguments it came with.
    void Start(bool realStageSelect = false) {
        MessageBoxScene::Register();
        OverlayScenes::Register();
        HeaderScene::Register();
        RosterWidgets::Register();
        StageGroupSelectScene::Register();
        test_support::RegisterStandIn("Home");
        if (realStageSelect)
            StageSelectScene::Register();
        else
            test_support::RegisterStandIn("StageSelect");
        test_support::RegisterStandIn("TreasureRoom");
        test_support::UseShippedStackSettings(run->engine, run->settings, {"MessageBox", "Transition"});
        test_support::ScreenRun::StartOptions options;
        options.addSingletons = [](engine::GameObject& system) { system.AddComponent<API>(); };
        options.beforeStacker = [] { Asset::Initialize("", std::make_shared<BundlesAsResources>()); };
        // Pushed from the home screen, as the player reaches it. The sample bundles' thumbnails and maps
        // are served as built-in resources; its preload waits until the loads of the big cells'
        // pictures have failed (there is no bundle host here).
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
    // The forefront open box, whatever its kind.
    MessageBox* Forefront() {
        auto* manager = MessageBoxManager::Instance();
        if (!manager || manager->ActiveMessageBoxCount() == 0) return nullptr;
        return manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1);
    }
    MessageBoxScroll* OpenBox() { return dynamic_cast<MessageBoxScroll*>(Forefront()); }

    // Steps until a box of that kind is the forefront box and nothing loads.
    template <class T>
    T* WaitForBox() {
        run->RunUntil([this] { return dynamic_cast<T*>(Forefront()) && !Asset::IsLoading() && run->Settled(); }, {300});
        run->Step();
        return dynamic_cast<T*>(Forefront());
    }
    bool Arrived(const std::string& scene) {
        for (const auto& a : test_support::Arrivals())
            if (a.scene == scene) return true;
        return false;
    }
    // The listed cell's child at that path (under its main button), when it is shown.
    engine::GameObject* InCell(int index, const std::string& path) { return run->driver.Find(CellPath(index) + "/Button/" + path); }

    // Map 3 asks for a rank above the player's.
    void RaiseRankCondition() { Sql("UPDATE StageMap SET play_condition_user_rank = 999 WHERE id = 3"); }
    // Into the stage-select screen and back, as after playing a map: the list is built anew.
    void ComeBackFromStageSelect() {
        run->stacker->Push("StageSelect");
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().size() == 3; }));
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().size() == 2; }));
        run->Step(2);
    }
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
    const char* tab = "TabEvent";
    int cell = 0;
};

class PlayConditionBox : public StageGroupSelect, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(PlayConditionBox, ATapOnAnUnplayableMapShowsItsConditions) {
    GetParam().arrange(*this);
    Start();
    ShowTab(GetParam().tab);
    ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(GetParam().cell) + "/Button")));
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
                      "このステージをプレイするためには\nランク999 以上が必要です。"},
        // Map 2 listed without its display condition: its play condition is map 1, not yet cleared.
        ConditionCase{"ConditionMap",
                      [](StageGroupSelect&) { Sql("UPDATE StageMap SET display_condition_stage_map_id = 0 WHERE id = 2"); },
                      "このステージをプレイするためには\n以下のステージを全てクリアする必要があります。\n・はじまりの道",
                      "TabMain", 1}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// ---- Locked small cells ----

struct LockCase {
    const char* name;
    const char* displayColor;       // of map 2, locked by map 1 not yet cleared
    std::optional<engine::Color> header;  // none: the lock colour
    bool warns;
};
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class LockedSmallCell : public StageGroupSelect, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedSmallCell, CarriesTheLockSpriteAndTheLockColourUnlessItsMapHasAValidColour) {
    const LockCase& c = GetParam();
    Sql("UPDATE StageMap SET display_condition_stage_map_id = 0, display_color = '" + std::string(c.displayColor) +
        "' WHERE id = 2");
    engine::Log::Clear();
    Start();
    ASSERT_EQ(List()->GroupDataList().size(), 2u);
    ASSERT_TRUE(List()->GroupDataList()[1]->IsLock);
    // Map 1 is playable: its own title and colour.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"はじまりの道", "<sprite name=Lock>まよいの森"}));
    auto header = [this](int index) { return InCell(index, "Header")->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(header(0), (engine::Color{0xF4 / 255.0f, 0xA4 / 255.0f, 0x60 / 255.0f, 1}));
    auto* view = run->driver.Find(CellPath(1))->GetComponent<SmallCellView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(header(1), c.header.value_or(view->colorLock));
    EXPECT_EQ(engine::Log::Contains(std::string("StageMapID:2, display_color fail:") + c.displayColor), c.warns);
    // The per-second redraw keeps it so.
    run->Step(40);
    EXPECT_EQ(Titles()[1], "<sprite name=Lock>まよいの森");
    EXPECT_EQ(header(1), c.header.value_or(view->colorLock));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedSmallCell,
    ::testing::Values(LockCase{"AValidColourOverridesTheLock", "#6B8E23",
                               engine::Color{0x6B / 255.0f, 0x8E / 255.0f, 0x23 / 255.0f, 1}, false},
                      LockCase{"NoColourLeavesTheLockColour", "", std::nullopt, false},
                      LockCase{"AnUnparsableColourWarnsAndLeavesTheLockColour", "green", std::nullopt, true}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

// ---- Order and listing ----

TEST_F(StageGroupSelect, BigCellsComeFirstThenBySortOrderAndTheWindowThatClosesFirstAndEachScheduleIsACell) {
    // Map 2 (shown once map 1 is cleared at level 1) made a big cell of the last sort order; map 1
    // open a second time, each day until 18:00 (schedule 11), beside its schedule 10 open for years.
    ClearMap(10, 1, {1, 2, 3, 4, 5}, 1);
    Sql("UPDATE StageMap SET button_type = 2, large_button_resource_id = 1, sort_order = 9 WHERE id = 2");
    Sql("CREATE TEMP TABLE s AS SELECT * FROM StageMapSchedule WHERE id = 10");
    Sql("UPDATE s SET id = 11, opening_hour = 0, opening_period_hours = 18");
    Sql("INSERT INTO StageMapSchedule SELECT * FROM s");
    Start();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"まよいの森", "はじまりの道", "はじまりの道"}));
    std::vector<int> schedules;
    for (const auto& cell : List()->GroupDataList()) schedules.push_back(cell->Schedule->id);
    EXPECT_EQ(schedules, (std::vector<int>{20, 11, 10}));

    // Each of map 1's cells enters the map with its own schedule.
    for (int index : {1, 2}) {
        ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(index) + "/Button")));
        ASSERT_TRUE(run->RunUntil([this] { return Arrived("StageSelect") && run->Settled(); }));
        const auto& arguments = test_support::Arrivals().back().arguments;
        ASSERT_NE(arguments, nullptr);
        EXPECT_EQ(arguments->GetInt("StageMapID", 0), 1);
        EXPECT_EQ(arguments->GetInt("StageMapScheduleID", 0), index == 1 ? 11 : 10);
        test_support::Arrivals().clear();
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntil([this] {
            return run->Settled() && run->Screens() == std::vector<std::string>{"Home", "StageGroupSelect"};
        }));
        run->Step(2);
    }
}

TEST_F(StageGroupSelect, AMapShownOnlyUntilClearedSaysSoUntilItIsClearedAtEveryLevelAndThenGoes) {
    Sql("UPDATE StageMap SET hide_when_cleared = 1 WHERE id = 1");
    // Cleared at the first two of its three levels.
    ClearMap(10, 1, {1, 2, 3, 4, 5}, 2);
    Start();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"はじまりの道", "まよいの森"}));
    ASSERT_NE(InCell(0, "OnceOnly"), nullptr);
    EXPECT_EQ(InCell(0, "OnceOnly")->GetComponent<engine::Text>()->text, "1回限り");
    EXPECT_EQ(InCell(0, "Clear"), nullptr);
    EXPECT_EQ(InCell(1, "OnceOnly"), nullptr);

    // The third level cleared: back on the list, the map is gone.
    for (int stage = 1; stage <= 5; ++stage) PutUserStage(10, 1, stage, 3, true);
    ComeBackFromStageSelect();
    EXPECT_EQ(Titles(), std::vector<std::string>{"まよいの森"});
    EXPECT_EQ(InCell(0, "OnceOnly"), nullptr);
}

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
    ComeBackFromStageSelect();
    EXPECT_EQ(Titles(), std::vector<std::string>{"外伝の道"});
    EXPECT_FALSE(run->driver.Find("StageGroupSelect/Unplayable"));
    ShowTab("TabMain");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"はじまりの道", "まよいの森"}));
    ASSERT_EQ(List()->GroupDataList().size(), 2u);
    EXPECT_TRUE(List()->GroupDataList()[0]->IsClear);
    EXPECT_TRUE(run->driver.Find(CellPath(0) + "/Button/Clear"));
    EXPECT_FALSE(run->driver.Find(CellPath(1) + "/Button/Clear"));
}

// ---- The big cell's buttons ----

class BigCell : public StageGroupSelect {
public:
    // Map 1 drawn as a big cell; its level-clear reward group 20 gets two followers, of which the
    // one first by priority (10) is the reward shown.
    void SetUp() override {
        StageGroupSelect::SetUp();
        Sql("UPDATE StageMap SET button_type = 2, large_button_resource_id = 1 WHERE id = 1");
        Sql("INSERT INTO RewardContent (id, group_id, priority, content_type, content_id, quantity) VALUES "
            "(100, 20, 5, 1, 13, 1), (101, 20, 3, 1, 10, 1)");
    }
};

TEST_F(BigCell, TheRewardOpensItsFollowersCatalogueViewAndTheTreasureButtonTheTreasureRoom) {
    PutUserStage(10, 1, 2, 1, true, TreasureStatus::Great);
    Start();
    ASSERT_NE(InCell(0, "Treasure"), nullptr);
    ASSERT_NE(InCell(0, "AllClearReward"), nullptr);
    const std::string progress = InCell(0, "Treasure/Text")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(progress.substr(progress.size() - 4), " 1/5") << progress;

    // The reward: the follower's catalogue view over the list, which stays where it is.
    ASSERT_TRUE(run->driver.Press(InCell(0, "AllClearReward")));
    auto* detail = WaitForBox<MessageBoxCharacterDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Title(), "こぎつね");
    EXPECT_EQ(static_cast<int>(detail->CurrentViewFlags()), 427);
    EXPECT_FALSE(Arrived("StageSelect"));
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "StageGroupSelect"}));
    ASSERT_TRUE(run->driver.Press(detail->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([this] { return Forefront() == nullptr && run->Settled(); }));

    // The treasure button: the treasure room of the map, with the map alone.
    ASSERT_TRUE(run->driver.Press(InCell(0, "Treasure")));
    ASSERT_TRUE(run->RunUntil([this] { return Arrived("TreasureRoom") && run->Settled(); }));
    const auto& arguments = test_support::Arrivals().back().arguments;
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->GetInt("StageMapID", 0), 1);
    EXPECT_FALSE(arguments->HasKey("StageID"));
    EXPECT_FALSE(Arrived("StageSelect"));
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "StageGroupSelect", "TreasureRoom"}));
}

TEST_F(BigCell, ARewardNamingNoFollowerIsShownButItsTapOnlyWarns) {
    Sql("UPDATE RewardContent SET content_id = 999 WHERE id IN (100, 101)");
    Start();
    ASSERT_EQ(List()->GroupDataList().size(), 1u);
    EXPECT_EQ(dynamic_cast<const BigCellData&>(*List()->GroupDataList()[0]).AllClearRewardFollowerID, -1);
    ASSERT_NE(InCell(0, "AllClearReward"), nullptr);
    engine::Log::Clear();
    ASSERT_TRUE(run->driver.Press(InCell(0, "AllClearReward")));
    run->Step(10);
    EXPECT_TRUE(engine::Log::Contains("StageAllClearReward.FollowerID not found > -1"));
    EXPECT_EQ(Forefront(), nullptr);
    EXPECT_FALSE(Arrived("StageSelect"));
}

TEST_F(BigCell, TheRewardGoesOnceTheMapIsClearedAtEveryLevelAndItsLastStagePlayed) {
    ClearMap(10, 1, {1, 2, 3, 4, 5}, 3);
    Start();
    ASSERT_NE(InCell(0, "Header"), nullptr);
    EXPECT_EQ(InCell(0, "AllClearReward"), nullptr);
    EXPECT_NE(InCell(0, "Treasure"), nullptr);
}

// ---- Offline ----

TEST_F(StageGroupSelect, GoingOfflineSwitchesTheBadgesOffAtTheNextTickAndOnlyARebuildBringsThemBack) {
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // A half-stamina event of every day on map 1 and on map 2 (listed once map 1 is cleared at level 1).
    ClearMap(10, 1, {1, 2, 3, 4, 5}, 1);
    PutDailyEvent(900, 1, StageMapEventType::HalfStamina);
    PutDailyEvent(901, 2, StageMapEventType::HalfStamina);
    Start();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"はじまりの道", "まよいの森"}));
    auto badges = [this] { return std::vector<bool>{InCell(0, "Badge") != nullptr, InCell(1, "Badge") != nullptr}; };
    ASSERT_EQ(badges(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(InCell(0, "Badge/Text")->GetComponent<engine::Text>()->text.empty());

    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    const int offAt = RealTime::Now().Second();
    ASSERT_TRUE(run->RunUntil([&] { return badges() == std::vector<bool>{false, false}; }, {2 * 30}));
    EXPECT_EQ(RealTime::Now().Second(), (offAt + 1) % 60);

    // Back online, the ticks leave them off.
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    run->Step(3 * 30);
    EXPECT_EQ(badges(), (std::vector<bool>{false, false}));

    // Into a map and back with the back key: the list is built anew and the badges are on again.
    ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(0) + "/Button")));
    ASSERT_TRUE(run->RunUntil([this] { return Arrived("StageSelect") && run->Settled(); }));
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Settled() && run->Screens() == std::vector<std::string>{"Home", "StageGroupSelect"};
    }));
    run->Step(2);
    EXPECT_EQ(badges(), (std::vector<bool>{true, true}));
}

// ---- The badge of a targeted festival ----

struct FestivalCase {
    const char* name;
    int storedTarget;            // the festival's stored target stage, 0 for none
    std::vector<int> greatStages;  // map 1's stages with the best treasure
    bool badge;
};
void PrintTo(const FestivalCase& c, std::ostream* out) { *out << c.name; }

class FestivalBadge : public StageGroupSelect, public ::testing::WithParamInterface<FestivalCase> {};

TEST_P(FestivalBadge, ShowsOnlyWhileTheTargetOrSomeStageStillLacksTheBestTreasure) {
    const FestivalCase& c = GetParam();
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    PutDailyEvent(900, 1, StageMapEventType::TargetStageTreasureFestival);
    for (int stage : c.greatStages) PutUserStage(10, 1, stage, 1, true, TreasureStatus::Great);
    if (c.storedTarget != 0)
        for (const StageMapEventSchedule& event : DatabaseAccess::SelectFrom<StageMapEventSchedule>().ToList())
            if (event.id == 900) StageSelectData::ExportTargetStageTreasureFestival(&event, c.storedTarget);
    Start();
    ASSERT_FALSE(Titles().empty());
    ASSERT_EQ(Titles().front(), "はじまりの道");
    EXPECT_EQ(InCell(0, "Badge") != nullptr, c.badge);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FestivalBadge,
    ::testing::Values(FestivalCase{"NoTargetAndAStageStillWithout", 0, {1, 2, 3, 4}, true},
                      FestivalCase{"NoTargetAndEveryStageWithIt", 0, {1, 2, 3, 4, 5}, false},
                      FestivalCase{"TheTargetStillWithout", 3, {1, 2}, true},
                      FestivalCase{"TheTargetWithItThoughOthersLackIt", 2, {1, 2}, false}),
    [](const ::testing::TestParamInfo<FestivalCase>& info) { return info.param.name; });

// ---- The scroll position ----

class LongMainList : public StageGroupSelect {
public:
    // Twenty more Main maps open every day, copies of map 2 without its conditions: four before map 1
    // (sort orders 1 to 4, map 1 made 5) and sixteen after it.
    void SetUp() override {
        StageGroupSelect::SetUp();
        Sql("UPDATE StageMap SET sort_order = 5 WHERE id = 1");
        Sql("CREATE TEMP TABLE m AS SELECT * FROM StageMap WHERE id = 2");
        Sql("UPDATE m SET display_condition_stage_map_id = 0, play_condition_stage_map_id = 0, division = 0, "
            "play_condition_division = 0");
        Sql("CREATE TEMP TABLE s AS SELECT * FROM StageMapSchedule WHERE id = 20");
        for (int i = 1; i <= 20; ++i) {
            const std::string id = std::to_string(50 + i);
            const std::string order = std::to_string(i <= 4 ? i : i + 1);
            Sql("UPDATE m SET id = " + id + ", name = 'map" + id + "', sort_order = " + order);
            Sql("INSERT INTO StageMap SELECT * FROM m");
            Sql("UPDATE s SET id = " + id + "0, stage_map_id = " + id);
            Sql("INSERT INTO StageMapSchedule SELECT * FROM s");
        }
    }
    engine::RecyclingScroller* Scroller() { return List()->scroller.Get(); }
    // A small cell's length along the list with the spacing after it.
    float Slot() { return List()->unfocusCellSize + Scroller()->spacing; }
    // Drags the list by `cells` small cells (positive: towards its end) and lets it come to rest.
    void DragList(float cells) {
        auto a = run->driver.ScreenPointOf(run->driver.Find(CellPath(0)));
        auto b = run->driver.ScreenPointOf(run->driver.Find(CellPath(1)));
        ASSERT_TRUE(a && b);
        const float step = a->y - b->y;
        auto from = run->driver.ScreenPointOf(run->driver.Find(CellPath(2)));
        ASSERT_TRUE(from.has_value());
        run->Drag(*from, {from->x, from->y + cells * step}, 30);
        ASSERT_TRUE(run->RunUntil([this] { return !Scroller()->IsScrolling(); }));
        run->Step(2);
    }
};

TEST_F(LongMainList, ComingBackFromTheStageSelectKeepsTheScrollPositionAndAnotherTabResetsIt) {
    Start(true);
    ASSERT_EQ(List()->GroupDataList().size(), 21u);
    ASSERT_EQ(Titles().front(), "map51");
    ASSERT_GT(Scroller()->ScrollSize(), 4 * Slot());
    DragList(3);
    const float position = Scroller()->ScrollPosition();
    ASSERT_GT(position, Slot());
    ASSERT_LT(position, Scroller()->ScrollSize());
    const int first = Scroller()->StartDataIndex();
    ASSERT_GT(first, 0);

    // Map 1 (the fifth cell), into its stage-select screen and back with the back key.
    ASSERT_EQ(run->driver.Find(CellPath(4) + "/Button/Header/Title")->GetComponent<engine::Text>()->text, "はじまりの道");
    ASSERT_TRUE(run->driver.Press(run->driver.Find(CellPath(4) + "/Button")));
    ASSERT_TRUE(WaitForStageSelect());
    EXPECT_EQ(Screen()->RequireStageSelectData().StageMapID, 1);
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([this] {
        return run->Settled() && run->Screens() == std::vector<std::string>{"Home", "StageGroupSelect"};
    }));
    run->Step(2);
    EXPECT_NEAR(Scroller()->ScrollPosition(), position, 1e-3);
    EXPECT_EQ(Scroller()->StartDataIndex(), first);
    EXPECT_NE(run->driver.Find(CellPath(4) + "/Button"), nullptr);

    // Another tab and back: the list starts at the top.
    ShowTab("TabEvent");
    ShowTab("TabMain");
    EXPECT_FLOAT_EQ(Scroller()->ScrollPosition(), 0);
    EXPECT_EQ(Titles().front(), "map51");
}

}  // namespace
}  // namespace game::testing
