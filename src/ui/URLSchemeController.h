#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Uri.h"

namespace game {

class SceneController;

// The web-view overlay as links use it. The controller of the web-view scene implements it; links
// find it among the stacked scenes.
class URLSchemeWebViewScene {
public:
    virtual ~URLSchemeWebViewScene() = default;
    // Shows the general web dialog on the page at that path under the host of the server's web pages.
    virtual void ShowWebViewPage(const std::string& path) = 0;
    // Closes the web dialog shown now; false when none is shown.
    virtual bool HideCurrentMessageBox() = 0;
};

// What links need of the screens above the UI layer. Each screen installs its part at start-up
// (URLSchemeServices::Installed().GachaCheckTransitionable = ...); a link to a screen whose part is
// left empty does nothing.
struct URLSchemeServices {
    // The entry checks of the gacha and the shop (GachaSceneController.CheckTransitionable,
    // ShopSceneController.CheckTransitionable): they ask the server and run the action, later, only when
    // the screen may be entered.
    std::function<void(std::function<void()> action)> GachaCheckTransitionable;
    std::function<void(std::function<void()> action)> ShopCheckTransitionable;

    // The services in force.
    static URLSchemeServices& Installed() {
        static URLSchemeServices services;
        return services;
    }
};

// Carries out one in-application link: a URI whose scheme names the action. Home banners and web pages
// carry such links; a caller makes a new controller for every link and calls CheckURLScheme once.
//
//   browser:<address>     the address in the external browser, when it is an absolute http or https URL
//   scene-load:<scene>    the caller's transition callback, then the screen: a full screen that makes
//                         sense without arguments (OpenableScenes); "TreasureRoom" gets "StageMapID" 1,
//                         "Shop" and "Gacha" open only after their entry checks; other names are ignored
//   webview:<path>        the page at that path under the web-page host, in the general web dialog
//   close:                closes the web dialog shown now
//   http:, https:         the external browser when the caller forces it; else the caller's callbacks
//   <other>:              the caller's callback registered under that scheme
//
// The scheme is compared in lower case; its prefix ("<scheme>:", or "<scheme>://" when the link has an
// authority part) is removed once, from the start of the link, whatever its case. A link that comes
// wrapped in the web view's message scheme (PLUGIN_SCHEME_NAME) acts as the link inside it.
class URLSchemeController {
public:
    static constexpr const char* SCHEME_TYPE_BROWSER = "browser";
    static constexpr const char* SCHEME_TYPE_SCENE_LOAD = "scene-load";
    // The scheme under which the embedded web view hands over what a page posts to the application.
    static constexpr const char* PLUGIN_SCHEME_NAME = "pagemessage";
    static constexpr const char* HTTPS_SCHEME_NAME = "https";
    static constexpr const char* HTTP_SCHEME_NAME = "http";
    static constexpr const char* FILE_SCHEME_NAME = "file";
    static constexpr const char* WEBVIEW_SCHEME_NAME = "webview";
    static constexpr const char* CLOSE_SCHEME_NAME = "close";

    static constexpr const char* UriFormatError = "URIスキームのフォーマットが正しくありません。: ";

    // The screens a link may open by name: the full screens that a banner or a page can lead to and
    // that need no arguments.
    static constexpr const char* OpenableScenes[] = {
        "Home",    "Gacha",         "Shop",    "Management", "Library", "Theater", "TreasureRoom",
        "StageGroupSelect", "PresentChance", "Pool", "EvolutionMaterialPool", "Credit",
    };

    using CustomCallbackData = std::map<std::string, std::function<void()>, std::less<>>;

    // Run just before a "scene-load" link opens a screen.
    engine::Event<> SceneTransitionCallback;

    // Carries out the link. `customCallbackData` maps schemes to the caller's own actions (empty: none);
    // `sceneTransitionCallback`, when given, replaces every handler of SceneTransitionCallback.
    void CheckURLScheme(const std::string& message, const CustomCallbackData& customCallbackData = {},
                        std::function<void()> sceneTransitionCallback = {}, bool isForceBrowserOpen = false);

    // The link parsed as an absolute URI; none (with the error in the log) when it is not one.
    static std::optional<engine::Uri> GetUri(const std::string& message);
    // Carries out a built-in scheme ("browser", "scene-load", "webview", "close"); false for any other.
    bool CheckCommonScheme(const std::string& scheme, const std::string& param);
    // Opens a screen by name as a "scene-load" link does (without the transition callback).
    void SchemeSceneLoad(const std::string& sceneName);

    // Whether a link may open the screen of that name.
    static bool CanLoadScene(std::string_view sceneName);
    // The link without its scheme prefix, removed once from the start whatever its case; the link
    // unchanged when it does not start with it.
    static std::string WithoutSchemePrefix(std::string_view message, const engine::Uri& uri);

private:
    // Hands the address to the platform's browser when it is an absolute http or https URL.
    static void OpenBrowser(const std::string& address);
    URLSchemeWebViewScene* WebViewScene();

    // The web-view scene's controller, looked up on first use and kept.
    engine::Ref<SceneController> webViewScene;

};

}  // namespace game
