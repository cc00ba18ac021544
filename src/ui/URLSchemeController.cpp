/*
 * Carries out a link by splitting it into a scheme and a parameter and acting on the scheme.
 * CheckURLScheme parses and unwraps the text, then offers it to CheckCommonScheme, and falls back
 * to the caller's callbacks when that returns false. Scene names pass the CanLoadScene list before
 * a screen is pushed on the SceneStacker, and browser addresses pass the http and https test in
 * OpenBrowser. The transition callback has to be in place before the scheme is acted on, since a
 * scene link invokes it on the way.
 */
#include "ui/URLSchemeController.h"

#include <cctype>
#include <memory>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SceneArguments.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"

namespace game {

namespace {

constexpr const char* kStageMapID = "StageMapID";

// The cast is required: std::isspace is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text without the white space around it, as the URI parser reads it.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

SceneStacker* Stacker() { return SceneStacker::Instance(); }

// Does nothing when there is no stacker.
void Push(const std::string& sceneName, std::shared_ptr<SceneArguments> arguments = nullptr) {
    if (SceneStacker* stacker = Stacker()) stacker->Push(sceneName, std::move(arguments));
}

}  // namespace

std::optional<engine::Uri> URLSchemeController::GetUri(const std::string& message) {
    std::string error;
    std::optional<engine::Uri> uri = engine::Uri::TryParse(message, &error);
    if (!uri) engine::Log::Error(UriFormatError + error);
    // Logged for failed links too, so the log shows the text that the error refers to.
    engine::Log::Info("callbackMsg: " + message);
    return uri;
}

std::string URLSchemeController::WithoutSchemePrefix(std::string_view message, const engine::Uri& uri) {
    // For "WebView:news" the scheme is "webview" and the prefix "webview:", so eight characters
    // are dropped and "news" remains with its case intact.
    const std::string prefix = uri.Scheme() + (uri.HasAuthority() ? "://" : ":");
    if (!StartsWithIgnoringCase(message, prefix)) return std::string(message);
    return std::string(message.substr(prefix.size()));
}

// An exact comparison, so "Home" is accepted and "home" is not.
bool URLSchemeController::CanLoadScene(std::string_view sceneName) {
    for (const char* name : OpenableScenes)
        if (sceneName == name) return true;
    return false;
}

// The steps of a link:
//   1. an empty link does nothing;
//   2. a given transition callback replaces the handlers of SceneTransitionCallback;
//   3. the link is parsed; one that is not an absolute URI does nothing more;
//   4. a link in the web view's message scheme is unwrapped and parsed again;
//   5. the parameter is the link without its scheme prefix;
//   6. an http or https link forced to the browser goes there, and nothing else happens;
//   7. the built-in schemes;
//   8. otherwise the caller's callback registered under the scheme.
void URLSchemeController::CheckURLScheme(const std::string& rawMessage, const CustomCallbackData& customCallbackData,
                                         std::function<void()> sceneTransitionCallback, bool isForceBrowserOpen) {
    if (rawMessage.empty()) return;
    if (sceneTransitionCallback) {
        // Cleared first so that only the new callback runs. This happens before parsing, so the
        // handlers are replaced even if the link turns out to be malformed.
        SceneTransitionCallback.Clear();
        SceneTransitionCallback.Add(std::move(sceneTransitionCallback));
    }

    std::string message = Trimmed(rawMessage);
    std::optional<engine::Uri> uri = GetUri(message);
    if (!uri) return;
    if (uri->Scheme() == PLUGIN_SCHEME_NAME) {
        // Only one layer is removed: "pagemessage:close:" becomes "close:", which then gives the
        // scheme "close" and an empty parameter.
        message = Trimmed(WithoutSchemePrefix(message, *uri));
        uri = GetUri(message);
        if (!uri) return;
    }

    // A reference into uri, so uri must not be assigned again below this point.
    const std::string& scheme = uri->Scheme();
    const std::string param = WithoutSchemePrefix(message, *uri);
    engine::Log::Info("scheme: " + scheme);
    engine::Log::Info("param: " + param);

    if (isForceBrowserOpen && (scheme == HTTPS_SCHEME_NAME || scheme == HTTP_SCHEME_NAME)) {
        // Takes the whole message, not param, because OpenBrowser needs the scheme to accept the
        // address.
        OpenBrowser(message);
        return;
    }

    // Built-in schemes come first, so a caller's callback registered under "close", for example,
    // is never reached.
    if (CheckCommonScheme(scheme, param)) return;
    auto callback = customCallbackData.find(scheme);
    if (callback != customCallbackData.end() && callback->second) callback->second();
}

bool URLSchemeController::CheckCommonScheme(const std::string& scheme, const std::string& param) {
    if (scheme.empty()) return false;
    if (scheme == SCHEME_TYPE_BROWSER) {
        OpenBrowser(param);
        return true;
    }
    if (scheme == SCHEME_TYPE_SCENE_LOAD) {
        // Tested before the callback is invoked, so a refused name does not make the caller leave
        // its screen. The refusal still returns true, as the scheme itself was recognised.
        if (!CanLoadScene(param)) {
            engine::Log::Warning("a link may not open the scene \"" + param + "\"");
            return true;
        }
        SceneTransitionCallback.Invoke();
        SchemeSceneLoad(param);
        return true;
    }
    if (scheme == WEBVIEW_SCHEME_NAME) {
        // The link counts as handled even when no web-view scene is stacked.
        if (URLSchemeWebViewScene* scene = WebViewScene()) scene->ShowWebViewPage(param);
        return true;
    }
    if (scheme == CLOSE_SCHEME_NAME) {
        if (URLSchemeWebViewScene* scene = WebViewScene()) scene->HideCurrentMessageBox();
        return true;
    }
    return false;
}

void URLSchemeController::SchemeSceneLoad(const std::string& sceneName) {
    // Repeated here because this method can also be called directly, without passing through
    // CheckCommonScheme.
    if (!CanLoadScene(sceneName)) return;
    const URLSchemeServices& services = URLSchemeServices::Installed();
    if (sceneName == "TreasureRoom") {
        auto arguments = std::make_shared<SceneArguments>();
        arguments->SetInt(kStageMapID, 1);
        Push(sceneName, std::move(arguments));
    } else if (sceneName == "Shop") {
        // The action captures nothing, so it can still run later, after this controller is gone.
        if (services.ShopCheckTransitionable) services.ShopCheckTransitionable([] { Push("Shop"); });
    } else if (sceneName == "Gacha") {
        if (services.GachaCheckTransitionable) services.GachaCheckTransitionable([] { Push("Gacha"); });
    } else {
        Push(sceneName);
    }
}

void URLSchemeController::OpenBrowser(const std::string& address) {
    // Parsed afresh, since the text may be the parameter of a "browser:" link, whose own address
    // has not been examined yet.
    std::optional<engine::Uri> uri = engine::Uri::TryParse(address);
    if (!uri || (uri->Scheme() != HTTP_SCHEME_NAME && uri->Scheme() != HTTPS_SCHEME_NAME)) {
        engine::Log::Warning("a link may open only http and https addresses in the browser");
        return;
    }
    engine::Engine::Current().Get<engine::Device>().OpenURL(uri->AbsoluteUri());
}

URLSchemeWebViewScene* URLSchemeController::WebViewScene() {
    // An empty result is not remembered, so a scene stacked after a failed lookup is found by the
    // next call.
    if (!webViewScene) {
        if (SceneStacker* stacker = Stacker())
            if (auto* found = stacker->FindSceneController<URLSchemeWebViewScene>())
                webViewScene = dynamic_cast<SceneController*>(found);
    }
    // The reference holds a SceneController, so the web-view interface has to be recovered by a
    // cast.
    return dynamic_cast<URLSchemeWebViewScene*>(webViewScene.Get());
}

}  // namespace game
