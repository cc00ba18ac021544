#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Platform.h"
#include "data/Record.h"

namespace game {

// One asset bundle as the server lists it: written by the download scene, read by the asset
// addressing. The class keeps one list of all rows, loaded on first use and reloaded at every
// database event of the table.
struct AssetBundle {
    int id = 0;
    Platform platform = Platform::Unknown;
    std::string path;
    // Compared in lower case (IsSameName).
    std::string name;
    int version_code = 0;
    // Size in bytes.
    int size = 0;
    std::string crc;
    // Joined to the asset-bundle host for the download.
    std::string url;
    // The server has withdrawn the bundle.
    bool is_deleted = false;

    DB_TABLE(AssetBundle,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(platform).NotNull(),
             DB_COLUMN(path).NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(version_code).NotNull(),
             DB_COLUMN(size).NotNull(),
             DB_COLUMN(crc).NotNull(),
             DB_COLUMN(url).NotNull(),
             DB_COLUMN(is_deleted).NotNull().Default("0"))

    // True when name equals the given name in lower case. Each answer is kept per given name.
    bool IsSameName(std::string_view otherName) const;

    // A new list holding the cached rows, in table order. The first call (and the first call after
    // the database was reopened) loads the table and starts following its events.
    static std::vector<std::shared_ptr<AssetBundle>> GetAssetBundles();
    // Reloads the cached rows from the table.
    static void CreateAssetBundles();

private:
    // Answers of IsSameName by the given name; not a column.
    mutable std::map<std::string, bool, std::less<>> sameNameCache;
};

}  // namespace game
