#include "engine/WebView.h"

#include <cctype>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
bool IsHttpAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
}  // namespace

EmbeddedWebView::EmbeddedWebView(const EmbeddedWebView& other)
    : Component(other),
      loadTimeout(other.loadTimeout),
      callbacks_(other.callbacks_),
      initialized_(other.initialized_),
      transparent_(other.transparent_),
      userAgent_(other.userAgent_),
      visible_(other.visible_),
      margins_(other.margins_) {}

void EmbeddedWebView::Init(Callbacks callbacks, bool transparent, std::string userAgent) {
    callbacks_ = std::move(callbacks);
    transparent_ = transparent;
    userAgent_ = std::move(userAgent);
    initialized_ = true;
}

void EmbeddedWebView::Load(const std::string& url) {
    requestedUrls_.push_back(url);
    int load = ++load_;
    if (request_) {
        request_->Abort();
        request_.reset();
    }
    Ref<EmbeddedWebView> self(this);
    if (!IsHttpAddress(url)) {
        auto op = Engine::Current().Get<AsyncOperations>().Start(std::make_shared<AsyncOperation>());
        op->OnCompleted([self, load, url](AsyncOperation&) {
            if (self) self->Fail(load, url, "unsupported address: " + url);
        });
        return;
    }
    auto request = WebRequest::Get(url);
    if (!userAgent_.empty()) request->SetRequestHeader("User-Agent", userAgent_);
    request->timeout = loadTimeout;
    request_ = request;
    request->OnCompleted([self, load](AsyncOperation& op) {
        if (self) self->Finished(load, static_cast<WebRequest&>(op));
    });
    request->Send();
}

void EmbeddedWebView::Finished(int load, WebRequest& request) {
    if (load != load_) return;
    request_.reset();
    if (request.result() != WebRequestResult::Success && !request.isHttpError()) {
        Fail(load, request.url(), request.error());
        return;
    }
    url_ = request.url();
    statusCode_ = request.responseCode();
    content_ = request.text();
    if (request.isHttpError()) {
        if (callbacks_.onHttpError) callbacks_.onHttpError(static_cast<int>(statusCode_));
        return;
    }
    if (callbacks_.onLoaded) callbacks_.onLoaded(url_);
}

void EmbeddedWebView::Fail(int load, const std::string& url, const std::string& error) {
    if (load != load_) return;
    Log::Warning("web view: " + url + " cannot be loaded: " + error);
    if (callbacks_.onLoadError) callbacks_.onLoadError(error);
}

void EmbeddedWebView::EvaluateJS(const std::string& script) { evaluatedScripts_.push_back(script); }

void EmbeddedWebView::SetMargins(int left, int top, int right, int bottom) { margins_ = {left, top, right, bottom}; }

void EmbeddedWebView::SetVisibility(bool visible) { visible_ = visible; }

void EmbeddedWebView::ReceiveMessageFromPage(const std::string& message) {
    if (callbacks_.onMessage) callbacks_.onMessage(message);
}

void EmbeddedWebView::OnDestroy() {
    ++load_;
    if (request_) {
        request_->Abort();
        request_.reset();
    }
}

}  // namespace engine
