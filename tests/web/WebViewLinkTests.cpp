// The web-view scene as links and pages use it: the general dialog opened by "webview" links on the
// pages of the test server's web-view host, closed by "close" links, the button and the back key, the message-box
// background, and the routing of the links that pages follow, with the pages that may speak to the
// application.
#include <gtest/gtest.h>

#include "web/WebViewTestSupport.h"

namespace {

using webtest::WebViewLinkTest;
using game::MessageBoxWebView;
using game::WebViewController;
using game::WebViewSceneController;
using game::WebViewURL;
using game::WebViewURLServices;
using stacktest::trace;

TEST_F(WebViewLinkTest, AWebviewLinkOpensTheGeneralDialogOnTheHostJoinedWithThePathByOneSlash) {
    struct Case {
        std::string host;
        const char* link;
    };
    const Case cases[] = {
        {Url("/webview/"), "webview:index.html"},
        {Url("/webview"), "webview:index.html"},
        {Url("/webview/"), "webview:/index.html"},
        {Url("/webview"), "webview://index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + " " + c.link);
        // The link carries just a path, so the host has to be set before the link is handled.
        WebViewURL::SetHostURL(c.host);
        game::URLSchemeController().CheckURLScheme(c.link);
        EXPECT_EQ(scene->CurrentMessageBox(), dialog);
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_TRUE(BackgroundButtonShown());
        ASSERT_TRUE(dialog->webViewData.has_value());
        EXPECT_EQ(dialog->webViewData->Url, Host("index.html"));
        EXPECT_FALSE(dialog->webViewData->IsForceBrowserOpen);
        EXPECT_TRUE(dialog->webViewData->CustomCallbackData.empty());
        // The page waits for the opening (no animation here, then half a second).
        Frames(12);
        // From the second case on, the dialog is still showing the page of the case before, so a
        // null view here also proves that reopening let go of the earlier web view.
        EXPECT_EQ(view(), nullptr) << "the page opened before the dialog's opening had ended";
        WaitForPage(Host("index.html"));
        // PageFile gives an empty string for a file it cannot open, and an empty page would then
        // compare equal to it.
        ASSERT_FALSE(PageFile("index.html").empty());
        EXPECT_EQ(view()->content(), PageFile("index.html"));
        EXPECT_TRUE(view()->GetVisibility());
        // The whole list is compared, so a script run twice for one load would fail here.
        EXPECT_EQ(view()->evaluatedScripts(), std::vector<std::string>{WebViewController::PageLoadedScript});
        EXPECT_EQ(area->PageUrl(), Host("index.html"));
    }
}

TEST_F(WebViewLinkTest, ACloseLinkHidesTheDialogWithItsDismissEventsAndItsSound) {
    Open(Host("index.html"));
    // The area drops its own reference on closing, so view() no longer leads to this web view. The
    // Ref still does, and turns false once the object is destroyed.
    engine::Ref<engine::EmbeddedWebView> page(view());
    // Open has traced the WillShow and DidShow events by now. They are cleared so that the next
    // comparison holds the events of the closing alone.
    trace().clear();
    // The page follows the link.
    page->ReceiveMessageFromPage("close:");
    EXPECT_EQ(trace(), (std::vector<std::string>{"dialog.WillDismiss", "dialog.DidDismiss"}));
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(BackgroundButtonShown());
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);
    EXPECT_TRUE(audio->IsPlaying("SE_002"));
    // Hiding takes effect at once while the object lives until the frame is stepped, so visibility
    // is read before Frames(1) and destruction after it.
    EXPECT_FALSE(page->GetVisibility());
    Frames(1);
    EXPECT_FALSE(page) << "the web view of the page was not destroyed";

    // With no dialog shown a close link does nothing, and the dialog keeps its page for the next showing.
    trace().clear();
    // No page is left to send the link, so it goes straight to the link handler.
    game::URLSchemeController().CheckURLScheme("close:");
    EXPECT_TRUE(trace().empty());
    EXPECT_EQ(dialog->webViewData->Url, Host("index.html"));
}

TEST_F(WebViewLinkTest, AWebviewLinkInsideThePageReopensTheDialogOnTheNewPage) {
    Open(Host("index.html"));
    trace().clear();
    view()->ReceiveMessageFromPage("webview:topics");
    // No frame is stepped between the message and this check: the full dismissal and the new
    // showing both happen inside the call, in that order.
    EXPECT_EQ(trace(), (std::vector<std::string>{"dialog.WillDismiss", "dialog.DidDismiss", "dialog.WillShow",
                                                 "dialog.DidShow"}));
    EXPECT_TRUE(audio->IsPlaying("SE_002"));
    WaitForPage(Host("topics"));
    // The list belongs to one web view. Had the old one been reused, it would hold index.html
    // before topics.
    EXPECT_EQ(view()->requestedUrls(), std::vector<std::string>{Host("topics")}) << "a new web view opens the new page";
}

TEST_F(WebViewLinkTest, ADialogHidesTheBoxBackgroundWhileItIsShown) {
    auto* boxes = stacker->FindSceneController<game::MessageBoxSceneController>();
    ASSERT_NE(boxes, nullptr);
    // No box open: the background stays hidden throughout.
    Open(Host("index.html"));
    EXPECT_FALSE(boxes->Background()->activeSelf());
    scene->HideCurrentMessageBox();
    // Closing may bring the background back just for a box that is still open. Turning it on
    // regardless would fail here.
    EXPECT_FALSE(boxes->Background()->activeSelf());

    auto* box = game::MessageBoxManager::Instance()->Create<game::MessageBoxSimple>();
    ASSERT_NE(box, nullptr);
    game::MessageBoxManager::Instance()->Show(box);
    Frames(1);
    // The background has to be up first, or its being hidden under the dialog would prove nothing.
    ASSERT_TRUE(boxes->Background()->activeSelf());
    Open(Host("index.html"));
    EXPECT_FALSE(boxes->Background()->activeSelf());
    scene->HideCurrentMessageBox();
    EXPECT_TRUE(boxes->Background()->activeSelf());
}

TEST_F(WebViewLinkTest, TheBackKeyAndTheBackgroundButtonCloseTheDialog) {
    // Logo lies beneath the dialog and traces a back key that reaches it. The first press, with no
    // dialog open, proves that it does, so the missing "Logo.Back" later means that the dialog
    // kept the key.
    stacktest::Behaviour("Logo").backKey = true;
    stacktest::Behaviour("Logo").traceBackKey = true;
    driver.PressBackKey();
    EXPECT_EQ(trace(), std::vector<std::string>{"Logo.Back"});

    Open(Host("index.html"));
    trace().clear();
    driver.PressBackKey();
    EXPECT_EQ(trace(), (std::vector<std::string>{"dialog.WillDismiss", "dialog.DidDismiss"})) << "the key went on";
    EXPECT_EQ(scene->CurrentMessageBox(), nullptr);

    Open(Host("index.html"));
    trace().clear();
    // A tap beside the dialog.
    ASSERT_EQ(driver.HitsAt({20, 20}).front(), scene->backgroundBtn->gameObject());
    driver.Tap({20, 20});
    EXPECT_EQ(trace(), (std::vector<std::string>{"dialog.WillDismiss", "dialog.DidDismiss"}));
}

// What one message from the page did: "closed" (the web view), "push <scene>", "load <url>" (in place),
// "open <url>" (the external browser), "custom <scheme>".
class PageMessageTest : public WebViewLinkTest {
protected:
    // Sends one message and gathers its effects from the trace, the scene stack, the web view's
    // requests and the device. The result is grouped in that order and not by time, so expected
    // lists name "closed" or "custom" first, then "push", "load" and "open".
    std::vector<std::string> Send(const std::string& message) {
        trace().clear();
        device().openedUrls.clear();
        engine::EmbeddedWebView* page = view();
        EXPECT_NE(page, nullptr) << "no page is open";
        // Opening the page was itself a request. With one request counted here and two after a
        // link to topics, the loop below starts at index 1 and reports just the new one.
        const size_t loads = page ? page->requestedUrls().size() : 0;
        // The same area serves every case of a test. Without the clearing, the listener of an
        // earlier Send would stay and "closed" would be reported more than once.
        area->closeCompleteCallback.Clear();
        area->closeCompleteCallback += [] { trace().push_back("closed"); };
        // Stack 2 is the one the fixture fills with Logo and Home. A push shows as a change of its
        // top scene's name.
        const std::string before = stacker->Peek(2)->SceneName();
        if (page) page->ReceiveMessageFromPage(message);
        Frames(15);
        std::vector<std::string> done;
        // The trace also receives the dialog's own events, which are left out here.
        for (const std::string& line : trace())
            if (line == "closed" || line.starts_with("custom ")) done.push_back(line);
        if (stacker->Peek(2)->SceneName() != before) done.push_back("push " + stacker->Peek(2)->SceneName());
        // The message may have closed or replaced the web view and left this pointer dangling, so
        // it is compared with the current view before it is used.
        if (page && view() == page)
            for (size_t i = loads; i < page->requestedUrls().size(); ++i) done.push_back("load " + page->requestedUrls()[i]);
        for (const std::string& url : device().openedUrls) done.push_back("open " + url);
        while (stacker->GetSceneCount(2) > 1) Run(stacker->PopCoroutine(2));
        // The stack is back to one scene here, so the next case starts from the same place.
        return done;
    }
    engine::Device& device() { return engine.Get<engine::Device>(); }

    // An empty done list means that the message had no effect at all. The force flag comes last
    // with a default, so plain cases can leave it out.
    struct Case {
        std::string page;
        std::string message;
        std::vector<std::string> done;
        bool force = false;
    };
    // Each case opens its page anew with the same two custom schemes. The "file" callback is there
    // to show where file links end up: a refused one must give an empty list, and one that fell
    // through to the custom links would give "custom file".
    void Check(const std::vector<Case>& cases) {
        const game::URLSchemeController::CustomCallbackData custom = {
            {"share", [] { trace().push_back("custom share"); }},
            {"file", [] { trace().push_back("custom file"); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.page + " says " + c.message + (c.force ? " (forced)" : ""));
            Open(c.page, c.force, custom);
            EXPECT_EQ(Send(c.message), c.done);
        }
    }
};

// Addresses are sorted by site and not by folder: "/elsewhere/page" lies outside "/webview/" but
// loads in place, while the same port under the name localhost goes to the browser. Battle is not
// a registered scene, so its link does not even close the dialog.
TEST_F(PageMessageTest, PagesOfTheWebHostFollowAndPostLinks) {
    const std::string page = Host("index.html");
    Check({
        {page, "scene-load:Home", {"closed", "push Home"}},
        {page, "pagemessage:scene-load:Home", {"closed", "push Home"}},
        {page, "scene-load:Battle", {}},
        {page, Host("topics"), {"load " + Host("topics")}},
        {page, "https://example.com/campaign", {"open https://example.com/campaign"}},
        {page, Url("/elsewhere/page"), {"load " + Url("/elsewhere/page")}},
        {page, "http://localhost:" + std::to_string(server.Port()) + "/webview/topics",
         {"open http://localhost:" + std::to_string(server.Port()) + "/webview/topics"}},
        {page, "browser:https://example.com/", {"open https://example.com/"}},
        {page, "browser:javascript:alert(1)", {}},
        {page, "share:line", {"custom share"}},
        {page, "not a link", {}},
        // Packaged pages and other files are not for remote pages.
        {page, "file:///android_asset/Policy/policy.html", {}},
        {page, "file:///data/data/app/files/A", {}},
    });
}

// File addresses are judged by where they lead once dots and percent codes are resolved.
// "Help/..%2F..%2Ffiles/A" reads as "Help/../../files/A", which leaves the asset folder and is
// refused. A file address that names a host is refused too.
TEST_F(PageMessageTest, PackagedPagesMayLeadToOtherPackagedPagesOnly) {
    const std::string page = "file:///android_asset/Help/faq/howtoplay.html";
    Check({
        {page, "file:///android_asset/Policy/policy.html", {"load file:///android_asset/Policy/policy.html"}},
        {page, "file:///android_asset/../files/A", {}},
        {page, "file:///android_asset/%2e%2e/files/A", {}},
        {page, "file:///android_asset/Help/..%2F..%2Ffiles/A", {}},
        {page, "file:///sdcard/Download/page.html", {}},
        {page, "file://evil.example/android_asset/x.html", {}},
        {page, Host("topics"), {"load " + Host("topics")}},
        {page, "close:", {"closed"}},
        {page, "scene-load:Home", {"closed", "push Home"}},
    });
}

TEST_F(PageMessageTest, PagesOutsideTheApplicationAreNotHeard) {
    // Nothing listens on this port, so the page cannot load. That is enough, because Open waits
    // for a finished load just for addresses of the test server, and for others until the request
    // is made.
    const std::string foreign = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/promo";
    const std::string hostLookalike = Url("/webview/").replace(0, 7, "https://");
    Check({
        {foreign, "scene-load:Home", {}},
        {foreign, "close:", {}},
        {foreign, "webview:index.html", {}},
        {foreign, Host("topics"), {}},
        {foreign, "https://example.com/", {}},
        {foreign, "share:line", {}},
        {hostLookalike + "index.html", "scene-load:Home", {}},
    });
}

// The flag concerns the links a page follows, not the page opened by the request, which still
// shows in the web view. The topics page, loaded in place without the flag, now goes to the
// browser, and a file link reaches the custom callback.
TEST_F(PageMessageTest, AForcedBrowserTakesEveryWebAddressAndTheOtherLinksStillWork) {
    const std::string page = Host("index.html");
    Check({
        {page, "https://example.com/x", {"open https://example.com/x"}, true},
        {page, Host("topics"), {"open " + Host("topics")}, true},
        {page, "scene-load:Home", {"closed", "push Home"}, true},
        {page, "file:///android_asset/Policy/policy.html", {"custom file"}, true},
        {page, "share:line", {"custom share"}, true},
    });
}

// The host and its source are shared by the whole process and no fixture resets them here, so the
// test sets both at its start and puts them back at its end.
TEST(WebViewURLTest, AnUnsetHostComesFromTheStoredServerConfigurationOnce) {
    WebViewURL::SetHostURL("");
    int reads = 0;
    WebViewURLServices::Installed().StoredWebViewHost = [&] {
        ++reads;
        return std::string("https://web.example.test/");
    };
    EXPECT_EQ(WebViewURL::HostURL(), "https://web.example.test/");
    EXPECT_EQ(WebViewURL::HostURL(), "https://web.example.test/");
    // Two reads of the host made one call to the source: the first answer is kept.
    EXPECT_EQ(reads, 1);
    WebViewURL::SetHostURL("https://debug.example.test/");
    EXPECT_EQ(WebViewURL::HostURL(), "https://debug.example.test/");
    // The lambda refers to the local counter, so it must be removed before the test returns.
    WebViewURLServices::Installed().StoredWebViewHost = nullptr;
    WebViewURL::SetHostURL("");
    EXPECT_EQ(WebViewURL::HostURL(), "");
}

}  // namespace
