#pragma once
#include <functional>
#include <string>

namespace game {

// What the web pages' addresses read from the server configuration: the web-page host of the stored
// configuration (ServerConfig.Load().WebViewHost), filled by WebViewURL::Install(). Left empty, an
// unset host stays empty.
struct WebViewURLServices {
    std::function<std::string()> StoredWebViewHost;

    // The services in force.
    static WebViewURLServices& Installed() {
        static WebViewURLServices services;
        return services;
    }
};

// The addresses of the web pages. So far: the host of the server's web pages.
class WebViewURL {
public:
    // The base URL of the server-hosted web pages: the cached value; when that is empty, the web-page
    // host of the stored server configuration, which is then cached.
    static std::string HostURL();
    // Replaces the cached value (account creation, the debug environment switch).
    static void SetHostURL(std::string value);

    // Reads the stored host from the server configuration (StoredWebViewHost) and lets account creation
    // set the host it is given (UserCreatorServices::SetWebViewHostURL).
    static void Install();

private:
    static inline std::string hostURL;
};

}  // namespace game
