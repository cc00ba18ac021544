// The web dialogs on their pages: the addresses of the pages, the news-topic dialog and the general
// dialog on the test server's web-view host, the packaged pages, the product site's page, the spinner
// while a page loads, the web view's place over its area, and the load and HTTP errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Configuration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "support/ScopedConfiguration.h"
#include "web/WebViewLoadingIcon.h"
#include "web/WebViewTestSupport.h"

namespace {

using game::MessageBoxTopics;
using game::WebViewController;
using game::WebViewURL;
using webtest::WebViewLinkTest;

TEST(WebViewAddresses, HostPagesJoinTheHostWithOneSlashAndPackagedPagesTheAssetFolder) {
    struct Case {
        std::string host;
        std::string gacha;
        std::string topics;
    };
    const Case cases[] = {
        {"https://web.example.test/", "https://web.example.test/gachas/12", "https://web.example.test/topics?p=3"},
        {"https://web.example.test", "https://web.example.test/gachas/12", "https://web.example.test/topics?p=3"},
        {"https://web.example.test/news/", "https://web.example.test/news/gachas/12",
         "https://web.example.test/news/topics?p=3"},
    };
    game::WebViewURLServices::Installed().StoredWebViewHost = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        WebViewURL::SetHostURL(c.host);
        EXPECT_EQ(WebViewURL::Gacha(12), c.gacha);
        EXPECT_EQ(WebViewURL::NoticeTopicsUrl(3), c.topics);
    }
    WebViewURL::SetHostURL("");
    EXPECT_EQ(WebViewURL::Help(), "file:///android_asset/Help/faq/howtoplay.html");
    EXPECT_EQ(WebViewURL::Help("#sub02"), "file:///android_asset/Help/faq/howtoplay.html#sub02");
    EXPECT_EQ(WebViewURL::MissionHowToPlay(), "file:///android_asset/Help/faq/howtoplay1st.html#sub00");
    EXPECT_EQ(WebViewURL::PrivacyPolicyUrl(), "file:///android_asset/Policy/policy.html");
}

TEST(WebViewAddresses, TheSocialMediaPageIsOnTheConfiguredProductSite) {
    {
        test_support::ScopedConfiguration site;
        site.Set(WebViewURL::GameWebHostKey, "https://site.example.test");
        EXPECT_EQ(WebViewURL::TwitterUrl(), "https://site.example.test/twitter.html");
    }
    {
        test_support::ScopedConfiguration site;
        site.Set(WebViewURL::GameWebHostKey, "");
        EXPECT_EQ(WebViewURL::TwitterUrl(), "");
    }
}

class WebDialogTest : public WebViewLinkTest {
protected:
    engine::GameObject* Spinner(game::WebViewSceneMessageBox* box) {
        return box->webView->loadingIcon->loadingIcon.Get();
    }
    // Shows the dialog with the request and steps until its web view has the page (or gave up on it).
    void ShowAndWait(game::WebViewSceneMessageBox* box, WebViewController::WebViewData data, bool& spun) {
        const std::string url = data.Url;
        if (auto* topics = dynamic_cast<MessageBoxTopics*>(box))
            topics->SetWebView(std::move(data));
        else
            dialog->SetWebView(std::move(data));
        scene->Show(box);
        spun = false;
        WebViewController* target = box->webView.Get();
        StepUntil([&] {
            spun = spun || Spinner(box)->activeSelf();
            engine::EmbeddedWebView* page = target->webView.Get();
            return page && !page->requestedUrls().empty() && !page->isLoading() && !Spinner(box)->activeSelf();
        });
    }
};

TEST_F(WebDialogTest, TheTopicsDialogOpensTheNewsPageOfTheHostWithItsSpinnerAndClosesOnTheBackKey) {
    auto* topics = scene->GetMessageBox<MessageBoxTopics>();
    ASSERT_NE(topics, nullptr);
    WebViewController::WebViewData data;
    data.Url = WebViewURL::NoticeTopicsUrl(1);
    int opened = 0;
    data.OpenCallback = [&opened] { ++opened; };
    bool spun = false;
    ShowAndWait(topics, data, spun);
    EXPECT_TRUE(spun) << "no spinner while the page loaded";
    engine::EmbeddedWebView* page = topics->webView->webView.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), Host("topics?p=1"));
    EXPECT_EQ(page->content(), PageFile("topics.html"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(page->GetVisibility());

    // The web view lies over the dialog's area, in screen pixels from the screen's edges.
    const engine::Device& device = engine.Get<engine::Device>();
    const engine::EmbeddedWebView::Margins margins = page->margins();
    EXPECT_GT(margins.left, 0);
    EXPECT_GT(margins.right, 0);
    EXPECT_GT(margins.top, 0);
    EXPECT_GT(margins.bottom, 0);
    EXPECT_LT(margins.left + margins.right, device.screenWidth);
    EXPECT_LT(margins.top + margins.bottom, device.screenHeight);
    EXPECT_EQ(margins.left, margins.right) << "the dialog is centred";

    driver.PressBackKey();
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
    EXPECT_FALSE(topics->gameObject()->activeSelf());

    // Shown again without a new request it reopens its page, whose close link hides it.
    scene->Show(topics);
    StepUntil([&] { return topics->webView->webView && topics->webView->webView->url() == Host("topics?p=1"); });
    ASSERT_NE(topics->webView->webView->content().find("href=\"close:\""), std::string::npos);
    topics->webView->webView->ReceiveMessageFromPage("close:");
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
    EXPECT_FALSE(topics->gameObject()->activeSelf());
    EXPECT_EQ(topics->webView->webView.Get(), nullptr);
}

// A dialog closed during its opening (the half second before its page) never opens the page; shown
// again, it opens the page it kept.
TEST_F(WebDialogTest, ADialogClosedDuringItsOpeningNeverLoadsItsPage) {
    WebViewController::WebViewData data;
    data.Url = Host("index.html");
    int opened = 0;
    data.OpenCallback = [&opened] { ++opened; };
    dialog->SetWebView(std::move(data));
    scene->Show(dialog);
    Frames(5);
    EXPECT_TRUE(Spinner(dialog)->activeSelf());
    driver.PressBackKey();
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
    EXPECT_FALSE(Spinner(dialog)->activeSelf());
    Frames(60);
    EXPECT_EQ(view(), nullptr) << "the closed dialog opened its page";
    EXPECT_EQ(opened, 0);

    scene->Show(dialog);
    WaitForPage(Host("index.html"));
    EXPECT_EQ(view()->content(), PageFile("index.html"));
    EXPECT_EQ(opened, 1);
}

TEST_F(WebDialogTest, TheGeneralDialogOpensTheGachaPageOfTheHost) {
    scene->Show(WebViewURL::Gacha(2));
    WaitForPage(Host("gachas/2"));
    EXPECT_EQ(view()->content(), PageFile("gachas/2.html"));
    ASSERT_TRUE(driver.PressButton("WebView/MessageBoxWebView/CloseButton"));
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
}

TEST_F(WebDialogTest, PackagedPagesLoadFromTheApplicationsAssetFolder) {
    struct Case {
        std::string url;
        std::string title;
    };
    const Case cases[] = {
        {WebViewURL::Help(), "<title>遊び方</title>"},
        {WebViewURL::MissionHowToPlay(), "<title>はじめての方へ</title>"},
        {WebViewURL::PrivacyPolicyUrl(), "<title>プライバシーポリシー</title>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebViewController::WebViewData data;
        data.Url = c.url;
        bool spun = false;
        ShowAndWait(dialog, data, spun);
        ASSERT_NE(view(), nullptr);
        EXPECT_EQ(view()->url(), c.url);
        EXPECT_EQ(view()->statusCode(), 200);
        EXPECT_NE(view()->content().find(c.title), std::string::npos);
        // A link to another packaged page loads in place; an address of another site goes to the browser.
        engine.Get<engine::Device>().openedUrls.clear();
        view()->ReceiveMessageFromPage("https://example.com/");
        EXPECT_EQ(engine.Get<engine::Device>().openedUrls, std::vector<std::string>{"https://example.com/"});
        view()->ReceiveMessageFromPage(WebViewURL::PrivacyPolicyUrl());
        StepUntil([&] { return view()->url() == WebViewURL::PrivacyPolicyUrl(); });
        scene->HideCurrentMessageBox();
    }
}

TEST_F(WebDialogTest, ALoadErrorOrAnHttpErrorStopsTheSpinnerAndReachesTheErrorCallback) {
    struct Case {
        std::string url;
        WebViewController::WebViewStatus status;
    };
    const Case cases[] = {
        {"file:///android_asset/Help/faq/missing.html", WebViewController::WebViewStatus::ACCESS_FAILUER},
        {"file:///android_asset/../../README.md", WebViewController::WebViewStatus::ACCESS_FAILUER},
        {Host("missing.html"), WebViewController::WebViewStatus::HTTP_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<WebViewController::WebViewStatus> errors;
        WebViewController::WebViewData data;
        data.Url = c.url;
        data.ErrorCallback = [&errors](WebViewController::WebViewStatus status) { errors.push_back(status); };
        bool spun = false;
        ShowAndWait(dialog, data, spun);
        EXPECT_TRUE(spun);
        EXPECT_EQ(errors, std::vector<WebViewController::WebViewStatus>{c.status});
        EXPECT_FALSE(Spinner(dialog)->activeSelf());
        scene->HideCurrentMessageBox();
    }
}

// The product's web site is not the web-page host (here: the same server under another host name for
// the web-page host). Its social-media page is heard all the same, opened as the home drawer opens it
// (every web address to the browser) and as a plain page: the account link goes to the browser and
// the page's close link closes the dialog.
TEST_F(WebDialogTest, TheProductSitesSocialMediaPageSendsItsAccountLinkToTheBrowserAndClosesOnItsLink) {
    test_support::ScopedConfiguration site;
    site.Set(WebViewURL::GameWebHostKey, Url("/site/"));
    WebViewURL::SetHostURL("http://localhost:" + std::to_string(server.Port()) + "/webview/");
    const std::string page = Url("/site/twitter.html");
    ASSERT_EQ(WebViewURL::TwitterUrl(), page);
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "forced to the browser" : "in place");
        Open(WebViewURL::TwitterUrl(), force);
        EXPECT_NE(view()->content().find("公式SNS"), std::string::npos);
        ASSERT_NE(view()->content().find("href=\"https://twitter.example.test/lane_battle_client\""), std::string::npos);
        engine.Get<engine::Device>().openedUrls.clear();
        view()->ReceiveMessageFromPage("https://twitter.example.test/lane_battle_client");
        EXPECT_EQ(engine.Get<engine::Device>().openedUrls,
                  std::vector<std::string>{"https://twitter.example.test/lane_battle_client"});
        EXPECT_EQ(view()->url(), page);
        EXPECT_EQ(scene->CurrentMessageBox(), dialog);
        ASSERT_NE(view()->content().find("href=\"close:\""), std::string::npos);
        view()->ReceiveMessageFromPage("close:");
        EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
        EXPECT_EQ(view(), nullptr);
    }
}

// A web-view area with no canvas above it has nowhere to place a page: the open says so in the log
// and makes no web view.
TEST_F(WebDialogTest, AnAreaWithoutACanvasOpensNoPage) {
    engine::GameObject* loose = engine::GameObject::CreateUI("LooseArea");
    auto* area = loose->AddComponent<WebViewController>();
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    int opened = 0;
    WebViewController::WebViewData data;
    data.Url = Host("index.html");
    data.OpenCallback = [&opened] { ++opened; };
    area->Open(data);
    Frames(30);
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(errors, std::vector<std::string>{WebViewController::NoCanvasError});
    EXPECT_EQ(area->webView.Get(), nullptr);
    EXPECT_EQ(loose->GetComponentInChildren<engine::EmbeddedWebView>(true), nullptr);
    EXPECT_EQ(opened, 0);
    engine::Destroy(loose);
}

TEST_F(WebDialogTest, TheSpinnerTurnsClockwiseAtItsSpeedAndStandsUprightWhenStopped) {
    game::WebViewLoadingIcon* icon = dialog->webView->loadingIcon.Get();
    ASSERT_NE(icon, nullptr);
    dialog->gameObject()->SetActive(true);
    icon->AnimationPlay();
    EXPECT_TRUE(Spinner(dialog)->activeSelf());
    Frames(30);
    EXPECT_NEAR(Spinner(dialog)->transform()->localEulerAngles.z, -150, 6);
    icon->AnimationStop();
    EXPECT_FALSE(Spinner(dialog)->activeSelf());
    EXPECT_FLOAT_EQ(Spinner(dialog)->transform()->localEulerAngles.z, 0);
    dialog->gameObject()->SetActive(false);
}

}  // namespace
