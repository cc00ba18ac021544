// The configuration document that the configuration host publishes for the app's version (and the
// stored copy of the active one): reading, the check of its hosts, and writing it back.
#include "FuzzSupport.h"
#include "net/PathUtility.h"
#include "net/ServerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get();
    std::string reason;
    std::optional<game::ServerConfig> config = game::ServerConfig::Parse(fuzz::Text(data, size), &reason);
    if (!config) {
        if (reason.empty()) fuzz::Fail("a refused document without a reason");
        return 0;
    }
    (void)game::ServerConfig::Valid(*config);
    // The stored form reads back as the same configuration.
    std::optional<game::ServerConfig> again = game::ServerConfig::Parse(config->ToJsonText());
    if (!again || !(*again == *config)) fuzz::Fail("a configuration does not read back as stored");
    for (const std::string& host : {config->APIHost(), config->AssetBundleHost(), config->WebViewHost(),
                                    config->MasterDataBundleHost()})
        (void)game::PathUtility::CombineWithSlash(host, "1.0.0.json");
    return 0;
}
