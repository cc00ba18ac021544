/*
 * Fetches pages over HTTP or from a packaged folder, keeps the last page's address, status and
 * text, and reports through callbacks; scripts, margins and visibility are only recorded. Each
 * Load takes a new number from load_, and its completion brings that number back to Finished,
 * LoadPackaged or Fail, which drop it if a later Load or OnDestroy has moved the counter on. Page
 * fields are set before a callback runs, so a handler can read the new page.
 */
#include "engine/WebView.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AsyncOperation.h"
#include "engine/Configuration.h"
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

bool IsPackagedAddress(const std::string& url) { return url.rfind(EmbeddedWebView::PackagedRoot, 0) == 0; }

// The file of a packaged page inside the folder, or empty when the path leaves it or names no file.
std::string PackagedFile(const std::string& url) {
    namespace fs = std::filesystem;
    // Relies on the caller having checked the prefix with IsPackagedAddress; substr throws if the
    // address is shorter than it.
    std::string path = url.substr(std::string(EmbeddedWebView::PackagedRoot).size());
    // Query and fragment are not part of the file name: "page.html?x=1#top" becomes "page.html".
    if (size_t cut = path.find_first_of("#?"); cut != std::string::npos) path.resize(cut);
    if (path.empty() || path.find('\\') != std::string::npos) return {};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(EmbeddedWebView::PackagedFolder()), ec);
    if (ec) return {};
    // Resolves ".." and symbolic links, as was done for root, so the two can be compared. An
    // absolute path replaces root in the join and is left to the comparison below.
    const fs::path file = fs::weakly_canonical(root / path, ec);
    if (ec || !fs::is_regular_file(file, ec)) return {};
    // Compares whole path components, not characters. With root /a/pages, "../x.html" gives
    // /a/x.html and is refused, and so is /a/pages2/x.html, though its text begins with the
    // root's.
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return {};
    return file.string();
}

}  // namespace

std::string EmbeddedWebView::PackagedFolder() {
    if (auto configured = Configuration::Global().Get("streaming_assets_dir"); configured && !configured->empty())
        return *configured;
    return "content/streaming_assets";
}

// Copies the settings but not the page, the request under way or the recorded addresses and
// scripts, so a copy does not share the original's load.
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
    // Applies to loads started from now on; a request already sent keeps its header.
    userAgent_ = std::move(userAgent);
    initialized_ = true;
}

void EmbeddedWebView::Load(const std::string& url) {
    requestedUrls_.push_back(url);
    // Raised before the abort below, so the old request's "Request aborted" arrives with an
    // outdated number and is not reported as a load error.
    int load = ++load_;
    if (request_) {
        request_->Abort();
        request_.reset();
    }
    // The completions hold this reference and test it, since the component may be gone by the time
    // they run.
    Ref<EmbeddedWebView> self(this);
    if (IsPackagedAddress(url)) {
        auto op = Engine::Current().Get<AsyncOperations>().Start(std::make_shared<AsyncOperation>());
        op->OnCompleted([self, load, url](AsyncOperation&) {
            if (self) self->LoadPackaged(load, url);
        });
        return;
    }
    if (!IsHttpAddress(url)) {
        auto op = Engine::Current().Get<AsyncOperations>().Start(std::make_shared<AsyncOperation>());
        op->OnCompleted([self, load, url](AsyncOperation&) {
            if (self) self->Fail(load, url, "unsupported address: " + url);
        });
        return;
    }
    auto request = WebRequest::Get(url);
    if (!userAgent_.empty()) request->SetRequestHeader("User-Agent", userAgent_);
    // Must be set before Send, which is when the transfer's limits are read.
    request->timeout = loadTimeout;
    request_ = request;
    request->OnCompleted([self, load](AsyncOperation& op) {
        if (self) self->Finished(load, static_cast<WebRequest&>(op));
    });
    request->Send();
}

void EmbeddedWebView::Finished(int load, WebRequest& request) {
    if (load != load_) return;
    // Cleared before any callback, so a handler that calls Load does not abort the finished
    // request.
    request_.reset();
    // An HTTP error still brings a page: a 404 replaces address, status and text, then goes to
    // onHttpError instead of onLoaded. A connection error leaves the former page in place.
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

void EmbeddedWebView::LoadPackaged(int load, const std::string& url) {
    if (load != load_) return;
    const std::string file = PackagedFile(url);
    // Binary mode keeps the bytes as they are, without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
        Fail(load, url, "no packaged page");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    url_ = url;
    // No server answers here, so the status of a successful answer is filled in.
    statusCode_ = 200;
    content_ = text.str();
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
    // Also outdates pending packaged and refused loads, which have no request to abort.
    ++load_;
    if (request_) {
        request_->Abort();
        request_.reset();
    }
}

}  // namespace engine
