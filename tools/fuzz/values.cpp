// Values texts, the row format of the change journal, the server's operations and the master data:
// reading, writing back, and the statements a row makes, run against the real database in a
// transaction that is rolled back. The first byte picks the table, the rest is the values text.
#include "FuzzSupport.h"
#include "data/DefinitionTypeInfo.h"
#include "data/TableValueContainer.h"

namespace {

using game::TableValueContainer;

bool SameValues(const TableValueContainer& a, const TableValueContainer& b) {
    if (a.Values().size() != b.Values().size()) return false;
    for (size_t i = 0; i < a.Values().size(); ++i) {
        const auto& x = a.Values()[i];
        const auto& y = b.Values()[i];
        if (x.Name != y.Name || x.ValueString != y.ValueString || x.IsQuoted != y.IsQuoted) return false;
    }
    return true;
}

void Run(const std::optional<TableValueContainer::Statement>& statement) {
    if (statement) (void)game::DatabaseAccess::ExecuteNonQuery(statement->Text, statement->Values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get(true);
    if (size == 0) return 0;
    const auto& tables = game::DefinitionTypeInfo::AllTableType();
    const std::string className(tables[data[0] % tables.size()].Name());
    const std::string_view values = fuzz::Text(data + 1, size - 1);

    TableValueContainer row = TableValueContainer::CreateFromValuesString(className, values);
    // What a row writes reads back as the same row.
    TableValueContainer again = TableValueContainer::CreateFromValuesString(className, row.ToValuesString());
    if (!SameValues(row, again)) fuzz::Fail("a values text does not read back as written");
    if (row.Values().empty() || !row.PrimaryKeyValueInfo()) fuzz::Fail("a row without its key pair");
    if (row.Get(row.Values().front().Name) != row.Values().front().ValueString)
        fuzz::Fail("the first pair of a name is not the one found");

    std::optional<TableValueContainer::Statement> select = row.ToSelectQuery();
    std::optional<TableValueContainer::Statement> insert = row.ToInsertQuery();
    std::optional<TableValueContainer::Statement> update = row.ToUpdateQuery();
    if (select.has_value() != update.has_value()) fuzz::Fail("a row that selects but does not update");
    if (select && !insert) fuzz::Fail("a row that selects but does not insert");

    game::DatabaseAccess::BeginTransaction();
    if (select) (void)game::DatabaseAccess::ExecuteQuerySimple(select->Text, select->Values);
    Run(insert);
    Run(update);
    game::DatabaseAccess::Rollback();

    // A table the client does not have makes no statements.
    TableValueContainer unknown = TableValueContainer::CreateFromValuesString("NoSuchTable", values);
    if (unknown.ToSelectQuery() || unknown.ToInsertQuery() || unknown.ToUpdateQuery())
        fuzz::Fail("statements for a table that is not registered");
    return 0;
}
