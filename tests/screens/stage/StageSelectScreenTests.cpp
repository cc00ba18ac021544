// The stage-select screen driven as a player drives it: the stages of the map's arguments, the check
// flow's failures with their boxes and sounds, the passing path that pushes "Battle" with its
// arguments, the items switched on reaching the settlement, the return from a won battle, the
// tutorial, and the assets given back when the screen goes away.
#include <gtest/gtest.h>

#include <map>

#include "StageTestSupport.h"
#include "assets/AssetURI.h"
#include "engine/VideoPlayer.h"
#include "net/API.h"
#include "screens/stage/StageSelectBackground.h"
#include "screens/stage/StageSelectItems.h"
#include "screens/stage/StageSelectLevel.h"
#include "screens/theater/SkippableTheaterProjector.h"
#include "screens/theater/TheaterContent.h"
#include "ui/MainSceneController.h"

namespace game::testing {
namespace {

using Status = StageSelectCheckFlow::FlowStatus;
using test_support::BoxView;
using test_support::OpenBoxes;

// Notes the check flow's state in every late step.
class FlowRecorder : public engine::Component {
    ENGINE_COMPONENT(FlowRecorder)

public:
    // This is set only after AddComponent has returned, and the recorder outlives the stage-select
    // scene, so LateUpdate tests the reference before each read.
    engine::Ref<StageSelectCheckFlow> flow;
    // One entry per frame, repeats kept: the order of the states and the number of frames each one
    // lasts are both worked out from this list.
    std::vector<StageSelectCheckFlow::FlowStatus> statuses;
    void LateUpdate() override {
        if (flow) statuses.push_back(flow->NowStatus());
    }
};

// Everything is public because the lambdas of FailureCase call Tap and Item on the fixture from
// outside the class.
class StageSelectScreen : public StageSelectTest {
public:
    void SetUp() override {
        StageSelectTest::SetUp();
        test_support::ScreenRun::StartOptions options;
        // The API component is handed over as a start option, so it is added to the system object
        // during the start-up that StartOnMapList performs and no test has to add it.
        options.addSingletons = [](engine::GameObject& system) { system.AddComponent<API>(); };
        StartOnMapList(options);
    }
    void SetReachable(bool reachable) {
        run->engine.Get<engine::Device>().internetReachability =
            reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    }
    // Builds the path of an item's tappable body: "ItemSniper" gives
    // "StageSelect/Items/ItemSniper/Body". The count label is a child of that body, so a test
    // reaches it by appending "/Count".
    std::string Item(const char* name) { return std::string("StageSelect/Items/") + name + "/Body"; }
    // Settles the battle that was pushed, as the battle scene does when it ends, and pops it.
    void EndBattle(StageEndStatus status) {
        // Guards the back() calls below, which are undefined on an empty list. A failed ASSERT
        // returns from this helper only; the calling test runs on.
        ASSERT_FALSE(BattleArrivals().empty());
        BattleDataUpdater updater(BattleArrivals().back().settings, 0);
        updater.UpdateForBattleBegin();
        // The result is settled before the pop, so the stage-select screen that comes back already
        // finds the cleared stage and the spent items in the user's data.
        ASSERT_TRUE(updater.UpdateForBattleEnd(status, 60, 1000, false, {}));
        run->stacker->Pop(2);
    }
};

TEST_F(StageSelectScreen, ShowsTheStagesOfTheMapItWasOpenedWith) {
    // Clearing stage 1 is what brings the second cell: without this row the same map lists only
    // "村の入り口", as the test of the return from a won battle shows.
    PutUserStage(10, 1, 1, 1, true);
    OpenMap(1, 10);
    EXPECT_EQ(CellLabels(), (std::vector<std::string>{"村の入り口", "田んぼ道"}));
    // The first stage is cleared and the second not: the carousel moves on to it by itself.
    ASSERT_TRUE(run->RunUntil([this] { return ShownStageName() == "田んぼ道"; }, {60}));
    EXPECT_TRUE(OpenBoxes().empty());
    // The party's name and the map's treasure count.
    EXPECT_EQ(run->driver.Find("StageSelect/PartyArea/PartyName")->GetComponent<engine::Text>()->text, "パーティ1");
    EXPECT_EQ(run->driver.Find("StageSelect/TreasureArea/TreasureText")->GetComponent<engine::Text>()->text, "0/5");

    // A tap on the first stage's cell does nothing while it is off-centre; a swipe to the right
    // brings it back. The back button leaves for the map list.
    ASSERT_TRUE(run->RunUntil([this] { return !Screen()->ButtonIsUnactive() && !Screen()->RequireIsScrolling(); }));
    // The wait above makes sure that the buttons are live and the carousel is at rest. The tap is
    // then ignored for the cell's position alone, not because input was off.
    ASSERT_TRUE(TapCell(0));
    // A few frames in which a scroll would begin if the tap had started one; without them the
    // unchanged name would prove little.
    run->Step(5);
    EXPECT_EQ(ShownStageName(), "田んぼ道");
    SwipeBySlots(1);
    ASSERT_TRUE(run->RunUntil([this] { return ShownStageName() == "村の入り口"; }));
    ASSERT_TRUE(run->RunUntil([this] { return !Screen()->ButtonIsUnactive(); }));
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    // The fallback of -1 tells a key that was never written from a stored index 0, the stage the
    // swipe brought back.
    EXPECT_EQ(Prefs::GetInt("SelectedStageIndex1", -1), 0);
}

TEST_F(StageSelectScreen, AnotherMapShowsItsOwnFirstStage) {
    // The arguments are the map and then its schedule: the passing-path test opens (1, 10) and
    // finds 10 again as StageMapScheduleID.
    OpenMap(2, 20);
    EXPECT_EQ(CellLabels(), std::vector<std::string>{"森の入り口"});
}

TEST_F(StageSelectScreen, ThePassingPathMovesOneStatePerFrameAndPushesTheBattle) {
    GiveItem(1, 3);
    GiveItem(2, 3);
    GiveItem(4, 3);
    // Stage 1 is made to accept the sniper item before the map is opened, so that its switch can
    // be turned on below.
    Sql("UPDATE Stage SET battle_item_sniper_usable = 1 WHERE id = 1");
    OpenMap(1, 10);
    ASSERT_TRUE(Tap(Item("ItemTreasureRadar")));
    ASSERT_TRUE(Tap(Item("ItemSniper")));
    ASSERT_TRUE(Tap(Item("ItemMoneyMax")));
    ASSERT_TRUE(Tap(Item("SpeedUp")));

    // The flow's state at the end of every frame from the tap on.
    engine::GameObject* recorderObject = engine::GameObject::Create("FlowRecorder");
    // The recorder must survive the change to the battle scene, since its list is read only after
    // the battle has arrived.
    run->engine.DontDestroyOnLoad(recorderObject);
    auto* recorder = recorderObject->AddComponent<FlowRecorder>();
    recorder->flow = Flow();
    // The sound count is taken before the press, so that SoundsSince returns only what the press
    // and the flow played.
    const size_t sounds = SoundCount();
    ASSERT_TRUE(run->driver.PressButton("出陣"));
    ASSERT_TRUE(run->RunUntil([&] { return !BattleArrivals().empty(); }, {600}));
    std::vector<Status> seen;
    std::map<Status, int> frames;
    for (Status status : recorder->statuses) {
        // Neighbouring repeats fold into one entry while the frames are counted in full: None,
        // None, Stock, Show, Show gives None, Stock, Show with counts 2, 1 and 2. A state entered
        // a second time later on would show up twice in the order.
        if (seen.empty() || seen.back() != status) seen.push_back(status);
        ++frames[status];
    }
    // The tap enters the radar test in its frame's update, and that frame's late step passes it: from
    // then on one state per late step, so the timeline starts at the eighth.
    EXPECT_EQ(seen, (std::vector<Status>{Status::None, Status::Stock, Status::StageSchedule,
                                         Status::CoopCondition, Status::CoopStatus, Status::BattleNoBody,
                                         Status::BattleMemberLess, Status::Stamina, Status::Show, Status::Battle}));
    // None and Show are left out, as they last for as long as the press or the timeline needs;
    // each check between them must take exactly one frame.
    for (Status status : {Status::Stock, Status::StageSchedule, Status::CoopCondition,
                          Status::CoopStatus, Status::BattleNoBody, Status::BattleMemberLess, Status::Stamina})
        EXPECT_EQ(frames[status], 1) << "state " << static_cast<int>(status) << " lasts one frame";
    EXPECT_GT(frames[Status::Show], 20) << "the battle-start timeline plays for a second";
    const std::vector<std::string> played = SoundsSince(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "001"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "022"), played.end());
    // "032" is the sound that the failure tests wait for, so it must be absent when every check
    // passes.
    EXPECT_EQ(std::find(played.begin(), played.end(), "032"), played.end());

    const SceneArguments& arguments = *BattleArrivals().back().arguments;
    EXPECT_EQ(arguments.GetInt("StageID", 0), 1);
    EXPECT_EQ(arguments.GetInt("StageLevel", 0), 1);
    // The slots follow the order of the items and not that of the taps: sniper (4) was tapped
    // before money max (2) but comes after it. They are filled without gaps, so three items leave
    // no fourth key.
    EXPECT_EQ(arguments.GetInt("UseItemID_1", 0), 1);
    EXPECT_EQ(arguments.GetInt("UseItemID_2", 0), 2);
    EXPECT_EQ(arguments.GetInt("UseItemID_3", 0), 4);
    EXPECT_FALSE(arguments.HasKey("UseItemID_4"));
    // In these flag checks the fallback is the opposite of the expected value, so a missing key
    // fails the test instead of passing unnoticed.
    EXPECT_TRUE(arguments.GetBool("SpeedUpEnabled", false));
    EXPECT_FALSE(arguments.GetBool("AutoPlayEnabled", true));
    EXPECT_FALSE(arguments.GetBool("InTreasureFestival", true));
    EXPECT_FALSE(arguments.GetBool("InHalfStamina", true));
    EXPECT_EQ(arguments.GetInt("StageMapScheduleID", 0), 10);
    const BattleSceneSettings& settings = *BattleArrivals().back().settings;
    EXPECT_EQ(settings.loadStageID, 1);
    EXPECT_TRUE(settings.item.TreasureRadarEnabled());
    EXPECT_TRUE(settings.item.MoneyMaxEnabled());
    EXPECT_TRUE(settings.item.SniperEnabled());
    EXPECT_FALSE(settings.item.ExperienceBonusEnabled());
    EXPECT_TRUE(settings.speedUpEnabled);
}

// The items of the master data need not have the ids of their types: the battle takes the ids of
// the rows the switches show and count, and the settlement spends exactly those.
TEST_F(StageSelectScreen, TheSwitchedOnItemsAreTheOnesTheSettlementSpends) {
    // Moves the ids away from the type numbers, for example type 1 from id 1 to id 41. Code that
    // passed the type as an item id would now fail. It runs before GiveItem, which uses the new
    // ids.
    Sql("UPDATE Item SET id = id + 40 WHERE item_type IN (1, 2, 3, 4)");
    GiveItem(41, 3);  // treasure radar
    GiveItem(42, 3);  // money max
    GiveItem(44, 3);  // sniper
    Sql("UPDATE Stage SET battle_item_sniper_usable = 1 WHERE id = 1");
    OpenMap(1, 10);
    EXPECT_EQ(run->driver.Find(Item("ItemTreasureRadar") + "/Count")->GetComponent<engine::Text>()->text, "×3");
    ASSERT_TRUE(Tap(Item("ItemTreasureRadar")));
    ASSERT_TRUE(Tap(Item("ItemSniper")));
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    ASSERT_EQ(BattleArrivals().size(), 1u);
    const SceneArguments& arguments = *BattleArrivals().back().arguments;
    EXPECT_EQ(arguments.GetInt("UseItemID_1", 0), 41);
    // Money max is held but left off, so sniper moves up into the second slot instead of leaving a
    // hole there.
    EXPECT_EQ(arguments.GetInt("UseItemID_2", 0), 44);
    EXPECT_FALSE(arguments.HasKey("UseItemID_3"));

    EndBattle(StageEndStatus::Cleared);
    // Each item that was switched on goes from 3 to 2, one spent per battle; money max stays at 3
    // although the player holds it.
    EXPECT_EQ(HeldItem(41), 2);
    EXPECT_EQ(HeldItem(44), 2);
    EXPECT_EQ(HeldItem(42), 3);
}

TEST_F(StageSelectScreen, ReturningFromAWonBattleMovesOnToTheStageItUnlocked) {
    OpenMap(1, 10);
    // The starting point matters: with nothing cleared only the first stage is listed, so the
    // second cell seen after the return can come only from the settled battle.
    ASSERT_EQ(CellLabels(), std::vector<std::string>{"村の入り口"});
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    ASSERT_EQ(BattleArrivals().size(), 1u);
    EndBattle(StageEndStatus::Cleared);

    ASSERT_TRUE(WaitForStageSelect());
    EXPECT_EQ(CellLabels(), (std::vector<std::string>{"村の入り口", "田んぼ道"}));
    // The screen must come back ready for another try, with the flow at rest and the battle flag
    // taken down; otherwise the next press would still count as being in a flow.
    EXPECT_EQ(Flow()->NowStatus(), Status::None);
    EXPECT_FALSE(Screen()->InBattle());
    ASSERT_TRUE(run->RunUntil([this] { return ShownStageName() == "田んぼ道"; }, {60}));
    // The carousel and the figure on the background are moved separately, so their agreement on
    // the pin of the selected stage is checked too.
    EXPECT_EQ(Screen()->background->CharacterPin(), Screen()->RequireStageSelectScrollData()->PinIndex);
}

// ---- Failures ----

struct FailureCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only letters and digits.
    const char* name;
    // Changes the stored data before the map is opened; it may be left empty.
    std::function<void()> arrange;
    // Runs once the screen is open, for steps that need its buttons, such as switching an item on.
    // It may be left empty as well.
    std::function<void(StageSelectScreen&)> prepareOnScreen;
    std::string message;
};

// The fixture already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CheckFailure : public StageSelectScreen, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CheckFailure, StopsWithItsBoxAndSound) {
    // Calling an empty std::function throws std::bad_function_call, so both optional steps are
    // tested first.
    if (GetParam().arrange) GetParam().arrange();
    OpenMap(1, 10);
    if (GetParam().prepareOnScreen) GetParam().prepareOnScreen(*this);
    const size_t sounds = SoundCount();
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(run->RunUntil([] { return !OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(GetParam().message, {}, "", true)});
    const std::vector<std::string> played = SoundsSince(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "032"), played.end());
    // While the box is open the flow still counts as running: the battle flag is up and the header
    // takes no taps. Both are released only after the box has been closed.
    EXPECT_TRUE(Screen()->InBattle());
    ASSERT_TRUE(Header());
    EXPECT_TRUE(Header()->IsTapLock());

    // The box has no buttons, so the back key closes it; only then can the flow run to its end.
    run->driver.PressBackKey();
    ASSERT_TRUE(RunFlow());
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(BattleArrivals().empty());
    EXPECT_FALSE(Screen()->InBattle());
    EXPECT_FALSE(Header()->IsTapLock());
}

// The stamina case raises the price of the stage to 60 and leaves the player's stamina alone.
// Recovery is no help at the maximum, so the screen shows its own box here, unlike the test with 3
// stamina, which ends in the header's recovery list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFailure,
    ::testing::Values(
        FailureCase{"TreasureRadarWithNothingToFind",
                    [] {
                        // The player must hold a radar, as the case switches it on once the screen
                        // is open.
                        GiveItem(1, 2);
                        // The great treasure of stage 1 is found; no reward that the radar finds is left.
                        PutUserStage(10, 1, 1, 1, false, TreasureStatus::Great);
                        Sql("UPDATE StageClearReward SET treasure_radar_enabled = 0");
                        Sql("UPDATE StageEnemyReward SET treasure_radar_enabled = 0");
                    },
                    [](StageSelectScreen& test) { ASSERT_TRUE(test.Tap(test.Item("ItemTreasureRadar"))); },
                    "<sprite name=item_001>のドロップ対象が無いので、<sprite name=item_001>お宝レーダーを\n使用できません。"},
        FailureCase{"NobodyInTheParty", [] { Sql("UPDATE UserPartyFollower SET user_follower_record_id = 0"); }, {},
                    StageSelectCheckFlow::NoBodyMessage},
        FailureCase{"ShortOfStaminaAtTheMaximum", [] { Sql("UPDATE Stage SET stamina = 60 WHERE id = 1"); }, {},
                    StageSelectCheckFlow::StaminaMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageSelectScreen, ARadarSwitchedOffPassesTheRadarCheck) {
    // The same data as in the failing radar case, but the switch is never touched: the check
    // depends on the radar being on, not just on there being nothing to find.
    PutUserStage(10, 1, 1, 1, false, TreasureStatus::Great);
    Sql("UPDATE StageClearReward SET treasure_radar_enabled = 0");
    Sql("UPDATE StageEnemyReward SET treasure_radar_enabled = 0");
    OpenMap(1, 10);
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    EXPECT_EQ(BattleArrivals().size(), 1u);
}

TEST_F(StageSelectScreen, ShortStaminaBelowTheMaximumHandsOverToTheHeadersRecovery) {
    // Leaves the player below both the price of the stage and the maximum, the case in which
    // recovery is possible.
    SetStamina(3);
    OpenMap(1, 10);
    const size_t sounds = SoundCount();
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(run->RunUntil(
        [this] { return Header()->CurretnState() == HeaderSceneController::States::RecoverStamina; }, {60}));
    // The flow ends although the recovery list is still open, because from here on the header owns
    // the box.
    ASSERT_TRUE(RunFlow());
    // The only box is the header's own (its recovery list), none of the screen's.
    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().title, "統率力回復");
    EXPECT_TRUE(BattleArrivals().empty());
    const std::vector<std::string> played = SoundsSince(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), "032"), played.end());
}

TEST_F(StageSelectScreen, MembersThatMayNotGoOutAskBeforeGoingOn) {
    // Only followers of cost 1000 or less at level 1 of stage 1; follower 13 (cost 1500) joins the party.
    Sql("UPDATE Stage SET stage_dispatch_condition_id_of_level_1 = 2 WHERE id = 1");
    Sql("INSERT INTO UserFollower (follower_id, display_follower_id, follower_tribe_group_id, level, plus, is_new) "
        "VALUES (13, 13, 5, 1, 0, 0)");
    // The party row picks its follower by the highest record id, which is the row inserted just
    // before; the two statements cannot change places.
    Sql("INSERT INTO UserPartyFollower (user_party_record_id, place, user_follower_record_id, display_follower_id) "
        "VALUES (1, 3, (SELECT MAX(record_id) FROM UserFollower), 13)");
    OpenMap(1, 10);
    // Cancel comes first because it leaves the player on this screen for the second round, while
    // the yes goes on to the battle.
    for (const char* answer : {"キャンセル", "はい"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(Tap("出陣"));
        ASSERT_TRUE(run->RunUntil([] { return !OpenBoxes().empty(); }, {60}));
        EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(StageSelectCheckFlow::MemberLessMessage, {"はい", "キャンセル"})});
        // The list covers the whole party, the two members it had and the one added at place 3,
        // not only the member that breaks the condition.
        EXPECT_EQ(Flow()->FollowerList().size(), 3u);
        ASSERT_TRUE(Tap(answer));
        ASSERT_TRUE(RunFlow());
        EXPECT_TRUE(OpenBoxes().empty());
    }
    ASSERT_EQ(BattleArrivals().size(), 1u) << "only the yes goes on";
}

TEST_F(StageSelectScreen, AScheduleClosedOnArrivalSendsThePlayerBackToTheMapList) {
    // Schedule 30 of the event map opens on Saturdays only; today is a Wednesday.
    OpenMap(3, 30, 3);
    // No button is pressed before this: the box comes from opening the screen itself, and closing
    // it sends the player away.
    ASSERT_TRUE(run->RunUntil([] { return !OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(StageSelectCheckFlow::ScheduleClosedMessage, {}, "", true)});
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
}

TEST_F(StageSelectScreen, TheBattleButtonDoesNothingWhileAFlowRuns) {
    OpenMap(1, 10);
    const size_t sounds = SoundCount();
    ASSERT_TRUE(run->driver.PressButton("出陣"));
    // One frame lets the first press reach the flow before the second press is made.
    run->Step();
    // The screen's input is off for the flow: a second tap reaches no button and makes no sound.
    run->driver.PressButton("出陣");
    // The result of the second press is not asserted; the single "001" and the single battle below
    // are the proof that it did nothing.
    ASSERT_TRUE(RunFlow());
    const std::vector<std::string> played = SoundsSince(sounds);
    EXPECT_EQ(std::count(played.begin(), played.end(), "001"), 1);
    EXPECT_EQ(BattleArrivals().size(), 1u);
}

TEST_F(StageSelectScreen, EventFlagsCountOnlyWhileTheServerIsReachable) {
    PutDailyEvent(92, 1, StageMapEventType::HalfStamina);
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        // Reachability is set before the map is opened, since both the notice and the battle's
        // arguments are expected to follow it.
        SetReachable(online);
        // Emptied in each round, so that the count of one below means this round's battle and not
        // the one before.
        BattleArrivals().clear();
        OpenMap(1, 10);
        run->Step(3);
        EXPECT_EQ(run->driver.Find("StageSelect/EventNotice") != nullptr, online);
        ASSERT_TRUE(Tap("出陣"));
        ASSERT_TRUE(RunFlow());
        ASSERT_EQ(BattleArrivals().size(), 1u);
        // With !online as the fallback a missing key fails in both rounds: offline it would read
        // as true, online as false.
        EXPECT_EQ(BattleArrivals().back().arguments->GetBool("InHalfStamina", !online), online);
        EXPECT_FALSE(BattleArrivals().back().arguments->GetBool("InTreasureFestival", true));
        // Popped without EndBattle, so nothing is settled and the second round starts from the
        // same stage data as the first.
        run->stacker->Pop(2);
        ASSERT_TRUE(WaitForStageSelect());
        ASSERT_TRUE(Tap("戻る"));
        ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    }
}

// ---- Items ----

TEST_F(StageSelectScreen, OnlyALockedItemIsStillOnAtTheNextVisit) {
    GiveItem(1, 3);
    GiveItem(2, 3);
    OpenMap(1, 10);
    LongPress(Item("ItemTreasureRadar"));  // locked on
    ASSERT_TRUE(Tap(Item("ItemMoneyMax")));  // on, not locked
    ASSERT_TRUE(Tap(Item("AutoPlay")));      // a free switch, on
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    // A locked switch is stored as 2 and one that is merely on as 1; the fallback -1 would show
    // that nothing was written.
    EXPECT_EQ(Prefs::GetInt("ItemTreasureRadar", -1), 2);
    EXPECT_EQ(Prefs::GetInt("ItemMoneyMax", -1), 1);
    EXPECT_EQ(Prefs::GetInt("AutoPlayEnabled", -1), 1);

    // On the second visit only the 2 is honoured. Money max and auto play were stored as 1 and
    // come back off, so the battle gets the radar alone.
    OpenMap(1, 10);
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    ASSERT_EQ(BattleArrivals().size(), 1u);
    const SceneArguments& arguments = *BattleArrivals().back().arguments;
    EXPECT_EQ(arguments.GetInt("UseItemID_1", 0), 1);
    EXPECT_FALSE(arguments.HasKey("UseItemID_2"));
    EXPECT_FALSE(arguments.GetBool("AutoPlayEnabled", true));
}

// ---- Assets ----

TEST_F(StageSelectScreen, EveryAssetTheScreenLoadedIsGivenBackWhenItGoesAway) {
    OpenMap(1, 10);
    // The list is copied while the screen exists, because it is needed again after the screen has
    // gone.
    const std::vector<std::string> uris = Screen()->LoadedAssetURIs();
    // Two known backgrounds must be in the list; with an empty one the loops below would pass
    // without checking anything.
    EXPECT_NE(std::find(uris.begin(), uris.end(), AssetURI::Maps::StageBG_Arg0_StageBG_Arg1(1, 1)), uris.end());
    EXPECT_NE(std::find(uris.begin(), uris.end(), AssetURI::Maps::StageBG_Arg0_DontDrawLine(1)), uris.end());
    // Each loader must exist now, so that its absence later means it was given back and not that
    // it was never there.
    for (const std::string& uri : uris) EXPECT_NE(Asset::FindLoader(uri), nullptr) << uri;
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    // The map list can be on top before the old screen object is gone, so the release is checked
    // only after Screen() turns null.
    ASSERT_TRUE(run->RunUntil([this] { return Screen() == nullptr; }));
    for (const std::string& uri : uris) EXPECT_EQ(Asset::FindLoader(uri), nullptr) << uri;
}

// ---- The tutorial ----

// Map 1's opening movie, a clip of `seconds`.
void RegisterOpeningMovie(double seconds) {
    // The factory runs later, when the movie is asked for, so it keeps its own copy of the length.
    // It has to be registered before the screen is pushed.
    engine::ResourceRegistry::Instance().RegisterTemplate("Theater/Contents/StageMapMovie_001", [seconds] {
        engine::GameObject* movie = engine::GameObject::CreateTemplate("StageMapMovie_001");
        movie->AddComponent<VideoTheaterContent>();
        auto* player = movie->AddComponent<engine::VideoPlayer>();
        auto clip = std::make_shared<engine::VideoClip>();
        clip->name = "Opening";
        clip->length = seconds;
        player->clip = clip;
        // The clip does not start just because the object is created; playback has to be started
        // by whoever shows the movie.
        player->playOnAwake = false;
        return movie;
    });
}

TEST_F(StageSelectScreen, TheTutorialPlaysTheOpeningMovieAndPushesTheTutorialBattle) {
    RegisterOpeningMovie(2.0);
    std::vector<int> tutorialSteps;
    // Notes the tutorial steps in the order they are reported: none while the movie plays, 3 once
    // the opening is over, and 4 by the time the battle has been pushed.
    MainSceneServices::Installed().TrackTutorial = [&tutorialSteps](int step) { tutorialSteps.push_back(step); };

    auto arguments = std::make_shared<SceneArguments>();
    // This flag is the only argument: no map, schedule or stage is named, and the battle in turn
    // gets the flag and no StageID.
    arguments->SetBool("InTutorial", true);
    run->stacker->Push("StageSelect", arguments);
    ASSERT_TRUE(run->RunUntil([this] { return run->driver.Find("StageSelect/SkippableTheaterProjector") != nullptr; }));
    EXPECT_TRUE(Screen()->InOpening());
    EXPECT_TRUE(tutorialSteps.empty());
    ASSERT_TRUE(run->RunUntil([this] { return !Screen()->InOpening(); }, {150}));
    EXPECT_EQ(run->driver.Find("StageSelect/SkippableTheaterProjector"), nullptr);
    EXPECT_EQ(tutorialSteps, std::vector<int>{3});

    // Only the battle button and the tutorial stage are offered.
    EXPECT_EQ(CellLabels(), std::vector<std::string>{"調布"});
    for (const char* area : {"Items", "PartyArea", "InfoArea", "BackArea", "LevelArea", "TreasureArea"})
        EXPECT_EQ(run->driver.Find(std::string("StageSelect/") + area), nullptr) << area;
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    ASSERT_EQ(BattleArrivals().size(), 1u);
    const SceneArguments& battle = *BattleArrivals().back().arguments;
    EXPECT_TRUE(battle.GetBool("InTutorial", false));
    EXPECT_FALSE(battle.HasKey("StageID"));
    EXPECT_FALSE(battle.HasKey("UseItemID_1"));
    EXPECT_EQ(tutorialSteps, (std::vector<int>{3, 4}));
}

// The floating back button leaves the map while its opening movie plays: the opening ends with the
// screen, and the map's music does not start on the map list when the movie's time has run out.
TEST_F(StageSelectScreen, LeavingDuringTheOpeningMovieEndsItWithTheScreen) {
    RegisterOpeningMovie(3.0);
    // With the record of watched movies emptied, map 1 plays its opening again. The wait is
    // spelled out below because the test needs the screen in the middle of the opening, not ready
    // for play.
    Sql("DELETE FROM UserStageMapMovie");
    PushMap(1, 10);
    ASSERT_TRUE(run->RunUntil([this] {
        return Screen() && Screen()->InOpening() && run->driver.Find("StageSelect/SkippableTheaterProjector") &&
               run->Settled();
    }));
    const size_t sounds = SoundCount();
    ASSERT_TRUE(Tap("Floating/BackButton"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    ASSERT_TRUE(run->RunUntil([this] { return Screen() == nullptr; }));
    // Lets the movie's time run out after the screen has gone, the moment at which a surviving
    // opening would start the map's music.
    run->Step(150);
    EXPECT_EQ(run->Screens().back(), "StageGroupSelect");
    for (const std::string& sound : SoundsSince(sounds)) EXPECT_NE(sound, "003") << "the map's music on the map list";
}

TEST_F(StageSelectScreen, TheFirstVisitExplainsTheItemsOnce) {
    // The stored key marks the explanation as read, so it is removed before the map opens.
    // Answering the box must write it again, or the second visit would show the box too.
    Prefs::DeleteKey(StageSelectSceneController::StageSelectTutorialAlreadyReadKey);
    OpenMap(1, 10);
    ASSERT_TRUE(run->RunUntil([] { return !OpenBoxes().empty(); }, {30}));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(StageSelectCheckFlow::FirstItemHintMessage, {"OK"})});
    ASSERT_TRUE(Tap("OK"));
    EXPECT_TRUE(OpenBoxes().empty());
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    OpenMap(1, 10);
    run->Step(5);
    EXPECT_TRUE(OpenBoxes().empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A side-story map of three levels with two stages, 601 and 602 after it.
class StageSelectLevels : public StageSelectScreen {
public:
    void SetUp() override {
        StageSelectScreen::SetUp();
        // The rows are copied by column position and without a column list, so the values must
        // match the table's columns in number and order. What is not replaced is taken over from
        // map 1.
        Sql("INSERT INTO StageMap SELECT 60, '外伝の道', 2, 3, division, 602, 0, NULL, NULL, 0, 0, 1, display_color, 1, "
            "NULL, NULL, NULL, NULL, NULL, NULL, 60 FROM StageMap WHERE id = 1");
        Sql("INSERT INTO StageMapSchedule SELECT 60, 60, display_start_at, display_forever, display_end_at, 0, 0, 0, 0, "
            "0, 24 FROM StageMapSchedule WHERE id = 10");
        // The second value is the stage that must come before: 601 has 0 and is open at once, 602
        // names 601 and stays hidden until that one is cleared.
        for (auto [id, prev, name] : {std::tuple{601, 0, "外伝その一"}, std::tuple{602, 601, "外伝その二"}})
            Sql("INSERT INTO Stage SELECT " + std::to_string(id) + ", 60, '" + name + "', 0, " + std::to_string(prev) +
                ", stamina, stage_background_resource_id, background_weather_id, enemy_base_resource_id, "
                "bgm_request_id, difficulty, coop_play_enabled, continue_enabled, field_length, max_enemy_count, NULL, "
                "NULL, NULL, NULL, enemy_base_hp, 1, 1, 1, 1, treasure_name, clear_reward_max_lottery_count, experience, "
                "NULL, video_url, 0, 0, NULL FROM Stage WHERE id = 1");
    }
    void OpenLegend(int level = 1) { OpenMap(60, 60, 2, level, 3); }
};

TEST_F(StageSelectLevels, ALevelOpensWhenTheOneBeforeIsAllClearedAndIsAnnouncedOnce) {
    OpenLegend();
    EXPECT_EQ(CellLabels(), std::vector<std::string>{"外伝その一"});
    EXPECT_EQ(run->driver.Find("StageSelect/LevelArea"), nullptr) << "no level label before level 1 is all cleared";
    ASSERT_TRUE(Tap("出陣"));
    ASSERT_TRUE(RunFlow());
    ASSERT_EQ(BattleArrivals().size(), 1u);
    // Both stages of level 1 are cleared while the battle runs.
    PutUserStage(60, 2, 601, 1, true);
    PutUserStage(60, 2, 602, 1, true);
    // The two rows above stand in for the settlement, since EndBattle would settle only the one
    // stage that was played and level 1 needs both.
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {120}));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(StageSelectCheckFlow::NewLevelHintMessage, {"OK"})});
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(WaitForStageSelect());

    // The label shows the stars; level 3 is still closed, level 2 open.
    auto* label = run->driver.Find("StageSelect/LevelArea/LevelText");
    ASSERT_NE(label, nullptr);
    // One full star followed by two faded ones stands for level 1 of 3.
    EXPECT_EQ(label->GetComponent<engine::Text>()->text,
              "<size=36><sprite name=Star><size=20><sprite color=#00000096 name=Star><size=20><sprite color=#00000096 "
              "name=Star>");
    ASSERT_TRUE(Tap("StageSelect/LevelArea"));
    ASSERT_NE(run->driver.Find("StageSelect/LevelWindow"), nullptr);
    // A closed level only shows its box. The window stays open behind it, which is why the next
    // cell can be tapped without opening it again.
    ASSERT_TRUE(Tap("StageSelect/LevelWindow/LevelCell3"));
    EXPECT_EQ(OpenBoxes(), std::vector<BoxView>{BoxView(StageSelectLevel::LockedMessage, {}, "", true)});
    run->driver.PressBackKey();
    run->Step();
    ASSERT_TRUE(OpenBoxes().empty());
    ASSERT_TRUE(Tap("StageSelect/LevelWindow/LevelCell2"));
    EXPECT_EQ(run->driver.Find("StageSelect/LevelWindow"), nullptr);
    // Clearing counts per level: at level 2 nothing is cleared yet, so the list is back to its
    // first stage although both were cleared at level 1.
    EXPECT_EQ(CellLabels(), std::vector<std::string>{"外伝その一"});
    EXPECT_EQ(Screen()->RequireStageLevel(), 2);

    // Leaving stores the level; a later return announces nothing.
    ASSERT_TRUE(Tap("戻る"));
    ASSERT_TRUE(run->RunUntilScreen("StageGroupSelect"));
    EXPECT_EQ(StageSelectData::ImportStageLevel(60), 2);
    // Level 2 is still open and level 1 still all cleared, so a box here would mean that the
    // announcement had not been remembered.
    OpenLegend(2);
    run->Step(5);
    EXPECT_TRUE(OpenBoxes().empty());
}

}  // namespace
}  // namespace game::testing
