#pragma once
#include <functional>
#include <string>
#include <string_view>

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

// The addresses of the web pages: those of the web-view host, the pages packaged with the application
// (PathHelper::GetStreamingAssetPath) and the social-media page of the product's web site (the setting
// "game_web_host").
class WebViewURL {
public:
    static constexpr const char* HelpPagePath = "Help/faq/howtoplay.html";
    static constexpr const char* MissionHowToPlayPath = "Help/faq/howtoplay1st.html#sub00";
    static constexpr const char* PrivacyPolicyPath = "Policy/policy.html";
    static constexpr const char* GachaPageFormat = "gachas/{0}";
    static constexpr const char* NoticeTopicsFormat = "topics?p={0}";
    static constexpr const char* TwitterPagePath = "twitter.html";
    static constexpr const char* GameWebHostKey = "game_web_host";

    // The base URL of the server-hosted web pages: the cached value; when that is empty, the web-page
    // host of the stored server configuration, which is then cached.
    static std::string HostURL();
    // Replaces the cached value (account creation, the debug environment switch).
    static void SetHostURL(std::string value);

    // The packaged help page, followed by the anchor ("#sub01") when one is given.
    static std::string Help(std::string_view anchor = {});
    static std::string MissionHowToPlay();
    static std::string PrivacyPolicyUrl();
    // The gacha's page on the host: one "/" between the host and "gachas/<id>".
    static std::string Gacha(int gachaID);
    // The news page on the host: "topics?p=<page>" joined to the host with exactly one "/".
    static std::string NoticeTopicsUrl(int pageId);
    // "twitter.html" on the product's web site; empty when the site is not configured.
    static std::string TwitterUrl();
    // The base URL of the product's web site (the setting "game_web_host"); empty when not configured.
    static std::string GameWebHost();

    // Reads the stored host from the server configuration (StoredWebViewHost) and lets account creation
    // set the host it is given (UserCreatorServices::SetWebViewHostURL).
    static void Install();

private:
    static inline std::string hostURL;
};

}  // namespace game
