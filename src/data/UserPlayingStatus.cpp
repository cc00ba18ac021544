/*
 * Holds the player's status: stamina that recovers with time, experience, rank, daily login and
 * advertisement refills, plus a check for cleared stages. The user and status rows are shared
 * through a cache, and the methods here that write the status reselect it afterwards, which leaves
 * pointers handed out earlier on a detached copy. Stamina is stored as a value at a moment, and
 * the points regained since are added on reading. They come from the clock while server time is
 * synchronised and from a counter in the preferences otherwise.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "framework/RealTime.h"

namespace game {

using engine::DateTime;
using engine::TimeSpan;

namespace {

// The first row of a one-row table, kept until a write replaces it or the database is opened anew.
// While the table is empty every call looks again.
template <Record T>
class SharedRow {
public:
    // May return null, when the database is closed or the table is empty. The object is shared: an
    // unsaved change is visible to the other holders until the next Reselect.
    std::shared_ptr<T> Get() {
        if (!row || opening != DatabaseAccess::OpeningCount()) Reselect();
        return row;
    }
    void Reselect() {
        // Dropped before the checks below, so a closed database or an empty table leaves no
        // outdated row behind. Holders of the old pointer keep their object, but later reads
        // through Get no longer see it.
        row.reset();
        opening = DatabaseAccess::OpeningCount();
        if (!DatabaseAccess::IsOpen()) return;
        std::vector<T> rows = DatabaseAccess::SelectFrom<T>().ToList();
        if (!rows.empty()) row = std::make_shared<T>(std::move(rows.front()));
    }

private:
    std::shared_ptr<T> row;
    unsigned opening = 0;
};

SharedRow<User>& SharedUser() {
    static SharedRow<User> shared;
    return shared;
}

SharedRow<UserPlayingStatus>& SharedStatus() {
    static SharedRow<UserPlayingStatus> shared;
    return shared;
}

DateTime Now() { return RealTime::Now(); }

bool IsSyncServerTime() {
    // Without an installed hook the time counts as not synchronised.
    const auto& hook = UserDataServices::Installed().IsSyncServerTime;
    return hook && hook();
}

int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// A recovered value: the stored one plus the steps regained, not above the maximum; a stored value
// already above the maximum stays as it is.
int Recovered(int stored, int maximum, int regained) {
    if (stored > maximum) return stored;
    return ClampToInt(std::min<std::int64_t>(static_cast<std::int64_t>(stored) + regained, maximum));
}

}  // namespace

// ---- User ----

std::shared_ptr<User> User::Shared() { return SharedUser().Get(); }

void User::ReselectShared() { SharedUser().Reselect(); }

// ---- UserPlayingStatus: cache ----

std::shared_ptr<UserPlayingStatus> UserPlayingStatus::Shared() { return SharedStatus().Get(); }

void UserPlayingStatus::ReselectShared() { SharedStatus().Reselect(); }

// ---- Recovery ----

int UserPlayingStatus::GetTimeRecoverCount(int sec, const DateTime& updateDate) {
    // Counts whole steps only: 650 seconds at 300 per step give 2. The seconds per step must not
    // be 0.
    double elapsed = (Now() - updateDate).TotalSeconds();
    double steps = std::trunc(elapsed / static_cast<double>(sec));
    // A date far outside the game's years would leave the int range.
    if (steps >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (steps <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(steps);
}

// Time until the running step ends. The remainder takes the sign of its first operand, so a past
// date gives a negative one: updated 100 seconds ago with a step of 300, it is 300 - 100 = 200.
// Exactly at the end of a step the result is a full step again.
TimeSpan UserPlayingStatus::GetRemainingTime(int seconds, const DateTime& updateDate) {
    double untilUpdate = (updateDate - Now()).TotalSeconds();
    return TimeSpan::FromSeconds(static_cast<double>(seconds) +
                                 std::ceil(std::fmod(untilUpdate, static_cast<double>(seconds))));
}

int UserPlayingStatus::GetCountStaminaRecoverValue() const {
    return GetTimeRecoverCount(StaminaRecoverSeconds, stamina_updated_at);
}

int UserPlayingStatus::GetCountMoonStaminaRecoverValue() const {
    return GetTimeRecoverCount(MoonStaminaRecoverSeconds, moon_stamina_updated_at);
}

int UserPlayingStatus::CalculatedStamina() const {
    // Above the maximum nothing is regained, so neither the clock nor the counter is consulted.
    if (updated_stamina > max_stamina) return updated_stamina;
    int regained = IsSyncServerTime() ? GetCountStaminaRecoverValue() : Prefs::Get(PrefsKeys::TimeRecoverStamina);
    return Recovered(updated_stamina, max_stamina, regained);
}

int UserPlayingStatus::CalculatedMoonStamina() const {
    if (updated_moon_stamina > MoonStaminaMax) return updated_moon_stamina;
    int regained =
        IsSyncServerTime() ? GetCountMoonStaminaRecoverValue() : Prefs::Get(PrefsKeys::TimeRecoverMoonStamina);
    return Recovered(updated_moon_stamina, MoonStaminaMax, regained);
}

TimeSpan UserPlayingStatus::StaminaRecoverRemainingTime() const {
    return GetRemainingTime(StaminaRecoverSeconds, stamina_updated_at);
}

TimeSpan UserPlayingStatus::MoonStaminaRecoverRemainingTime() const {
    return GetRemainingTime(MoonStaminaRecoverSeconds, moon_stamina_updated_at);
}

TimeSpan UserPlayingStatus::StaminaRecoverTotalTime() const {
    // Only the seconds part of the time to the next point counts: the point under way is one of the
    // missing ones, less the part of its step already run.
    int nextSeconds = StaminaRecoverRemainingTime().Seconds();
    int partOfStep = nextSeconds > 0 ? nextSeconds - StaminaRecoverSeconds : 0;
    // If a step took 60 seconds, with 3 points missing and 20 seconds left in the current step,
    // the sum is 3 * 60 + (20 - 60) = 140: those 20 seconds and two full steps.
    std::int64_t missing = static_cast<std::int64_t>(max_stamina) - CalculatedStamina();
    return TimeSpan::FromSeconds(static_cast<double>(missing * StaminaRecoverSeconds + partOfStep));
}

// Adds or, with a negative value, spends stamina, and stores the row itself. What was regained so
// far is folded into the stored value, which is why the current stamina is taken first, before the
// stamp and the counter are reset.
void UserPlayingStatus::AddStamina(int value) {
    int current = CalculatedStamina();
    // Subtracting a negative value raises the total: spending 5 adds 5. The requested amount
    // counts, even if less stamina was there.
    if (value < 0) total_reduced_stamina = ClampToInt(static_cast<std::int64_t>(total_reduced_stamina) - value);
    std::int64_t next = static_cast<std::int64_t>(current) + value;
    if (next <= 0) next = 0;
    // The upper bound here is StaminaStoreMax, not max_stamina, so a refill may go beyond the
    // maximum that recovery stops at.
    updated_stamina = static_cast<int>(std::min<std::int64_t>(next, StaminaStoreMax));
    if (IsSyncServerTime())
        stamina_updated_at = Now();
    else
        Prefs::Set(PrefsKeys::IsNotSyncServerTimeRecoverStamina, true);
    // The points regained are in updated_stamina now; the part of a step already run is dropped.
    Prefs::Set(PrefsKeys::TimeRecoverStamina, 0);
    DatabaseAccess::Update(*this);
    ReselectShared();

    // Called last, so that hooks reading the shared status find the new value.
    const UserDataServices& hooks = UserDataServices::Installed();
    if (hooks.UpdateStaminaPush) hooks.UpdateStaminaPush();
    if (hooks.UpdateDispAdvertisementIcon) hooks.UpdateDispAdvertisementIcon();
}

// Works like AddStamina, but is bounded above only by the int range, keeps no total of what was
// spent and calls no hooks.
void UserPlayingStatus::AddMoonStamina(int value) {
    std::int64_t next = static_cast<std::int64_t>(CalculatedMoonStamina()) + value;
    updated_moon_stamina = next <= 0 ? 0 : ClampToInt(next);
    if (IsSyncServerTime())
        moon_stamina_updated_at = Now();
    else
        Prefs::Set(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina, true);
    Prefs::Set(PrefsKeys::TimeRecoverMoonStamina, 0);
    DatabaseAccess::Update(*this);
    ReselectShared();
}

// Settles the stamps that were put off while the time was not synchronised: recovery then counts
// from now. Each flag is cleared as it is handled, so a second call does not move the stamps
// again.
void UserPlayingStatus::SyncServerTimeUpdateStaminaAndMoonTime() {
    if (Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverStamina)) {
        Prefs::Set(PrefsKeys::IsNotSyncServerTimeRecoverStamina, false);
        stamina_updated_at = Now();
        const auto& push = UserDataServices::Installed().UpdateStaminaPush;
        if (push) push();
    }
    if (Prefs::Get(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina)) {
        Prefs::Set(PrefsKeys::IsNotSyncServerTimeRecoverMoonStamina, false);
        moon_stamina_updated_at = Now();
    }
    DatabaseAccess::Update(*this);
    ReselectShared();
}

// ---- Experience ----

bool UserPlayingStatus::ChangeExperience(int getValue, int reduceValue, LoggedSceneType sceneType) {
    std::shared_ptr<UserPlayingStatus> status = Shared();
    // Without a status row there is no experience to change, and no change to log.
    if (!status) return false;
    if (getValue > 0) {
        // The shared object is changed before the write, so a caller whose transaction is rolled
        // back has to call ReselectShared to get rid of the new value. A positive getValue takes
        // precedence over reduceValue.
        status->exp += getValue;
        if (status->exp > ExperienceMax) status->exp = ExperienceMax;
    } else if (reduceValue > 0) {
        status->exp -= reduceValue;
        // Experience does not go below 0, and a shortfall is not an error: taking 80 from 50
        // leaves 0 and logs 80. Callers have to check the price first.
        if (status->exp < 0) status->exp = 0;
    }
    bool written = DatabaseAccess::Update(*status);
    ReselectShared();

    UserExperienceLog log;
    log.logged_scene_type = sceneType;
    log.get_value = getValue;
    log.reduce_value = reduceValue;
    log.logged_at = Now();
    // The log insert comes first so that it is attempted even after a failed update. The result is
    // true only if both writes worked.
    return DatabaseAccess::Insert(log) && written;
}

bool UserPlayingStatus::IncreaseExperience(int value, LoggedSceneType sceneType) {
    return ChangeExperience(value, 0, sceneType);
}

bool UserPlayingStatus::DecreaseExperience(int value, LoggedSceneType sceneType) {
    return ChangeExperience(0, value, sceneType);
}

// ---- Rank ----

int UserPlayingStatus::Rank() {
    // A rank of 0 means not yet computed, so this getter can write to the database on its first
    // use.
    if (rank == 0) UpdateRank();
    return rank;
}

void UserPlayingStatus::UpdateRank() {
    int oldRank = rank;
    std::int64_t sum = 0;
    // The rank is the sum of level and plus over all followers and facilities: a follower at 10
    // plus 2 and a facility at 3 give 15. It does not follow level changes by itself, only when
    // this method runs.
    for (const UserFollower& follower : DatabaseAccess::SelectFrom<UserFollower>()) sum += follower.level + follower.plus;
    for (const UserFacility& facility : DatabaseAccess::SelectFrom<UserFacility>()) sum += facility.level + facility.plus;
    rank = ClampToInt(sum);
    DatabaseAccess::Update(*this);
    ReselectShared();
    const auto& track = UserDataServices::Installed().TrackUserRank;
    // Reads rank after the cache let go of its row, so a caller that got this object from Shared
    // must still hold its own pointer.
    if (track) track(oldRank, rank);
}

// ---- Daily login ----

bool UserPlayingStatus::ShouldLogin(const DateTime& dateTime) {
    std::shared_ptr<UserPlayingStatus> status = Shared();
    if (!status) return false;
    // A time before the last login never counts as a new day, so a clock set back gives no extra
    // login.
    if (dateTime < status->logged_in_at) return false;
    // Both times are moved to the database's offset before their calendar days are compared. A
    // login at 23:50 and one at 00:10 are two days there, although 20 minutes apart.
    DateTime day = dateTime.ToOffset(DatabaseDate::Offset());
    DateTime last = status->logged_in_at.ToOffset(DatabaseDate::Offset());
    return day.Day() != last.Day() || day.Month() != last.Month() || day.Year() != last.Year();
}

void UserPlayingStatus::Login(const DateTime& dateTime) {
    std::shared_ptr<UserPlayingStatus> status = Shared();
    if (!status) return;
    // One transaction, so that the login reaches the change journal as one entry. A failure rolls
    // it back rather than leave it open under every later write.
    DatabaseAccess::RunInTransaction([&] {
        status->logged_in_at = dateTime;
        status->total_login_count += 1;
        DatabaseAccess::Update(*status);
        ReselectShared();
        UserLoginLog log;
        log.login_at = dateTime;
        DatabaseAccess::Insert(log);
    });
    // Read once more after the transaction has ended, so that the cached row matches what the
    // table then holds.
    ReselectShared();
    std::shared_ptr<UserPlayingStatus> now = Shared();
    const auto& track = UserDataServices::Installed().TrackLogIn;
    // The fresh row supplies the count; the copy held since the start is used only if no row can
    // be read.
    if (track) track(now ? now->total_login_count : status->total_login_count);
}

// ---- Video-advertisement refills ----

void UserPlayingStatus::UpdateAdvertisement(const DateTime& lastTime) {
    std::shared_ptr<UserPlayingStatus> status = Shared();
    if (!status) return;
    // Counts one more refill and stores its time together with it, in a single update.
    status->ad_stamina_charged_count += 1;
    status->ad_stamina_charged_at = lastTime;
    DatabaseAccess::Update(*status);
    ReselectShared();
}

void UserPlayingStatus::ResetAdvertisementRecoverCount() {
    std::shared_ptr<UserPlayingStatus> status = Shared();
    if (!status) return;
    // Only the count starts over; the time of the last refill is kept.
    status->ad_stamina_charged_count = 0;
    DatabaseAccess::Update(*status);
    ReselectShared();
}

// ---- UserStage ----

bool UserStage::HasStageCleared(int stageID, int stageLevel, int stageMapScheduleID) {
    // A level or schedule of 0 matches any value, while the stage id must match. The first row
    // that fits settles the answer, and without one the stage counts as not cleared.
    for (const UserStage& row : DatabaseAccess::SelectFrom<UserStage>()) {
        if (row.stage_id != stageID) continue;
        if (stageLevel != 0 && row.stage_level != stageLevel) continue;
        if (stageMapScheduleID != 0 && row.stage_map_schedule_id != stageMapScheduleID) continue;
        return row.is_cleared;
    }
    return false;
}

}  // namespace game
