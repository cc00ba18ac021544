// The first reading of a follower form with an account on the test server: the request goes over the
// wire once, the reward arrives as the server's operation, and the pager gets its touches back however
// the request ends.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "framework/LoadingSceneController.h"
#include "ui/MessageBoxManager.h"

namespace librarytest {
namespace {

class LibraryReadOverTheWire : public LibraryTest {
public:
    bool OverTheWire() const override { return true; }

    bool PagerTakesTouches() { return Detail()->windowControler->GetCanvas()->blocksRaycasts; }
    static const game::UserFollowerLibrary* Row(int followerId) {
        static std::vector<game::UserFollowerLibrary> rows;
        rows = DatabaseAccess::SelectFrom<game::UserFollowerLibrary>().ToList();
        for (const auto& row : rows)
            if (row.follower_id == followerId) return &row;
        return nullptr;
    }
    static int FreeGems() { return DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0).free_gem; }
    bool BoxOpen() { return !test_support::OpenBoxes().empty(); }
    void CloseToNothing() {
        ASSERT_TRUE(run->RunUntil([this] { return !BoxOpen(); }));
        run->stacker->Pop(2);
        ASSERT_TRUE(run->RunUntilScreen("Home"));
    }
};

// The account's forms 1, 4 and 7 are unread. Showing form 1 sends its reading once; the server's
// operation marks it read and adds the 50 gems of its reward; the box names them; while the request
// and the box last the pager takes no touches; once dismissed the thumbnail loses its NEW. Shown
// again, nothing more is sent.
TEST_F(LibraryReadOverTheWire, TheReadRewardGoesOverTheWireOnce) {
    ASSERT_EQ(FreeGems(), 300);
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(run->RunUntil([this] { return OnTop("LibraryDetail") && Detail() && BoxOpen(); }));
    EXPECT_FALSE(PagerTakesTouches());
    const auto boxes = test_support::OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "ちびおにの図鑑報酬として\nジェムを50個受け取りました。");
    EXPECT_EQ(boxes[0].title, "");
    const auto requests = ReadRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(testserver_tests::ojson::parse(requests[0])["follower_id"], 1);
    ASSERT_NE(Row(1), nullptr);
    EXPECT_TRUE(Row(1)->is_already_read) << "written by the server's operation";
    EXPECT_EQ(FreeGems(), 350);
    EXPECT_TRUE(Look(Detail()->charaInfoView->GetLibraryThumbnail(0)).isNew);

    ASSERT_TRUE(Tap("×"));
    ASSERT_TRUE(run->RunUntil([this] { return !BoxOpen(); }));
    EXPECT_TRUE(PagerTakesTouches());
    EXPECT_FALSE(Look(Detail()->charaInfoView->GetLibraryThumbnail(0)).isNew);

    BackToList();
    EXPECT_FALSE(Look(Slot(true, 0, 0)).isNew);
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    ASSERT_TRUE(ApiIdle());
    EXPECT_EQ(ReadRequests().size(), 1u);
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(FreeGems(), 350);
}

// Paging onto an unread form reads it there: the second entry's form 4.
TEST_F(LibraryReadOverTheWire, PagingOntoAnUnreadFormReadsIt) {
    OpenDetailFor(1, true);
    ASSERT_TRUE(run->RunUntil([this] { return BoxOpen(); }));
    ASSERT_TRUE(Tap("×"));
    CloseToNothing();
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    ASSERT_TRUE(Tap("▶"));
    ASSERT_TRUE(run->RunUntil([this] { return BoxOpen(); }));
    EXPECT_EQ(test_support::OpenBoxes()[0].message, "こだまの図鑑報酬として\nジェムを50個受け取りました。");
    const auto requests = ReadRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(testserver_tests::ojson::parse(requests[1])["follower_id"], 4);
}

// A later form of the group, chosen by its step thumbnail, is read under its own id: the box names
// that form, and once dismissed it is that thumbnail that loses its NEW.
TEST_F(LibraryReadOverTheWire, ChoosingALaterFormReadsThatForm) {
    test_support::TestServer::Shared().Admin(
        "POST", "/operations",
        {{"access_token", accessToken},
         {"update_records",
          {{{"class_name", "UserFollowerLibrary"}, {"row", {{"record_id", 10}, {"follower_id", 2}, {"is_already_read", 0}}}}}}});
    Sql("INSERT INTO UserFollowerLibrary (record_id, follower_id, is_already_read) VALUES (10, 2, 0)");
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(run->RunUntil([this] { return OnTop("LibraryDetail") && Detail() && BoxOpen(); }));
    ASSERT_TRUE(Tap("×"));
    ASSERT_TRUE(run->RunUntil([this] { return !BoxOpen() && Idle(); }));
    auto* info = Detail()->charaInfoView.Get();
    ASSERT_FALSE(Look(info->GetLibraryThumbnail(0)).isNew);
    ASSERT_TRUE(Look(info->GetLibraryThumbnail(1)).isNew);

    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step1"));
    ASSERT_TRUE(run->RunUntil([this] { return BoxOpen(); }));
    EXPECT_EQ(test_support::OpenBoxes().at(0).message, "あかおにの図鑑報酬として\nジェムを50個受け取りました。");
    const auto requests = ReadRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(testserver_tests::ojson::parse(requests[1])["follower_id"], 2);
    ASSERT_TRUE(Tap("×"));
    ASSERT_TRUE(run->RunUntil([this] { return !BoxOpen(); }));
    EXPECT_TRUE(PagerTakesTouches());
    EXPECT_FALSE(Look(info->GetLibraryThumbnail(1)).isNew);
    EXPECT_FALSE(Look(info->GetLibraryThumbnail(0)).isNew);
    ASSERT_NE(Row(2), nullptr);
    EXPECT_TRUE(Row(2)->is_already_read);

    // Back on the first form and again on the second: nothing more is sent.
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step0"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(TapObject("LibraryDetail/InfoPanel/Steps/Step1"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(ApiIdle());
    EXPECT_EQ(ReadRequests().size(), 2u);
    EXPECT_FALSE(BoxOpen());
}

// The box names the reward of the group's row with the smallest priority, the first in table order
// among equals; only a free-gem reward names the gem and its count word.
struct RewardCase {
    const char* name;
    const char* rows;  // more RewardContent rows of group 1 (id, priority, content type, quantity)
    const char* message;
};

class LibraryReadRewardText : public LibraryReadOverTheWire, public testing::WithParamInterface<RewardCase> {};

TEST_P(LibraryReadRewardText, TheBoxNamesTheFirstRewardOfTheGroup) {
    const RewardCase& c = GetParam();
    Sql(std::string("INSERT INTO RewardContent (id, group_id, priority, content_type, content_id, quantity) VALUES ") + c.rows);
    OpenDetailFor(1, true);
    ASSERT_TRUE(run->RunUntil([this] { return BoxOpen(); }));
    EXPECT_EQ(test_support::OpenBoxes().at(0).message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryReadRewardText,
    testing::Values(RewardCase{"AnItemBeforeTheGems", "(1000, 1, 0, 2, 7, 3)", "ちびおにの図鑑報酬として\nを3受け取りました。"},
                    RewardCase{"TheFirstOfEqualPriorities", "(1000, 1, 0, 4, NULL, 7), (1001, 1, 0, 2, 7, 3)",
                               "ちびおにの図鑑報酬として\nジェムを7個受け取りました。"},
                    RewardCase{"ALaterPriorityIsPassedOver", "(1000, 1, 2, 2, 7, 3)",
                               "ちびおにの図鑑報酬として\nジェムを50個受け取りました。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a reward row for the form's group the screen shows no box, keeps the form unread on the
// screen and gives the pager its touches back.
TEST_F(LibraryReadOverTheWire, AMissingRewardGivesTheTouchesBack) {
    Sql("DELETE FROM RewardContent WHERE group_id = 1");
    OpenDetailFor(1, true);
    ASSERT_TRUE(ApiIdle());
    run->Step(3);
    EXPECT_EQ(ReadRequests().size(), 1u);
    EXPECT_FALSE(BoxOpen());
    EXPECT_TRUE(PagerTakesTouches());
    EXPECT_FALSE(Detail()->IsRewardPending());
    EXPECT_FALSE(Detail()->ShownEntry()->IsAlreadRead);
}

// A read request that the server refuses ends in the API's error box, with the busy indicator out of
// its way; its OK drops the request from the queue, and the pager takes touches again although no
// answer came.
TEST_F(LibraryReadOverTheWire, AFailedAndDroppedRequestGivesTheTouchesBack) {
    test_support::TestServer::Shared().Admin("POST", "/faults",
                                             {{"path", "/api/library/read"}, {"response_code", 1006}, {"count", 1}});
    auto* loading = run->stacker->FindSceneController<game::LoadingSceneController>();
    ASSERT_NE(loading, nullptr);
    OpenDetailFor(1, true);
    ASSERT_TRUE(run->RunUntil([this] { return api->IsWaitingErrorSolution() && BoxOpen(); }));
    EXPECT_FALSE(loading->root->activeInHierarchy()) << "the indicator lies over the box";
    EXPECT_FALSE(PagerTakesTouches());
    EXPECT_TRUE(Detail()->IsRewardPending());
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return !api->IsWaitingErrorSolution() && !BoxOpen(); }));
    ASSERT_TRUE(run->RunUntil([this] { return !Detail()->IsRewardPending(); }, {300}));
    EXPECT_TRUE(PagerTakesTouches());
    EXPECT_FALSE(Row(1)->is_already_read);
    EXPECT_EQ(ReadRequests().size(), 1u);
}

// A screen's own busy cover (requested with Show, with or without the overlay following the API) yields
// to the API's error box, so the box's OK can be tapped; after the decision the cover is back only
// while the screen still holds it: the API's failure withdraws an overlay that follows it.
struct CoverCase {
    const char* name;
    bool autoShow;
    bool backAfterDecision;
};

class LibraryReadUnderACover : public LibraryReadOverTheWire, public testing::WithParamInterface<CoverCase> {};

TEST_P(LibraryReadUnderACover, TheCoverYieldsToTheErrorBoxUntilItIsAnswered) {
    const CoverCase& c = GetParam();
    // The refusal is held on the server until the cover is up, so it cannot come back during the tap.
    test_support::TestServer::Shared().Admin(
        "POST", "/faults", {{"path", "/api/library/read"}, {"response_code", 1006}, {"count", 1}, {"hold", true}});
    auto* loading = run->stacker->FindSceneController<game::LoadingSceneController>();
    ASSERT_NE(loading, nullptr);
    MarkRead(1);
    OpenList();
    ASSERT_TRUE(TapSlot(true, 0, 0));
    ASSERT_TRUE(WaitForDetail());
    ASSERT_TRUE(ApiIdle());
    ASSERT_TRUE(ReadRequests().empty());
    // The next form is unread: paging onto it sends its reading, which the server refuses. The screen
    // covers itself as the page starts to move.
    ASSERT_TRUE(Tap("▶"));
    ASSERT_FALSE(api->IsWaitingErrorSolution());
    loading->SetAutoShowDuringAPILoad(c.autoShow);
    loading->Show();
    ASSERT_TRUE(loading->root->activeInHierarchy());
    ASSERT_TRUE(run->RunUntil([this] { return ReadRequests().size() == 1u; }));
    test_support::TestServer::Shared().Admin("POST", "/faults/release");
    ASSERT_TRUE(run->RunUntil([this] { return api->IsWaitingErrorSolution() && BoxOpen(); }));
    EXPECT_FALSE(loading->root->activeInHierarchy()) << "the cover lies over the box";
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(run->RunUntil([this] { return !api->IsWaitingErrorSolution() && !BoxOpen(); }));
    run->Step(2);
    EXPECT_EQ(loading->root->activeInHierarchy(), c.backAfterDecision);
    loading->Hide();
    run->Step(2);
    EXPECT_FALSE(loading->root->activeInHierarchy());
    loading->SetAutoShowDuringAPILoad(true);
}

INSTANTIATE_TEST_SUITE_P(Overlay, LibraryReadUnderACover,
                         testing::Values(CoverCase{"FollowingTheAPI", true, false}, CoverCase{"ScreensOwn", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Offline nothing is sent and the form stays unread.
TEST_F(LibraryReadOverTheWire, OfflineNothingIsSent) {
    run->engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    OpenDetailFor(1, true);
    run->Step(5);
    EXPECT_TRUE(ReadRequests().empty());
    EXPECT_FALSE(BoxOpen());
    EXPECT_FALSE(Row(1)->is_already_read);
    EXPECT_TRUE(PagerTakesTouches());
}

}  // namespace
}  // namespace librarytest
