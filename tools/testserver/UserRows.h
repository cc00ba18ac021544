// The account's rows of the user tables as the endpoints read and change them: rows read back from their
// values texts as JSON rows (integer values as numbers, the rest as texts), their columns, new record ids,
// the giving of one item, experience or gem content into those rows, a new follower row, and the delivery of
// the changed rows to the client.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testserver {
class State;
struct Content;
}

namespace testserver::userrows {
using ojson = nlohmann::ordered_json;

enum ContentType { kFollower = 1, kItem = 2, kExperience = 3, kFreeGem = 4, kPayGem = 5, kFacility = 6 };

// A values text as a JSON row; none when it cannot be read.
std::optional<ojson> RowOf(const std::string& values);

// The rows of a published master table (their integer columns as numbers; texts are left escaped).
std::vector<ojson> MasterTableRows(const Content& content, const std::string& className);

// The content's rows of a master table as loaded (an array); none for a table it does not have.
const ojson* MasterRows(const Content& content, const std::string& table);
// The row of a master table with that id; none when there is no such table or row.
const ojson* MasterRow(const Content& content, const std::string& table, int64_t id);

// The rows of one user table of the account; rows that cannot be read are left out.
std::vector<ojson> ReadRows(const std::map<std::string, std::vector<std::string>>& rows, const std::string& table);

// An integer column; 0 when it is missing or not an integer.
int64_t Int(const ojson& row, const char* column);

// A yes-or-no column: a bool, an integer other than 0, or the text "1" or "true"; false when missing.
bool Flag(const ojson& row, const char* column);

// A text column; empty when it is missing or not a text.
std::string Text(const ojson& row, const char* column);

// One more than the highest record id of the rows.
int64_t NextRecordId(const std::vector<ojson>& rows);

// The account's row of an item: the first one held, or a new row of quantity 0 added to the rows.
ojson& ItemRow(std::vector<ojson>& items, int64_t itemId);

// The playing status column of the paid gems of the account's platform (the first User row's).
const char* PaidGemColumn(const std::vector<ojson>& users);

// The most an item, the experience and the gems may come to when a content is given.
struct Caps {
    int64_t item = std::numeric_limits<int64_t>::max();
    int64_t experience = std::numeric_limits<int64_t>::max();
    int64_t gem = std::numeric_limits<int64_t>::max();
};

// The holding caps the game keeps when it gives a content: items 999 (VIP points, item type 14,
// 9,999,999), experience 99,999,999, free and paid gems 999,999 each. itemType is the item's type for
// an item content, anything for the others.
Caps HoldingCaps(int64_t itemType);
// The holding caps of a content of that type and id (an item's by its master row's type).
Caps HoldingCapsOf(const Content& content, int64_t type, int64_t id);

// The row a given content changed, and its table.
struct Given {
    const char* table;
    ojson* row;
};

// Gives an item, experience or gem content: the item's row (found or made) or the playing status gains the
// quantity, up to the cap. None for other content types, which each endpoint gives in its own way.
std::optional<Given> GiveAmount(std::vector<ojson>& items, ojson& player, const char* paidColumn, int64_t type,
                                int64_t id, int64_t quantity, const Caps& caps = {});

// The account's pool row of a content: the first one held, or a new row of quantity 0 added to the rows.
ojson& PoolRow(std::vector<ojson>& stock, int64_t contentType, int64_t contentId);

// Gives copies of a facility: the account's facility row gains them as plus; without one they go into
// the account's pool (its pool row of that facility, or a new one).
Given GiveFacility(std::vector<ojson>& facilities, std::vector<ojson>& stock, int64_t facilityId, int64_t quantity);

// A new row of a follower the account does not own yet (level 1, the plus given), added to the rows.
ojson& AddFollowerRow(std::vector<ojson>& followers, int64_t followerId, const ojson& master, int64_t plus);

// Gives copies of a follower (master: its master row): one the account does not own yet joins with its
// first copy; further copies, and those of a follower already owned, go into the account's pool. The
// rows it changed (none for a quantity below 1).
std::vector<Given> GiveFollowerCopies(std::vector<ojson>& followers, std::vector<ojson>& stock, const ojson& master,
                                      int64_t quantity);

// Gives an item, experience, gem, follower or facility content with the holding caps of the game; the
// rows it changed (none for another content type, or a follower the master data does not have).
std::vector<Given> GiveContent(const Content& content, std::vector<ojson>& items, ojson& player, const char* paidColumn,
                               std::vector<ojson>& followers, std::vector<ojson>& facilities,
                               std::vector<ojson>& stock, int64_t type, int64_t id, int64_t quantity);

// The rows an answer changed: table -> record id -> row.
using ChangedRows = std::map<std::string, std::map<int64_t, ojson>>;

// Stores the changed rows and queues them for the client as one operation.
void DeliverChangedRows(State& state, int64_t userId, const ChangedRows& changed);

}  // namespace testserver::userrows
