#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "net/JsonFields.h"

namespace game {

// The server environment the client talks to: the base URLs of the JSON API, of the asset-bundle and
// master-data content hosts and of the in-app web pages, and whether the configuration published for
// the running app version must be fetched before the hosts are used.
//
// The active configuration is the JSON text of the setting "ServerConfig", keys in field order. A
// fresh install starts with Default (Junction: no hosts, fetch needed); account creation fetches the
// document published for the app's version (DownloadConfig) and installs its hosts. The named presets
// serve the debug tools, which can switch environments.
//
// Values of the build (engine::Configuration): "server_config_host", the host that publishes the
// configuration documents ("<host>/<app version>.json", ClientVersion); for each preset but Junction
// "<name in lower case>_api_host" and "<name in lower case>_webview_host" (e.g. "dev01_api_host"), and
// the shared content hosts "content_assetbundle_host" and "content_master_data_bundle_host", which the
// presets join with their own folder ("dev01/"). A value that is not given reads as empty text.
class ServerConfig {
public:
    static constexpr const char* ConfigurationHostKey = "server_config_host";

    ServerConfig() = default;
    ServerConfig(std::string name, std::string apiHost, std::string assetBundleHost, std::string webViewHost,
                 std::string masterDataBundleHost, bool isNeedDownloading);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& APIHost() const { return api_host; }
    void SetAPIHost(std::string value) { api_host = std::move(value); }
    const std::string& AssetBundleHost() const { return assetbundle_host; }
    void SetAssetBundleHost(std::string value) { assetbundle_host = std::move(value); }
    const std::string& WebViewHost() const { return webview_host; }
    void SetWebViewHost(std::string value) { webview_host = std::move(value); }
    const std::string& MasterDataBundleHost() const { return master_data_bundle_host; }
    void SetMasterDataBundleHost(std::string value) { master_data_bundle_host = std::move(value); }
    bool IsNeedDownloading() const { return isNeedDownloading; }
    void SetIsNeedDownloading(bool value) { isNeedDownloading = value; }

    bool operator==(const ServerConfig&) const = default;

    // The presets. Each call builds the preset afresh from the build's values, so a caller that changes
    // the copy it got changes no preset.
    static ServerConfig Dev01();
    static ServerConfig Dev02();
    static ServerConfig Dev03();
    static ServerConfig Dev04();
    static ServerConfig Dev05();
    static ServerConfig Dev06();
    static ServerConfig Dev07();
    static ServerConfig Dev08();
    static ServerConfig Preproduction();
    static ServerConfig Staging();
    static ServerConfig Promotion();
    // "Junction": all four hosts empty, fetch needed.
    static ServerConfig Junction();
    // The configuration of a fresh install: Junction.
    static ServerConfig Default() { return Junction(); }
    // Every preset, Dev01 to Dev08, Preproduction, Staging, Promotion, Junction.
    static std::vector<ServerConfig> Presets();

    // Writes the JSON text of the configuration into the setting "ServerConfig".
    static void Save(const ServerConfig& serverConfig);
    // The stored configuration. When the setting is absent or empty, or holds a text that is not a
    // configuration (logged), Default is saved and returned.
    static ServerConfig Load();

    // A GET of the configuration host followed by "/<app version>.json". A valid document (Valid) is
    // saved; a network error, an HTTP error status, a body that is not a configuration or an invalid
    // one is logged and leaves the setting as it was. Ends in every case; reports nothing.
    static engine::Task<> DownloadConfig();

    // The JSON text of the configuration (keys in field order, compact).
    std::string ToJsonText() const;
    // The configuration in a JSON text; nullopt (with the reason) when the text is not a JSON object
    // or a key holds a value of the wrong type. Missing keys keep their empty values.
    static std::optional<ServerConfig> Parse(std::string_view text, std::string* reason = nullptr);
    // Whether a fetched document may be installed: a non-empty API host, and each of the four hosts an
    // absolute http or https URL. Otherwise false, with the reason (naming the key, not the value).
    static bool Valid(const ServerConfig& config, std::string* reason = nullptr);

    // The host that publishes the configuration documents (the build's "server_config_host").
    static std::string ConfigurationHost();

private:
    static ServerConfig Preset(std::string name, std::string_view folder);

    std::string name;
    std::string api_host;
    std::string assetbundle_host;
    std::string webview_host;
    std::string master_data_bundle_host;
    bool isNeedDownloading = false;

public:
    API_FIELDS(ServerConfig, API_FIELD(name), API_FIELD(api_host), API_FIELD(assetbundle_host),
               API_FIELD(webview_host), API_FIELD(master_data_bundle_host), API_FIELD(isNeedDownloading))
};

}  // namespace game
