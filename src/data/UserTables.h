#pragma once
// The player's own tables: one record class per table, the class name being the table name and the
// columns listed in table order. Every table has the auto-increment key record_id, which the
// database assigns on insert. Columns named ..._record_id hold the record_id of a row of another
// user table; columns named ..._id hold the id of a master row. Times are in the UTC+9 zone.
//
// The defaults in the column lists are those the database applies to rows it fills itself; a
// record made in code starts with every field at zero, false, empty or the minimum date.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "data/Platform.h"
#include "data/Record.h"
#include "engine/DateTime.h"

namespace game {

// Where a change of experience, items or followers happened.
enum class LoggedSceneType {
    InboxPresent = 1,
    Mission = 2,
    LoginBonus = 3,
    DailyPresent = 4,
    FollowerPowerUp = 5,
    FacilityPowerUp = 6,
    FollowerEvolution = 7,
    Library = 8,
    Gacha = 9,
    EvolutionMaterial = 10,
    Shop = 11,
    Stage = 12,
    UsedRecoveryItem = 13,
    UserCreated = 14,
};

enum class LoggedFollowerType {
    New = 1,
    Plus = 2,
    Sale = 3,
};

// How a battle ended.
enum class StageEndStatus {
    Cleared = 1,
    Failed = 2,
    Retired = 3,
    Canceled = 4,
};

// ---- Account and status ----

// The player's account (one row).
struct User {
    int record_id = 0;
    Platform platform = Platform::Unknown;
    // The user secret as the server delivered it; account creation and take-over copy it into
    // the credential store.
    std::string secret;
    std::string reference_code;
    std::string user_code;
    std::string device_name;
    int device_code = 0;
    engine::DateTime registered_at;
    bool is_locked = false;

    DB_TABLE(User,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(platform).NotNull(),
             DB_COLUMN(secret).NotNull(),
             DB_COLUMN(reference_code).NotNull(),
             DB_COLUMN(user_code).NotNull(),
             DB_COLUMN(device_name).NotNull(),
             DB_COLUMN(device_code).NotNull(),
             DB_COLUMN(registered_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(is_locked).NotNull().Default("0"))

    // The first row, read on first use and kept; null while the table is empty. The cache belongs
    // to the open database: it is read again after the database was opened anew.
    static std::shared_ptr<User> Shared();
    // Reads the first row again into the cache.
    static void ReselectShared();
};

// The player's counters (one row).
struct UserPlayingStatus {
    int record_id = 0;
    std::int64_t exp = 0;
    int rank = 0;
    int ios_pay_gem = 0;
    int android_pay_gem = 0;
    int free_gem = 0;
    engine::DateTime purchased_at;
    int current_month_purchased_amount = 0;
    engine::DateTime logged_in_at;
    int total_login_count = 0;
    int max_stamina = 0;
    int updated_stamina = 0;
    engine::DateTime stamina_updated_at;
    int total_reduced_stamina = 0;
    int updated_moon_stamina = 0;
    engine::DateTime moon_stamina_updated_at;
    int total_hyakki_use_count = 0;
    bool single_gacha_discount_enabled = false;
    bool multiple_gacha_discount_enabled = false;
    engine::DateTime shop_lottery_updated_at;
    int daily_present_received_count = 0;
    engine::DateTime daily_present_received_at;
    int ad_stamina_charged_count = 0;
    engine::DateTime ad_stamina_charged_at;

    DB_TABLE(UserPlayingStatus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(exp).NotNull().Default("0"),
             DB_COLUMN(rank).NotNull().Default("0"),
             DB_COLUMN(ios_pay_gem).NotNull().Default("0"),
             DB_COLUMN(android_pay_gem).NotNull().Default("0"),
             DB_COLUMN(free_gem).NotNull().Default("0"),
             DB_COLUMN(purchased_at).NotNull(),
             DB_COLUMN(current_month_purchased_amount).NotNull().Default("0"),
             DB_COLUMN(logged_in_at).NotNull(),
             DB_COLUMN(total_login_count).NotNull().Default("0"),
             DB_COLUMN(max_stamina).NotNull().Default("0"),
             DB_COLUMN(updated_stamina).NotNull().Default("0"),
             DB_COLUMN(stamina_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(total_reduced_stamina).NotNull().Default("0"),
             DB_COLUMN(updated_moon_stamina).NotNull().Default("0"),
             DB_COLUMN(moon_stamina_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(total_hyakki_use_count).NotNull().Default("0"),
             DB_COLUMN(single_gacha_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(multiple_gacha_discount_enabled).NotNull().Default("0"),
             DB_COLUMN(shop_lottery_updated_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(daily_present_received_count).NotNull().Default("0"),
             DB_COLUMN(daily_present_received_at).NotNull(),
             DB_COLUMN(ad_stamina_charged_count).NotNull().Default("0"),
             DB_COLUMN(ad_stamina_charged_at).NotNull())

    // Rules of the player's counters (data/UserPlayingStatus.cpp). "Now" is the game clock
    // (RealTime::Now); the clock counts as anchored once a server response has set it
    // (UserDataServices::IsSyncServerTime). While it is not, recovery stands still at the counts the
    // header last stored, and a stamina changed meanwhile restarts its recovery once it is.

    static constexpr int StaminaRecoverSeconds = 60;
    static constexpr int MoonStaminaRecoverSeconds = 300;
    static constexpr int MoonStaminaMax = 300;
    // AddStamina never stores more.
    static constexpr int StaminaStoreMax = 9'999;
    static constexpr int PayGemMaxValue = 999'999;
    static constexpr int FreeGemMaxValue = 999'999;
    static constexpr std::int64_t ExperienceMax = 99'999'999;

    // The first row, read on first use; null while the table is empty. Every write of these rules
    // ends by reading the row afresh into the cache, so objects obtained earlier are stale copies.
    // The cache belongs to the open database: it is read again after the database was opened anew.
    static std::shared_ptr<UserPlayingStatus> Shared();
    static void ReselectShared();

    // rank; computed first (UpdateRank) while it is 0.
    int Rank();
    // rank = the sum of level + plus over every owned follower and facility; saved, the cache read
    // again, and the thresholds crossed reported (UserDataServices::TrackUserRank).
    void UpdateRank();

    // The current values including recovery. A stamina above max_stamina (from items) stays as it
    // is; moon stamina above MoonStaminaMax likewise.
    int CalculatedStamina() const;
    int CalculatedMoonStamina() const;
    // Whole recovery steps since stamina_updated_at (60 s) or moon_stamina_updated_at (300 s), from
    // the clock whether or not it is anchored; negative for a start more than one step ahead.
    int GetCountStaminaRecoverValue() const;
    int GetCountMoonStaminaRecoverValue() const;
    // Time to the next point: between 1 and 60 s (300 s) for a start in the past, a full step on a
    // step boundary.
    engine::TimeSpan StaminaRecoverRemainingTime() const;
    engine::TimeSpan MoonStaminaRecoverRemainingTime() const;
    // Time until stamina reaches max_stamina; negative above it.
    engine::TimeSpan StaminaRecoverTotalTime() const;

    int PayGem() const { return android_pay_gem; }
    int TotalGem() const { return android_pay_gem + free_gem; }

    // Adds (or, negative, spends) stamina on this object: the recovered points are taken in, the
    // result kept between 0 and StaminaStoreMax, the recovery restarted; saved, the cache read again,
    // the full-stamina notification and the header's refill icon refreshed. Spending counts the full
    // amount asked into total_reduced_stamina.
    void AddStamina(int value);
    // The same for moon stamina, without an upper bound and without notification or header refresh.
    void AddMoonStamina(int value);
    // Restarts the recoveries changed while the clock was not anchored; saves the row either way.
    void SyncServerTimeUpdateStaminaAndMoonTime();

    // Whether dateTime starts a new daily login: not before logged_in_at, and on another calendar
    // day of the UTC+9 zone. False without a status row.
    static bool ShouldLogin(const engine::DateTime& dateTime);
    // Records the daily login in one transaction (the status row and a UserLoginLog row), then
    // reports the total count (UserDataServices::TrackLogIn).
    static void Login(const engine::DateTime& dateTime);

    // The only writers of exp: each call changes the cached row (capped at ExperienceMax, floored
    // at 0) and writes one UserExperienceLog with the amounts asked. Two separate writes unless the
    // caller holds a transaction. True when both rows were written; false without a status row.
    static bool IncreaseExperience(int value, LoggedSceneType sceneType);
    static bool DecreaseExperience(int value, LoggedSceneType sceneType);

    // The video-advertisement refill record.
    static void UpdateAdvertisement(const engine::DateTime& lastTime);
    static void ResetAdvertisementRecoverCount();

private:
    static int GetTimeRecoverCount(int sec, const engine::DateTime& updateDate);
    static engine::TimeSpan GetRemainingTime(int seconds, const engine::DateTime& updateDate);
    static bool ChangeExperience(int getValue, int reduceValue, LoggedSceneType sceneType);
};

// One row per daily login.
struct UserLoginLog {
    int record_id = 0;
    engine::DateTime login_at;

    DB_TABLE(UserLoginLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(login_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// One row per change of the experience points.
struct UserExperienceLog {
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    int get_value = 0;
    int reduce_value = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserExperienceLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(get_value).NotNull().Default("0"),
             DB_COLUMN(reduce_value).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull())
};

// ---- Followers and libraries ----

// One owned follower per evolution group.
struct UserFollower {
    int record_id = 0;
    // The highest form reached in the group.
    int follower_id = 0;
    // The form shown: any form of the group up to the reached one.
    int display_follower_id = 0;
    int follower_tribe_group_id = 0;
    int level = 0;
    int plus = 0;
    bool is_new = false;

    DB_TABLE(UserFollower,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(display_follower_id).NotNull(),
             DB_COLUMN(follower_tribe_group_id).NotNull(),
             DB_COLUMN(level).NotNull().Default("1"),
             DB_COLUMN(plus).NotNull().Default("0"),
             DB_COLUMN(is_new).NotNull().Default("1"))

    // Rules of owned followers (data/UserFollower.cpp). Every lookup goes by the evolution group,
    // so the id of any form finds the row.

    // The master rows of follower_id and display_follower_id; null when missing.
    std::shared_ptr<const Follower> GetFollower() const;
    std::shared_ptr<const Follower> GetDisplayFollower() const;
    // The shown form's hit points and strongest attack at level + plus; 0 without its master row.
    int GetDisplayFollowerHp() const;
    int GetDisplayFollowerMaxAttack() const;
    // The evolution step of the reached form.
    int GetStep() const;
    bool IsEvoleved() const { return GetStep() > 1; }
    // The experience row of the reached form's group at the follower's level.
    std::optional<FollowerExperience> GetExperience() const;
    // At or above the maximum level or plus of the reached form's rarity.
    bool IsMaxLevel() const;
    bool IsMaxPlus() const;

    static std::optional<UserFollower> GetFromFollowerId(int followerId);
    static std::optional<UserFollower> GetFromFollower(const Follower* follower);
    // The owned row of the follower's group, or a new one: a newly gained follower starts at the
    // first form of its group, level 1, plus 0, marked new, with its library entry. With
    // updateUserRankAndMission the rank is recomputed and the missions told. None (and nothing
    // written) for an id without a master row, and none when the new row could not be written.
    static std::optional<UserFollower> GetOrCreateFromFollowerId(int followerId, bool updateUserRankAndMission);
    // The same object, or both present and alike in follower_id, display_follower_id, level, plus
    // and is_new.
    static bool IsSame(const UserFollower* a, const UserFollower* b);
    // Whether the player's experience pays the owned follower's next level.
    static bool LevelUpRequiredExpEnoughIs(int folloewrId);
    // One level up for the owned follower, paid with experience; false at the maximum level, with
    // too little experience or for a follower not owned. The level and the experience spent are
    // written in one transaction: when either write fails, neither stays (false), and the cached
    // status row is read again. The rank is not recomputed.
    static bool LevelUp(int followerId);
    // Shows the next form up to the reached one, after it the first again; the row as updated, none
    // when it is no longer in the table.
    static std::optional<UserFollower> ChangeDisplayFollowerId(const UserFollower& userFollower);
};

// A follower form the player has met.
struct UserFollowerLibrary {
    int record_id = 0;
    int follower_id = 0;
    bool is_already_read = false;

    DB_TABLE(UserFollowerLibrary,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(is_already_read).NotNull().Default("0"))

    // Adds the form to the library unless it is there. False only when the new entry was refused.
    static bool RegisterUserFollowerLibrary(int followerid);
};

// An enemy the player has met.
struct UserEnemyLibrary {
    int record_id = 0;
    int enemy_id = 0;

    DB_TABLE(UserEnemyLibrary,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(enemy_id).NotNull())

    // Adds the enemy to the library unless it is there.
    static void RegisterUserEnemyLibrary(int enemyId);
};

// Follower changes as the server logged them; the client never writes it. The server-side user id
// comes first, ahead of the key.
struct UserFollowerLog {
    std::int64_t user_id = 0;
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    LoggedFollowerType logged_follower_type{};
    int follower_id = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserFollowerLog,
             DB_COLUMN(user_id).NotNull(),
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(logged_follower_type).NotNull(),
             DB_COLUMN(follower_id).NotNull(),
             DB_COLUMN(logged_at).NotNull())
};

// ---- Parties ----

struct UserPartyFollower;

struct UserParty {
    int record_id = 0;
    // Stored percent-escaped.
    std::string name;
    // Position 1..n among the active parties.
    int number = 0;
    // False for a deleted party; the row stays and the next new party reuses it.
    bool is_active = false;

    DB_TABLE(UserParty,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(number).NotNull(),
             DB_COLUMN(is_active).NotNull().Default("1"))

    // Rules of parties (data/UserParty.cpp). The active parties carry the numbers 1..n without
    // gaps; a deleted party keeps its row, inactive and emptied, for the next new party; slot rows
    // are never deleted. Refusals give none or false and write nothing.

    static constexpr int MaxPartyCount = 20;
    static constexpr int MinPartyNumber = 1;
    static constexpr int MaxPartyMemberCount = 10;
    // In user-perceived characters; the party editor cuts longer input.
    static constexpr int MaxPartyNameLength = 10;

    // Every slot row of the party, filled or empty, in table order.
    std::vector<UserPartyFollower> GetUserPartyFollowers() const;
    // The filled slot rows, in table order.
    std::vector<UserPartyFollower> GetValidUserPartyFollowers() const;
    // Puts the owned follower into the first empty slot row (or a new one) at the lowest free place;
    // the shown form is displayFollowerId, else the follower's own. None when the record id is 0,
    // names no owned follower, is already in the party, or the party is full.
    std::optional<UserPartyFollower> AddPartyFollower(int userFollowerRecordId,
                                                      std::optional<int> displayFollowerId = std::nullopt);
    // Gives the filled slots the places 0, 1, 2, ... in the order of their places.
    void NormalizeUserPartyFollowerPlace() const;

    // The active parties, read afresh.
    static std::vector<UserParty> GetActiveUserPartys();
    static std::optional<UserParty> GetFromPartyNumber(int number);
    // A new party after the last, named "DefaultPartyName" with its number; none when
    // MaxPartyCount are active.
    static std::optional<UserParty> AddEmptyParty();
    // The target takes the source's name and members (in place order, gaps closed).
    static bool CopyParty(int fromNumber, int toNumber);
    static void SwapPartyNumber(int numberA, int numberB);
    // Empties and deactivates the party and renumbers the rest; never the last active party.
    static void DeleteParty(int number);
    // Fills the party from the owned followers (those aiming at one of targetTypes, when any are
    // given): the 4 cheapest, the 2 cheapest of cost 500 to 2000, the 4 most expensive (the fourth
    // first), then the cheapest up to 10. False, and the party left as it was, when none qualifies.
    static bool AutoEdit(int number, std::span<const AbilityTargetType> targetTypes);
    static void RemoveAllPartyFollowers(const UserParty& userParty);
    // Party names are stored percent-encoded (RFC 3986 data string over UTF-8), so that no
    // character of the player's text reaches the change journal's row format.
    static std::string Escape(std::string_view partyName);
    static std::string Unescape(std::string_view partyName);

private:
    static void NormalizePartyNumber();
};

// One row per party slot that was ever used; user_follower_record_id 0 marks an empty slot.
struct UserPartyFollower {
    int record_id = 0;
    int user_party_record_id = 0;
    // Slot position 0..9.
    int place = 0;
    int user_follower_record_id = 0;
    int display_follower_id = 0;

    DB_TABLE(UserPartyFollower,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_party_record_id).NotNull(),
             DB_COLUMN(place).NotNull(),
             DB_COLUMN(user_follower_record_id).NotNull(),
             DB_COLUMN(display_follower_id).NotNull())

    static constexpr int MinPlace = 0;
    static constexpr int InvalidUserFollowerRecodeId = 0;

    bool IsValid() const { return user_follower_record_id != InvalidUserFollowerRecodeId; }
    std::optional<UserFollower> GetUserFollower() const;
    std::shared_ptr<const Follower> GetDisplayFollower() const;
    // Empties the slot and saves it; false for a slot already empty.
    bool RemoveFromParty();
    // The slot's own shown form moves to the next step up to the one its follower reached, after
    // it to the first; the row as updated, none when it is no longer in the table.
    static std::optional<UserPartyFollower> ChangeDisplayFollowerId(const UserPartyFollower& userPartyFollower);
};

// ---- Items, the stock pool and facilities ----

// One row per item id.
struct UserItem {
    int record_id = 0;
    int item_id = 0;
    int quantity = 0;

    DB_TABLE(UserItem,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(item_id).NotNull(),
             DB_COLUMN(quantity).NotNull().Default("0"))

    // The only writers of item quantities (data/UserItem.cpp): each call caps the quantity at the
    // item type's holding cap (ItemTypeSupplement::MaxQuantity) or floors it at 0, and writes one
    // UserItemLog with the amounts asked. An id without an Item row writes nothing. True when both
    // rows were written, and for an id without an Item row (nothing to write); false when a write
    // was refused, so that a caller holding a transaction can roll it back.
    static bool GiveItem(int itemID, int quantity, LoggedSceneType sceneType);
    static bool ReduceItem(int itemID, int quantity, LoggedSceneType sceneType);

private:
    static bool ChangeItemQuantity(int itemID, int getQuantity, int reduceQuantity, LoggedSceneType sceneType);
};

// One row per change of an item quantity.
struct UserItemLog {
    int record_id = 0;
    LoggedSceneType logged_scene_type{};
    int item_id = 0;
    int get_quantity = 0;
    int reduce_quantity = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserItemLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(logged_scene_type).NotNull(),
             DB_COLUMN(item_id).NotNull(),
             DB_COLUMN(get_quantity).NotNull().Default("0"),
             DB_COLUMN(reduce_quantity).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull())
};

// The stock pool: followers and facilities granted by the server and waiting to be used. The
// server creates the rows; the client only lowers the quantity.
struct UserStockContent {
    int record_id = 0;
    // A ContentType value: 1 (Follower) or 6 (Facility).
    int content_type = 0;
    int content_id = 0;
    int quantity = 0;

    DB_TABLE(UserStockContent,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(content_type).NotNull(),
             DB_COLUMN(content_id).NotNull(),
             DB_COLUMN(quantity).NotNull().Default("0"))

    // Rules of the pool (data/UserStockContent.cpp). A unit is used (it becomes the follower or
    // facility, or raises its plus) or converted into experience and VIP points. The rank is not
    // recomputed here.

    // Follower units at which the pool counts as full.
    static constexpr int MaxFollowerQuantity = 100;

    // Uses up to count units of the row; the row as updated, none (nothing written) for a missing or
    // empty row or a count below 1. Units beyond a follower's maximum plus stay in the pool. The
    // writes stand or fall together: a refused one rolls them all back (none), and inside a
    // transaction already open they join it, whose owner rolls back on none.
    static std::optional<UserStockContent> Use(int recodeId, int count);
    // The same for this row; whether the use was written. quantity becomes the row's new quantity:
    // 0 for a missing or empty row, the quantity the database still holds when a write is refused.
    bool Use(int count);
    bool UseAll();
    // Converts up to count units into experience (GetSaleExp each) and VIP points (GetSaleVipPoint
    // each); the row as updated, none (nothing written) for a missing or empty row, or when a write
    // is refused (all or nothing, as for Use).
    static std::optional<UserStockContent> ConvertToExp(int recodeId, int count);
    // The same for this row, with its quantity as for Use(count).
    bool ConvertToExp(int count);
    bool ConvertToExpAll();
    // Per-unit yields of a follower row; 0 for other rows.
    int GetSaleExp() const;
    int GetSaleVipPoint() const;

    static int GetFollowerQuantity();
    // At MaxFollowerQuantity follower units or more (facility units do not count).
    static bool CheckMaxFollowerQuantity();
    // The material pool never counts as full.
    static bool CheckMaxMaterialQuantity() { return false; }

private:
    // Each tells whether its writes were done (true when there was nothing to write).
    static bool FollowerUse(UserStockContent& content, int count);
    static bool FacilityUse(UserStockContent& content, int count);
};

// One row per facility.
struct UserFacility {
    int record_id = 0;
    int facility_id = 0;
    int level = 0;
    int plus = 0;

    DB_TABLE(UserFacility,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(facility_id).NotNull(),
             DB_COLUMN(level).NotNull().Default("1"),
             DB_COLUMN(plus).NotNull().Default("0"))

    // Rules of facilities (data/UserFacility.cpp). The maximum level and plus are global, from the
    // facility limit-raiser items held.

    // The value_2 of a FacilityLevelLimitAllRaiser item that raises the maximum level or plus.
    static constexpr int LevelLimitAllRaiserValue = 1;
    static constexpr int PlusLimitAllRaiserValue = 2;

    // The master row of facility_id; none when missing.
    std::optional<Facility> GetFacility() const;
    // The experience row of the facility's group at its level.
    std::optional<FacilityExperience> GetExperience() const;

    // The player's row of the facility, inserted (level 1, plus 0) when missing.
    static UserFacility GetFromFacility(const Facility& facility);
    // The sum of quantity x value_1 over the held FacilityLevelLimitAllRaiser items whose value_2
    // is raiserItemTypeValue; 0 without any.
    static int GetFacilityLimit(int raiserItemTypeValue);
    static int GetMaxLevel() { return GetFacilityLimit(LevelLimitAllRaiserValue); }
    static int GetMaxPlusValue() { return GetFacilityLimit(PlusLimitAllRaiserValue); }
    // Whether the experience in the status row pays the next level (the row is created if missing).
    static bool LevelUpRequiredExpEnoughIs(const Facility& facility);
    // One level up paid with experience; false with too little experience or at the maximum level.
    // Levelling the stamina facility raises max_stamina and fills stamina up to it.
    static bool LevelUp(const Facility& facility);
};

// ---- Stages ----

// Progress per map schedule, stage and level.
struct UserStage {
    int record_id = 0;
    int stage_map_schedule_id = 0;
    StageCategory stage_category{};
    int stage_id = 0;
    int stage_level = 0;
    bool is_cleared = false;
    int high_score = 0;
    TreasureStatus treasure_status{};
    int clear_count = 0;
    // The time the row was created; maps that reset on reopening compare it with the current time.
    engine::DateTime reset_at;

    DB_TABLE(UserStage,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(stage_map_schedule_id).NotNull(),
             DB_COLUMN(stage_category).NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(stage_level).NotNull(),
             DB_COLUMN(is_cleared).NotNull().Default("0"),
             DB_COLUMN(high_score).NotNull().Default("0"),
             DB_COLUMN(treasure_status).NotNull(),
             DB_COLUMN(clear_count).NotNull().Default("0"),
             DB_COLUMN(reset_at).NotNull())

    // is_cleared of the first row, in table order, of that stage, level (any when 0) and schedule
    // (any when 0); false when none matches.
    static bool HasStageCleared(int stageID, int stageLevel, int stageMapScheduleID);
};

// A clear reward got in a stage.
struct UserStageClearReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_clear_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageClearReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_clear_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// An enemy reward got in a stage.
struct UserStageEnemyReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_enemy_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageEnemyReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_enemy_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// A score reward got in a stage.
struct UserStageScoreReward {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_score_reward_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserStageScoreReward,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_score_reward_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// A stage enemy met in a stage.
struct UserStageEnemyEncounter {
    int record_id = 0;
    int user_stage_record_id = 0;
    int stage_enemy_id = 0;

    DB_TABLE(UserStageEnemyEncounter,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_record_id).NotNull(),
             DB_COLUMN(stage_enemy_id).NotNull())
};

// A map opening or ending movie already played.
struct UserStageMapMovie {
    int record_id = 0;
    int movie_id = 0;

    DB_TABLE(UserStageMapMovie,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(movie_id).NotNull())
};

// One row per battle start.
struct UserStageStartLog {
    int record_id = 0;
    int stage_map_schedule_id = 0;
    int stage_id = 0;
    int level = 0;
    bool is_coop = false;
    bool is_treasure_festival = false;
    bool is_half_stamina = false;
    int stage_map_event_schedule_id = 0;
    bool battle_item_treasure_radar_used = false;
    bool battle_item_money_max_used = false;
    bool battle_item_experience_bonus_used = false;
    bool battle_item_sniper_used = false;
    engine::DateTime logged_at;

    DB_TABLE(UserStageStartLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(stage_map_schedule_id).NotNull(),
             DB_COLUMN(stage_id).NotNull(),
             DB_COLUMN(level).NotNull(),
             DB_COLUMN(is_coop).NotNull().Default("0"),
             DB_COLUMN(is_treasure_festival).NotNull().Default("0"),
             DB_COLUMN(is_half_stamina).NotNull().Default("0"),
             DB_COLUMN(stage_map_event_schedule_id).NotNull().Default("0"),
             DB_COLUMN(battle_item_treasure_radar_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_money_max_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_experience_bonus_used).NotNull().Default("0"),
             DB_COLUMN(battle_item_sniper_used).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// One row per battle end; points to its start log.
struct UserStageEndLog {
    int record_id = 0;
    int user_stage_start_log_record_id = 0;
    StageEndStatus stage_end_status{};
    int score = 0;
    engine::DateTime logged_at;

    DB_TABLE(UserStageEndLog,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(user_stage_start_log_record_id).NotNull(),
             DB_COLUMN(stage_end_status).NotNull(),
             DB_COLUMN(score).NotNull().Default("0"),
             DB_COLUMN(logged_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// ---- Missions, gacha, login bonuses and shop ----

struct UserMission {
    int record_id = 0;
    int mission_id = 0;
    int progress_value = 0;
    bool is_cleared = false;
    // The reward was taken.
    bool is_received = false;
    // End of the mission's current term, set when the mission is reset.
    engine::DateTime term_end_at;

    DB_TABLE(UserMission,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(mission_id).NotNull(),
             DB_COLUMN(progress_value).NotNull().Default("0"),
             DB_COLUMN(is_cleared).NotNull().Default("0"),
             DB_COLUMN(is_received).NotNull().Default("0"),
             DB_COLUMN(term_end_at).NotNull())
};

// Gacha draws; rows come only from the server.
struct UserGachaCount {
    int record_id = 0;
    int gacha_schedule_id = 0;
    int gacha_id = 0;
    bool is_multiple = false;
    int draw_count = 0;
    engine::DateTime drawn_at;

    DB_TABLE(UserGachaCount,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(gacha_schedule_id).NotNull(),
             DB_COLUMN(gacha_id).NotNull(),
             DB_COLUMN(is_multiple).NotNull().Default("0"),
             DB_COLUMN(draw_count).NotNull().Default("0"),
             DB_COLUMN(drawn_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Single login bonuses got; rows come only from the server.
struct UserSingleLoginBonus {
    int record_id = 0;
    int single_login_bonus_id = 0;
    engine::DateTime got_at;

    DB_TABLE(UserSingleLoginBonus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(single_login_bonus_id).NotNull(),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Multi-day login bonuses; rows come only from the server.
struct UserMultipleLoginBonus {
    int record_id = 0;
    int multiple_login_bonus_id = 0;
    // The day reached.
    int login_count = 0;
    engine::DateTime got_at;

    DB_TABLE(UserMultipleLoginBonus,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(multiple_login_bonus_id).NotNull(),
             DB_COLUMN(login_count).NotNull().Default("0"),
             DB_COLUMN(got_at).NotNull().Default("CURRENT_TIMESTAMP"))
};

// Times a basic merchandise was bought; rows come only from the server.
struct UserShopBasicMerchandiseCount {
    int record_id = 0;
    int shop_basic_merchandise_id = 0;
    int buy_count = 0;

    DB_TABLE(UserShopBasicMerchandiseCount,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(shop_basic_merchandise_id).NotNull(),
             DB_COLUMN(buy_count).NotNull().Default("0"))
};

// Lottery merchandise offered to the player; rows come only from the server.
struct UserShopLotteryMerchandise {
    int record_id = 0;
    int shop_lottery_id = 0;
    int shop_lottery_merchandise_id = 0;
    bool is_bought = false;

    DB_TABLE(UserShopLotteryMerchandise,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(shop_lottery_id).NotNull(),
             DB_COLUMN(shop_lottery_merchandise_id).NotNull(),
             DB_COLUMN(is_bought).NotNull().Default("0"))
};

}  // namespace game
