/*
 * Builds, checks, stores and fetches the set of hosts the client talks to. The presets are
 * assembled from build values, while the active configuration lives only as JSON text in the
 * preferences, so Load parses it again on each call and a change takes effect only through Save.
 * DownloadConfig takes the published document through Parse, then Valid, then Save, and leaves the
 * stored text untouched if a step before Save fails. Callers therefore learn the outcome by
 * calling Load afterwards.
 */
#include "net/ServerConfig.h"

#include <cctype>
#include <memory>
#include <utility>

#include "data/Prefs.h"
#include "engine/Configuration.h"
#include "engine/Log.h"
#include "engine/Uri.h"
#include "engine/WebRequest.h"
#include "net/ClientVersion.h"
#include "net/PathUtility.h"

namespace game {

namespace {

// A key the build does not give reads as empty text, which the callers treat as "no host".
std::string BuildValue(const std::string& key) {
    return engine::Configuration::Global().Get(key).value_or(std::string());
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, so each char goes through unsigned char
    // first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A shared content host with an environment's folder; empty while the build names no shared host.
std::string ContentHost(const char* key, std::string_view folder) {
    std::string host = BuildValue(key);
    // The empty check comes before the join because a folder on its own, such as "dev01/", would
    // otherwise pass for a host.
    return host.empty() ? std::string() : PathUtility::CombineWithSlash(host, folder);
}

// Accepts absolute URLs only: an authority with a non-empty host is required besides the scheme,
// so neither a relative path nor another scheme passes.
bool IsHttpUrl(const std::string& text) {
    auto uri = engine::Uri::TryParse(text);
    return uri && uri->HasAuthority() && !uri->Host().empty() && (uri->Scheme() == "http" || uri->Scheme() == "https");
}

}  // namespace

ServerConfig::ServerConfig(std::string name, std::string apiHost, std::string assetBundleHost, std::string webViewHost,
                           std::string masterDataBundleHost, bool isNeedDownloading)
    : name(std::move(name)),
      api_host(std::move(apiHost)),
      assetbundle_host(std::move(assetBundleHost)),
      webview_host(std::move(webViewHost)),
      master_data_bundle_host(std::move(masterDataBundleHost)),
      isNeedDownloading(isNeedDownloading) {}

ServerConfig ServerConfig::Preset(std::string presetName, std::string_view folder) {
    // The prefix has to be taken before presetName is moved from in the next statement. "Dev01"
    // gives "dev01", hence the key "dev01_api_host".
    std::string prefix = Lower(presetName);
    return ServerConfig(std::move(presetName), BuildValue(prefix + "_api_host"),
                        ContentHost("content_assetbundle_host", folder), BuildValue(prefix + "_webview_host"),
                        ContentHost("content_master_data_bundle_host", folder), false);
}

ServerConfig ServerConfig::Dev01() { return Preset("Dev01", "dev01/"); }
ServerConfig ServerConfig::Dev02() { return Preset("Dev02", "dev02/"); }
ServerConfig ServerConfig::Dev03() { return Preset("Dev03", "dev03/"); }
ServerConfig ServerConfig::Dev04() { return Preset("Dev04", "dev04/"); }
ServerConfig ServerConfig::Dev05() { return Preset("Dev05", "dev05/"); }
ServerConfig ServerConfig::Dev06() { return Preset("Dev06", "dev06/"); }
ServerConfig ServerConfig::Dev07() { return Preset("Dev07", "dev07/"); }
ServerConfig ServerConfig::Dev08() { return Preset("Dev08", "dev08/"); }
ServerConfig ServerConfig::Preproduction() { return Preset("Preproduction", "pre/"); }
ServerConfig ServerConfig::Staging() { return Preset("Staging", "stg/"); }
ServerConfig ServerConfig::Promotion() { return Preset("Promotion", "promo/"); }
// Built directly instead of through Preset, so no build value is read; the true flag is what makes
// account creation fetch the published document.
ServerConfig ServerConfig::Junction() { return ServerConfig("Junction", "", "", "", "", true); }

std::vector<ServerConfig> ServerConfig::Presets() {
    return {Dev01(), Dev02(), Dev03(),       Dev04(),   Dev05(),     Dev06(),
            Dev07(), Dev08(), Preproduction(), Staging(), Promotion(), Junction()};
}

std::string ServerConfig::ToJsonText() const { return game::ToJsonText(*this); }

std::optional<ServerConfig> ServerConfig::Parse(std::string_view text, std::string* reason) {
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value, tested below together with non-object JSON.
    ojson json = ojson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (reason) *reason = "not a JSON object";
        return std::nullopt;
    }
    ServerConfig config;
    try {
        FromJson(json, config);
    } catch (const JsonFieldError& error) {
        if (reason) *reason = error.what();
        return std::nullopt;
    }
    return config;
}

bool ServerConfig::Valid(const ServerConfig& config, std::string* reason) {
    // Lets each check below end in a single return. The first check that fails supplies the
    // reason, so later hosts are not looked at.
    auto fail = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (config.api_host.empty()) return fail("api_host is empty");
    if (!IsHttpUrl(config.api_host)) return fail("api_host is not an absolute http or https URL");
    if (!IsHttpUrl(config.assetbundle_host)) return fail("assetbundle_host is not an absolute http or https URL");
    if (!IsHttpUrl(config.webview_host)) return fail("webview_host is not an absolute http or https URL");
    if (!IsHttpUrl(config.master_data_bundle_host))
        return fail("master_data_bundle_host is not an absolute http or https URL");
    return true;
}

void ServerConfig::Save(const ServerConfig& serverConfig) {
    Prefs::Set(PrefsKeys::ServerConfig, serverConfig.ToJsonText());
}

ServerConfig ServerConfig::Load() {
    std::string text = Prefs::Get(PrefsKeys::ServerConfig);
    if (!text.empty()) {
        std::string reason;
        // Only Parse is applied here, not Valid: the default has four empty hosts, which Valid
        // rejects, yet it must load normally.
        if (auto config = Parse(text, &reason)) return *config;
        engine::Log::Warning("The stored server configuration cannot be read (" + reason + "); the default is stored.");
    }
    ServerConfig config = Default();
    // Storing the default replaces unreadable text, so the next Load finds a configuration it can
    // parse.
    Save(config);
    return config;
}

std::string ServerConfig::ConfigurationHost() { return BuildValue(ConfigurationHostKey); }

engine::Task<> ServerConfig::DownloadConfig() {
    const std::string host = ConfigurationHost();
    if (host.empty()) {
        engine::Log::Warning("The server configuration is not fetched: no configuration host is set");
        co_return;
    }
    std::string url = PathUtility::CombineWithSlash(host, std::string(ClientVersion) + ".json");
    // The coroutine's own shared pointer keeps the request alive across the wait, since its result
    // and text are read afterwards.
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    engine::AsyncOperationPtr sending = request->Send();
    co_await sending;

    if (request->result() != engine::WebRequestResult::Success) {
        engine::Log::Warning("The server configuration " + url + " could not be fetched: " + request->error());
        co_return;
    }
    std::string reason;
    std::optional<ServerConfig> config = Parse(request->text(), &reason);
    // Valid runs only on a document that parsed. Resetting the optional folds both failures into
    // the one branch below, with reason set by whichever step refused.
    if (config && !Valid(*config, &reason)) config.reset();
    if (!config) {
        engine::Log::Warning("The server configuration " + url + " is not installed: " + reason);
        co_return;
    }
    // The document's own isNeedDownloading is stored too: if it is true, the next account set-up
    // fetches again.
    Save(*config);
}

}  // namespace game
