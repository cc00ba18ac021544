#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class WebViewController;

// The web-view overlay scene "WebView" (WebViewSceneController), built by code and registered with the
// scene registry: the UI root "WebView" with its canvas and raycaster; below it the full-screen button
// "Background" and the web dialogs (hidden) "MessageBoxWebView" (the general page dialog) and
// "MessageBoxTopics" (the news topics), each a frame with its close button "CloseButton", its opening
// animator and its web-view area "WebView" (WebViewController) with the spinner "Loading/Spinner".
struct WebViewScene {
    static void Register();

    // Makes the object a web-view area: its WebViewController, with the spinner "Loading/Spinner"
    // (hidden until a page loads) in its middle.
    static WebViewController* AddWebView(engine::GameObject* area);
};

}  // namespace game
