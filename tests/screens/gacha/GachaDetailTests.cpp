// The gacha detail box as the player opens it from the banner: the rate rows and the character tables
// built from the gacha's lotteries (the featured followers in a table of their own on top), the
// gacha's page loaded from the test server's web-view host, switching between the two pages, and a
// thumbnail's tap, which opens the follower's character detail box above.
#include <gtest/gtest.h>

#include "GachaTestSupport.h"
#include "engine/WebView.h"
#include "screens/gacha/MessageBoxGachaDetail.h"
#include "screens/roster/MessageBoxCharacterDetail.h"
#include "support/TestServer.h"
#include "support/TestServerBundles.h"
#include "ui/MessageBoxManager.h"
#include "web/WebViewLoadingIcon.h"
#include "web/WebViewURL.h"

namespace game::gacha_tests {
namespace {

class GachaDetail : public GachaLobbyTest {
public:
    void SetUp() override {
        GachaLobbyTest::SetUp();
        ASSERT_NE(test_support::TestServer::Shared().Port(), 0);
        WebViewURL::SetHostURL(test_support::TestServer::Shared().Base() + "/webview/");
        // Gacha 1 with four lotteries, in table order R 80, UR 3, SR 17 and a facility 5; the UR
        // group has a featured follower (13) and another (14), the SR group only a featured one (10).
        Sql("DELETE FROM GachaLottery WHERE gacha_id = 1");
        Sql("INSERT INTO GachaLottery (id, gacha_id, gacha_lottery_content_group_id, weight) VALUES "
            "(100, 1, 2, 80), (101, 1, 4, 3), (102, 1, 3, 17), (103, 1, 6, 5)");
        Sql("INSERT INTO GachaLotteryContent (id, group_id, content_type, content_id, is_feature) VALUES "
            "(100, 6, 6, 1, 0), (101, 4, 1, 14, 0)");
    }
    // The lobby up, with the pictures from the test server's asset bundles.
    void StartWithBundles() {
        Start({}, [] { test_support::ServeTestServerBundles(); });
    }
    void TearDown() override {
        WebViewURL::SetHostURL("");
        GachaLobbyTest::TearDown();
    }

    MessageBoxGachaDetail* Box() {
        auto* manager = MessageBoxManager::Instance();
        for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
            if (auto* box = dynamic_cast<MessageBoxGachaDetail*>(manager->GetMessageBoxAtIndex(i))) return box;
        return nullptr;
    }
    // Opens the box with the banner's detail button.
    void Open() {
        ASSERT_TRUE(run->Press("Gacha/Banner/Content/DetailButton"));
        ASSERT_TRUE(run->RunUntil([&] { return Box() != nullptr; }));
    }
    engine::EmbeddedWebView* Page() {
        WebViewController* area = Box() ? Box()->webView.Get() : nullptr;
        return area ? area->webView.Get() : nullptr;
    }
    bool NativePageShown() { return Box() && Box()->detailView->objPage->activeSelf(); }
    void ShowPage(MessageBoxGachaDetail::DetailPage page) {
        ASSERT_TRUE(run->driver.Press(Box()->tabPages[static_cast<size_t>(page)]->gameObject()));
        run->Step();
    }

    // The texts of an active container's active children: each child's labels joined with " ".
    std::vector<std::string> Rows(engine::Transform* container, const char* label) {
        std::vector<std::string> rows;
        for (const auto& child : container->gameObject()->Children()) {
            if (!child->activeSelf()) continue;
            std::string text;
            for (auto* part : child->GetComponentsInChildren<engine::Text>(true))
                if (!label || part->gameObject()->name == label) text += (text.empty() ? "" : " ") + part->text;
            rows.push_back(text);
        }
        return rows;
    }
    // The thumbnails of the character tables, top table first.
    std::vector<engine::GameObject*> Thumbnails() {
        std::vector<engine::GameObject*> found;
        for (const auto& table : Box()->detailView->rectLayout->gameObject()->Children())
            if (table->activeSelf())
                if (engine::Transform* group = table->transform()->Find("Group"))
                    for (const auto& cell : group->gameObject()->Children()) found.push_back(cell.get());
        return found;
    }
};

TEST_F(GachaDetail, TheRateRowsGoFromTheHighestRarityDownWithTheFacilityLast) {
    StartWithBundles();
    Open();
    GachaDetailView* view = Box()->detailView.Get();
    EXPECT_EQ(Rows(view->rectRateTable.Get(), nullptr),
              (std::vector<std::string>{"超激レア 3%", "激レア 17%", "レア 80%", "施設 5%"}));
    EXPECT_EQ(view->textNotice->text, LocalizedText::GetText("GachaNoticeMessage"));
}

TEST_F(GachaDetail, TheFeaturedFollowersOfTheLastFeaturedLotteryAreOnTopAndTheTablesFollowByRarity) {
    StartWithBundles();
    Open();
    GachaDetailView* view = Box()->detailView.Get();
    // The SR lottery comes after the UR one in weight order: its featured follower wins.
    EXPECT_EQ(Rows(view->rectLayout.Get(), "Title"),
              (std::vector<std::string>{"ピックアップ激レアキャラクター", "超激レアキャラクター", "レアキャラクター"}));
    std::vector<std::string> names;
    for (engine::GameObject* cell : Thumbnails()) names.push_back(cell->name);
    EXPECT_EQ(names, (std::vector<std::string>{"10", "14", "7"}));
    // The featured table has the featured colour, the others their rarity's.
    const auto& tables = view->rectLayout->gameObject()->Children();
    auto colour = [&](size_t i) { return tables[i]->transform()->Find("TitleImage")->gameObject()->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(colour(0), view->colorRecommendedTable);
    EXPECT_EQ(colour(1), view->GetRarityTextColor(4));
    EXPECT_EQ(colour(2), view->GetRarityTextColor(2));
    EXPECT_NE(view->GetRarityTextColor(4), view->GetRarityTextColor(2));
    EXPECT_EQ(view->GetRarityTextColor(9), engine::Color::white());
}

// The web-view host as the server configuration may give it: with or without the closing slash.
class GachaPage : public GachaDetail, public ::testing::WithParamInterface<const char*> {
public:
    void SetUp() override {
        GachaDetail::SetUp();
        WebViewURL::SetHostURL(test_support::TestServer::Shared().Base() + GetParam());
    }
    WebViewLoadingIcon* Spinner() { return Box() && Box()->webView ? Box()->webView->loadingIcon.Get() : nullptr; }
};

TEST_P(GachaPage, TheGachaPageLoadsFromTheWebViewHostAfterTheOpeningWaitUnderTheSpinner) {
    StartWithBundles();
    Open();
    EXPECT_FALSE(NativePageShown());
    ASSERT_NE(Spinner(), nullptr);
    EXPECT_TRUE(Spinner()->IsPlay()) << "no spinner through the opening wait";
    const std::string url = test_support::TestServer::Shared().Base() + "/webview/gachas/1";
    ASSERT_TRUE(run->RunUntil([&] { return Page() && Page()->url() == url && !Page()->isLoading(); }))
        << (Page() ? Page()->url() : std::string("no page"));
    EXPECT_EQ(Page()->statusCode(), 200);
    EXPECT_NE(Page()->content().find("妖怪ガチャ"), std::string::npos);
    EXPECT_TRUE(Box()->webViewData->IsForceBrowserOpen);
    run->Step();
    EXPECT_FALSE(Spinner()->IsPlay()) << "the spinner turns on over the loaded page";
    // Back to the gacha's page: the spinner again until it has loaded; the native page stops it at once.
    ShowPage(MessageBoxGachaDetail::DetailPage::Character);
    ASSERT_TRUE(run->RunUntil([&] { return NativePageShown(); }));
    ShowPage(MessageBoxGachaDetail::DetailPage::Gacha);
    EXPECT_TRUE(Spinner()->IsPlay());
    ShowPage(MessageBoxGachaDetail::DetailPage::Character);
    EXPECT_FALSE(Spinner()->IsPlay());
    // Closing the box closes the page.
    ASSERT_TRUE(run->driver.Press(Box()->frameCancelButton->gameObject()));
    ASSERT_TRUE(run->RunUntil([&] { return Box() == nullptr; }));
    EXPECT_FALSE(Banner()->isActiveDetail);
}

INSTANTIATE_TEST_SUITE_P(Hosts, GachaPage, ::testing::Values("/webview/", "/webview"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).back() == '/' ? "WithTheSlash" : "WithoutTheSlash";
                         });

TEST_F(GachaDetail, SwitchingPagesAgainAndAgainLeavesEachThumbnailWithOneTapAndATapOpensTheFollower) {
    StartWithBundles();
    Open();
    for (int round = 0; round < 3; ++round) {
        ShowPage(MessageBoxGachaDetail::DetailPage::Character);
        ASSERT_TRUE(run->RunUntil([&] { return NativePageShown(); })) << "round " << round;
        EXPECT_EQ(Page(), nullptr) << "the web page stays open under the native page";
        for (engine::GameObject* cell : Thumbnails()) {
            EXPECT_EQ(cell->GetComponent<engine::Button>()->onClick.Count(), 1u) << cell->name << " in round " << round;
            // The follower's thumbnail, loaded before the page was shown.
            EXPECT_NE(cell->GetComponent<engine::Image>()->sprite, nullptr) << cell->name << " in round " << round;
        }
        ShowPage(MessageBoxGachaDetail::DetailPage::Gacha);
        ASSERT_TRUE(run->RunUntil([&] { return !NativePageShown() && Page() != nullptr; })) << "round " << round;
    }
    ShowPage(MessageBoxGachaDetail::DetailPage::Character);
    ASSERT_TRUE(run->RunUntil([&] { return NativePageShown(); }));
    engine::GameObject* thumbnail = Thumbnails()[1];
    ASSERT_EQ(thumbnail->name, "14");
    ASSERT_TRUE(run->driver.Press(thumbnail));
    auto* manager = MessageBoxManager::Instance();
    auto top = [&] { return manager->GetMessageBoxAtIndex(manager->ActiveMessageBoxCount() - 1); };
    ASSERT_TRUE(run->RunUntil([&] { return dynamic_cast<MessageBoxCharacterDetail*>(top()) != nullptr; }));
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 2);
    EXPECT_EQ(dynamic_cast<MessageBoxCharacterDetail*>(top())->Title(), Follower::GetFromID(14)->name);
    manager->CancelForefront();
    ASSERT_TRUE(run->RunUntil([&] { return top() == Box(); }));
}

}  // namespace
}  // namespace game::gacha_tests
