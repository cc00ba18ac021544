#pragma once
#include <functional>
#include <string>

namespace game {

// The addresses of the web pages. So far: the host of the server's web pages.
class WebViewURL {
public:
    // The base URL of the server-hosted web pages: the cached value; when that is empty, the web-page
    // host of the stored server configuration, which is then cached.
    static std::string HostURL();
    // Replaces the cached value (account creation, the debug environment switch).
    static void SetHostURL(std::string value);

    // Reads the web-page host of the stored server configuration (ServerConfig.Load().WebViewHost);
    // installed by the server configuration at start-up. Left empty, an unset host stays empty.
    static std::function<std::string()>& StoredWebViewHost() { return storedWebViewHost; }

    // Reads the stored host from the server configuration (StoredWebViewHost) and lets account creation
    // set the host it is given (UserCreator's SetWebViewHostURL).
    static void Install();

private:
    static inline std::string hostURL;
    static inline std::function<std::string()> storedWebViewHost;
};

}  // namespace game
