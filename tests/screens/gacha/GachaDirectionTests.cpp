// The draw scene over the wire: a single and a ten-draw from the lobby go to the test server, nothing
// is written locally before its answer, the use button takes the player back to the lobby, uses the
// copies and runs the mission hooks, and afterwards the gems and the pool agree between the server and
// the local database. A draw that the maintenance box's OK drops leaves the scene. The use of the
// copies is one transaction per stock row.
#include "GachaDirectionTestSupport.h"

#include <algorithm>
#include <map>

#include "data/FollowerRules.h"
#include "data/MasterCharacters.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "screens/gacha/GachaResultListViewPhase.h"
#include "screens/gacha/ResultFollowerThumbnail.h"
#include "engine/Canvas.h"
#include "engine/ParticleSystem.h"
#include "framework/OrderInLayerSetter.h"
#include "ui/LocalizedText.h"

namespace game::gacha_tests {
namespace {

struct DrawCase {
    const char* name;
    bool isMultiple;
    int gemsBefore;
    int gemsAfter;  // a new account's single draw takes its one ticket, its first ten-draw the discount price
    // The boxes of the ticket pieces the gacha's lottery reward brings (one a lottery; the account has none
    // before): each a localisation key and its arguments.
    std::vector<std::pair<const char*, std::vector<int>>> pieceBoxes;
};

class GachaDirectionWire : public GachaWireTest, public ::testing::WithParamInterface<DrawCase> {};

std::map<int, int> LocalItems() {
    std::map<int, int> items;
    for (const UserItem& row : DatabaseAccess::SelectFrom<UserItem>().ToList()) items[row.item_id] = row.quantity;
    return items;
}

std::map<std::string, std::string> LocalStock() {
    std::map<std::string, std::string> rows;
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList())
        rows[std::to_string(row.record_id)] = std::to_string(row.content_id) + "x" + std::to_string(row.quantity);
    return rows;
}

TEST_P(GachaDirectionWire, DrawsOverTheWireAndLeavesWithTheCopiesUsed) {
    const DrawCase& c = GetParam();
    StartOverTheWire(c.gemsBefore);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(UserPlayingStatus::Shared()->free_gem, c.gemsBefore);
    const std::map<int, int> itemsBefore = LocalItems();
    const std::vector<UserFollower> followersBefore = DatabaseAccess::SelectFrom<UserFollower>().ToList();

    // The answer is held: until it comes, nothing is written locally.
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"hold", true}});
    if (BannerGacha() != 1) {
        ASSERT_TRUE(TapTab(1));
    }
    ASSERT_EQ(BannerGacha(), 1);
    ASSERT_TRUE(run->Press(DrawButton(c.isMultiple)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([this] { return Direction() != nullptr && api->IsCalling(); }));
    run->Step(10);
    EXPECT_FALSE(Direction()->IsReady());
    EXPECT_TRUE(LocalStock().empty());
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList().at(0).free_gem, c.gemsBefore);
    EXPECT_EQ(LocalItems(), itemsBefore);
    // Released only once the server holds the draw (a release before it arrives would not free it).
    ASSERT_TRUE(run->RunUntil(
        [this] { return !Server().Admin("GET", "/requests?path=/api/gacha/draw")["requests"].empty(); }));
    Server().Admin("POST", "/faults/release");

    ASSERT_TRUE(run->RunUntil([this] { return Direction() && Direction()->IsReady() && run->Settled(); }));
    GachaDirectionSceneController* direction = Direction();
    ASSERT_TRUE(direction->response.has_value());
    const auto prizes = direction->response->prizes;
    ASSERT_EQ(prizes.size(), c.isMultiple ? 10u : 1u);
    EXPECT_FLOAT_EQ(direction->GetRockObjectScale(), c.isMultiple ? 1.9f : 1.0f);
    EXPECT_EQ(direction->lastUserStockContentRecordIdBeforeDrawGacha, 0);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList().at(0).free_gem, c.gemsAfter);
    int followerCopies = 0;
    for (const auto& prize : prizes) {
        if (prize.content_type != ContentType::Follower) continue;
        ++followerCopies;
        bool pooled = false;
        for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList())
            pooled = pooled || (row.record_id == prize.user_stock_content_record_id && row.content_id == prize.content_id);
        EXPECT_TRUE(pooled) << "the copy of follower " << prize.content_id << " is in the pool";
    }
    EXPECT_TRUE(hooks.empty());

    // The phases: the rock with its sound, then the single draw's prize revealed (a tap jumps to the
    // end of its reveal, OK goes on), the ten-draw skipped straight to the list with its music.
    EXPECT_TRUE(Rock()->IsActive());
    EXPECT_TRUE(SkipShown());
    if (c.isMultiple) {
        ASSERT_TRUE(StepUntil([this] { return !TakeStarted().empty() || !Rock()->IsActive(); }, 90));
        ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
        EXPECT_FALSE(run->audio->IsPlaying("SE_026")) << "the skip stops the rock's sounds";
        EXPECT_FALSE(Reveal()->IsActive());
    } else {
        ASSERT_TRUE(StepUntil([this] { return Reveal()->IsActive(); }));
        EXPECT_EQ(TakeStarted().front(), "SE_026") << "the rock's direction sound";
        ASSERT_TRUE(TapReveal());
        ASSERT_TRUE(StepUntil([this] { return !Reveal()->animation->isPlaying(); }, 5));
        ASSERT_TRUE(run->Press("GachaDirection/Reveal/OkButton"));
    }
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }, 5));
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(Rock()->IsActive());
    EXPECT_TRUE(run->audio->IsPlaying("BGM_003"));

    // The use button: back to the lobby, the copies used, the tag released, the hooks in order.
    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    // The ticket pieces of the draw bring their boxes first; each is closed with the back key.
    std::vector<std::string> boxes;
    ASSERT_TRUE(run->RunUntil([&] {
        if (!test_support::OpenBoxes().empty() && Direction()) {
            const std::string message = test_support::OpenBoxes()[0].message;
            if (boxes.empty() || boxes.back() != message) boxes.push_back(message);
            run->driver.PressBackKey();
        }
        return run->Settled() && !Direction();
    }));
    std::vector<std::string> expectedBoxes;
    for (const auto& [key, values] : c.pieceBoxes) {
        std::vector<engine::FormatArg> args(values.begin(), values.end());
        expectedBoxes.push_back(LocalizedText::GetTextFormatList(key, args));
    }
    EXPECT_EQ(boxes, expectedBoxes);
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(run->Screens(), (std::vector<std::string>{"Home", "Gacha"}));
    std::vector<std::string> expectedHooks;
    if (followerCopies > 0) expectedHooks.push_back("follower");
    EXPECT_EQ(hooks, expectedHooks);
    int pooledAfter = 0;
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList()) pooledAfter += row.quantity;
    int gainedPlus = 0;
    for (const UserFollower& now : DatabaseAccess::SelectFrom<UserFollower>().ToList()) {
        auto before = std::find_if(followersBefore.begin(), followersBefore.end(),
                                   [&](const UserFollower& f) { return f.record_id == now.record_id; });
        gainedPlus += before == followersBefore.end() ? 1 + now.plus : now.plus - before->plus;
    }
    EXPECT_EQ(gainedPlus + pooledAfter, followerCopies) << "no copy is lost or doubled by the use";
    // The rank, saved as the scene went away, counts the followers the use made.
    int rank = 0;
    for (const UserFollower& row : DatabaseAccess::SelectFrom<UserFollower>().ToList()) rank += row.level + row.plus;
    for (const UserFacility& row : DatabaseAccess::SelectFrom<UserFacility>().ToList()) rank += row.level + row.plus;
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList().at(0).rank, rank);

    // The journal of the use goes up; then the server and the local database agree.
    ASSERT_TRUE(ApiIdle());
    EXPECT_EQ(ServerRows("UserPlayingStatus").at(0)["free_gem"], std::to_string(c.gemsAfter));
    std::map<std::string, std::string> serverStock;
    for (auto& row : ServerRows("UserStockContent")) serverStock[row["record_id"]] = row["content_id"] + "x" + row["quantity"];
    EXPECT_EQ(serverStock, LocalStock());
    EXPECT_EQ(ServerRows("UserFollower").size(), DatabaseAccess::SelectFrom<UserFollower>().ToList().size());
    std::map<int, int> serverItems;
    for (auto& row : ServerRows("UserItem")) serverItems[std::stoi(row["item_id"])] = std::stoi(row["quantity"]);
    EXPECT_EQ(serverItems, LocalItems());
    if (!c.isMultiple) {
        EXPECT_EQ(LocalItems()[21], 0) << "the single draw took the ticket";
        EXPECT_EQ(LocalItems()[22], 1) << "and brought a piece";
    } else {
        EXPECT_EQ(LocalItems()[21], 3) << "the ten pieces became two tickets";
        EXPECT_EQ(LocalItems()[22], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GachaDirectionWire,
                         ::testing::Values(DrawCase{"Single", false, 300, 300,
                                                          {{"GachaTicketPieceDescription", {}}, {"GetGachaTicketPiece", {1, 4}}}},
                                                 DrawCase{"Ten", true, 1200, 200,
                                                          {{"GachaTicketPieceDescription", {}},
                                                           {"GetGachaTicketPieceAndConvertGachaTicket", {10, 10, 2}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The new players' gacha allows one draw: the server counts it, and the lobby the player comes back to
// lists the gacha no more.
TEST_F(GachaWireTest, TheNewPlayersGachaIsGoneFromTheLobbyOnceDrawn) {
    StartOverTheWire(1000);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<int> tabs = ShownTabs();
    ASSERT_NE(std::find(tabs.begin(), tabs.end(), 3), tabs.end());
    if (BannerGacha() != 3) {
        ASSERT_TRUE(TapTab(3));
    }
    ASSERT_EQ(BannerGacha(), 3);
    ASSERT_TRUE(DrawFromTheLobby(true));
    ASSERT_EQ(Direction()->response->prizes.size(), 10u);
    ASSERT_TRUE(SkipUseAndLeave());
    ASSERT_TRUE(WaitForLobby());
    const std::vector<int> after = ShownTabs();
    EXPECT_EQ(std::find(after.begin(), after.end(), 3), after.end()) << "the gacha's one draw is made";
    EXPECT_NE(BannerGacha(), 3);
    ASSERT_TRUE(ApiIdle());
    const std::vector<UserGachaCount> local = DatabaseAccess::SelectFrom<UserGachaCount>().ToList();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].gacha_id, 3);
    EXPECT_EQ(local[0].gacha_schedule_id, 3);
    EXPECT_TRUE(local[0].is_multiple);
    EXPECT_EQ(local[0].draw_count, 1);
    const auto server = ServerRows("UserGachaCount");
    ASSERT_EQ(server.size(), 1u);
    EXPECT_EQ(server[0].at("record_id"), std::to_string(local[0].record_id));
    EXPECT_EQ(server[0].at("draw_count"), "1");
}

// A draw refused for maintenance while the draw scene still loads: the loading overlay's indicator
// yields to the maintenance box, whose OK drops the draw and leaves the scene.
TEST_F(GachaWireTest, ADrawDroppedByTheMaintenanceBoxLeavesTheScene) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"response_code", 9}, {"error_message", "15:00まで"}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    run->Step(30);
    ASSERT_EQ(test_support::OpenBoxes().size(), 1u) << test_support::OpenBoxes()[0];
    ASSERT_FALSE(test_support::OpenBoxes()[0].buttons.empty());
    ASSERT_TRUE(PressMaintenanceBoxOk()) << test_support::OpenBoxes()[0];
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && !Direction(); }))
        << "the scene goes back to the lobby instead of waiting for an answer that never comes";
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(UserPlayingStatus::Shared()->free_gem, 300);
    EXPECT_TRUE(LocalStock().empty());
}

// The use of copies, on the local database: a write of the use that fails leaves the follower and the
// pool as they were, so the copy is neither doubled nor lost; once the writes go through, the copies
// become the follower and its plus.
class GachaUseCopies : public GachaDataTest {};

TEST_F(GachaUseCopies, AFailedWriteOfAUseChangesNothing) {
    const int followerId = 10;  // not owned by a new player
    ASSERT_FALSE(UserFollower::GetFromFollowerId(followerId).has_value());
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (5, 1, 10, 2)");
    std::vector<GachaDrawAPI::Prize> kept(2);
    for (auto& prize : kept) {
        prize.content_type = ContentType::Follower;
        prize.content_id = followerId;
        prize.user_stock_content_record_id = 5;
    }
    // The pool row's write fails after the follower was made.
    Sql("CREATE TRIGGER interrupted BEFORE UPDATE ON UserStockContent BEGIN SELECT RAISE(ABORT, 'interrupted'); END");
    EXPECT_EQ(GachaDirectionSceneController::UseCopies(kept), 0);
    EXPECT_FALSE(UserFollower::GetFromFollowerId(followerId).has_value()) << "the copy is not doubled";
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserStockContent>().ToList().at(0).quantity, 2);

    Sql("DROP TRIGGER interrupted");
    EXPECT_EQ(GachaDirectionSceneController::UseCopies(kept), 1) << "two copies of one row are one use";
    auto owned = UserFollower::GetFromFollowerId(followerId);
    ASSERT_TRUE(owned.has_value());
    const int plus = std::min(1, FollowersMaxLevelAndPlus::GetMaxPlusAt(Follower::GetFromID(followerId)->rarity));
    EXPECT_EQ(owned->plus, plus);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserStockContent>().ToList().at(0).quantity, 1 - plus);
}

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// The result list of a draw of three copies of a follower owned at one plus below its maximum. The
// server's answer is scripted; the pool row it stands for is put into the local database first.
class GachaResultList : public GachaWireTest {
public:
    struct Look {
        bool toPool;
        std::string plus;
        bool max;
        bool interactable;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> Looks() {
        std::vector<Look> looks;
        for (const auto& thumbnail : Direction()->gachaResultListViewPhase->resultFollowerThumbnails)
            looks.push_back({thumbnail->ToPool, thumbnail->plusText->text, thumbnail->maxText->gameObject()->activeSelf(),
                             thumbnail->button->interactable()});
        return looks;
    }
    [[nodiscard]] ::testing::AssertionResult Tap(int index) {
        if (!run->Press("GachaDirection/ResultList/Thumbnails/Thumbnail" + std::to_string(index)))
            return ::testing::AssertionFailure() << "no thumbnail " << index;
        run->Step(2);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(GachaResultList, CopiesPastTheMaximumPlusArePooledAndLocked) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    FollowersMaxLevelAndPlus::Update();
    const int maxPlus = FollowersMaxLevelAndPlus::GetMaxPlusAt(Rarity::N);
    ASSERT_GE(maxPlus, 2);
    Sql("UPDATE UserFollower SET plus = " + std::to_string(maxPlus - 1) + " WHERE follower_id = 1");
    Sql("INSERT INTO UserStockContent (record_id, content_type, content_id, quantity) VALUES (40, 1, 1, 3)");
    ojson prize = {{"content_type", 1}, {"content_id", 1}, {"user_stock_content_record_id", 40}};
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"body", DrawAnswer(ojson::array({prize, prize, prize}))}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([this] { return DirectionUp(); }));
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }));
    const std::string max = "+" + std::to_string(maxPlus);
    const std::string owned = "+" + std::to_string(maxPlus - 1);
    // The last two copies go into the pool and are locked; all three show the maximum.
    EXPECT_EQ(Looks(), (std::vector<Look>{{false, max, true, true}, {true, max, true, false}, {true, max, true, false}}));
    // Sending the used copy to the pool frees the two others.
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(Looks(), (std::vector<Look>{{true, owned, false, true}, {true, owned, false, true}, {true, owned, false, true}}));
    EXPECT_EQ(Direction()->gachaResultListViewPhase->resultFollowerThumbnails[0]->plusText->color,
              ResultThumbnail::BlackTextColor);
    // Marking one of them for use locks the remaining two again.
    ASSERT_TRUE(Tap(1));
    EXPECT_EQ(Looks(), (std::vector<Look>{{true, max, true, false}, {false, max, true, true}, {true, max, true, false}}));

    // A long press opens the follower's detail box, without the power-up.
    engine::GameObject* first = run->driver.Find("GachaDirection/ResultList/Thumbnails/Thumbnail0");
    ASSERT_NE(first, nullptr);
    auto point = run->driver.ScreenPointOf(first);
    ASSERT_TRUE(point.has_value());
    const auto looksBefore = Looks();
    run->driver.Drag(*point, *point, 45);
    EXPECT_EQ(Looks(), looksBefore) << "a long press does not toggle the copy";
    MessageBoxCharacterDetail* detail = nullptr;
    ASSERT_TRUE(run->RunUntil([&] {
        auto* boxes = MessageBoxManager::Instance();
        detail = boxes && boxes->ActiveMessageBoxCount() > 0
                     ? dynamic_cast<MessageBoxCharacterDetail*>(boxes->GetMessageBoxAtIndex(boxes->ActiveMessageBoxCount() - 1))
                     : nullptr;
        return detail != nullptr;
    }, {300}));
    EXPECT_EQ(detail->Title(), Follower::GetFromID(1)->name);
    EXPECT_FALSE(detail->powerUpButtonViewRoot && detail->powerUpButtonViewRoot->activeInHierarchy());
    run->driver.PressBackKey();
    ASSERT_TRUE(run->RunUntil([] { return test_support::OpenBoxes().empty(); }, {60}));

    ASSERT_TRUE(run->Press("GachaDirection/ResultList/UseButton"));
    ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && !Direction(); }));
    EXPECT_EQ(UserFollower::GetFromFollowerId(1)->plus, maxPlus);
    EXPECT_EQ(DatabaseAccess::SelectFrom<UserStockContent>().ToList().at(0).quantity, 2);
    EXPECT_EQ(hooks, (std::vector<std::string>{"follower"}));
}

}  // namespace
}  // namespace game::gacha_tests

namespace game::gacha_tests {
namespace {

// A draw whose answer fails with an HTTP error, while the draw scene waits for it: the shared error
// box's retry sends the same draw again and the scene goes on with its answer; its title button goes to
// the title screen, the scene leaving without a use and without the mission hooks. The failed attempt
// is not processed by the server, so the account pays for one draw at most.
struct FailedDrawCase {
    const char* name;
    const char* button;
    bool drawn;
};

class GachaFailedDraw : public GachaWireTest, public ::testing::WithParamInterface<FailedDrawCase> {};

TEST_P(GachaFailedDraw, TheErrorBoxRetriesTheDrawOrLeavesForTheTitle) {
    const FailedDrawCase& c = GetParam();
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    const int ticketsBefore = LocalItems()[21];
    ASSERT_GE(ticketsBefore, 1) << "a new account's single draw takes its ticket";
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"http_status", 500}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([] { return !test_support::OpenBoxes().empty(); }));
    run->Step(5);
    ASSERT_NE(Direction(), nullptr);
    EXPECT_FALSE(Direction()->IsReady()) << "the scene still waits for its answer";
    EXPECT_TRUE(LocalStock().empty());
    ASSERT_TRUE(run->Press(c.button));

    if (c.drawn) {
        ASSERT_TRUE(run->RunUntil([this] { return DirectionUp(); }));
        ASSERT_TRUE(Direction()->response.has_value());
        ASSERT_EQ(Direction()->response->prizes.size(), 1u);
        const bool followerPrize = Direction()->response->prizes[0].content_type == ContentType::Follower;
        EXPECT_TRUE(Rock()->IsActive());
        // The ticket pieces of the draw bring their boxes first; each is closed with the back key.
        ASSERT_TRUE(SkipUseAndLeave());
        ASSERT_TRUE(WaitForLobby());
        EXPECT_EQ(hooks, followerPrize ? std::vector<std::string>{"follower"} : std::vector<std::string>{});
    } else {
        ASSERT_TRUE(run->RunUntil([this] { return run->Settled() && run->Screens() == std::vector<std::string>{"Title"}; }));
        EXPECT_TRUE(hooks.empty());
        EXPECT_TRUE(LocalStock().empty());
    }
    ASSERT_TRUE(ApiIdle());
    const int ticketsAfter = c.drawn ? ticketsBefore - 1 : ticketsBefore;
    EXPECT_EQ(LocalItems()[21], ticketsAfter);
    std::map<int, int> serverItems;
    for (auto& row : ServerRows("UserItem")) serverItems[std::stoi(row["item_id"])] = std::stoi(row["quantity"]);
    EXPECT_EQ(serverItems[21], ticketsAfter) << "the server took the cost of one draw at most";
    std::map<std::string, std::string> serverStock;
    for (auto& row : ServerRows("UserStockContent")) serverStock[row["record_id"]] = row["content_id"] + "x" + row["quantity"];
    EXPECT_EQ(serverStock, LocalStock());
    EXPECT_EQ(Server().Admin("GET", "/requests?path=/api/gacha/draw")["requests"].size(), c.drawn ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GachaFailedDraw,
                         ::testing::Values(FailedDrawCase{"Retry", "リトライ", true},
                                           FailedDrawCase{"Title", "タイトル", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GachaResultList, AThumbnailsEffectsSortWithItsCanvasEachTimeItBecomesActive) {
    StartOverTheWire();
    ASSERT_FALSE(HasFatalFailure());
    ojson prize = {{"content_type", 1}, {"content_id", 1}, {"user_stock_content_record_id", 0}};
    Server().Admin("POST", "/faults", {{"path", "/api/gacha/draw"}, {"body", DrawAnswer(ojson::array({prize}))}});
    ASSERT_TRUE(run->Press(DrawButton(false)));
    ASSERT_TRUE(run->Press("はい"));
    ASSERT_TRUE(run->RunUntil([this] { return DirectionUp(); }));
    ASSERT_TRUE(run->Press("GachaDirection/SkipButton"));
    ASSERT_TRUE(StepUntil([this] { return List()->IsActive(); }));
    ResultFollowerThumbnail* thumbnail = Direction()->gachaResultListViewPhase->resultFollowerThumbnails.at(0).Get();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->orderInLayerSetters.empty());

    // An effect carried by the thumbnail: its renderer sorts at the canvas's order plus its own.
    auto* effect = engine::GameObject::Create("Effect", thumbnail->gameObject()->transform());
    auto* renderer = effect->AddComponent<engine::ParticleSystemRenderer>();
    effect->AddComponent<engine::ParticleSystem>();
    auto* setter = effect->AddComponent<OrderInLayerSetter>();
    setter->defaultOrderInLayer = 4;
    thumbnail->orderInLayerSetters.emplace_back(setter);
    auto* canvas = thumbnail->GetComponentInParent<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    ASSERT_GT(canvas->sortingOrder, 0) << "the draw scene's canvas sorts with its place in the stack";
    EXPECT_EQ(renderer->sortingOrder, 0) << "nothing changes while the thumbnail stays active";
    for (int order : {canvas->sortingOrder, canvas->sortingOrder + 100}) {
        canvas->sortingOrder = order;
        thumbnail->gameObject()->SetActive(false);
        thumbnail->gameObject()->SetActive(true);
        EXPECT_EQ(renderer->sortingOrder, order + 4);
    }
}

}  // namespace
}  // namespace game::gacha_tests
