/*
 * Turns stored row texts into JSON rows, changes those rows in memory when content is given, and
 * writes changed rows out again as texts. ReadRows supplies copies, GiveContent picks the function
 * that changes them by content type, and each Given names the table and row that changed. Nothing
 * reaches the State until DeliverChangedRows. The references and Given pointers point into the
 * caller's vectors, so adding a row to the same vector later can leave them dangling.
 */
#include "UserRows.h"

#include "Content.h"
#include "State.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace testserver::userrows {

// Quoting decides the type: level=5;name="7" gives the number 5 and the text "7". When a name
// occurs twice, the later value replaces the earlier one.
std::optional<ojson> RowOf(const std::string& values) {
    auto pairs = ParseValuesText(values);
    if (!pairs) return std::nullopt;
    ojson row = ojson::object();
    for (const auto& pair : *pairs) {
        char* end = nullptr;
        // Quoted and empty values skip strtoll and leave end null, which is why the next line
        // repeats both tests before it dereferences end.
        long long value = pair.quoted || pair.value.empty() ? 0 : std::strtoll(pair.value.c_str(), &end, 10);
        // The whole value must be consumed to count as a number, so a bare 12abc stays a text.
        if (!pair.quoted && !pair.value.empty() && *end == '\0') row[pair.name] = value;
        else row[pair.name] = pair.value;
    }
    return row;
}

// The rows are copies, so changing them leaves the map of texts as it was.
std::vector<ojson> ReadRows(const std::map<std::string, std::vector<std::string>>& rows, const std::string& table) {
    std::vector<ojson> out;
    auto found = rows.find(table);
    if (found == rows.end()) return out;
    for (const auto& text : found->second)
        if (auto row = RowOf(text)) out.push_back(*row);
    return out;
}

// The pointer leads into content itself and holds as long as its master tables are not changed or
// moved.
const ojson* MasterRows(const Content& content, const std::string& table) {
    for (const auto& master : content.masterTables)
        if (master.className == table) return &master.rows;
    return nullptr;
}

const ojson* MasterRow(const Content& content, const std::string& table, int64_t id) {
    const ojson* rows = MasterRows(content, table);
    if (!rows) return nullptr;
    // A linear search in which the first match wins. Int reads a missing id as 0, so a search for
    // id 0 also matches a row without one.
    for (const auto& row : *rows)
        if (Int(row, "id") == id) return &row;
    return nullptr;
}

// Parses the table's body anew on each call, unlike MasterRows, which hands out rows already
// loaded.
std::vector<ojson> MasterTableRows(const Content& content, const std::string& className) {
    std::vector<ojson> rows;
    for (const MasterTable& table : content.masterTables) {
        if (table.className != className) continue;
        // With exceptions turned off, a malformed body comes back as a discarded value and the
        // result is simply empty.
        ojson body = ojson::parse(table.body, nullptr, false);
        if (body.is_discarded() || !body.contains("records")) break;
        for (const auto& record : body["records"])
            if (record.is_string())
                if (auto row = RowOf(record.get<std::string>())) rows.push_back(*row);
        // The first table of that name settles the result; later ones with the same name are not
        // looked at.
        break;
    }
    return rows;
}

int64_t Int(const ojson& row, const char* column) {
    // The contains test has to come first, because operator[] on a const JSON object must not be
    // given a missing key.
    return row.contains(column) && row[column].is_number_integer() ? row[column].get<int64_t>() : 0;
}

bool Flag(const ojson& row, const char* column) {
    if (!row.contains(column)) return false;
    const ojson& value = row[column];
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>() != 0;
    return value.is_string() && (value.get<std::string>() == "1" || value.get<std::string>() == "true");
}

std::string Text(const ojson& row, const char* column) {
    return row.contains(column) && row[column].is_string() ? row[column].get<std::string>() : std::string();
}

// Ids 3 and 7 give 8, so gaps are not filled; an empty list gives 1.
int64_t NextRecordId(const std::vector<ojson>& rows) {
    int64_t highest = 0;
    for (const auto& row : rows) highest = std::max(highest, Int(row, "record_id"));
    return highest + 1;
}

// A new row may make the vector reallocate, which invalidates references to its other rows. The
// caller gets the stored row, not the local copy.
ojson& ItemRow(std::vector<ojson>& items, int64_t itemId) {
    for (auto& row : items)
        if (Int(row, "item_id") == itemId) return row;
    ojson row = ojson::object();
    row["record_id"] = NextRecordId(items);
    row["item_id"] = itemId;
    row["quantity"] = 0;
    items.push_back(row);
    return items.back();
}

// Any platform other than 1, and an account without a User row, gets the Android column.
const char* PaidGemColumn(const std::vector<ojson>& users) {
    return !users.empty() && Int(users.front(), "platform") == 1 ? "ios_pay_gem" : "android_pay_gem";
}

Caps HoldingCaps(int64_t itemType) {
    constexpr int64_t kVipPointType = 14;
    return Caps{itemType == kVipPointType ? 9'999'999 : 999, 99'999'999, 999'999};
}

// An item missing from the master data counts as type 0 and so gets the ordinary cap of 999.
Caps HoldingCapsOf(const Content& content, int64_t type, int64_t id) {
    const ojson* item = type == kItem ? MasterRow(content, "Item", id) : nullptr;
    return HoldingCaps(item ? Int(*item, "item_type") : 0);
}

std::optional<Given> GiveAmount(std::vector<ojson>& items, ojson& player, const char* paidColumn, int64_t type,
                                int64_t id, int64_t quantity, const Caps& caps) {
    // The cap applies to the sum: 990 held plus 20 with a cap of 999 gives 999. A missing column
    // counts as 0.
    auto add = [](ojson& row, const char* column, int64_t amount, int64_t cap) {
        row[column] = std::min(cap, Int(row, column) + amount);
    };
    // The id matters for items alone; experience and gems are columns of the player row.
    switch (type) {
        case kItem: {
            ojson& held = ItemRow(items, id);
            add(held, "quantity", quantity, caps.item);
            return Given{"UserItem", &held};
        }
        case kExperience: add(player, "exp", quantity, caps.experience); break;
        case kFreeGem: add(player, "free_gem", quantity, caps.gem); break;
        case kPayGem: add(player, paidColumn, quantity, caps.gem); break;
        default: return std::nullopt;
    }
    return Given{"UserPlayingStatus", &player};
}

// No holding cap applies here, neither to plus nor to the pooled quantity.
Given GiveFacility(std::vector<ojson>& facilities, std::vector<ojson>& stock, int64_t facilityId, int64_t quantity) {
    for (ojson& row : facilities)
        if (Int(row, "facility_id") == facilityId) {
            row["plus"] = Int(row, "plus") + quantity;
            return Given{"UserFacility", &row};
        }
    ojson& pooled = PoolRow(stock, kFacility, facilityId);
    pooled["quantity"] = Int(pooled, "quantity") + quantity;
    return Given{"UserStockContent", &pooled};
}

// A row is identified by type and id together, since contents of different types share this one
// list.
ojson& PoolRow(std::vector<ojson>& stock, int64_t contentType, int64_t contentId) {
    for (ojson& row : stock)
        if (Int(row, "content_type") == contentType && Int(row, "content_id") == contentId) return row;
    ojson row = ojson::object();
    row["record_id"] = NextRecordId(stock);
    row["content_type"] = contentType;
    row["content_id"] = contentId;
    row["quantity"] = 0;
    stock.push_back(row);
    return stock.back();
}

ojson& AddFollowerRow(std::vector<ojson>& followers, int64_t followerId, const ojson& master, int64_t plus) {
    ojson row = ojson::object();
    row["record_id"] = NextRecordId(followers);
    row["follower_id"] = followerId;
    row["display_follower_id"] = followerId;
    // The one value copied from the master row; it becomes 0 if the master lacks the column.
    row["follower_tribe_group_id"] = Int(master, "follower_tribe_group_id");
    row["level"] = 1;
    row["plus"] = plus;
    row["is_new"] = true;
    followers.push_back(row);
    return followers.back();
}

// Three copies of a follower not yet owned add a follower row and put 2 in the pool, giving two
// results. If already owned, all 3 go to the pool and one result comes back.
std::vector<Given> GiveFollowerCopies(std::vector<ojson>& followers, std::vector<ojson>& stock, const ojson& master,
                                      int64_t quantity) {
    std::vector<Given> given;
    if (quantity <= 0) return given;
    const int64_t followerId = Int(master, "id");
    bool owned = false;
    for (const ojson& row : followers) owned = owned || Int(row, "follower_id") == followerId;
    int64_t pooled = quantity;
    if (!owned) {
        // This pointer stays good through the PoolRow call below because that call adds to stock,
        // a different vector.
        given.push_back(Given{"UserFollower", &AddFollowerRow(followers, followerId, master, 0)});
        --pooled;
    }
    if (pooled > 0) {
        ojson& pool = PoolRow(stock, kFollower, followerId);
        pool["quantity"] = Int(pool, "quantity") + pooled;
        given.push_back(Given{"UserStockContent", &pool});
    }
    return given;
}

// GiveAmount goes first and answers none for types it does not handle, which lets the facility and
// follower cases follow. An empty result means that no row was changed.
std::vector<Given> GiveContent(const Content& content, std::vector<ojson>& items, ojson& player, const char* paidColumn,
                               std::vector<ojson>& followers, std::vector<ojson>& facilities,
                               std::vector<ojson>& stock, int64_t type, int64_t id, int64_t quantity) {
    if (auto given = GiveAmount(items, player, paidColumn, type, id, quantity, HoldingCapsOf(content, type, id)))
        return {*given};
    if (type == kFacility) return {GiveFacility(facilities, stock, id, quantity)};
    if (type == kFollower)
        if (const ojson* master = MasterRow(content, "Follower", id)) return GiveFollowerCopies(followers, stock, *master, quantity);
    return {};
}

// Rows go out ordered by table name and then record id, as the nested maps keep them. An empty set
// still pushes an operation with an empty array.
void DeliverChangedRows(State& state, int64_t userId, const ChangedRows& changed) {
    std::vector<std::tuple<std::string, int64_t, std::string>> rows;
    ojson records = ojson::array();
    for (const auto& [table, byId] : changed) {
        for (const auto& [recordId, row] : byId) {
            // One text serves both the store and the client. MakeValuesText throws on a row it
            // cannot carry, and as this happens before PutRows, nothing has been stored by then.
            std::string values = MakeValuesText(row);
            rows.emplace_back(table, recordId, values);
            ojson record = ojson::object();
            record["class_name"] = table;
            record["values"] = values;
            records.push_back(record);
        }
    }
    state.PutRows(userId, rows);
    // Invalid UTF-8 is replaced instead of making dump throw, which would leave the rows stored
    // but no operation queued.
    state.PushOperation(userId, std::nullopt, records.dump(-1, ' ', false, ojson::error_handler_t::replace));
}

}  // namespace testserver::userrows
