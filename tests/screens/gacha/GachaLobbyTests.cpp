// The gacha lobby over the sample content, driven through the UI test driver: the gachas its schedules
// and display rules list, their order, the focused one, the tab column, the tab kept on return, the
// empty lobby, the detail box of the first visit, and the draw start: the pool check, the
// confirmation, its sound and the push of "GachaDirection", the shortage boxes and the bonus box.
#include <gtest/gtest.h>

#include "GachaDirectionTestSupport.h"
#include "GachaTestSupport.h"
#include "engine/TextFormat.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "screens/header/HeaderSceneController.h"
#include "screens/home/OfferWallConnector.h"
#include "assets/Asset.h"
#include "assets/AssetURI.h"
#include "assets/CharacterAssetURI.h"
#include "assets/SpriteResource.h"
#include "support/TestServerBundles.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "framework/AudioRequestNames.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game::gacha_tests {
namespace {

using test_support::BoxView;
using test_support::OpenBoxes;

std::string GemTag() { return TextPictographExtensions::ToPictographTag(TextPictograph::Gem); }

// A copy of sample gacha 1 under another id, sort order and priority, on sale for ever.
void AddGacha(int id, int sortOrder, int priority) {
    Sql("INSERT INTO Gacha SELECT " + std::to_string(id) +
        ", name, description, direction_id, banner_resource_id, " + std::to_string(priority) + ", " +
        std::to_string(sortOrder) +
        ", gacha_display_condition_type, gacha_display_condition_value, cost_type, cost_item_id, "
        "decision_gacha_lottery_content_group_id, single_enabled, single_gem, single_discount_enabled, "
        "discount_single_gem, single_can_substitute_item_for_cost, single_decision_gacha_enabled, multiple_enabled, "
        "multiple_lottery_count, multiple_gem, multiple_discount_enabled, discount_multiple_gem, "
        "multiple_can_substitute_item_for_cost, multiple_decision_gacha_enabled, draw_as_possible, step_up_gacha_id, "
        "lottery_reward_content_group_id, time_limit_continuity_draw_minutes, "
        "time_limit_continuity_draw_reward_content_group_id FROM Gacha WHERE id = 1");
    Sql("INSERT INTO GachaSchedule (id, gacha_id, display_start_at, display_forever, display_end_at, limit_draw_count) "
        "VALUES (" + std::to_string(100 + id) + ", " + std::to_string(id) +
        ", '2024-01-01T00:00:00.000+09:00', 1, '2099-01-01T00:00:00.000+09:00', 0)");
}

// ---- What is listed -------------------------------------------------------------------------------

struct ListCase {
    const char* name;
    std::vector<std::string> setUp;  // statements on the sample content
    std::vector<int> tabs;           // gacha ids, top first
    int focused;
    engine::Vector2 pivot;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class GachaList : public GachaLobbyTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(GachaList, TheLobbyListsTheGachasOnSaleAndFocusesTheFirstOfTheLowestPriority) {
    for (const std::string& statement : GetParam().setUp) Sql(statement);
    if (GetParam().name == std::string("FourGachas")) {
        AddGacha(4, 5, 30);
        SetItem(21, 3);
    }
    Start();
    EXPECT_EQ(ShownTabs(), GetParam().tabs);
    EXPECT_EQ(BannerGacha(), GetParam().focused);
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_EQ(Tabs()->parentTabs->pivot.x, GetParam().pivot.x);
    EXPECT_EQ(Tabs()->parentTabs->pivot.y, GetParam().pivot.y);
    EXPECT_TRUE(OpenBoxes().empty());
}

const char* kClosedScheduleOfGacha1 =
    "UPDATE GachaSchedule SET display_forever = 0, display_end_at = '2025-01-01T00:00:00.000+09:00' WHERE id = 1";

INSTANTIATE_TEST_SUITE_P(
    Cases, GachaList,
    ::testing::Values(
        // Gacha 2 asks for a ticket owned; gacha 3 for a player registered less than 72 hours ago.
        ListCase{"Sample", {}, {3, 1}, 1, {0, 0.5f}},
        ListCase{"TicketOwned", {"INSERT INTO UserItem (item_id, quantity) VALUES (21, 3)"}, {3, 1, 2}, 2, {0, 0.5f}},
        // Only the schedule with the lowest id decides, even when a later one is open.
        ListCase{"FirstScheduleClosed",
                 {kClosedScheduleOfGacha1,
                  "INSERT INTO GachaSchedule (id, gacha_id, display_start_at, display_forever, display_end_at, "
                  "limit_draw_count) VALUES (50, 1, '2024-01-01T00:00:00.000+09:00', 1, '2099-01-01T00:00:00.000+09:00', 0)"},
                 {3}, 3, {0, 0.5f}},
        ListCase{"LaterScheduleClosed",
                 {"INSERT INTO GachaSchedule (id, gacha_id, display_start_at, display_forever, display_end_at, "
                  "limit_draw_count) VALUES (50, 1, '2024-01-01T00:00:00.000+09:00', 0, '2025-01-01T00:00:00.000+09:00', 0)"},
                 {3, 1}, 1, {0, 0.5f}},
        // Gacha 3 allows one draw under its schedule.
        ListCase{"DrawLimitReached",
                 {"INSERT INTO UserGachaCount (gacha_schedule_id, gacha_id, is_multiple, draw_count) VALUES (3, 3, 1, 1)"},
                 {1}, 1, {0, 0.5f}},
        ListCase{"OtherSchedulesDrawsDoNotCount",
                 {"INSERT INTO UserGachaCount (gacha_schedule_id, gacha_id, is_multiple, draw_count) VALUES (9, 3, 1, 1)"},
                 {3, 1}, 1, {0, 0.5f}},
        // Equal priorities: the first in display order is focused.
        ListCase{"EqualPriorities", {"UPDATE Gacha SET priority = 7"}, {3, 1}, 3, {0, 0.5f}},
        ListCase{"SortOrderDecidesTheColumn", {"UPDATE Gacha SET sort_order = 9 WHERE id = 3"}, {1, 3}, 1, {0, 0.5f}},
        // A schedule of a gacha without its master row lists nothing.
        ListCase{"ScheduleWithoutGacha",
                 {"INSERT INTO GachaSchedule (id, gacha_id, display_start_at, display_forever, display_end_at, "
                  "limit_draw_count) VALUES (60, 77, '2024-01-01T00:00:00.000+09:00', 1, '2099-01-01T00:00:00.000+09:00', 0)"},
                 {3, 1}, 1, {0, 0.5f}},
        ListCase{"FourGachas", {}, {3, 1, 2, 4}, 2, {0, 1}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(GachaLobbyTest, TheHeaderNamesTheLobbyAndTheTicketLineCountsTheOwnedTickets) {
    SetItem(21, 3);
    Start();
    HeaderSceneController* header = run->stacker->FindSceneController<HeaderSceneController>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->sceneName->text, "ガチャ");
    // The sample has one ticket item (21): the other slots keep their text.
    auto* tickets = Lobby()->numberOfTicketViewController.Get();
    ASSERT_EQ(tickets->textGachaTickets.size(), 3u);
    EXPECT_EQ(tickets->textGachaTickets[0]->text, TextHelper::GetTagFromItemID(21) + "×3");
    EXPECT_EQ(tickets->textGachaTickets[1]->text, "");
    EXPECT_EQ(tickets->textGachaTickets[2]->text, "");
}

TEST_F(GachaLobbyTest, TheLobbyShowsTheOfferWallsGachaPlacementWhenItIsReadyAndOnlyThen) {
    // Not connected: nothing to show, the lobby comes up all the same.
    Start();
    EXPECT_TRUE(run->engine.Get<engine::OfferWallService>().placements().empty());
    // The service connects once the device has a network.
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    OfferWallConnector::Initialize();
    ASSERT_TRUE(run->RunUntil([] { return OfferWallConnector::IsConnected(); }));
    OfferWallConnector::PreparePlacements();
    ASSERT_TRUE(run->RunUntil([] { return OfferWallConnector::CanPlacementShow(OfferWallConnector::StartGacha); }));
    // The next appearance shows it, without a dismissal callback of its own.
    run->stacker->Push("Pool");
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().back() == "Pool"; }));
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    int shows = 0, others = 0;
    for (const auto& placement : run->engine.Get<engine::OfferWallService>().placements())
        (placement->name() == OfferWallConnector::StartGacha ? shows : others) += placement->showCount();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(others, 0);
    OfferWallConnector::Reset();
}

TEST_F(GachaLobbyTest, WithNoGachaOnSaleTheLobbyShowsNoEntry) {
    Sql("DELETE FROM GachaSchedule");
    Start();
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_EQ(BannerGacha(), 0);
    EXPECT_EQ(Lobby()->RecordGachaBannerResourceID(), 0);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(Prefs::Get(PrefsKeys::GachaScheduleIsAlreadyRead), 0);
    run->Step(40);
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Gacha"}));
}

TEST_F(GachaLobbyTest, OnReturnTheSelectedTabStaysAndATabOfAGachaGoneIsNeverSelected) {
    Start();
    ASSERT_TRUE(TapTab(3));
    EXPECT_EQ(BannerGacha(), 3);
    EXPECT_EQ(Prefs::Get(PrefsKeys::GachaScheduleIsAlreadyRead), 1);
    // The pool and back, with the priorities turned round meanwhile.
    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    EXPECT_EQ(ArrivalsAt("Pool").size(), 1u);
    // Gacha 1 would now be focused.
    Sql("UPDATE Gacha SET priority = 1 WHERE id = 1");
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(ShownTabs(), (std::vector<int>{3, 1}));
    EXPECT_EQ(BannerGacha(), 3);

    // Every gacha gone while the lobby waited below the pool: no tab, no banner.
    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    Sql(kClosedScheduleOfGacha1);
    Sql("UPDATE GachaSchedule SET display_forever = 0, display_end_at = '2025-01-01T00:00:00.000+09:00' WHERE id = 3");
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_EQ(BannerGacha(), 0);

    // Gacha 1 back on sale: a new tab of its own, the old one hidden in the list.
    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    Sql("UPDATE GachaSchedule SET display_forever = 1 WHERE id = 1");
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(ShownTabs(), std::vector<int>{1});
    EXPECT_EQ(Tabs()->viewList.size(), 3u);
    EXPECT_EQ(BannerGacha(), 1);
    ASSERT_TRUE(Tabs()->viewList[static_cast<size_t>(Tabs()->tabIndex)]);
    EXPECT_TRUE(Tabs()->viewList[static_cast<size_t>(Tabs()->tabIndex)]->gameObject()->activeSelf());
}

// A gacha that has left the list keeps its hidden tab in the column; with the same gachas on sale from
// then on, the tab the player chose still stays chosen on every return.
TEST_F(GachaLobbyTest, AfterAGachaHasLeftTheListTheChosenTabStillStaysOnReturn) {
    SetItem(21, 3);
    Start();
    ASSERT_EQ(ShownTabs(), (std::vector<int>{3, 1, 2}));
    auto toPoolAndBack = [&] {
        ASSERT_TRUE(run->Press("Gacha/PoolButton"));
        ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
        run->stacker->Pop(2);
        ASSERT_TRUE(WaitForLobby());
    };
    // The last tickets go: gacha 2 leaves, and gacha 1 is focused.
    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    SetItem(21, 0);
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    ASSERT_EQ(ShownTabs(), (std::vector<int>{3, 1}));
    ASSERT_EQ(BannerGacha(), 1);

    ASSERT_TRUE(TapTab(3));
    for (int round = 0; round < 2; ++round) {
        toPoolAndBack();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(BannerGacha(), 3) << "round " << round;
        EXPECT_TRUE(run->driver.Find("Gacha/Tabs/Tab3")->GetComponent<GachaTabView>()->Selected()) << "round " << round;
    }
}

// On return the selected gacha may have left the list and another come in its place, the number of
// gachas unchanged: the focus chooses again, and the banner shows the newcomer with its picture, which
// only the background load brings.
TEST_F(GachaLobbyTest, OnReturnAGachaInThePlaceOfTheSelectedOneIsFocusedAndShownWithItsPicture) {
    Start({}, [] { test_support::ServeTestServerBundles(); });
    ASSERT_EQ(BannerGacha(), 1);
    auto sprite = [](const std::string& uri) {
        auto* resource = Asset::Get<SpriteResource>(uri);
        return resource ? resource->GetSprite() : nullptr;
    };
    const std::string banner1 = AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(1, 1);
    const std::string banner2 = AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(2, 2);
    ASSERT_NE(sprite(banner1), nullptr);
    EXPECT_EQ(Banner()->bannerImage->sprite, sprite(banner1));
    EXPECT_EQ(sprite(banner2), nullptr) << "gacha 2 is not listed yet";

    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    // Gacha 1's sale ends and a ticket brings gacha 2 (the lowest priority) in: two gachas as before.
    Sql(kClosedScheduleOfGacha1);
    SetItem(21, 3);
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(ShownTabs(), (std::vector<int>{3, 2}));
    EXPECT_EQ(BannerGacha(), 2);
    ASSERT_GE(Tabs()->tabIndex, 0);
    GachaTabView* selected = Tabs()->viewList[static_cast<size_t>(Tabs()->tabIndex)].Get();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->gameObject()->activeSelf());
    EXPECT_TRUE(selected->Selected());
    EXPECT_EQ(selected->Data->Gacha.id, 2);
    EXPECT_EQ(selected->image->sprite, sprite(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1_tab(2, 2)));
    ASSERT_TRUE(run->RunUntil([&] { return sprite(banner2) != nullptr; }));
    run->Step(2);
    EXPECT_EQ(Banner()->bannerImage->sprite, sprite(banner2)) << "the banner was set before its picture had loaded";

    // The lobby's pictures go with it.
    run->stacker->Pop(2);
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Home"; }));
    EXPECT_EQ(sprite(banner1), nullptr);
    EXPECT_EQ(sprite(banner2), nullptr);
}

// The lobby pushed with the pictures from the test server's bundles, its background load kept running
// by another picture whose download the server holds back until Release().
class GachaHeldLoad : public GachaLobbyTest {
public:
    void PushLobby() {
        StartHome();
        ASSERT_FALSE(HasFatalFailure());
        test_support::ServeTestServerBundles();
        test_support::TestServer::Shared().Admin(
            "POST", "/faults", {{"path", "/assetbundle/Android/character_00000_thumbnail"}, {"hold", true}});
        run->stacker->Push(GachaSceneController::SceneName);
        ASSERT_TRUE(run->RunUntil([this] { return Lobby() && Lobby()->IsSubLoading(); }));
        Asset::LoadAsync<SpriteResource>(CharacterAssetURI::GetThumbnailURI("Normal/Character_00000"), [](SpriteResource*) {});
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens().back() == "Gacha"; }));
    }
    void Release() { test_support::TestServer::Shared().Admin("POST", "/faults/release"); }
    void TearDown() override {
        Release();
        GachaLobbyTest::TearDown();
    }
};

// Tabs chosen while the background load still runs: the one that waits for its picture does not take
// the banner back from a tab chosen after it.
TEST_F(GachaHeldLoad, TheTabChosenLastKeepsTheBanner) {
    PushLobby();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BannerGacha(), 1);
    // Gacha 3 waits for its banner; gacha 1's is there.
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(TapTab(1));
    ASSERT_TRUE(Lobby()->IsSubLoading());
    Release();
    ASSERT_TRUE(WaitForLobby());
    run->Step(2);
    EXPECT_TRUE(run->driver.Find("Gacha/Tabs/Tab1")->GetComponent<GachaTabView>()->Selected());
    EXPECT_EQ(BannerGacha(), 1) << "the banner shows another gacha than the tab chosen";
    // Chosen once the pictures are in, gacha 3 shows with its own.
    ASSERT_TRUE(TapTab(3));
    EXPECT_EQ(BannerGacha(), 3);
    auto* picture = Asset::Get<SpriteResource>(AssetURI::Gacha::Gacha_Arg0_Gacha_Arg1(3, 3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Banner()->bannerImage->sprite, picture->GetSprite());
}

// On the first visit a tab chosen while its banner waits for its picture opens the detail box of its
// own gacha, once the banner shows it.
TEST_F(GachaHeldLoad, OnTheFirstVisitATabWaitingForItsPictureOpensItsOwnDetailBox) {
    Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, false);
    PushLobby();
    ASSERT_FALSE(HasFatalFailure());
    auto* manager = MessageBoxManager::Instance();
    auto box = [&]() -> MessageBoxGachaDetail* {
        return manager->ActiveMessageBoxCount() ? dynamic_cast<MessageBoxGachaDetail*>(manager->GetMessageBoxAtIndex(0)) : nullptr;
    };
    ASSERT_TRUE(run->RunUntil([&] { return box() != nullptr; }));
    EXPECT_EQ(box()->detailView->cellData->Gacha.id, 1);
    ASSERT_TRUE(run->driver.Press(box()->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([&] { return box() == nullptr; }));
    ASSERT_TRUE(Lobby()->IsSubLoading());

    ASSERT_TRUE(TapTab(3));
    run->Step(10);
    EXPECT_EQ(box(), nullptr) << "a detail box came up before the banner showed gacha 3";
    Release();
    ASSERT_TRUE(run->RunUntil([&] { return box() != nullptr; }));
    EXPECT_EQ(box()->detailView->cellData->Gacha.id, 3);
    EXPECT_EQ(BannerGacha(), 3);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 1);
}

TEST_F(GachaLobbyTest, OnTheFirstVisitEachTabOpensItsDetailBoxOnceAndLaterVisitsOpenNone) {
    Prefs::Set(PrefsKeys::GachaTutorialAlreadyRead, false);
    Start();
    auto detailBoxes = [] {
        int count = 0;
        auto* manager = MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (dynamic_cast<MessageBoxGachaDetail*>(manager->GetMessageBoxAtIndex(i))) ++count;
        return count;
    };
    ASSERT_TRUE(run->RunUntil([&] { return detailBoxes() == 1; }));
    EXPECT_TRUE(Prefs::Get(PrefsKeys::GachaTutorialAlreadyRead));
    EXPECT_EQ(Banner()->DetailBox()->detailView->cellData->Gacha.id, 1);
    ASSERT_TRUE(run->driver.Press(Banner()->DetailBox()->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([&] { return detailBoxes() == 0; }));
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(run->RunUntil([&] { return detailBoxes() == 1; }));
    EXPECT_EQ(Banner()->DetailBox()->detailView->cellData->Gacha.id, 3);
    ASSERT_TRUE(run->driver.Press(Banner()->DetailBox()->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([&] { return detailBoxes() == 0; }));
    // A tab selected again during the visit opens nothing.
    ASSERT_TRUE(TapTab(1));
    run->Step(5);
    EXPECT_EQ(detailBoxes(), 0);

    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    ASSERT_TRUE(TapTab(3));
    run->Step(10);
    EXPECT_EQ(detailBoxes(), 0);
}

// ---- Draws ----------------------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    int gacha;
    bool isMultiple;
    int gems;
    int tickets;
    std::string costTag;  // empty: the gem pictograph
    int cost;
    int lotteries;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class GachaDraw : public GachaLobbyTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GachaDraw, AConfirmedDrawPlaysItsSoundAndPushesTheDrawSceneWithItsArguments) {
    const DrawCase& c = GetParam();
    SetGems(c.gems);
    SetItem(21, c.tickets);
    Start();
    if (c.gacha != BannerGacha()) {
        ASSERT_TRUE(TapTab(c.gacha));
    }
    ASSERT_EQ(BannerGacha(), c.gacha);
    ASSERT_TRUE(run->Press(DrawButton(c.isMultiple)));
    const std::string tag = c.costTag.empty() ? GemTag() : TextHelper::GetTagFromItemID(21);
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{engine::Format(GachaBannerCellView::ConfirmFormat, tag, c.cost, c.lotteries),
                                                  {"いいえ", "はい"}}}));
    // "いいえ" leaves everything as it was.
    ASSERT_TRUE(run->Press("いいえ"));
    run->Step(2);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(ArrivalsAt("GachaDirection").empty());

    ASSERT_TRUE(run->Press(DrawButton(c.isMultiple)));
    const size_t sounds = SoundCount();
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([&] { return !ArrivalsAt("GachaDirection").empty() && run->Settled(); }));
    EXPECT_EQ(SoundsSince(sounds).front(), "026");
    const std::shared_ptr<SceneArguments> arguments = ArrivalsAt("GachaDirection").front().arguments;
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->GetInt("gacha_id", 0), c.gacha);
    EXPECT_EQ(arguments->GetBool("is_multiple", !c.isMultiple), c.isMultiple);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Gacha", "GachaDirection"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GachaDraw,
    ::testing::Values(DrawCase{"SingleOnDiscount", 1, false, 300, 0, "", 50, 1},
                      DrawCase{"MultipleOnDiscount", 1, true, 1000, 0, "", 1000, 10},
                      DrawCase{"SingleWithATicket", 1, false, 0, 1, "item", 1, 1},
                      DrawCase{"TicketsAsPossible", 2, true, 0, 4, "item", 4, 4},
                      DrawCase{"FirstTimeGacha", 3, true, 500, 0, "", 500, 10}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(GachaLobbyTest, TooFewGemsShowTheShopBoxWithItsSoundAndNothingIsPushed) {
    SetGems(999);
    Start();
    ASSERT_TRUE(run->Press(DrawButton(true)));
    ASSERT_EQ(OpenBoxes().size(), 1u);
    // The balance falls while the confirmation is up.
    SetGems(10);
    const size_t sounds = SoundCount();
    ASSERT_TRUE(run->Press("はい"));
    run->Step(5);
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"032"});
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{GemTag() + "が足りません\nショップで購入しますか？", {"ショップへ"}, "", true}}));
    EXPECT_TRUE(ArrivalsAt("GachaDirection").empty());
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Gacha"}));
}

TEST_F(GachaLobbyTest, TooFewItemsShowTheItemBoxWithItsSound) {
    // Gacha 2 shown without a ticket owned: its single draw asks for one.
    Sql("UPDATE Gacha SET gacha_display_condition_value = 0 WHERE id = 2");
    Start();
    ASSERT_EQ(BannerGacha(), 2);
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_EQ(OpenBoxes(), (std::vector<BoxView>{{engine::Format(GachaBannerCellView::ConfirmFormat,
                                                                 TextHelper::GetTagFromItemID(21), 1, 1),
                                                  {"いいえ", "はい"}}}));
    const size_t sounds = SoundCount();
    ASSERT_TRUE(run->Press("はい"));
    run->Step(5);
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"032"});
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{TextHelper::GetTagFromItemID(21) + "が足りません。", {}, "", true}}));
    EXPECT_TRUE(ArrivalsAt("GachaDirection").empty());
}

TEST_F(GachaLobbyTest, AFullPoolShowsItsBoxInsteadOfTheConfirmationAndLeadsToThePool) {
    Sql("INSERT INTO UserStockContent (content_type, content_id, quantity) VALUES (1, 1, 100)");
    SetGems(5000);
    Start();
    ASSERT_TRUE(run->Press(DrawButton(true)));
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{LocalizedText::GetText("PoolContentsIsFull"), {"妖怪広場へ"}, "", true}}));
    ASSERT_TRUE(run->Press("妖怪広場へ"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(ArrivalsAt("GachaDirection").empty());
}

// The discount look follows the same sale rules as the plain one: once the schedule's window has closed
// the lobby offers no draw of the gacha.
TEST_F(GachaLobbyTest, AGachaWhoseScheduleClosedOffersNoDrawInTheDiscountLook) {
    Sql("UPDATE GachaSchedule SET display_forever = 0, display_end_at = '" +
        DatabaseDate::ToText(Now().AddMinutes(10)) + "' WHERE id = 1");
    SetGems(5000);
    Start();
    ASSERT_EQ(BannerGacha(), 1);
    ASSERT_TRUE(Banner()->objDiscountButtons->activeSelf());
    EXPECT_NE(run->driver.Find("Gacha/Banner/Content/DiscountButtons/Multiple"), nullptr);
    RealTime::SetReferenceDate(Now().AddMinutes(11));
    // A button still shown from before the end starts nothing.
    ASSERT_TRUE(run->Press("Gacha/Banner/Content/DiscountButtons/Multiple"));
    run->Step(2);
    EXPECT_TRUE(OpenBoxes().empty());
    // At the next selection the buttons are gone.
    ASSERT_TRUE(TapTab(3));
    ASSERT_TRUE(TapTab(1));
    EXPECT_EQ(BannerGacha(), 1);
    EXPECT_EQ(run->driver.Find("Gacha/Banner/Content/DiscountButtons/Single"), nullptr);
    EXPECT_EQ(run->driver.Find("Gacha/Banner/Content/DiscountButtons/Multiple"), nullptr);
    EXPECT_TRUE(ArrivalsAt("GachaDirection").empty());
}

// The bonus box names the count from two lotteries on.
class GachaBonus : public GachaLobbyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GachaBonus, AfterTheDrawSceneHasClosedTheBonusBoxNamesTheItemAndTheCount) {
    const bool isMultiple = GetParam();
    SetGems(5000);
    Start();
    ASSERT_TRUE(run->Press(DrawButton(isMultiple)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([&] { return !ArrivalsAt("GachaDirection").empty() && run->Settled(); }));
    run->Step(5);
    EXPECT_TRUE(OpenBoxes().empty()) << "the bonus box came up over the draw scene";
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    ASSERT_TRUE(run->RunUntil([&] { return !OpenBoxes().empty(); }));
    // Sample gacha 1 gives item 22 with every draw.
    const std::string count = isMultiple ? LocalizedText::GetText("CountNameOther") + "10" : "";
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"【" + TextHelper::GetTagFromItemResoureceID(22) + "ガチャチケットのかけら" +
                                                      count + "】\nを受け取りました！",
                                                  {},
                                                  "",
                                                  true}}));
}

INSTANTIATE_TEST_SUITE_P(Draws, GachaBonus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Multiple" : "Single"; });

// The gacha drawn may leave the list while its draw runs (its sale over): on return another gacha, one
// without a bonus, is shown, and the box still names the bonus of the draw.
TEST_F(GachaLobbyTest, TheBonusBoxNamesTheDrawnGachasBonusAlsoWhenAnotherGachaIsShownOnReturn) {
    SetGems(5000);
    Start();
    ASSERT_EQ(BannerGacha(), 1);
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([&] { return !ArrivalsAt("GachaDirection").empty() && run->Settled(); }));
    Sql(kClosedScheduleOfGacha1);
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    ASSERT_EQ(BannerGacha(), 3);
    ASSERT_TRUE(run->RunUntil([&] { return !OpenBoxes().empty(); }, {60}));
    EXPECT_EQ(OpenBoxes(), (std::vector<BoxView>{{"【" + TextHelper::GetTagFromItemResoureceID(22) + "ガチャチケットのかけら】\nを受け取りました！",
                                                  {},
                                                  "",
                                                  true}}));
}

// The lobby's boxes close with their cancel button or the back key, leaving the lobby as it was; only
// the confirmation of a draw waits for its answer.
TEST_F(GachaLobbyTest, ThePlayerClosesEveryBoxOfTheLobbyButTheConfirmationWithoutAnAnswer) {
    SetGems(10);
    // Gacha 2 shown without a ticket owned.
    Sql("UPDATE Gacha SET gacha_display_condition_value = 0 WHERE id = 2");
    Start();
    ASSERT_EQ(BannerGacha(), 2);
    auto* manager = MessageBoxManager::Instance();
    auto close = [&](bool byBackKey) {
        MessageBox* box = manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1);
        if (byBackKey) {
            run->driver.PressBackKey();
        } else {
            ASSERT_TRUE(box->cancelButton && box->cancelButton->gameObject()->activeInHierarchy()) << "no cancel button";
            ASSERT_TRUE(run->driver.Press(box->cancelButton->gameObject()));
        }
        ASSERT_TRUE(run->RunUntil([&] { return OpenBoxes().empty() && run->Settled(); }));
    };
    const std::vector<std::string> lobby{"Home", "Gacha"};

    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_EQ(OpenBoxes().size(), 1u);
    run->driver.PressBackKey();
    run->Step(5);
    ASSERT_EQ(OpenBoxes().size(), 1u) << "the confirmation went without an answer";
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_EQ(OpenBoxes(), (std::vector<BoxView>{{TextHelper::GetTagFromItemID(21) + "が足りません。", {}, "", true}}));
    close(true);
    ASSERT_FALSE(HasFatalFailure()) << "the item box";

    ASSERT_TRUE(TapTab(1));
    ASSERT_TRUE(run->Press(DrawButton(true)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_EQ(OpenBoxes(), (std::vector<BoxView>{{GemTag() + "が足りません\nショップで購入しますか？", {"ショップへ"}, "", true}}));
    close(false);
    ASSERT_FALSE(HasFatalFailure()) << "the gem box";
    EXPECT_EQ(run->Screens(), lobby);

    Sql("INSERT INTO UserStockContent (content_type, content_id, quantity) VALUES (1, 1, 100)");
    ASSERT_TRUE(run->Press(DrawButton(true)));
    ASSERT_EQ(OpenBoxes(), (std::vector<BoxView>{{LocalizedText::GetText("PoolContentsIsFull"), {"妖怪広場へ"}, "", true}}));
    close(true);
    ASSERT_FALSE(HasFatalFailure()) << "the pool box";
    EXPECT_EQ(run->Screens(), lobby);

    // Gacha 1's bonus box after a draw.
    Sql("DELETE FROM UserStockContent");
    SetGems(5000);
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([&] { return !ArrivalsAt("GachaDirection").empty() && run->Settled(); }));
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    ASSERT_TRUE(run->RunUntil([&] { return !OpenBoxes().empty(); }));
    close(false);
    ASSERT_FALSE(HasFatalFailure()) << "the bonus box";
    EXPECT_EQ(run->Screens(), lobby);
    EXPECT_EQ(ArrivalsAt("GachaDirection").size(), 1u);
    EXPECT_TRUE(ArrivalsAt("Shop").empty());
    EXPECT_TRUE(ArrivalsAt("Pool").empty());
}

// ---- Over the wire --------------------------------------------------------------------------------

TEST_F(GachaWireTest, TheLobbyPlaysItsMusicAtEveryAppearance) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(run->audio->IsPlaying(AudioRequestNames::BGM(3)));
    ASSERT_TRUE(run->Press("Gacha/PoolButton"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Pool"; }));
    run->audio->Stop(AudioRequestNames::BGM(3));
    ASSERT_FALSE(run->audio->IsPlaying(AudioRequestNames::BGM(3)));
    run->stacker->Pop(2);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(run->audio->IsPlaying(AudioRequestNames::BGM(3)));
}

// The gem box's way to the shop is the shop's entry check: the server is asked about the shop's
// maintenance before "Shop" comes up.
TEST_F(GachaWireTest, TheGemBoxLeadsToTheShopThroughItsEntryCheck) {
    StartOverTheWire(10);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(UserPlayingStatus::Shared()->TotalGem(), 10);
    Server().Admin("POST", "/requests/clear");
    // Gacha 1's ten draws for gems.
    if (BannerGacha() != 1) {
        ASSERT_TRUE(TapTab(1));
    }
    ASSERT_TRUE(run->Press(DrawButton(true)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    ASSERT_EQ(test_support::OpenBoxes(),
              (std::vector<test_support::BoxView>{{GemTag() + "が足りません\nショップで購入しますか？", {"ショップへ"}, "", true}}));
    ASSERT_TRUE(run->Press("ショップへ"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Settled() && run->Screens().back() == "Shop"; }, {3000}));
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Gacha", "Shop"}));
    EXPECT_TRUE(test_support::OpenBoxes().empty());
    const ojson asked = Server().Admin("GET", "/requests?path=/api/shop/maintenance");
    ASSERT_EQ(asked["requests"].size(), 1u) << asked.dump();
    EXPECT_EQ(asked["requests"][0]["response_code"], 1);
    EXPECT_TRUE(Server().Admin("GET", "/requests?path=/api/gacha/draw")["requests"].empty());
}

// Sample gacha 1 gives a bonus item with every draw; a draw that the server refused and the player
// dropped with the maintenance box's OK gave nothing, and the lobby says nothing of a bonus.
TEST_F(GachaWireTest, ADrawRefusedByTheServerShowsNoBonusBox) {
    StartOverTheWire(5000);
    ASSERT_FALSE(HasFatalFailure());
    if (BannerGacha() != 1) {
        ASSERT_TRUE(TapTab(1));
    }
    ASSERT_NE(Banner()->recordExtraItemID, 0);
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"response_code", 9}, {"error_message", "15:00まで"}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }, {3000}));
    ASSERT_TRUE(PressMaintenanceBoxOk()) << test_support::OpenBoxes()[0];
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && !Direction(); }, {3000}));
    ASSERT_TRUE(WaitForLobby());
    run->Step(30);
    EXPECT_TRUE(test_support::OpenBoxes().empty()) << test_support::OpenBoxes()[0];
    EXPECT_EQ(UserPlayingStatus::Shared()->free_gem, 5000);
}

}  // namespace
}  // namespace game::gacha_tests
