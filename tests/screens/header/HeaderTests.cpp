// The header bar through taps: the titles of the screens, the state switch, the tap lock, the stamina
// and moon-stamina boxes with items 20, 21 and 30, the gem refill over the wire, and the offline texts.
#include "screens/header/HeaderTestSupport.h"

#include <regex>

#include "net/APIManager.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace header_tests {
namespace {

using game::RecoverMoonHeaderState;
using game::RecoverStaminaHeaderState;

// Walks the header through each name in ScreenKeys and then "Elsewhere". Nothing here sets a title
// directly: each pushed TitledScreen hands its own name to SetSceneNameAtKey once it has appeared,
// and the test reads what the header made of it.
TEST_F(HeaderTest, EachScreenShowsItsTitleAndAScreenOutsideTheTableLeavesTheLastOne) {
    StartWithAccount();
    // A failed ASSERT inside a helper returns from the helper alone, so this check is what stops
    // the test body from going on with a run that did not start. The same check follows the other
    // helpers for that reason.
    ASSERT_FALSE(HasFatalFailure());
    // Needs an entry for each name in ScreenKeys, because at() below throws on a missing key. Two
    // pairs share a title: the two stage screens, and Library with LibraryDetail.
    const std::map<std::string, std::string> expected = {
        {"Home", "ぽむたのへや"},  {"Gacha", "ガチャ"},        {"Pool", "妖怪広場"},
        {"Management", "強化/編成"}, {"Library", "ずかん"},      {"StageGroupSelect", "ステージ選択"},
        {"StageSelect", "ステージ選択"}, {"TreasureRoom", "お宝"}, {"Shop", "ショップ"},
        {"LibraryDetail", "ずかん"}, {"EvolutionMaterialPool", "変化素材"}};
    // Kept across the loop to compare addresses: GoTo clears the whole screen stack each time, and
    // the header has to survive that.
    game::HeaderSceneController* first = nullptr;
    for (const std::string& key : ScreenKeys()) {
        SCOPED_TRACE(key);
        GoTo(key);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Header()->SceneName(), expected.at(key));
        EXPECT_EQ(run->driver.Find("Header/Bar/SceneName")->GetComponent<engine::Text>()->text, expected.at(key));
        // One header lives on while the screens change.
        if (!first) first = Header();
        EXPECT_EQ(Header(), first);
    }
    // "Elsewhere" asks for the header but has no title of its own, so the title of the last key in
    // ScreenKeys, EvolutionMaterialPool, stays. Reordering that list changes the text expected
    // here.
    GoTo("Elsewhere");
    EXPECT_EQ(Header()->SceneName(), "変化素材");
}

// Covers two separate rules: the tap lock stops the buttons but not ChangeState, and a ChangeState
// request waits for the next frame, where a later request of the same frame replaces an earlier
// one.
TEST_F(HeaderTest, OneStateSwitchAFrameTheLastRequestWinsAndTheTapLockHoldsTheButtons) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());

    // Locked: none of the five buttons acts.
    Header()->SetIsTapLock(true);
    for (engine::Button* button : {Header()->AddStaminaButton(), Header()->AddMoonButton(), Header()->AddGemButton(),
                                   Header()->AddExpButton(), Header()->PossessionItemListButton()}) {
        // Tap fails the test when the press does not reach the button, so a locked button still
        // receives its tap and simply does nothing with it.
        Tap(button);
        // A state switch takes effect a frame after its request, so a few more frames give a
        // wrongly accepted tap time to show itself.
        Step(3);
        EXPECT_EQ(Header()->CurretnState(), States::Idle) << button->gameObject()->name;
        EXPECT_TRUE(OpenBoxes().empty()) << button->gameObject()->name;
        EXPECT_EQ(run->Screens(), std::vector<std::string>{"Home"});
    }
    // A request from outside still opens the stamina box, while locked.
    Header()->ChangeState(States::RecoverStamina);
    // Issued in the same frame as the stamina request. The state is still Idle right after both
    // calls, and after one Step it is RecoverMoon.
    Header()->ChangeState(States::RecoverMoon);
    EXPECT_EQ(Header()->CurretnState(), States::Idle);
    Step();
    EXPECT_EQ(Header()->CurretnState(), States::RecoverMoon);
    ASSERT_NE(UseItemsBox(), nullptr);
    EXPECT_EQ(UseItemsBox()->Title(), RecoverMoonHeaderState::Title);
    // One box, not two: the replaced stamina request did not open its own box on the way.
    EXPECT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);

    // Unlocked: the open box covers the header, and a request of the same state changes nothing.
    Header()->SetIsTapLock(false);
    Header()->ChangeState(States::RecoverMoon);
    // Entering RecoverMoon a second time would put a second box on the screen within these frames.
    Step(2);
    EXPECT_EQ(game::MessageBoxManager::Instance()->ActiveMessageBoxCount(), 1);

    // Closing the box goes back to Idle; then the stamina button opens the stamina box.
    CloseForefront();
    // The box being gone and the header being Idle are separate conditions. CloseForefront waits
    // for the first, so the second needs its own wait before the next tap.
    ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    EXPECT_EQ(Header()->CurretnState(), States::RecoverStamina);
    EXPECT_EQ(UseItemsBox()->Title(), RecoverStaminaHeaderState::Title);
}

// Follows one player through two item uses, 10 to 90 and then 90 to 120 with a maximum of 100, and
// ends with the button tapped while the stamina is above the maximum.
TEST_F(HeaderTest, StaminaItemsRestoreThroughTheConfirmationAndTheGaugeFollowsTheWrite) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    // Both counts are written outright because a new player may already have rows for these items;
    // Own updates such a row or inserts one.
    Own(20, 0);
    Own(21, 2);
    SetStatus([](game::UserPlayingStatus& s) {
        // One gem short of the 20 a refill costs, so the gem row offers the shop instead of the
        // use. Both gem fields are set because the count shown is their sum.
        s.free_gem = 19;
        s.android_pay_gem = 0;
    });
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text, "10");
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Max")->GetComponent<engine::Text>()->text, "/100");
    EXPECT_EQ(run->driver.Find("Header/Bar/Gem")->GetComponent<engine::Text>()->text, "19");

    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    // A plain pointer into the open box. It serves until the item is used; after that the box is
    // closed and UseItemsBox has to be asked again.
    game::MessageBoxUseItems* box = UseItemsBox();
    EXPECT_EQ(box->Message(), "どのアイテムで回復しますか？");
    EXPECT_FALSE(box->NotNetworkMessage()->activeSelf());
    const std::string gemTag = game::TextPictographExtensions::ToPictographTag(game::TextPictograph::Gem);
    // The row order matters to the other tests, which pick rows by index: 0 is item 20, 1 is item
    // 21, 2 is the gem refill. RowView defaults to interactable, so this comparison also checks
    // that the three buttons are enabled.
    EXPECT_EQ(Rows(box), (std::vector<RowView>{
                             {game::TextHelper::GetTagFromItemID(20) + "統率力回復薬(小)", "統率力回復薬(小)の説明", "0個", "ショップへ"},
                             {game::TextHelper::GetTagFromItemID(21) + "統率力回復薬(大)", "統率力回復薬(大)の説明", "2個", "使う"},
                             {gemTag + "虹水晶20", "統率力を100回復", "19個", "ショップへ"},
                         }));
    EXPECT_TRUE(box->AdvertisementRows().empty());

    // Item 21: the confirmation with the before and after numbers, then the use.
    Tap(box->Rows()[1]->Button());
    ASSERT_EQ(OpenBoxes().size(), 2u);
    // The numbers come from the item's value_1 of 80 and the owned count: 2 - 1 = 1 and 10 + 80 =
    // 90.
    EXPECT_EQ(OpenBoxes()[1], BoxView("統率力回復薬(大)を使って\n統率力を80回復しますか？\n\n"
                                      "統率力回復薬(大)  2 → 1\n統率力  10 → 90\n",
                                      {"使う"}, "統率力回復", true));
    PressForefrontButton();
    // The item-use box and its confirmation both go, and the notice takes their place, which
    // brings the count from two down to one.
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(OpenBoxes()[0].message, "統率力を回復しました！");
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 90);
    EXPECT_EQ(Owned(21), 1);
    // The header is Idle while the notice is still open; it does not wait for the notice to be
    // closed.
    EXPECT_EQ(Header()->CurretnState(), States::Idle);
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text, "90");
    CloseForefront();

    // Item 20 owned now: a use beyond the maximum is shown and stored uncapped.
    Own(20, 1);
    // At 90 of 100 the stamina is not full yet, so the item-use box opens even though the item
    // will carry it past the maximum.
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    EXPECT_EQ(Rows(UseItemsBox())[0].button, "使う");
    Tap(UseItemsBox()->Rows()[0]->Button());
    EXPECT_EQ(OpenBoxes()[1].message, "統率力回復薬(小)を使って\n統率力を30回復しますか？\n\n"
                                      "統率力回復薬(小)  1 → 0\n統率力  90 → 120\n");
    PressForefrontButton();
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_stamina, 120);
    EXPECT_EQ(Owned(20), 0);
    // Above the maximum the bar is full and the numbers are the real ones.
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text, "120");
    EXPECT_EQ(Header()->staminaGauge->slider->value(), 100.0f);
    CloseForefront();

    // Full: only the notice.
    TapStaminaAndCloseTheFullNotice();
    ASSERT_FALSE(HasFatalFailure());
}

// Unlike an item use, which writes to the local database at once, the gem refill changes nothing
// until the server's answer is applied. The checks before and after RunUntilIdle show the two
// sides of that.
TEST_F(HeaderTest, TheGemRefillIsTheServersOperationAndTheHeaderFollowsIt) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    SetStatus([](game::UserPlayingStatus& s) {
        // Neither part covers the price of 20 alone; 15 + 5 does, so the row must count both to
        // offer the use.
        s.free_gem = 15;
        s.android_pay_gem = 5;
    });
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    const RowView gemRow = Rows(UseItemsBox())[2];
    EXPECT_EQ(gemRow.count, "20個");
    EXPECT_EQ(gemRow.button, "使う");
    Tap(UseItemsBox()->Rows()[2]->Button());
    // The refill adds the maximum to the current value, 10 + 100 = 110, and is not cut off at 100.
    EXPECT_EQ(OpenBoxes()[1].message, "虹水晶を20個使って\n統率力を100回復しますか？\n\n虹水晶  20 → 0\n統率力  10 → 110\n");

    // Nothing changes locally: the stamina and the gems arrive with the server's operation.
    PressForefrontButton();
    // Has to come right after the press, which runs a single frame. Waiting for idle first would
    // let the answer in and the total would already be 0.
    EXPECT_EQ(game::UserPlayingStatus::Shared()->TotalGem(), 20);
    ASSERT_TRUE(run->RunUntilIdle());
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    EXPECT_EQ(OpenBoxes()[0].message, "統率力を回復しました！");
    auto status = game::UserPlayingStatus::Shared();
    // The price was taken from both kinds of gems: 15 free and 5 paid, leaving nothing in either.
    EXPECT_EQ(status->free_gem, 0);
    EXPECT_EQ(status->android_pay_gem, 0);
    EXPECT_EQ(status->updated_stamina, 110);
    EXPECT_EQ(run->driver.Find("Header/Bar/Gem")->GetComponent<engine::Text>()->text, "0");
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text, "110");
    EXPECT_EQ(Header()->CurretnState(), States::Idle);
}

// The connection is lost between opening the confirmation and pressing its button, so the check
// under test is the one made at the press.
TEST_F(HeaderTest, TheGemRefillOfflineOnlyWarnsAndKeepsTheBoxes) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    SetStatus([](game::UserPlayingStatus& s) { s.free_gem = 40; });
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    Tap(UseItemsBox()->Rows()[2]->Button());
    // Set after the confirmation is open; going offline earlier would make this a test of the gem
    // row instead.
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    PressForefrontButton();
    Step(3);
    // From the bottom: the item-use box, the confirmation, and the warning on top. The first two
    // stay open.
    ASSERT_EQ(OpenBoxes().size(), 3u);
    EXPECT_EQ(OpenBoxes()[2], BoxView("ネットワークに接続されていません。", {"OK"}));
    EXPECT_EQ(game::UserPlayingStatus::Shared()->free_gem, 40);
    // Nothing may be left queued, or the refill could still be charged once the connection
    // returns.
    EXPECT_TRUE(run->api->RequestQueue().empty());
}

// The item restores 100 and the moon stamina counts as full at 300, so 200 is the last value at
// which a use does not overshoot. At 201 the button is disabled though the stamina is not full.
// Unlike the stamina button, the moon button opens its box even when full.
TEST_F(HeaderTest, TheMoonItemIsUsableUpTo200AndTheMessageCountsDown) {
    struct Case {
        int moon;
        bool usable;
        bool full;
    };
    for (const Case& c : {Case{200, true, false}, Case{201, false, false}, Case{300, false, true}, Case{320, false, true}}) {
        SCOPED_TRACE(c.moon);
        StartWithAccount();
        ASSERT_FALSE(HasFatalFailure());
        Own(30, 1);
        // Starts the recovery clock at the present moment, which the countdown check below relies
        // on.
        SetMoon(c.moon);
        GoTo("Home");
        ASSERT_FALSE(HasFatalFailure());
        Tap(Header()->AddMoonButton());
        ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
        game::MessageBoxUseItems* box = UseItemsBox();
        EXPECT_EQ(box->Title(), "月スタミナ回復");
        ASSERT_EQ(Rows(box).size(), 1u);
        EXPECT_EQ(Rows(box)[0], (RowView{game::TextHelper::GetTagFromItemID(30) + "月のしずく", "月のしずくの説明", "1個",
                                         "使う", c.usable}));
        if (c.full) {
            EXPECT_EQ(box->Message(), "月スタミナは満タンです\n\nアイテムを使用できません");
        } else {
            // The clock started when the moon stamina was set: the next point is under 5 minutes away.
            const std::string message = box->Message();
            // Some frames pass between setting the moon stamina and reading the message, so the
            // exact second is not fixed. Anything from 5:00 down to 4:00 is accepted; the steps in
            // between must stay within a minute.
            const std::regex countdown("あと0(4:[0-5][0-9]|5:00)で1回復\n\nアイテムを使用して100回復しますか？");
            EXPECT_TRUE(std::regex_match(message, countdown)) << message;
            // Live: a second later the countdown has moved.
            Step(31);
            // The 31 frames are just over one second, enough for the seconds in the text to
            // change. The earlier text was copied into a string, so the two readings are
            // independent.
            EXPECT_NE(box->Message(), message);
        }
        // Reached by the case of 200, which gives the fixed numbers in the confirmation: 200 + 100
        // = 300.
        if (c.usable) {
            Tap(box->Rows()[0]->Button());
            EXPECT_EQ(OpenBoxes()[1], BoxView("月のしずくを使って\n月スタミナを100回復しますか？\n\n月のしずく  1 → 0\n"
                                              "月スタミナ  200 → 300\n",
                                              {"使う"}, "月スタミナ回復", true));
            PressForefrontButton();
            ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
            EXPECT_EQ(OpenBoxes()[0].message, "回復しました！");
            EXPECT_EQ(game::UserPlayingStatus::Shared()->updated_moon_stamina, 300);
            EXPECT_EQ(Owned(30), 0);
            EXPECT_EQ(run->driver.Find("Header/Bar/MoonGauge/Current")->GetComponent<engine::Text>()->text, "300");
        }
        // Each case needs a new player. The run ends first so that the database is closed before
        // its folder is replaced.
        EndRun();
        NewFolder();
    }
}

TEST_F(HeaderTest, WithTheServerTimeUnknownTheBoxesSaySoAndTheValuesStandStill) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    SetMoon(100);
    Own(30, 1);
    // No NewFolder here: the next run opens the same folder and finds the same player and status
    // row.
    EndRun();

    // A later launch without any answer from the server yet.
    StartRun();
    ASSERT_FALSE(HasFatalFailure());
    // StartRun is used instead of StartWithAccount because making an account brings a server
    // answer, which would set the clock.
    ASSERT_FALSE(run->manager->IsSyncServerTime());
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    EXPECT_TRUE(UseItemsBox()->NotNetworkMessage()->activeSelf());
    CloseForefront();
    ASSERT_TRUE(RunUntil([&] { return Header()->CurretnState() == States::Idle; }));
    Tap(Header()->AddMoonButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    // Takes the place of the countdown, which would have no known time to count from.
    EXPECT_EQ(UseItemsBox()->Message(), "非通信時は時間経過による回復は行われません");
    // Two minutes of frames: no point is regained while the time is unknown.
    Step(3700);
    EXPECT_EQ(run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text, "10");
}

// Covers two sources of change in the bar: time passing, which needs frames, and writes to the
// status row, which show without any.
TEST_F(HeaderTest, WhileSyncedTheGaugeFollowsTheRecoveryPointByPoint) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    SetStamina(10, 100);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    auto shown = [&] { return run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(shown(), "10");
    // SetStamina started the recovery clock at the present moment, so the first point takes about
    // a minute of the application's time to arrive.
    ASSERT_TRUE(RunUntil([&] { return shown() == "11"; }));
    EXPECT_EQ(game::Prefs::Get(game::PrefsKeys::TimeRecoverStamina), 1);

    // Experience and gems follow each write of the status row, within the write.
    const std::int64_t exp = game::UserPlayingStatus::Shared()->exp;
    ASSERT_TRUE(game::UserPlayingStatus::IncreaseExperience(500, game::LoggedSceneType::Stage));
    EXPECT_EQ(run->driver.Find("Header/Bar/Exp")->GetComponent<engine::Text>()->text, std::to_string(exp + 500));
    SetStatus([](game::UserPlayingStatus& s) {
        s.free_gem = 7;
        s.android_pay_gem = 5;
    });
    // The sum of both kinds, 7 + 5. No Step comes between the write and this line, so an update
    // put off to the next frame would fail here.
    EXPECT_EQ(run->driver.Find("Header/Bar/Gem")->GetComponent<engine::Text>()->text, "12");
}

// Two values with the same ten minutes behind them fare differently when the time becomes known:
// the moon stamina, left alone, receives its due points, while the stamina, changed by an item in
// the meantime, starts its clock afresh.
TEST_F(HeaderTest, TheFirstServerAnswerRestartsAChangedStaminaAndLetsAnUnchangedMoonCatchUp) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    // Both clocks started ten minutes ago: 10 stamina points and 2 moon points are due.
    SetStatus([](game::UserPlayingStatus& s) {
        // Written field by field because SetStamina and SetMoon would start the clocks now. The
        // maximum of 200 leaves room above 90, so a wrongly credited ten points would show as 100
        // and not be hidden by a full gauge.
        s.updated_stamina = 10;
        s.max_stamina = 200;
        s.stamina_updated_at = game::RealTime::Now().AddMinutes(-10);
        s.updated_moon_stamina = 100;
        s.moon_stamina_updated_at = game::RealTime::Now().AddMinutes(-10);
    });
    Own(21, 1);
    EndRun();

    StartRun();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(run->manager->IsSyncServerTime());
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    auto stamina = [&] { return run->driver.Find("Header/Bar/StaminaGauge/Current")->GetComponent<engine::Text>()->text; };
    auto moon = [&] { return run->driver.Find("Header/Bar/MoonGauge/Current")->GetComponent<engine::Text>()->text; };
    // The stored values stand although points are due: until the server has answered, elapsed time
    // is not counted.
    EXPECT_EQ(stamina(), "10");
    EXPECT_EQ(moon(), "100");

    // Item 21 used while the time is unknown.
    Tap(Header()->AddStaminaButton());
    ASSERT_TRUE(RunUntil([&] { return UseItemsBox() != nullptr; }));
    Tap(UseItemsBox()->Rows()[1]->Button());
    PressForefrontButton();
    ASSERT_TRUE(RunUntil([] { return OpenBoxes().size() == 1; }));
    CloseForefront();
    EXPECT_EQ(stamina(), "90");
    // Marks that the stamina was changed while the time was unknown. It is cleared once the
    // server's time has been applied.
    EXPECT_TRUE(game::Prefs::Get(game::PrefsKeys::IsNotSyncServerTimeRecoverStamina));

    // The first answer anchors the clock on the server's time.
    auto request = game::GetUserDataAPI::CreateRequest();
    // What is fetched does not matter to this test; the request is here for the answer, which
    // brings the server's time.
    request->Form.class_name = "UserItem";
    run->api->Call(request);
    ASSERT_TRUE(run->RunUntilIdle());
    ASSERT_TRUE(run->manager->IsSyncServerTime());
    // Gives the header a frame to work with the new time before the gauges are read.
    Step();
    // Ten minutes at five minutes a point: 100 + 2.
    EXPECT_EQ(moon(), "102");
    EXPECT_EQ(stamina(), "90");
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::IsNotSyncServerTimeRecoverStamina));
    // Shows that the clock itself was restarted, not just the number held. With the old start time
    // this would be over 600 seconds; the limit of 5 leaves room for the frames run since the
    // answer.
    const double sinceRestart =
        (game::RealTime::Now() - game::UserPlayingStatus::Shared()->stamina_updated_at).TotalSeconds();
    EXPECT_LT(sinceRestart, 5.0);
}

}  // namespace
}  // namespace header_tests

namespace header_tests {
namespace {

// Covers the gem button from Home, then both buttons with the shop already on top.
TEST_F(HeaderTest, GemsAndExperienceLeadToTheShopUnlessItIsTheScreenAlready) {
    StartWithAccount();
    ASSERT_FALSE(HasFatalFailure());
    // The data versions the server announces are installed, so the shop's version check lets it open.
    game::Prefs::Set(game::PrefsKeys::MasterDataBundleVersionCode, 1);
    game::Prefs::Set(game::PrefsKeys::AssetBundleVersionCode, 1);
    GoTo("Home");
    ASSERT_FALSE(HasFatalFailure());
    Tap(Header()->AddGemButton());
    // The shop is pushed on top of Home rather than replacing it, so both names are listed.
    ASSERT_TRUE(RunUntil([&] { return run->Screens() == std::vector<std::string>{"Home", "Shop"} && run->Settled(); }));
    EXPECT_EQ(Header()->SceneName(), "ショップ");
    ASSERT_TRUE(run->RunUntilIdle());

    // On the shop, neither button pushes it again.
    for (engine::Button* button : {Header()->AddExpButton(), Header()->AddGemButton()}) {
        Tap(button);
        ASSERT_TRUE(run->RunUntilIdle());
        // Leaves time for a late push to come up; a repeated one would show as a third entry in
        // the list of screens.
        Step(5);
        EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Shop"}));
        EXPECT_TRUE(OpenBoxes().empty());
    }
}

}  // namespace
}  // namespace header_tests
