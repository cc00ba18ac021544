#pragma once
#include <string>

namespace game {

// The latest and the oldest playable versions of the app, the master data and the asset bundles, as
// the last successful API response carried them (the API manager copies them here after every
// success). Empty text and 0 until the first success. In memory only.
class DataUpdateValidator {
public:
    static inline std::string LatestClientVersion;
    static inline std::string ForceUpdateClientVersion;
    static inline int LatestMasterDataBundleVersionCode = 0;
    static inline int ForceUpdateMasterDataBundleVersionCode = 0;
    static inline int LatestAssetBundleVersionCode = 0;
    static inline int ForceLatestAssetBundleVersionCode = 0;
};

}  // namespace game
