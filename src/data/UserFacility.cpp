/*
 * Looks up the player's facilities, raises their level and totals the limits granted by held
 * raiser items. Lookups scan whole tables and take the first match, so they see the latest write.
 * LevelUp checks the price against the stored status row, then pays it in the same transaction as
 * the new level. Raising a stamina facility then carries over to the shared status, whose maximum
 * is recomputed and whose stamina is filled.
 */
#include <algorithm>
#include <cstdint>

#include "data/DatabaseAccess.h"
#include "data/TreasureEffectCalculator.h"
#include "data/UserTables.h"
#include "engine/Log.h"

namespace game {

namespace {

std::optional<UserPlayingStatus> StatusRowAfresh() {
    std::vector<UserPlayingStatus> rows = DatabaseAccess::SelectFrom<UserPlayingStatus>().ToList();
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

std::optional<Facility> UserFacility::GetFacility() const {
    for (Facility& facility : DatabaseAccess::SelectFrom<Facility>().ToList())
        if (facility.id == facility_id) return std::move(facility);
    return std::nullopt;
}

std::optional<FacilityExperience> UserFacility::GetExperience() const {
    std::optional<Facility> facility = GetFacility();
    if (!facility) return std::nullopt;
    // The price belongs to the level held now: going from 3 to 4 is paid by the row for level 3.
    for (FacilityExperience& row : DatabaseAccess::SelectFrom<FacilityExperience>().ToList())
        if (row.group_id == facility->facility_experience_group_id && row.level == level) return std::move(row);
    return std::nullopt;
}

// This lookup can write: a facility without a row gets one at level 1, so merely asking whether
// the experience is enough may insert it.
UserFacility UserFacility::GetFromFacility(const Facility& facility) {
    for (UserFacility& row : DatabaseAccess::SelectFrom<UserFacility>().ToList())
        if (row.facility_id == facility.id) return std::move(row);
    UserFacility created;
    created.facility_id = facility.id;
    created.level = 1;
    created.plus = 0;
    DatabaseAccess::Insert(created);
    return created;
}

int UserFacility::GetFacilityLimit(int raiserItemTypeValue) {
    std::vector<Item> items = DatabaseAccess::SelectFrom<Item>().ToList();
    // Summed in 64 bits and clamped only on return, since quantity times value_1 can leave the int
    // range. Three held items with a value_1 of 5 add 15.
    std::int64_t limit = 0;
    for (const UserItem& held : DatabaseAccess::SelectFrom<UserItem>()) {
        if (held.quantity <= 0) continue;
        for (const Item& item : items) {
            if (item.id != held.item_id) continue;
            if (item.item_type == ItemType::FacilityLevelLimitAllRaiser && item.value_2 == raiserItemTypeValue)
                limit += static_cast<std::int64_t>(held.quantity) * item.value_1;
            break;
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(limit, INT32_MIN, INT32_MAX));
}

bool UserFacility::LevelUpRequiredExpEnoughIs(const Facility& facility) {
    std::optional<UserPlayingStatus> status = StatusRowAfresh();
    std::optional<FacilityExperience> experience = GetFromFacility(facility).GetExperience();
    if (!experience) return false;
    return status && status->exp >= experience->require_experience;
}

bool UserFacility::LevelUp(const Facility& facility) {
    // The experience is tested before the maximum level.
    if (!LevelUpRequiredExpEnoughIs(facility)) return false;
    UserFacility row = GetFromFacility(facility);
    if (row.level >= GetMaxLevel()) return false;
    // Read before the level goes up, because the experience row is found by level. The check above
    // returns true only when that row exists.
    int required = row.GetExperience()->require_experience;
    row.level += 1;
    // The level and the experience it costs are written together or not at all.
    DatabaseAccess::TransactionOutcome raised = DatabaseAccess::TryInTransaction([&] {
        return DatabaseAccess::Update(row) &&
               UserPlayingStatus::DecreaseExperience(required, LoggedSceneType::FacilityPowerUp);
    });
    if (!raised) {
        // The cached status row holds the experience of the rolled-back write.
        UserPlayingStatus::ReselectShared();
        if (!raised.Failure.empty())
            engine::Log::Warning("the level of facility " + std::to_string(facility.id) + " was not raised: " +
                                 raised.Failure);
        return false;
    }

    if (facility.facility_type == FacilityType::Stamina) {
        if (std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared()) {
            // Set first, because CalculatedStamina caps by this field. With 40 stamina and a new
            // maximum of 60, 20 are added.
            status->max_stamina = TreasureEffectCalculator::GetMaxStamina();
            int current = status->CalculatedStamina();
            if (current < status->max_stamina) status->AddStamina(status->max_stamina - current);
            // When stamina is already at the maximum or above, AddStamina is skipped and this
            // write is the one that stores max_stamina.
            DatabaseAccess::Update(*status);
            UserPlayingStatus::ReselectShared();
        }
    }
    return true;
}

}  // namespace game
