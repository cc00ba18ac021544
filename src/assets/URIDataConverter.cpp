/*
 * Turns a URI into the scheme, path and, for bundle URIs, the table data that the Asset loader
 * works with. Convert splits off the scheme first and returns at once for other schemes; a bundle
 * path is then cut into bundle and asset name, and the first matching table row replaces the path
 * and supplies version and CRC.
 */
#include "assets/URIDataConverter.h"

#include <limits>
#include <string>

#include "assets/URIText.h"
#include "data/AssetBundle.h"
#include "engine/Parse.h"

namespace game {

uint32_t URIDataConverter::ParseCrc(std::string_view text) {
    int64_t value = 0;
    if (!engine::TryParseInt64(text, value)) return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu);
}

Asset::URIData URIDataConverter::Convert(std::string_view uri) {
    Asset::URIData data;
    if (uri.empty()) return data;
    data.URI = std::string(uri);
    data.Scheme = uri_text::SchemeOf(uri);
    data.Path = uri_text::RemoveAll(uri, data.Scheme);
    if (data.Scheme != Asset::URIScheme::AssetBundle) return data;

    const std::string path = data.Path;
    size_t i = path.rfind('/');
    std::string bundleName;
    if (i != std::string::npos) {
        // A slash at index 0 has nothing before it, and i - 1 would wrap around. For "a/b/c", i is
        // 3 and j is 1, giving bundle "b" and asset "c".
        size_t j = i == 0 ? std::string::npos : path.rfind('/', i - 1);
        bundleName = j == std::string::npos || j == 0 ? path.substr(0, i) : path.substr(j + 1, i - j - 1);
        data.AssetName = path.substr(i + 1);
    } else {
        // No asset name after a directory: nothing to look up.
        data.AssetName = path;
    }

    if (i != std::string::npos) {
        for (const auto& row : AssetBundle::GetAssetBundles()) {
            if (!row->IsSameName(bundleName)) continue;
            data.AssetbundleName = row->name;
            data.Path = row->url;
            data.Version = row->version_code;
            data.Crc = ParseCrc(row->crc);
            return data;
        }
    }
    // Only the lookup results are blanked; the URI, the scheme and the asset name stay filled in.
    data.Path.clear();
    data.Version = 0;
    data.Crc = 0;
    return data;
}

}  // namespace game
