// In-application links: what each kind of link pushes, opens and shows, and the links that are refused.
// The screens are traced scenes on stack 2; the web-view overlay is a scene whose controller records
// what links ask of it (the real one lives above this layer and is tested with the web views).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"
#include "framework/SceneStacker.h"
#include "framework/StackTestSupport.h"
#include "ui/URLSchemeController.h"

namespace {

using game::URLSchemeController;
using game::URLSchemeServices;
using stacktest::trace;

class RecordingWebViewScene : public game::SceneController, public game::URLSchemeWebViewScene {
    ENGINE_COMPONENT(RecordingWebViewScene)

    void ShowWebViewPage(const std::string& path) override { trace().push_back("webview " + path); }
    // Reports that a box was closed and leaves "close" in the trace, the word that Follow looks
    // for.
    bool HideCurrentMessageBox() override {
        trace().push_back("close");
        return true;
    }
};

class URLSchemeLinkTest : public stacktest::StackTest {
protected:
    URLSchemeLinkTest() {
        for (const char* name : {"Logo", "Home", "TreasureRoom", "Gacha", "Shop", "Management", "Battle", "Title",
                                 "AssetDownload"})
            stacktest::RegisterScene(name);
        // Registered with its own factory, unlike the scenes above, because its root has to carry
        // the recording controller.
        engine::SceneRegistry::Instance().Register("WebView", [](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::CreateUI("WebView");
            root->AddComponent<RecordingWebViewScene>();
            root->AddComponent<game::SceneUISettings>();
        });
        // Both settings are filled here because StartUp hands them to the stacker. A required
        // scene is one the stacker needs from the start, which is how links find a web view
        // without pushing one.
        settings.requireSceneNames = {"WebView"};
        settings.stackSettings = {
            {2, {"Logo", "Home", "TreasureRoom", "Gacha", "Shop", "Management", "Battle", "Title", "AssetDownload"}, false},
            {13, {"WebView"}, false},
        };
        // The installed services are shared by the whole process, so each test begins with none
        // and installs what it needs.
        URLSchemeServices::Installed() = {};
    }
    // Clears them again, because one test installs a lambda that refers to its own local vector,
    // and a later call would reach a vector that no longer exists.
    ~URLSchemeLinkTest() override { URLSchemeServices::Installed() = {}; }

    // Passing false drops WebView from the required scenes while it stays registered and keeps its
    // stack. Call this before Follow, which uses the stacker created here.
    void StartUp(bool withWebView = true) {
        if (!withWebView) settings.requireSceneNames.clear();
        engine::Scene* first = engine.Get<engine::SceneManager>().LoadScene("Logo");
        engine.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("SystemManager");
        // Keeps the object with the stacker alive when scenes are loaded.
        engine.DontDestroyOnLoad(system);
        stacker = system->AddComponent<game::SceneStacker>();
        Run(stacker->Initialize(&settings));
        // Subscribed after Initialize, so stack changes made during start-up are not reported. A
        // change with no next scene adds no line.
        stacker->OnBeginStackChanging += [](int stack, std::optional<std::string>, std::optional<std::string> next) {
            if (next) trace().push_back("push " + std::to_string(stack) + " " + *next);
        };
        Frames(2);
    }

    engine::Device& device() { return engine.Get<engine::Device>(); }

    // What one link did: the pushes, the opened addresses and the web-view and callback calls, in order,
    // with stack 2 back on "Logo" afterwards.
    std::vector<std::string> Follow(const std::string& link, const URLSchemeController::CustomCallbackData& custom = {},
                                    bool force = false) {
        // Trace and opened addresses are both emptied, so the result holds the effects of this
        // link alone.
        trace().clear();
        device().openedUrls.clear();
        URLSchemeController controller;
        controller.CheckURLScheme(link, custom, [] { trace().push_back("transition"); }, force);
        // Pushing a scene takes several frames, and the result is read after they have passed.
        Frames(15);
        // The trace is shared with the traced scenes, so only lines with the known beginnings are
        // kept. They are copied before the popping loop below, whose stack changes could add lines
        // of their own.
        std::vector<std::string> done;
        for (const std::string& line : trace())
            if (line.starts_with("push ") || line == "transition" || line.starts_with("webview ") || line == "close" ||
                line.starts_with("custom ") || line.starts_with("check "))
                done.push_back(line);
        // Opened addresses are appended after the trace lines whatever their real time, so an
        // "open" entry says nothing about order relative to the others.
        for (const std::string& url : device().openedUrls) done.push_back("open " + url);
        while (stacker->GetSceneCount(2) > 1) Run(stacker->PopCoroutine(2));
        return done;
    }

    game::SceneStackSettings settings;
    // Null until StartUp has run; the component belongs to its game object, not to this class.
    game::SceneStacker* stacker = nullptr;
};

using Done = std::vector<std::string>;

TEST_F(URLSchemeLinkTest, EachKindOfLinkDoesItsOneThing) {
    // The entry checks let the player in at once.
    URLSchemeServices::Installed().GachaCheckTransitionable = [](std::function<void()> action) {
        // Recorded before the action runs, so a correct trace has "check gacha" ahead of "push 2
        // Gacha".
        trace().push_back("check gacha");
        action();
    };
    URLSchemeServices::Installed().ShopCheckTransitionable = [](std::function<void()> action) {
        trace().push_back("check shop");
        action();
    };
    StartUp();
    const URLSchemeController::CustomCallbackData custom = {
        {"share", [] { trace().push_back("custom share"); }},
        {"https", [] { trace().push_back("custom https"); }},
    };
    struct Case {
        const char* link;
        bool force;
        bool withCustom;
        Done done;
    };
    const Case cases[] = {
        // The external browser.
        {"browser:https://example.com/page?id=3", false, false, {"open https://example.com/page?id=3"}},
        {"Browser:HTTPS://Example.COM/a", false, false, {"open https://example.com/a"}},
        {"browser:http://example.com/?next=browser:x", false, false, {"open http://example.com/?next=browser:x"}},
        // Screens, after the caller's transition callback.
        {"scene-load:Home", false, false, {"transition", "push 2 Home"}},
        {"scene-load://Home", false, false, {"transition", "push 2 Home"}},
        {"SCENE-LOAD:Management", false, false, {"transition", "push 2 Management"}},
        {"scene-load:TreasureRoom", false, false, {"transition", "push 2 TreasureRoom"}},
        {"scene-load:Gacha", false, false, {"transition", "check gacha", "push 2 Gacha"}},
        {"scene-load:Shop", false, false, {"transition", "check shop", "push 2 Shop"}},
        // The web-view dialog.
        {"webview:help/index.html", false, false, {"webview help/index.html"}},
        {"webview://help/index.html", false, false, {"webview help/index.html"}},
        {"close:", false, false, {"close"}},
        {"close://now", false, true, {"close"}},
        // Plain web addresses: the browser only when forced, else the caller's own callbacks.
        {"https://example.com/news", true, false, {"open https://example.com/news"}},
        {"https://example.com/news", true, true, {"open https://example.com/news"}},
        {"https://example.com/news", false, false, {}},
        {"https://example.com/news", false, true, {"custom https"}},
        {"http://example.com/news", false, true, {}},
        // The web view's message scheme in front of a link.
        {"pagemessage:scene-load:Gacha", false, false, {"transition", "check gacha", "push 2 Gacha"}},
        {"PageMessage:browser:https://example.com/", false, false, {"open https://example.com/"}},
        {"pagemessage:webview:topics", false, false, {"webview topics"}},
        // The caller's own schemes.
        {"share:twitter", false, true, {"custom share"}},
        {"share:twitter", false, false, {}},
        {"other:thing", false, true, {}},
        // Not links.
        {"Home", false, true, {}},
        {"", false, true, {}},
        {"pagemessage:Home", false, true, {}},
    };
    // The rows share one running stacker; this works because Follow brings stack 2 back to one
    // scene before returning.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.force ? " (forced)" : "") + (c.withCustom ? " (custom)" : ""));
        EXPECT_EQ(Follow(c.link, c.withCustom ? custom : URLSchemeController::CustomCallbackData{}, c.force), c.done);
    }
}

TEST_F(URLSchemeLinkTest, RefusedLinksDoNothingAtAll) {
    URLSchemeServices::Installed().GachaCheckTransitionable = [](std::function<void()> action) { action(); };
    StartUp();
    // Callbacks under the two built-in schemes show that a refused link does not fall through to
    // the caller's own handler.
    const URLSchemeController::CustomCallbackData custom = {
        {"browser", [] { trace().push_back("custom browser"); }},
        {"scene-load", [] { trace().push_back("custom scene-load"); }},
    };
    // Battle, Title, Logo and AssetDownload are registered scenes, so their refusal cannot come
    // from a missing scene. The name must match exactly: "home" fails although the scheme itself
    // may be written in capitals, and "Home?x=1" fails because the whole rest is taken as the
    // name.
    const char* refused[] = {
        // The browser takes absolute http and https addresses only.
        "browser:javascript:alert(1)",
        "browser:file:///data/data/app/files/A",
        "browser:intent://scan#Intent;end",
        "browser:example.com/page",
        "browser:http:no-host",
        "browser:",
        // Screens that need arguments or restart the application are not opened by name, and the
        // transition callback does not run for them.
        "scene-load:Battle",
        "scene-load:Title",
        "scene-load:Logo",
        "scene-load:AssetDownload",
        "scene-load:StageSelect",
        "scene-load:NoSuchScene",
        "scene-load:home",
        "scene-load:Home?x=1",
        "scene-load:",
    };
    for (const char* link : refused) {
        SCOPED_TRACE(link);
        // An empty result covers the address list, the pushes, the custom callbacks and the
        // transition callback at once.
        EXPECT_EQ(Follow(link, custom), Done{});
    }
}

TEST_F(URLSchemeLinkTest, TheTreasureRoomOpensOnTheFirstMap) {
    StartUp();
    URLSchemeController controller;
    controller.CheckURLScheme("scene-load:TreasureRoom");
    Frames(15);
    auto top = stacker->Peek(2);
    // Stops the test here if the stack is empty, since the next lines follow the pointer.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->SceneName(), "TreasureRoom");
    ASSERT_NE(top->SceneController(), nullptr);
    // The fallback is 0 and the expected value 1, so a missing argument cannot pass for the first
    // map.
    EXPECT_EQ(top->SceneController()->Arguments()->GetInt("StageMapID", 0), 1);
}

TEST_F(URLSchemeLinkTest, TheGachaOpensOnlyWhenItsEntryCheckLetsThePlayerIn) {
    // Holds the action in place of running it, which imitates a check whose answer is still on its
    // way.
    std::vector<std::function<void()>> pending;
    URLSchemeServices::Installed().GachaCheckTransitionable = [&](std::function<void()> action) {
        pending.push_back(std::move(action));
    };
    StartUp();
    {
        // The inner block ends the controller's life before the answer arrives, so the stored
        // action must not depend on that object.
        URLSchemeController controller;
        controller.CheckURLScheme("scene-load:Gacha");
    }
    Frames(15);
    EXPECT_EQ(stacker->Peek(2)->SceneName(), "Logo") << "the gacha opened before the server allowed it";
    // Checked with an assertion because taking the front of an empty vector is undefined; it also
    // shows that the check was asked exactly once.
    ASSERT_EQ(pending.size(), 1u);
    // The server answers later; the controller of the link is long gone.
    pending.front()();
    Frames(15);
    EXPECT_EQ(stacker->Peek(2)->SceneName(), "Gacha");
}

TEST_F(URLSchemeLinkTest, WithoutAnEntryCheckOrAWebViewSceneTheLinkDoesNothing) {
    StartUp(false);
    // The transition callback runs before the entry check is looked up, so it is reported even
    // though no Shop is pushed.
    EXPECT_EQ(Follow("scene-load:Shop"), (Done{"transition"}));
    EXPECT_EQ(Follow("webview:help/index.html"), Done{});
    EXPECT_EQ(Follow("close:"), Done{});
}

TEST_F(URLSchemeLinkTest, TheTransitionCallbackReplacesTheEarlierHandlers) {
    StartUp();
    URLSchemeController controller;
    // Subscribed before the link is followed and expected to stay silent, because a callback given
    // in the call takes the place of the handlers already there.
    controller.SceneTransitionCallback += [] { trace().push_back("earlier"); };
    trace().clear();
    controller.CheckURLScheme("scene-load:Home", {}, [] { trace().push_back("given"); });
    // No frame has run since the call, so the callback must have been invoked inside
    // CheckURLScheme itself.
    EXPECT_EQ(trace().front(), "given");
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "earlier"), 0);

    // Without a given callback the subscribed handlers stay.
    Frames(15);
    // Takes Home off again so that the second link starts from Logo, as the first one did.
    Run(stacker->PopCoroutine(2));
    URLSchemeController other;
    other.SceneTransitionCallback += [] { trace().push_back("subscribed"); };
    trace().clear();
    // The defaulted callback is empty, and an empty one must leave the subscribed handler in
    // place.
    other.CheckURLScheme("scene-load:Home");
    EXPECT_EQ(trace().front(), "subscribed");
}

TEST_F(URLSchemeLinkTest, AMalformedLinkIsLoggedAndOtherwiseIgnored) {
    StartUp();
    // Cleared after start-up, so the lines examined below come from the parse attempt.
    engine::Log::Clear();
    EXPECT_EQ(URLSchemeController::GetUri("Home"), std::nullopt);
    bool formatError = false;
    // Walks the lines itself because the severity has to be checked together with the beginning of
    // the text, and the Contains call below is given text only.
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error && line.text.starts_with(URLSchemeController::UriFormatError))
            formatError = true;
    EXPECT_TRUE(formatError);
    // The log has to name the rejected text as well, so that the link at fault can be found.
    EXPECT_TRUE(engine::Log::Contains("callbackMsg: Home"));
}

}  // namespace
