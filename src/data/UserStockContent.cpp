#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "data/ContentType.h"
#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/UserTables.h"
#include "engine/Log.h"

namespace game {

namespace {

constexpr int AllUnits = INT_MAX;

std::optional<UserStockContent> PoolRow(int recordId) {
    for (UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>().ToList())
        if (row.record_id == recordId) return std::move(row);
    return std::nullopt;
}

std::vector<FollowerSaleContent> SaleContentsOf(int contentType, int followerId) {
    std::vector<FollowerSaleContent> contents;
    if (contentType != static_cast<int>(ContentType::Follower)) return contents;
    std::shared_ptr<const Follower> follower = Follower::GetFromID(followerId);
    if (!follower) return contents;
    for (FollowerSaleContent& row : DatabaseAccess::SelectFrom<FollowerSaleContent>().ToList())
        if (row.group_id == follower->follower_sale_content_group_id) contents.push_back(std::move(row));
    return contents;
}

// Runs the writes of one use or conversion so that they stand or fall together: inside a transaction
// that is already open they join it (its owner rolls back on false), otherwise in their own.
bool WrittenTogether(const char* what, const std::function<bool()>& writes) {
    if (DatabaseAccess::IsInTransaction()) return writes();
    DatabaseAccess::TransactionOutcome outcome = DatabaseAccess::TryInTransaction(writes);
    if (!outcome && !outcome.Failure.empty())
        engine::Log::Error(std::string("stock pool: ") + what + " was not written: " + outcome.Failure);
    return outcome.Committed;
}

// The quantity of a row after a use or conversion that wrote nothing: the one stored (none for a
// missing row). A refused write leaves the units in the database, so they stay in the object too.
int StoredQuantity(int recordId) {
    std::optional<UserStockContent> row = PoolRow(recordId);
    return row ? std::max(0, row->quantity) : 0;
}

int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

std::optional<UserStockContent> UserStockContent::Use(int recodeId, int count) {
    // Using no units (or fewer) would still take a first unit of a follower not yet owned.
    if (count < 1) return std::nullopt;
    std::optional<UserStockContent> row = PoolRow(recodeId);
    if (!row || row->quantity <= 0) return std::nullopt;
    // The units leave the pool only together with what they became.
    const bool written = WrittenTogether("using a pooled unit", [&] {
        bool owner = true;
        if (row->content_type == static_cast<int>(ContentType::Follower))
            owner = FollowerUse(*row, count);
        else if (row->content_type == static_cast<int>(ContentType::Facility))
            owner = FacilityUse(*row, count);
        return owner && DatabaseAccess::Update(*row);
    });
    if (!written) return std::nullopt;
    return row;
}

bool UserStockContent::Use(int count) {
    std::optional<UserStockContent> used = Use(record_id, count);
    quantity = used ? used->quantity : StoredQuantity(record_id);
    return used.has_value();
}

bool UserStockContent::UseAll() { return Use(AllUnits); }

bool UserStockContent::FollowerUse(UserStockContent& content, int count) {
    int units = std::min(count, content.quantity);
    std::shared_ptr<const Follower> follower = Follower::GetFromID(content.content_id);
    if (!follower) return true;
    std::optional<UserFollower> owned = UserFollower::GetFromFollower(follower.get());
    if (!owned) {
        // The first unit becomes the follower itself.
        owned = UserFollower::GetOrCreateFromFollowerId(follower->id, false);
        if (!owned) return false;
        content.quantity -= 1;
        if (units == 1) return true;
        units -= 1;
    }
    // A follower already above its maximum plus takes none: its plus never goes down and the pool
    // never grows by use.
    int taken = std::max(0, std::min(units, FollowersMaxLevelAndPlus::GetMaxPlusAt(follower->rarity) - owned->plus));
    if (taken == 0) return true;
    owned->plus += taken;
    content.quantity -= taken;
    return DatabaseAccess::Update(*owned);
}

bool UserStockContent::FacilityUse(UserStockContent& content, int count) {
    int units = std::min(count, content.quantity);
    std::optional<UserFacility> owned;
    for (UserFacility& row : DatabaseAccess::SelectFrom<UserFacility>().ToList())
        if (row.facility_id == content.content_id) {
            owned = std::move(row);
            break;
        }
    if (!owned) {
        UserFacility created;
        created.facility_id = content.content_id;
        created.level = 1;
        created.plus = 0;
        if (!DatabaseAccess::Insert(created)) return false;
        owned = created;
        content.quantity -= 1;
        if (units == 1) return true;
        units -= 1;
    }
    owned->plus = ClampToInt(static_cast<std::int64_t>(owned->plus) + units);
    content.quantity -= units;
    return DatabaseAccess::Update(*owned);
}

std::optional<UserStockContent> UserStockContent::ConvertToExp(int recodeId, int count) {
    std::optional<UserStockContent> row = PoolRow(recodeId);
    if (!row || row->quantity <= 0) return std::nullopt;
    int units = std::max(0, std::min(row->quantity, count));
    row->quantity -= units;
    // The units leave the pool only together with the experience and points they are worth.
    // The row is saved last, as in a use: inside a transaction already open, a refused gain leaves
    // the row as stored until its owner rolls back.
    const bool written = WrittenTogether("converting pooled units", [&] {
        if (!UserPlayingStatus::IncreaseExperience(ClampToInt(static_cast<std::int64_t>(units) * row->GetSaleExp()),
                                                   LoggedSceneType::Gacha))
            return false;
        std::int64_t vipPoints = static_cast<std::int64_t>(units) * row->GetSaleVipPoint();
        if (vipPoints > 0) {
            for (const Item& item : DatabaseAccess::SelectFrom<Item>()) {
                if (item.item_type != ItemType::VipPoint) continue;
                if (!UserItem::GiveItem(item.id, ClampToInt(vipPoints), LoggedSceneType::Gacha)) return false;
                break;
            }
        }
        return DatabaseAccess::Update(*row);
    });
    if (!written) {
        // The cached status row may hold the experience of the writes rolled back.
        UserPlayingStatus::ReselectShared();
        return std::nullopt;
    }
    return row;
}

bool UserStockContent::ConvertToExp(int count) {
    std::optional<UserStockContent> converted = ConvertToExp(record_id, count);
    quantity = converted ? converted->quantity : StoredQuantity(record_id);
    return converted.has_value();
}

bool UserStockContent::ConvertToExpAll() { return ConvertToExp(AllUnits); }

int UserStockContent::GetSaleExp() const {
    for (const FollowerSaleContent& row : SaleContentsOf(content_type, content_id))
        if (row.content_type == ContentType::Experience) return row.quantity;
    return 0;
}

int UserStockContent::GetSaleVipPoint() const {
    std::int64_t sum = 0;
    for (const FollowerSaleContent& row : SaleContentsOf(content_type, content_id))
        if (row.content_type == ContentType::Item) sum += row.quantity;
    return ClampToInt(sum);
}

int UserStockContent::GetFollowerQuantity() {
    std::int64_t sum = 0;
    for (const UserStockContent& row : DatabaseAccess::SelectFrom<UserStockContent>())
        if (row.content_type == static_cast<int>(ContentType::Follower)) sum += row.quantity;
    return ClampToInt(sum);
}

bool UserStockContent::CheckMaxFollowerQuantity() { return GetFollowerQuantity() >= MaxFollowerQuantity; }

}  // namespace game
