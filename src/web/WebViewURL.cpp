#include "web/WebViewURL.h"

namespace game {

std::string WebViewURL::HostURL() {
    if (hostURL.empty() && storedWebViewHost) hostURL = storedWebViewHost();
    return hostURL;
}

void WebViewURL::SetHostURL(std::string value) { hostURL = std::move(value); }

}  // namespace game
