// The game content the server publishes, read once from the content folder at start-up.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testserver {

// One master table as the client downloads it.
struct MasterTable {
    std::string className;
    int version = 1;
    std::string body;  // {"records": [values text, ...]}, each text regular-expression escaped
    size_t rowCount = 0;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();  // the rows as the content file has them
};

// One row of the asset-bundle table with the bundle's bytes.
struct BundleInfo {
    int id = 0;
    int platform = 2;
    std::string path;
    std::string name;
    int versionCode = 1;
    std::string url;  // relative to the asset-bundle host
    bool isDeleted = false;
    std::string bytes;
    uint32_t crc = 0;
};

// The latest and the oldest playable versions that every envelope carries.
struct Versions {
    std::string latestClientVersion = "1.0.0";
    std::string forceUpdateClientVersion = "1.0.0";
    int latestMasterDataBundleVersionCode = 1;
    int forceUpdateMasterDataBundleVersionCode = 1;
    int latestAssetBundleVersionCode = 1;
    int forceUpdateAssetBundleVersionCode = 1;
};

struct Content {
    std::vector<MasterTable> masterTables;  // in the order of the client's table registry, then others by name
    std::vector<BundleInfo> bundles;        // in id order
    Versions versions;
    nlohmann::ordered_json serverConfigs = nlohmann::ordered_json::object();  // client version -> document
    nlohmann::ordered_json newUserTables = nlohmann::ordered_json::array();   // [{"class_name", "rows": [...]}]
    std::map<std::string, std::string> webPages;  // the files of webview/, by their path in it ("gachas/1.html")

    // Reads the folder; throws std::runtime_error naming the file and the fault.
    static Content Load(const std::filesystem::path& folder);
};

// The master tables of the client's registry, in its order.
const std::vector<std::string>& MasterTableRegistry();

// The user tables of the client's registry, in its order.
const std::vector<std::string>& UserTableRegistry();
bool IsUserTable(const std::string& className);

}  // namespace testserver
