#include "web/WebViewController.h"

#include <sstream>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"
#include "ui/PathHelper.h"
#include "web/WebViewURL.h"

namespace game {

namespace {

bool IsHttp(const std::string& scheme) {
    return scheme == URLSchemeController::HTTP_SCHEME_NAME || scheme == URLSchemeController::HTTPS_SCHEME_NAME;
}

// A packaged path must stay inside the packaged folder however a web view reads it: no "." or ".."
// segment, also when percent-encoded, and no backslash.
bool StaysInside(const std::string& path) {
    const std::string decoded = engine::UriUnescapeDataString(path);
    if (decoded.find('\\') != std::string::npos) return false;
    std::stringstream segments(decoded);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment == "." || segment == "..") return false;
    return true;
}

// Whether the address is an http or https page of the site at the base address (the same scheme,
// host and port); never for a base that is not an http or https address with a host.
bool IsOnSite(const engine::Uri& uri, const std::string& base) {
    if (!IsHttp(uri.Scheme())) return false;
    const std::optional<engine::Uri> site = engine::Uri::TryParse(base);
    if (!site || !IsHttp(site->Scheme()) || site->Host().empty()) return false;
    return uri.Scheme() == site->Scheme() && uri.Host() == site->Host() && uri.Port() == site->Port();
}

}  // namespace

bool WebViewController::IsWebHostPage(const engine::Uri& uri) { return IsOnSite(uri, WebViewURL::HostURL()); }

bool WebViewController::IsProductSitePage(const engine::Uri& uri) { return IsOnSite(uri, WebViewURL::GameWebHost()); }

bool WebViewController::IsPackagedPage(const engine::Uri& uri) {
    static const std::optional<engine::Uri> root = engine::Uri::TryParse(PathHelper::StreamingAssetRoot);
    if (!root || uri.Scheme() != root->Scheme() || !uri.Host().empty()) return false;
    const std::string& path = uri.AbsolutePath();
    return path.starts_with(root->AbsolutePath()) && path.size() > root->AbsolutePath().size() && StaysInside(path);
}

bool WebViewController::IsApplicationPage(const std::string& url) {
    const std::optional<engine::Uri> uri = engine::Uri::TryParse(url);
    return uri && (IsWebHostPage(*uri) || IsProductSitePage(*uri) || IsPackagedPage(*uri));
}

void WebViewController::Open(WebViewData request) { openCoroutine = StartCoroutine(OpenCoroutine(std::move(request))); }

engine::Task<> WebViewController::OpenCoroutine(WebViewData request) {
    if (!uiCanvas) uiCanvas = engine::Canvas::Of(gameObject());
    if (!uiCanvas) {
        engine::Log::Error(NoCanvasError);
        co_return;
    }
    if (!webView) {
        engine::GameObject* object = engine::GameObject::CreateUI("EmbeddedWebView", transform());
        object->transform()->localPosition = engine::Vector3{0, 0, 0};
        object->transform()->localScale = engine::Vector3::one();
        webView = object->AddComponent<engine::EmbeddedWebView>();
    }
    if (request.CloseCallback) {
        closeCompleteCallback.Clear();
        closeCompleteCallback.Add(request.CloseCallback);
    }
    data = std::move(request);

    engine::Ref<WebViewController> self(this);
    engine::EmbeddedWebView::Callbacks callbacks;
    callbacks.onMessage = [self](const std::string& message) {
        if (self) self->OnLinkMessage(message);
    };
    callbacks.onLoadError = [self](const std::string&) {
        if (!self) return;
        self->StopLoadingAnimation();
        if (self->data && self->data->ErrorCallback) self->data->ErrorCallback(WebViewStatus::ACCESS_FAILUER);
    };
    callbacks.onHttpError = [self](int) {
        if (!self) return;
        self->StopLoadingAnimation();
        if (self->data && self->data->ErrorCallback) self->data->ErrorCallback(WebViewStatus::HTTP_ERROR);
    };
    callbacks.onLoaded = [self](const std::string& url) {
        if (!self) return;
        self->pageUrl = url;
        if (engine::EmbeddedWebView* view = self->webView.Get()) view->EvaluateJS(PageLoadedScript);
        self->StopLoadingAnimation();
        if (self->data && self->data->OpenCallback) self->data->OpenCallback();
    };
    webView->Init(std::move(callbacks), true);
    LoadInPlace(data->Url);
    SetMargin();
    webView->SetVisibility(true);
}

void WebViewController::SetMargin() {
    engine::EmbeddedWebView* view = webView.Get();
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!view || !rect) return;
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Camera* camera = uiCanvas ? uiCanvas->eventCamera() : nullptr;
    const engine::Vector2 topLeft = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    const engine::Vector2 bottomRight = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    const engine::Device& device = engine::Engine::Current().Get<engine::Device>();
    view->SetMargins(static_cast<int>(topLeft.x), static_cast<int>(static_cast<float>(device.screenHeight) - topLeft.y),
                     static_cast<int>(static_cast<float>(device.screenWidth) - bottomRight.x),
                     static_cast<int>(bottomRight.y));
}

void WebViewController::PlayLoadingAnimation() {
    if (WebViewLoadingIcon* icon = loadingIcon.Get()) icon->AnimationPlay();
}

void WebViewController::StopLoadingAnimation() {
    if (WebViewLoadingIcon* icon = loadingIcon.Get()) icon->AnimationStop();
}

void WebViewController::LoadInPlace(const std::string& url) {
    pageUrl = url;
    if (engine::EmbeddedWebView* view = webView.Get()) view->Load(url);
}

void WebViewController::Close() {
    StopCoroutine(openCoroutine);
    StopLoadingAnimation();
    engine::EmbeddedWebView* view = webView.Get();
    if (!view) return;
    view->SetVisibility(false);
    engine::Destroy(view->gameObject());
    webView = nullptr;
    pageUrl.clear();
    closeCompleteCallback.Invoke();
}

// The steps of a link from the page:
//   1. a message from a page that is not an application page is refused;
//   2. unless the browser is forced: a link that is not a URI does nothing; an http or https link is
//      loaded in place when it is a page of the web host, else opened in the external browser; a file
//      link is loaded in place when both it and the page are packaged pages, else refused;
//   3. everything else is an in-application link, with the request's schemes and Close as the
//      transition callback.
void WebViewController::OnLinkMessage(const std::string& message) {
    if (!webView || !IsApplicationPage(pageUrl)) {
        engine::Log::Warning("web view: a message from a page that is not the application's was refused");
        return;
    }
    const bool forced = data && data->IsForceBrowserOpen;
    if (!forced) {
        const std::optional<engine::Uri> uri = URLSchemeController::GetUri(message);
        if (!uri) return;
        if (IsHttp(uri->Scheme())) {
            if (IsWebHostPage(*uri))
                LoadInPlace(uri->AbsoluteUri());
            else
                engine::Engine::Current().Get<engine::Device>().OpenURL(uri->AbsoluteUri());
            return;
        }
        if (uri->Scheme() == URLSchemeController::FILE_SCHEME_NAME) {
            const std::optional<engine::Uri> page = engine::Uri::TryParse(pageUrl);
            if (page && IsPackagedPage(*page) && IsPackagedPage(*uri))
                LoadInPlace(uri->AbsoluteUri());
            else
                engine::Log::Warning("web view: a file address was refused");
            return;
        }
    }
    engine::Ref<WebViewController> self(this);
    URLSchemeController controller;
    controller.CheckURLScheme(
        message, data ? data->CustomCallbackData : URLSchemeController::CustomCallbackData{},
        [self] {
            if (self) self->Close();
        },
        forced);
}

}  // namespace game
