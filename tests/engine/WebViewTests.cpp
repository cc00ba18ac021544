/*
 * Tests the embedded web view against a local HTTP server and packaged files. A test starts a
 * load, steps the engine until the view raises a notice, and compares the notices as text. Results
 * are delivered during engine steps, while the server answers in real time, so waiting needs both
 * frames and short sleeps. Competing loads and the destruction of a view during a load are covered
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/WebView.h"

using namespace engine;

namespace {

// A web view whose notices are written down as text, in order.
struct ViewUnderTest {
    // The handlers capture this, so an instance must not be copied or moved after construction.
    // The Engine has to exist first, since the view's object is created in it.
    ViewUnderTest() {
        auto* g = GameObject::Create("WebView");
        view = g->AddComponent<EmbeddedWebView>();
        view->Init({[this](const std::string& m) { notices.push_back("message " + m); },
                    [this](const std::string& e) { notices.push_back("error " + e); },
                    [this](int status) { notices.push_back("http " + std::to_string(status)); },
                    [this](const std::string& url) { notices.push_back("loaded " + url); }},
                   true, "LaneBattle/1.0");
    }
    // Steps until a notice arrives (or the frames run out).
    void StepUntilNotice(Engine& e, size_t count = 1) {
        // The sleep gives the server real time to answer, as 2000 frames could otherwise pass
        // before a response arrives. Running out of frames is not reported here; the caller's
        // check of notices then fails.
        for (int i = 0; i < 2000 && notices.size() < count; ++i) {
            e.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Ref<EmbeddedWebView> view;
    std::vector<std::string> notices;
};

}  // namespace

TEST(EmbeddedWebView, LoadsThePageOverHttpAndTellsHowItWent) {
    LoopbackServer server;
    server.server.Get("/webview/topics", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("<html><body>お知らせ p=" + req.get_param_value("p") + "</body></html>", "text/html");
    });
    server.server.Get("/webview/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/webview/topics";
    Engine e;
    ViewUnderTest t;
    EXPECT_TRUE(t.view->isInitialized());
    EXPECT_TRUE(t.view->transparent());

    t.view->Load(server.Url("/webview/topics?p=2"));
    EXPECT_TRUE(t.view->isLoading());
    // Load itself raises nothing; the notice waits for a later step.
    EXPECT_TRUE(t.notices.empty());
    t.StepUntilNotice(e);
    ASSERT_EQ(t.notices, (std::vector<std::string>{"loaded " + server.Url("/webview/topics?p=2")}));
    EXPECT_EQ(t.view->statusCode(), 200);
    EXPECT_EQ(t.view->content(), "<html><body>お知らせ p=2</body></html>");
    EXPECT_FALSE(t.view->isLoading());
    EXPECT_EQ(server.Requests()[0].Header("User-Agent"), "LaneBattle/1.0");

    struct Case {
        std::string url;
        std::string notice;
    };
    std::vector<Case> cases = {
        {server.Url("/webview/gone"), "http 404"},
        {refused, "error Cannot connect to destination host"},
        // Packaged pages are read from the application's asset folder; other files are not pages.
        {"file:///android_asset/Help/faq/howtoplay.html#sub01", "loaded file:///android_asset/Help/faq/howtoplay.html#sub01"},
        {"file:///android_asset/Help/faq/none.html", "error no packaged page"},
        {"file:///android_asset/../README.md", "error no packaged page"},
        {"file:///etc/passwd", "error unsupported address: file:///etc/passwd"},
        {"javascript:alert(1)", "error unsupported address: javascript:alert(1)"},
    };
    size_t sent = server.Requests().size();
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared before Load, because StepUntilNotice returns at once if an old notice is still
        // there.
        t.notices.clear();
        t.view->Load(c.url);
        t.StepUntilNotice(e);
        // A .. path that leaves the asset folder gives the same notice as a page that does not
        // exist, and a fragment such as #sub01 stays in the reported address.
        EXPECT_EQ(t.notices, (std::vector<std::string>{c.notice}));
    }
    EXPECT_EQ(server.Requests().size(), sent + 1);  // only the http address reached the server
    // The first load plus the seven cases; refused addresses are recorded too.
    EXPECT_EQ(t.view->requestedUrls().size(), 8u);
}

TEST(EmbeddedWebView, RecordsWhatItIsAskedAndPassesOnThePagesMessages) {
    Engine e;
    ViewUnderTest t;
    t.view->SetMargins(10, 200, 10, 300);
    t.view->SetVisibility(true);
    t.view->EvaluateJS("document.body.style.background = 'white';");
    t.view->ReceiveMessageFromPage("webview:///topics?p=3");
    t.view->ReceiveMessageFromPage("close:///");
    EXPECT_EQ(t.view->margins(), (EmbeddedWebView::Margins{10, 200, 10, 300}));
    EXPECT_TRUE(t.view->GetVisibility());
    EXPECT_EQ(t.view->evaluatedScripts(), (std::vector<std::string>{"document.body.style.background = 'white';"}));
    // No engine step has run, so messages from the page reach the handler within the call, in
    // order.
    EXPECT_EQ(t.notices, (std::vector<std::string>{"message webview:///topics?p=3", "message close:///"}));
}

TEST(EmbeddedWebView, OnlyTheLatestLoadOfALivingViewIsTold) {
    LoopbackServer server;
    server.StallOn("/webview/slow");
    server.server.Get("/webview/quick", [](const httplib::Request&, httplib::Response& res) { res.set_content("q", "text/html"); });
    Engine e;
    ViewUnderTest t;
    t.view->Load(server.Url("/webview/slow"));
    t.view->Load(server.Url("/webview/quick"));
    t.StepUntilNotice(e);
    // The first notice ends the wait, so extra frames give a wrong notice from the slow load a
    // chance to show.
    e.Run(5, 1.0f / 60.0f);
    EXPECT_EQ(t.notices, (std::vector<std::string>{"loaded " + server.Url("/webview/quick")}));
    EXPECT_EQ(e.Get<Http>().InFlightCount(), 0u);  // the older load was stopped

    // A view destroyed while its page loads raises nothing afterwards.
    t.notices.clear();
    t.view->Load(server.Url("/webview/quick"));
    // The view is gone from here on, so the checks read the notices and the Http service instead
    // of t.view.
    DestroyImmediate(t.view->gameObject());
    e.Run(30, 1.0f / 60.0f);
    EXPECT_TRUE(t.notices.empty());
    EXPECT_EQ(e.Get<Http>().InFlightCount(), 0u);
}
