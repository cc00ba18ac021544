#include "web/WebViewURL.h"

#include "net/ServerConfig.h"
#include "net/UserCreator.h"

namespace game {

std::string WebViewURL::HostURL() {
    const auto& storedWebViewHost = WebViewURLServices::Installed().StoredWebViewHost;
    if (hostURL.empty() && storedWebViewHost) hostURL = storedWebViewHost();
    return hostURL;
}

void WebViewURL::SetHostURL(std::string value) { hostURL = std::move(value); }

void WebViewURL::Install() {
    WebViewURLServices::Installed().StoredWebViewHost = [] { return ServerConfig::Load().WebViewHost(); };
    UserCreatorServices::Installed().SetWebViewHostURL = [](const std::string& host) { SetHostURL(host); };
}

}  // namespace game
