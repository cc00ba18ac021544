#pragma once
// The web-view scene on the real stacker over the test server's web-view host: the general dialog and
// its web-view area, the dialog's events traced, frames stepped until a page has loaded, and the pages
// the server serves.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/LoopbackServer.h"
#include "engine/Resources.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequest.h"
#include "framework/SceneStacker.h"
#include "framework/StackTestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSimple.h"
#include "web/WebViewScene.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewURL.h"
#include "support/RunFrames.h"
#include "support/TestServer.h"

namespace webtest {

using game::MessageBoxWebView;
using game::WebViewController;
using game::WebViewSceneController;
using game::WebViewURL;
using game::WebViewURLServices;
using stacktest::trace;

class WebViewLinkTest : public stacktest::StackTest {
protected:
    WebViewLinkTest() : driver(engine) {
        game::LocalizedText::Reset();
        game::MessageBoxScene::Register();
        game::WebViewScene::Register();
        for (const char* name : {"Logo", "Home"}) stacktest::RegisterScene(name);
        settings.requireSceneNames = {"MessageBox", "WebView"};
        settings.stackSettings = {{2, {"Logo", "Home"}, false}, {12, {"MessageBox"}, false}, {13, {"WebView"}, false}};
        WebViewURLServices::Installed().StoredWebViewHost = nullptr;
        WebViewURL::SetHostURL(Url("/webview/"));
    }
    ~WebViewLinkTest() override {
        WebViewURL::SetHostURL("");
        game::LocalizedText::Reset();
    }

    void SetUp() override {
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Logo");
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("System");
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        audio = system->AddComponent<game::AudioPlayer>();
        audio->Initialize(10);
        auto* hideSound = engine.Get<engine::Resources>().Load<game::AudioRequest>("resources:///AudioRequests/SE_002/SE_002");
        ASSERT_NE(hideSound, nullptr);
        audio->AddRequest(*hideSound);
        Run(stacker->Initialize(&settings));
        Frames(2);
        scene = stacker->FindSceneController<WebViewSceneController>();
        ASSERT_NE(scene, nullptr);
        dialog = scene->GetMessageBox<MessageBoxWebView>();
        ASSERT_NE(dialog, nullptr);
        area = dialog->webView.Get();
        ASSERT_NE(area, nullptr);
        Watch();
        trace().clear();
    }

    void Watch() {
        for (auto [event, name] : {std::pair{&dialog->WillShowCallback, "WillShow"}, {&dialog->DidShowCallback, "DidShow"},
                                   {&dialog->WillDismissCallback, "WillDismiss"}, {&dialog->DidDismissCallback, "DidDismiss"}})
            event->Add([name = std::string(name)] { trace().push_back("dialog." + name); });
    }

    // Steps frames, each after the transfers under way have been waited for, until the condition holds.
    template <class F>
    void StepUntil(F condition, int limit = 1500) {
        EXPECT_TRUE(test_support::RunFramesUntil(engine, condition, test_support::Frames{limit})) << "not reached";
    }
    engine::EmbeddedWebView* view() const { return area->webView.Get(); }
    // Steps until the dialog's opening has handed the page to a web view (and, for pages of the
    // loopback host, until the page has loaded).
    void WaitForPage(const std::string& url) {
        StepUntil([&] { return view() && !view()->requestedUrls().empty(); });
        if (url.starts_with(Url("/"))) StepUntil([&] { return view() && view()->url() == url; });
    }
    // Shows the general dialog on the page with the request's settings and waits for the page.
    void Open(const std::string& url, bool force = false, game::URLSchemeController::CustomCallbackData custom = {}) {
        WebViewController::WebViewData data;
        data.Url = url;
        data.IsForceBrowserOpen = force;
        data.CustomCallbackData = std::move(custom);
        dialog->SetWebView(std::move(data));
        scene->Show(dialog);
        WaitForPage(url);
    }
    // An address on the test server, and one of its web-view host.
    std::string Url(const std::string& path) const { return server.Base() + path; }
    std::string Host(const std::string& path) const { return Url("/webview/" + path); }
    // The file the test server serves as that page of its web-view host.
    static std::string PageFile(const std::string& name) {
        std::ifstream file(CLIENT_SOURCE_DIR "/content/webview/" + name, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    bool BackgroundButtonShown() { return scene->backgroundBtn->gameObject()->activeSelf(); }

    const test_support::TestServer& server = test_support::TestServer::Shared();
    engine::UITestDriver driver;
    game::SceneStackSettings settings;
    game::SceneStacker* stacker = nullptr;
    game::AudioPlayer* audio = nullptr;
    WebViewSceneController* scene = nullptr;
    MessageBoxWebView* dialog = nullptr;
    WebViewController* area = nullptr;
};

}  // namespace webtest
