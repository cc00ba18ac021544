/*
 * Reads a content folder into one Content value: master tables, bundles, version numbers,
 * configuration documents, the rows of a new user and web pages. Content::Load drives the loaders,
 * and the master tables have to be there before versions.json is read, because that file gives
 * versions to tables already loaded. Apart from the folder itself, a part that is absent leaves
 * its defaults or stays empty, while a part that is present is checked as it is read. The checks
 * throw std::runtime_error with the path of the file or folder at fault.
 */
#include "Content.h"

#include "Bundle.h"
#include "Crypto.h"
#include "ValuesText.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace testserver {
namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// The order matters here: LoadMasterTables puts the tables out in the order of this list. A name
// added in the middle moves the tables after it.
const std::vector<std::string>& MasterTableRegistry() {
    static const std::vector<std::string> names = {
        "DailyPresentLottery", "DailyPresent", "Enemy", "EnemyAbility", "EnemyAttribute", "EnemyLibrary",
        "EnemyTargetAttribute", "Facility", "FacilityExperience", "FollowerAbility", "FollowerEvolutionRecipeItem",
        "FollowerEvolutionRecipe", "FollowerExperience", "FollowerLibrary", "FollowerSaleContent",
        "FollowerTargetAttribute", "FollowerTribe", "Follower", "GachaLottery", "GachaLotteryContent", "GachaSchedule",
        "Gacha", "HomeBanner", "HomeCharacterMessage", "Item", "MasterDataRecordReference", "Mission",
        "MultipleLoginBonusReward", "MultipleLoginBonus", "RewardContent", "ShopBasicMerchandise", "ShopLottery",
        "ShopLotteryMerchandise", "ShopMerchandiseContent", "Shop", "SingleLoginBonus", "StageCategoryNotice",
        "StageClearReward", "StageDispatchCondition", "StageEnemy", "StageEnemyReward",
        "StageHintRecommendationFollower", "StageHint", "StageMapEventSchedule", "StageMapSchedule",
        "StageMapTreasureEffect", "StageMap", "StageScoreReward", "Stage"};
    return names;
}

// Serves as the set of class names that new_user.json may use; a table it does not list makes the
// load fail.
const std::vector<std::string>& UserTableRegistry() {
    static const std::vector<std::string> names = {
        "UserEnemyLibrary", "UserExperienceLog", "UserFacility", "UserFollowerLibrary", "UserFollowerLog",
        "UserFollower", "UserGachaCount", "UserItemLog", "UserItem", "UserLoginLog", "UserMission",
        "UserMultipleLoginBonus", "UserParty", "UserPartyFollower", "UserPlayingStatus",
        "UserShopBasicMerchandiseCount", "UserShopLotteryMerchandise", "UserSingleLoginBonus",
        "UserStageClearReward", "UserStageEndLog", "UserStageEnemyEncounter", "UserStageEnemyReward",
        "UserStageMapMovie", "UserStageScoreReward", "UserStageStartLog", "UserStage", "UserStockContent", "User"};
    return names;
}

bool IsUserTable(const std::string& className) {
    const auto& names = UserTableRegistry();
    return std::find(names.begin(), names.end(), className) != names.end();
}

namespace {

// Binary mode keeps the bytes as they are on disk, without newline translation on platforms that
// do it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ojson ReadJson(const fs::path& path) {
    // The false turns parse exceptions off: bad text gives a discarded value instead, which the
    // next line turns into an error that names the file.
    ojson value = ojson::parse(ReadFile(path), nullptr, false);
    if (value.is_discarded()) throw std::runtime_error(path.string() + ": not valid JSON");
    return value;
}

// The fallback stands in only for a missing key. A key that is present with another type, null
// included, is an error, and so is 1.0, which parses as a floating-point number.
int IntField(const ojson& object, const char* key, int fallback, const fs::path& file) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_number_integer()) throw std::runtime_error(file.string() + ": " + key + " is not an integer");
    return object[key].get<int>();
}

std::string TextField(const ojson& object, const char* key, const std::string& fallback, const fs::path& file) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_string()) throw std::runtime_error(file.string() + ": " + key + " is not a text");
    return object[key].get<std::string>();
}

// Builds one table from its file: the class name is the file name without its extension, and the
// body is the JSON text {"records": [...]} with one values text per row. An empty array is
// accepted and gives a body with no records; the column checks then never run.
MasterTable LoadMasterTable(const fs::path& file) {
    ojson rows = ReadJson(file);
    if (!rows.is_array()) throw std::runtime_error(file.string() + ": a master table is an array of rows");
    MasterTable table;
    table.className = file.stem().string();
    std::vector<std::string> columns;
    ojson records = ojson::array();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ojson& row = rows[i];
        if (!row.is_object()) throw std::runtime_error(file.string() + ": row " + std::to_string(i) + " is not an object");
        std::vector<std::string> keys;
        for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
        if (i == 0) {
            // Row 0 fixes the columns for the whole table. The keys keep their order in the file,
            // so a later row with "name", "id" is refused after a first row with "id", "name",
            // even though the names are the same.
            columns = keys;
            if (columns.empty() || columns.front() != "id") {
                throw std::runtime_error(file.string() + ": the first column is id");
            }
        } else if (keys != columns) {
            throw std::runtime_error(file.string() + ": row " + std::to_string(i) + " does not have the columns of row 0");
        }
        try {
            // The client undoes regular-expression escapes in each record when it reads the file,
            // so the values text is escaped here to come out unchanged there.
            records.push_back(RegexEscape(MakeValuesText(row)));
        } catch (const std::invalid_argument& e) {
            // The inner message knows neither file nor row, so both are put in front of it.
            throw std::runtime_error(file.string() + ": row " + std::to_string(i) + ": " + e.what());
        }
    }
    table.rowCount = rows.size();
    table.rows = rows;
    ojson body = ojson::object();
    body["records"] = records;
    table.body = body.dump();
    return table;
}

// A directory is listed in no particular order, so the tables are first gathered by name and then
// put out in registry order, with unregistered ones last in name order. Files Zeta, Item and Enemy
// come out as Enemy, Item, Zeta.
std::vector<MasterTable> LoadMasterTables(const fs::path& folder) {
    std::map<std::string, MasterTable> byName;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            MasterTable table = LoadMasterTable(entry.path());
            byName[table.className] = std::move(table);
        }
    }
    std::vector<MasterTable> tables;
    for (const auto& name : MasterTableRegistry()) {
        auto it = byName.find(name);
        if (it == byName.end()) continue;
        tables.push_back(std::move(it->second));
        // The entry has been moved from; erasing it keeps the last loop from adding an emptied
        // table a second time.
        byName.erase(it);
    }
    for (auto& [name, table] : byName) tables.push_back(std::move(table));
    return tables;
}

// Accepts a text that can stand as a single part of a path. "a..b" passes, while "..", "a/b" and
// "a\b" do not.
bool IsPlainComponent(const std::string& text) {
    if (text.empty() || text == "." || text == "..") return false;
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos;
}

// Reads asset_bundles.json and packs each listed bundle from its own source file, so the bytes,
// the CRC and the URL are all derived at load time. Without the list file there are no bundles,
// whatever lies in the "bundles" folder.
std::vector<BundleInfo> LoadBundles(const fs::path& folder) {
    fs::path listFile = folder / "asset_bundles.json";
    std::vector<BundleInfo> bundles;
    if (!fs::exists(listFile)) return bundles;
    ojson list = ReadJson(listFile);
    if (!list.is_array()) throw std::runtime_error(listFile.string() + ": an array of bundles");
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& row : list) {
        BundleInfo bundle;
        // A row without an id gets 0, so a second such row fails as an id used twice. A row
        // without a name gets an empty one, which the name check refuses.
        bundle.id = IntField(row, "id", 0, listFile);
        bundle.name = TextField(row, "name", "", listFile);
        bundle.path = TextField(row, "path", "", listFile);
        bundle.versionCode = IntField(row, "version_code", 1, listFile);
        bundle.platform = IntField(row, "platform", 2, listFile);
        if (row.contains("is_deleted")) bundle.isDeleted = row["is_deleted"].get<bool>();
        if (!IsPlainComponent(bundle.name)) throw std::runtime_error(listFile.string() + ": bad bundle name " + bundle.name);
        if (!ids.insert(bundle.id).second) throw std::runtime_error(listFile.string() + ": id used twice");
        if (!names.insert(bundle.name).second) throw std::runtime_error(listFile.string() + ": name used twice");
        // Only the path is put together here; the file is read after the check below has passed.
        fs::path source = folder / "bundles" / (bundle.path + ".json");
        if (bundle.path.empty() || bundle.path.find("..") != std::string::npos) {
            throw std::runtime_error(listFile.string() + ": bad bundle path " + bundle.path);
        }
        try {
            // A missing or unparsable source already throws an error with its path and passes
            // through; only the std::invalid_argument of EntriesFromSource needs the path added.
            bundle.bytes = PackBundle(EntriesFromSource(ReadJson(source)));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(source.string() + ": " + e.what());
        }
        // Taken over the packed bytes, header and index included, so it has to follow the packing.
        bundle.crc = Crc32(bundle.bytes);
        bundle.url = "Android/" + bundle.name;
        bundles.push_back(std::move(bundle));
    }
    // Ids are unique by now, so the result does not depend on the order of the rows in the list
    // file.
    std::sort(bundles.begin(), bundles.end(), [](const BundleInfo& a, const BundleInfo& b) { return a.id < b.id; });
    return bundles;
}

// Every file below the folder, by its path in it with "/" between the parts.
std::map<std::string, std::string> LoadWebPages(const fs::path& folder) {
    std::map<std::string, std::string> pages;
    if (!fs::is_directory(folder)) return pages;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        pages[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
    }
    return pages;
}

}  // namespace

// Any exception leaves before the return, so a caller gets either the complete content or none.
Content Content::Load(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw std::runtime_error(folder.string() + ": no content folder");
    Content content;
    content.masterTables = LoadMasterTables(folder / "master");
    content.bundles = LoadBundles(folder);

    fs::path versionsFile = folder / "versions.json";
    if (fs::exists(versionsFile)) {
        ojson v = ReadJson(versionsFile);
        Versions& out = content.versions;
        // Each field's current value is passed as its own fallback, so a key left out of
        // versions.json keeps the default.
        out.latestClientVersion = TextField(v, "latest_client_version", out.latestClientVersion, versionsFile);
        out.forceUpdateClientVersion = TextField(v, "force_update_client_version", out.forceUpdateClientVersion, versionsFile);
        out.latestMasterDataBundleVersionCode =
            IntField(v, "latest_master_data_bundle_version_code", out.latestMasterDataBundleVersionCode, versionsFile);
        out.forceUpdateMasterDataBundleVersionCode = IntField(v, "force_update_master_data_bundle_version_code",
                                                              out.forceUpdateMasterDataBundleVersionCode, versionsFile);
        out.latestAssetBundleVersionCode =
            IntField(v, "latest_asset_bundle_version_code", out.latestAssetBundleVersionCode, versionsFile);
        out.forceUpdateAssetBundleVersionCode =
            IntField(v, "force_update_asset_bundle_version_code", out.forceUpdateAssetBundleVersionCode, versionsFile);
        if (v.contains("master_data_table_versions")) {
            for (auto it = v["master_data_table_versions"].begin(); it != v["master_data_table_versions"].end(); ++it) {
                for (auto& table : content.masterTables) {
                    // A class name that matches no loaded table is passed over without an error,
                    // and a table not named keeps its version.
                    if (table.className == it.key()) table.version = it.value().get<int>();
                }
            }
        }
    }

    fs::path configFile = folder / "server_config.json";
    if (fs::exists(configFile)) {
        ojson configs = ReadJson(configFile);
        for (auto it = configs.begin(); it != configs.end(); ++it) {
            // Keys with a leading underscore are skipped before the type check, so "_note" may
            // hold plain text where other keys need an object.
            if (!it.key().empty() && it.key()[0] == '_') continue;
            if (!it.value().is_object()) throw std::runtime_error(configFile.string() + ": " + it.key() + " is not a document");
            content.serverConfigs[it.key()] = it.value();
        }
    }

    fs::path newUserFile = folder / "new_user.json";
    if (fs::exists(newUserFile)) {
        ojson newUser = ReadJson(newUserFile);
        if (!newUser.contains("tables") || !newUser["tables"].is_array()) {
            throw std::runtime_error(newUserFile.string() + ": {\"tables\": [...]}");
        }
        for (const auto& table : newUser["tables"]) {
            // The order of the tests counts: class_name must be known to be a string before it is
            // converted for IsUserTable, and rows must exist before its type is asked.
            if (!table.contains("class_name") || !table["class_name"].is_string() || !IsUserTable(table["class_name"]) ||
                !table.contains("rows") || !table["rows"].is_array()) {
                throw std::runtime_error(newUserFile.string() + ": each table has a user-table class_name and rows");
            }
            for (const auto& row : table["rows"]) {
                // Only record_id is checked; the other columns of a row are taken over as they
                // stand.
                if (!row.is_object() || !row.contains("record_id") || !row["record_id"].is_number_integer()) {
                    throw std::runtime_error(newUserFile.string() + ": each row has an integer record_id");
                }
            }
        }
        // Reached only when every table and row has passed; the tables are kept as JSON, in file
        // order.
        content.newUserTables = newUser["tables"];
    }
    content.webPages = LoadWebPages(folder / "webview");
    return content;
}

}  // namespace testserver
