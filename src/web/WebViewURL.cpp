#include "web/WebViewURL.h"

#include "net/ServerConfig.h"
#include "net/UserCreator.h"

namespace game {

std::string WebViewURL::HostURL() {
    if (hostURL.empty() && storedWebViewHost) hostURL = storedWebViewHost();
    return hostURL;
}

void WebViewURL::SetHostURL(std::string value) { hostURL = std::move(value); }

void WebViewURL::Install() {
    storedWebViewHost = [] { return ServerConfig::Load().WebViewHost(); };
    UserCreator::InstalledServices().SetWebViewHostURL = [](const std::string& host) { SetHostURL(host); };
}

}  // namespace game
