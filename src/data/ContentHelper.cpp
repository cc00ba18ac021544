/*
 * Answers what the user interface asks about a content given by type and id: its name and counting
 * word, its icon, whether receiving more would pass the cap, and the limit that a limit-raising
 * item leads to. Names and icons are looked up on each call. The cap test instead compares against
 * a snapshot of the user's tables held in this file, so LoadCheckMaxQuantityData has to run first,
 * and again after those tables change.
 */
#include "data/ContentHelper.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/FollowerRules.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

// The snapshot of the cap tests; empty until the first LoadCheckMaxQuantityData.
struct Snapshot {
    std::vector<UserItem> items;
    // Stays empty when the table has no row; the experience and gem tests then report no excess.
    std::optional<UserPlayingStatus> status;
    std::vector<UserFollower> followers;
    std::vector<UserFacility> facilities;
};

// The one snapshot for the whole program, created empty on first use and replaced as a whole by
// LoadCheckMaxQuantityData.
Snapshot& Taken() {
    static Snapshot snapshot;
    return snapshot;
}

// Reads the whole facility table on every call and searches it in order, so avoid calling it in a
// loop. The result is moved out of the temporary list, which ends with the function.
std::optional<Facility> FacilityOf(int id) {
    for (Facility& facility : DatabaseAccess::SelectFrom<Facility>().ToList())
        if (facility.id == id) return std::move(facility);
    return std::nullopt;
}

// The icon's address; none for a content without an icon.
std::optional<std::string> IconUri(ContentType type, int contentId) {
    // Types that fall to the default have no icon of their own, which SetContentResourceData
    // treats the same as an id that is not found.
    switch (type) {
        case ContentType::Follower: {
            std::shared_ptr<const Follower> follower = Follower::GetFromID(contentId);
            if (!follower) return std::nullopt;
            try {
                return follower->GetThumbnailUri();
            } catch (const std::invalid_argument&) {
                // A skeleton path without a folder names no thumbnail.
                return std::nullopt;
            }
        }
        case ContentType::Item: {
            std::shared_ptr<const Item> item = Item::GetFromID(contentId);
            if (!item) return std::nullopt;
            // Built from the item's resource number, not its id, so items can share a picture:
            // resource 12 gives Items/item_012/item_012.
            return engine::Format("assetbundle:///Items/item_{0:D3}/item_{1:D3}", item->item_resource_id,
                                  item->item_resource_id);
        }
        case ContentType::Facility:
            // The address uses the given id directly, so the table is consulted only to refuse ids
            // that do not exist.
            if (!FacilityOf(contentId)) return std::nullopt;
            return engine::Format("resources:///Textures/FacilityIcon/FacilityIcon_{0:D3}", contentId);
        default:
            return std::nullopt;
    }
}

}  // namespace

// An id that is not found leaves the fields as ContentData initialises them, without a warning.
// Experience and both kinds of gem ignore contentId.
ContentHelper::ContentData ContentHelper::GetContentTypeData(ContentType type, int contentId) {
    ContentData data;
    switch (type) {
        case ContentType::Follower:
            if (std::shared_ptr<const Follower> follower = Follower::GetFromID(contentId)) {
                data.ContentName = follower->name;
                data.ContentCountName = LocalizedText::GetText("CountNameTai");
            }
            break;
        case ContentType::Item:
            if (std::shared_ptr<const Item> item = Item::GetFromID(contentId)) {
                data.ContentName = item->name;
                data.ContentCountName = item->GetItemCountName();
            }
            break;
        case ContentType::Experience:
            data.ContentName = LocalizedText::GetText("Exp");
            data.ContentCountName = LocalizedText::GetText("CountNameOther");
            break;
        case ContentType::FreeGem:
        case ContentType::PayGem:
            data.ContentName = LocalizedText::GetText("GemName");
            data.ContentCountName = LocalizedText::GetText("CountNameKo");
            break;
        case ContentType::Facility:
            if (std::optional<Facility> facility = FacilityOf(contentId)) {
                // The name comes from the facility's type, not its id, so facilities of one type
                // show the same name.
                data.ContentName = LocalizedText::GetText("FacilityType" + ToString(facility->facility_type));
                data.ContentCountName = LocalizedText::GetText("CountNameOther");
            }
            break;
    }
    return data;
}

void ContentHelper::SetContentResourceData(ContentType type, int contentId,
                                           std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    std::optional<std::string> uri = IconUri(type, contentId);
    // The callback is dropped without being called when there is no icon, and likewise below when
    // no loader is installed. Callers must not wait for it as a sign of completion.
    if (!uri) return;
    const auto& load = UserDataServices::Installed().LoadSprite;
    if (load) load(*uri, std::move(callback));
}

void ContentHelper::LoadCheckMaxQuantityData() {
    // Filled locally and moved into place at the end, so an exception from one of the queries
    // leaves the previous snapshot whole.
    Snapshot snapshot;
    snapshot.items = DatabaseAccess::SelectFrom<UserItem>().ToList();
    std::vector<UserPlayingStatus> status = DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList();
    // Only the first row counts as the user's status.
    if (!status.empty()) snapshot.status = std::move(status.front());
    snapshot.followers = DatabaseAccess::SelectFrom<UserFollower>().ToList();
    snapshot.facilities = DatabaseAccess::SelectFrom<UserFacility>().ToList();
    Taken() = std::move(snapshot);
}

// True only when the held amount plus getQuantity is strictly above the cap: with a cap of 99 and
// 95 held, 4 more is false and 5 more is true. An empty table in the snapshot or an unknown id
// also gives false, so false does not prove that there is room.
bool ContentHelper::IsGetContentMaxQuantity(ContentType contentType, int contentId, int getQuantity) {
    const Snapshot& snapshot = Taken();
    switch (contentType) {
        case ContentType::Follower: {
            // Though the plus is read live below, an empty follower snapshot still ends the test
            // here.
            if (snapshot.followers.empty()) return false;
            std::shared_ptr<const Follower> follower = Follower::GetFromID(contentId);
            if (!follower) {
                engine::Log::Warning(engine::Format("followerID: {0}は存在しません。", contentId));
                return false;
            }
            // The plus is read from the table now, not from the snapshot.
            std::optional<UserFollower> owned = UserFollower::GetFromFollower(follower.get());
            // A follower not owned counts as plus 0. The 64-bit type keeps the sum from
            // overflowing before the comparison.
            std::int64_t plus = owned ? owned->plus : 0;
            return plus + getQuantity > FollowersMaxLevelAndPlus::GetMaxPlusAt(follower->rarity);
        }
        case ContentType::Item: {
            if (snapshot.items.empty()) return false;
            std::shared_ptr<const Item> item = Item::GetFromID(contentId);
            if (!item) {
                engine::Log::Warning(engine::Format("itemID: {0}は存在しません。", contentId));
                return false;
            }
            // An item without a row counts as 0 held; otherwise the first matching row decides.
            std::int64_t held = 0;
            for (const UserItem& row : snapshot.items)
                if (row.item_id == contentId) {
                    held = row.quantity;
                    break;
                }
            return held + getQuantity > item->GetItemMaxQuantity();
        }
        case ContentType::Experience:
            if (!snapshot.status) return false;
            return snapshot.status->exp + getQuantity > UserPlayingStatus::ExperienceMax;
        case ContentType::FreeGem:
            if (!snapshot.status) return false;
            // Widened before adding, since two ints could overflow near the top of their range.
            return static_cast<std::int64_t>(snapshot.status->free_gem) + getQuantity >
                   UserPlayingStatus::FreeGemMaxValue;
        case ContentType::PayGem:
            if (!snapshot.status) return false;
            return static_cast<std::int64_t>(snapshot.status->PayGem()) + getQuantity >
                   UserPlayingStatus::PayGemMaxValue;
        case ContentType::Facility: {
            if (snapshot.facilities.empty()) return false;
            if (!FacilityOf(contentId)) {
                engine::Log::Warning(engine::Format("facilityID: {0}は存在しません。", contentId));
                return false;
            }
            // A facility the user does not have is tested as plus 0.
            std::int64_t plus = 0;
            for (const UserFacility& row : snapshot.facilities)
                if (row.facility_id == contentId) {
                    plus = row.plus;
                    break;
                }
            return plus + getQuantity > UserFacility::GetMaxPlusValue();
        }
    }
    // Reached only by a type value that none of the cases lists.
    return false;
}

// Computes the current limit plus quantity times the item's step: a limit of 50, a step of 5 and 3
// items give 65. Other item types, or a kind that is neither Level nor Plus, give 0.
ContentHelper::LevelLimitAllRaiserItemData ContentHelper::GetLevelLimitItemData(const Item& itemData, int quantity) {
    LevelLimitAllRaiserItemData data;
    std::int64_t after = 0;
    if (itemData.item_type == ItemType::LevelLimitAllRaiser) {
        // For followers value_1 is the rarity whose limit rises, value_2 the step and value_3 the
        // choice between level and plus.
        Rarity rarity = static_cast<Rarity>(itemData.value_1);
        if (itemData.value_3 == static_cast<int>(LevelLimitAllRaiserItemType::Level))
            after = FollowersMaxLevelAndPlus::GetMaxLevelAt(rarity) + static_cast<std::int64_t>(quantity) * itemData.value_2;
        else if (itemData.value_3 == static_cast<int>(LevelLimitAllRaiserItemType::Plus))
            after = FollowersMaxLevelAndPlus::GetMaxPlusAt(rarity) + static_cast<std::int64_t>(quantity) * itemData.value_2;
    } else if (itemData.item_type == ItemType::FacilityLevelLimitAllRaiser) {
        // The facility item lays out its values differently: value_2 makes the choice and value_1
        // is the step. There is no rarity, as one limit serves all facilities.
        if (itemData.value_2 == static_cast<int>(LevelLimitAllRaiserItemType::Level))
            after = UserFacility::GetMaxLevel() + static_cast<std::int64_t>(quantity) * itemData.value_1;
        else if (itemData.value_2 == static_cast<int>(LevelLimitAllRaiserItemType::Plus))
            after = UserFacility::GetMaxPlusValue() + static_cast<std::int64_t>(quantity) * itemData.value_1;
    }
    // The sum is kept in 64 bits and clamped before narrowing, so a huge quantity ends at the int
    // limit instead of wrapping round.
    data.AfterLimitUserValue = static_cast<int>(std::clamp<std::int64_t>(after, INT32_MIN, INT32_MAX));
    return data;
}

}  // namespace game
