// A downloaded master-data file, {"records": [values text, ...]}, as the download screen reads it:
// the file, each record's row (its regular-expression escapes undone) and the insert of the row into its master
// table. The first byte picks the master table, the rest is the file.
#include "FuzzSupport.h"
#include "data/DefinitionTypeInfo.h"
#include "data/TableValueContainer.h"
#include "screens/download/AssetDownloadSceneController.h"

namespace {

// The master tables, in registry order.
const std::vector<std::string>& MasterTables() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const game::RecordType& type : game::DefinitionTypeInfo::AllTableType())
            if (game::DefinitionTypeInfo::FindMasterTable(type.Name())) found.emplace_back(type.Name());
        return found;
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get();
    if (size == 0 || MasterTables().empty()) return 0;
    const std::string& table = MasterTables()[data[0] % MasterTables().size()];
    auto file = game::AssetDownloadSceneController::MasterDataBundleJson::Parse(fuzz::Text(data + 1, size - 1));
    if (!file) return 0;
    using File = game::AssetDownloadSceneController::MasterDataBundleJson;
    for (const std::string& record : file->Records) {
        if (record.empty()) continue;
        std::optional<game::TableValueContainer> row = File::Row(table, record);
        if (!row) continue;
        if (auto insert = row->ToInsertQuery(); insert && insert->Values.size() != row->Values().size())
            fuzz::Fail("an insert whose parameters are not the row's pairs");
    }
    return 0;
}
