/*
 * Composes page addresses on request. The host is cached in one static string shared by all
 * callers, filled by SetHostURL or by the first read that finds a stored host. Install must have
 * run before the stored configuration can supply it.
 */
#include "web/WebViewURL.h"

#include "engine/Configuration.h"
#include "engine/TextFormat.h"
#include "net/PathUtility.h"
#include "net/ServerConfig.h"
#include "net/UserCreator.h"
#include "ui/PathHelper.h"

namespace game {

std::string WebViewURL::HostURL() {
    const auto& storedWebViewHost = WebViewURLServices::Installed().StoredWebViewHost;
    // An empty answer is not kept: the next call asks again. Setting an empty host likewise
    // returns to the stored one.
    if (hostURL.empty() && storedWebViewHost) hostURL = storedWebViewHost();
    return hostURL;
}

void WebViewURL::SetHostURL(std::string value) { hostURL = std::move(value); }

std::string WebViewURL::Help(std::string_view anchor) {
    return PathHelper::GetStreamingAssetPath(HelpPagePath) + std::string(anchor);
}

std::string WebViewURL::MissionHowToPlay() { return PathHelper::GetStreamingAssetPath(MissionHowToPlayPath); }

std::string WebViewURL::PrivacyPolicyUrl() { return PathHelper::GetStreamingAssetPath(PrivacyPolicyPath); }

std::string WebViewURL::Gacha(int gachaID) {
    const std::string host = HostURL();
    const std::string page = engine::Format(GachaPageFormat, gachaID);
    // With id 12, the hosts "h" and "h/" both give "h/gachas/12"; without a host the relative
    // "gachas/12" is returned.
    if (host.empty()) return page;
    return host.back() == '/' ? host + page : host + "/" + page;
}

std::string WebViewURL::NoticeTopicsUrl(int pageId) {
    return PathUtility::CombineWithSlash(HostURL(), engine::Format(NoticeTopicsFormat, pageId));
}

std::string WebViewURL::TwitterUrl() {
    const std::string site = GameWebHost();
    // Checked first, so an unset site gives an empty address and not one made from the page name
    // alone.
    if (site.empty()) return {};
    return PathUtility::CombineWithSlash(site, TwitterPagePath);
}

std::string WebViewURL::GameWebHost() { return engine::Configuration::Global().Get(GameWebHostKey).value_or(""); }

void WebViewURL::Install() {
    WebViewURLServices::Installed().StoredWebViewHost = [] { return ServerConfig::Load().WebViewHost(); };
    UserCreatorServices::Installed().SetWebViewHostURL = [](const std::string& host) { SetHostURL(host); };
}

}  // namespace game
