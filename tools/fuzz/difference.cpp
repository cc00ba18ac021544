// The difference lists of master data and asset bundles as the version check reads them: the
// envelope's "response_data", the bundles' names, CRCs and sizes, the content hosts' cookies and the
// versions the envelope announces.
#include "FuzzSupport.h"
#include "assets/URIDataConverter.h"
#include "engine/AssetBundleCache.h"
#include "engine/Parse.h"
#include "net/ClientVersion.h"
#include "net/DataUpdateValidator.h"
#include "net/Endpoints.h"
#include "net/PathUtility.h"

namespace {

using game::DataUpdateValidator;

void CheckVersions(const std::string& version) {
    (void)DataUpdateValidator::PickUpClientMajorVersion(version);
    (void)DataUpdateValidator::PickUpClientMinorVersion(version);
    (void)DataUpdateValidator::PickUpClientRegionVersion(version);
    const std::string_view app = game::ClientVersion;
    if (DataUpdateValidator::IsOlderVersion(version, app) && DataUpdateValidator::IsOlderVersion(app, version))
        fuzz::Fail("two versions each older than the other");
    if (DataUpdateValidator::IsOlderVersion(version, version)) fuzz::Fail("a version older than itself");
}

void CheckCrc(const std::string& text) {
    const uint32_t crc = game::URIDataConverter::ParseCrc(text);
    int64_t value = 0;
    if (crc != 0 && !engine::TryParseInt64(text, value)) fuzz::Fail("a CRC from a text that is no integer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get();
    const std::string body(fuzz::Text(data, size));

    game::APIResult<game::MasterDataBundleDifferenceAPI::Response> master;
    master.SetText(body);
    double masterSize = 0;
    for (const auto& bundle : master.ResponseData().master_data_bundles) {
        masterSize += bundle.size;
        (void)game::PathUtility::CombineWithSlash("http://127.0.0.1/master_data/", bundle.url);
    }
    (void)DataUpdateValidator::FormatCloudfrontCookie(master.ResponseData().cloudfront_cookie);
    (void)DataUpdateValidator::DownloadSizeText(static_cast<float>(masterSize));
    CheckVersions(master.latest_client_version);
    CheckVersions(master.force_update_client_version);

    game::APIResult<game::AssetBundleDifferenceAPI::Response> assets;
    assets.SetText(body);
    double assetSize = 0;
    for (const auto& bundle : assets.ResponseData().asset_bundles) {
        if (!engine::AssetBundleCache::IsValidBundleName(bundle.name)) continue;
        if (bundle.name.find('/') != std::string::npos || bundle.name == "." || bundle.name == "..")
            fuzz::Fail("a bundle name that leaves its folder passed");
        assetSize += bundle.size;
        CheckCrc(bundle.crc);
    }
    (void)DataUpdateValidator::FormatCloudfrontCookie(assets.ResponseData().cloudfront_cookie);
    (void)DataUpdateValidator::DownloadSizeText(static_cast<float>(masterSize + assetSize));

    // A CRC text on its own, as the asset-bundle table stores it.
    CheckCrc(body);
    return 0;
}
