#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/WebRequest.h"

namespace engine {

// The embedded web view: a page shown over a rectangle of the screen. This stand-in draws nothing;
// it loads the page over HTTP (http and https addresses), or reads a page packaged with the
// application (an address under PackagedRoot, from the folder PackagedFolder()), keeps what it
// received, raises the page's notices on the main thread, and records what it was asked to do. Messages that a page would
// send to the application (the links it follows or posts) come in through ReceiveMessageFromPage,
// which tests call.
//
// Notices of a load, one per Load, on a later frame: loaded (the address) for an answer below 400;
// HTTP error (the status) for 400 and above; load error (a reason) when no answer came, the address
// is neither http, https nor a packaged page, or the packaged file does not exist. A packaged page
// loads with the status 200; its anchor ("#sub00") is not part of the file's name. A newer Load, and the end of the component, drop the notice of an older one.
class EmbeddedWebView : public Component {
    ENGINE_COMPONENT(EmbeddedWebView)

public:
    struct Callbacks {
        std::function<void(const std::string& message)> onMessage;
        std::function<void(const std::string& error)> onLoadError;
        std::function<void(int statusCode)> onHttpError;
        std::function<void(const std::string& url)> onLoaded;
    };
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Margins&) const = default;
    };

    // The address of the application's packaged pages.
    static constexpr const char* PackagedRoot = "file:///android_asset/";
    // The folder of the packaged pages: the configuration value "streaming_assets_dir", else
    // "content/streaming_assets".
    static std::string PackagedFolder();

    EmbeddedWebView() = default;
    // A clone takes the settings, not the page or a load under way.
    EmbeddedWebView(const EmbeddedWebView& other);

    // Sets the notices and the look; an empty user agent keeps the transport's own.
    void Init(Callbacks callbacks, bool transparent = false, std::string userAgent = {});
    bool isInitialized() const { return initialized_; }
    bool transparent() const { return transparent_; }
    const std::string& userAgent() const { return userAgent_; }

    void Load(const std::string& url);
    // Runs a script in the page: recorded.
    void EvaluateJS(const std::string& script);
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    bool GetVisibility() const { return visible_; }

    // A message from the page to the application (tests call it): raises the message notice.
    void ReceiveMessageFromPage(const std::string& message);

    // Seconds a page load may take; 0 waits as long as the transport lets it.
    float loadTimeout = 0;

    // What it was asked and what it holds.
    const std::vector<std::string>& requestedUrls() const { return requestedUrls_; }
    const std::vector<std::string>& evaluatedScripts() const { return evaluatedScripts_; }
    const Margins& margins() const { return margins_; }
    bool isLoading() const { return request_ != nullptr; }
    // The page shown: its address, HTTP status and body (empty until one has loaded).
    const std::string& url() const { return url_; }
    long statusCode() const { return statusCode_; }
    const std::string& content() const { return content_; }

protected:
    void OnDestroy() override;

private:
    void Finished(int load, WebRequest& request);
    void LoadPackaged(int load, const std::string& url);
    void Fail(int load, const std::string& url, const std::string& error);

    Callbacks callbacks_;
    bool initialized_ = false;
    bool transparent_ = false;
    std::string userAgent_;
    bool visible_ = false;
    Margins margins_;
    std::vector<std::string> requestedUrls_;
    std::vector<std::string> evaluatedScripts_;
    std::string url_;
    long statusCode_ = 0;
    std::string content_;
    int load_ = 0;
    std::shared_ptr<WebRequest> request_;
};

}  // namespace engine
