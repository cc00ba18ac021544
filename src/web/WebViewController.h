#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Canvas.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Uri.h"
#include "engine/WebView.h"
#include "framework/ComponentBase.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewLoadingIcon.h"

namespace game {

// Owns one embedded web view inside a rectangle of the user interface: opens a page in it, routes the
// links that the page follows, and closes it. The web view is made at each open and destroyed at each
// close.
//
// Only the application's own pages speak to the application: the pages of the web-page host (the same
// scheme, host and port as WebViewURL::HostURL), those of the product's web site (the same for
// WebViewURL::GameWebHost, where the social-media page lives) and the pages packaged with the
// application (under PathHelper::StreamingAssetRoot). A message from any other page is refused. Of the
// links a page follows, the web view loads in place only pages of the web-page host and packaged pages;
// other http and https addresses (the product's web site included) go to the external browser, and
// other file addresses are refused, as are packaged pages that a remote page links to. Every other
// link is an in-application link (URLSchemeController), with the request's own schemes and a
// transition callback that closes the web view.
class WebViewController : public ComponentBase {
    ENGINE_COMPONENT(WebViewController)

    enum class WebViewStatus { NOT_STATUS = 0, ACCESS_SUCCESS = 1, ACCESS_FAILUER = 2, HTTP_ERROR = 3 };

    // One page request.
    struct WebViewData {
        // The absolute address of the page.
        std::string Url;
        // Run when the page has loaded.
        std::function<void()> OpenCallback;
        // When set, replaces the close-complete callback at the next open.
        std::function<void()> CloseCallback;
        // Run on a load error or an HTTP error.
        std::function<void(WebViewStatus)> ErrorCallback;
        // The page's own link schemes and their actions.
        URLSchemeController::CustomCallbackData CustomCallbackData;
        // Links are never loaded in place; http and https links go to the external browser.
        bool IsForceBrowserOpen = false;
    };

    static constexpr const char* NoCanvasError = "not canvas!";
    static constexpr const char* PageLoadedScript = "document.body.style.background = 'white';";

    WebViewController() = default;
    // A copy takes no web view, page or open sequence.
    WebViewController(const WebViewController& other)
        : ComponentBase(other), uiCanvas(other.uiCanvas), loadingIcon(other.loadingIcon) {}

    // The canvas of the rectangle; found among the parents at the first open when not set.
    engine::Ref<engine::Canvas> uiCanvas;
    // The spinner while a page loads (optional).
    engine::Ref<WebViewLoadingIcon> loadingIcon;
    // The embedded web view while a page is open.
    engine::Ref<engine::EmbeddedWebView> webView;
    // Run after the web view was closed.
    engine::Event<> closeCompleteCallback;

    // Starts the open sequence as a task of this component.
    void Open(WebViewData data);
    // The open sequence: the canvas, the web view (made when there is none), the request's close
    // callback, the web view's notices, the page loaded and shown. Ends within the frame.
    engine::Task<> OpenCoroutine(WebViewData data);
    // Stops a pending open, hides and destroys the web view and runs the close-complete callback;
    // nothing without a web view.
    void Close();
    // Places the web view over the controller's rectangle (margins in screen pixels); nothing without
    // a web view.
    void SetMargin();
    // Start or stop the spinner; nothing without one.
    void PlayLoadingAnimation();
    void StopLoadingAnimation();

    // A link that the shown page follows or posts (the web view's message notice).
    void OnLinkMessage(const std::string& message);

    // The address of the page the web view shows (the one it was last asked to load until a page has
    // loaded); empty without a web view.
    const std::string& PageUrl() const { return pageUrl; }
    const std::optional<WebViewData>& Data() const { return data; }

    // Whether the address is a page of the web-page host, of the product's web site, a page packaged
    // with the application, or any of them (an application page).
    static bool IsWebHostPage(const engine::Uri& uri);
    static bool IsProductSitePage(const engine::Uri& uri);
    static bool IsPackagedPage(const engine::Uri& uri);
    static bool IsApplicationPage(const std::string& url);

private:
    void LoadInPlace(const std::string& url);

    std::optional<WebViewData> data;
    std::string pageUrl;
    engine::TaskHandle openCoroutine;
};

}  // namespace game
