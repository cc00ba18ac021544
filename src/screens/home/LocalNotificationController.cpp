/*
 * Holds the pending notifications in one static list and moves them between three places: that
 * list, the settings keys and the platform's service. Registering a kind first releases its old
 * entry and key, then writes both anew. The pause action turns push times into delays and
 * schedules them; the resume action cancels them, drops the entries that are due and reads the
 * settings back only if the list is then empty. Stamina changes enter through UpdateStaminaPush,
 * which either registers or releases the stamina-full kind. Install connects these entry points to
 * the scene and player-record hooks.
 */
#include "screens/home/LocalNotificationController.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "data/UserDataServices.h"
#include "data/UserTables.h"
#include "engine/Engine.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"
#include "ui/MainSceneController.h"

namespace game {

namespace {

// Looked up from the current engine at each use, so no reference to the service is kept in
// between.
engine::LocalNotifications& NotificationService() { return engine::Engine::Current().Get<engine::LocalNotifications>(); }

// The push time of a key as the settings keep it (invariant ISO-8601 text); an unreadable one counts as
// the earliest date.
engine::DateTime StoredTime(const std::string& key) {
    const engine::TimeSpan offset = ReferenceTimeZone::GetTimeZone().BaseUtcOffset();
    // The earliest date is never ahead of the clock, so an unreadable value takes the deleting
    // branch of ResumeAndroidNotificationPrefsCheck.
    return Prefs::GetDateTime(key, offset).value_or(engine::DateTime::MinValue());
}

}  // namespace

std::string LocalNotificationController::PrefsKeyOf(LocalNotificationType type) {
    switch (type) {
        case LocalNotificationType::StaminaFull: return PrefsKeys::AndroidNotificationStaminaFullTime.Name;
        case LocalNotificationType::Hyakki: return PrefsKeys::AndroidNotificationHyakkiTime.Name;
        case LocalNotificationType::Event: return PrefsKeys::AndroidNotificationEventTime.Name;
    }
    // Reached only by a number outside the three kinds.
    return {};
}

void LocalNotificationController::RegisterPush(const engine::DateTime& time, const LocalNotificationDispData& dispData) {
    RegisterAndroidPush(time, dispData.TypeData, dispData.Title, dispData.Message);
}

void LocalNotificationController::RegisterAndroidPush(const engine::DateTime& time, LocalNotificationType type,
                                                      const std::string& title, const std::string& message) {
    AndroidLocalNotificationData data;
    // The same cast gives the id to Cancel in TargetReleasePush, so registering and releasing meet
    // on one number, 2 for Hyakki for example.
    data.Params.id = static_cast<int>(type);
    data.Params.title = title;
    data.Params.message = message;
    data.Params.sound = false;
    data.Params.vibrate = false;
    data.Params.multiLine = true;
    data.Params.light = true;
    data.Params.largeIcon = LargeIcon;
    data.Params.smallIcon = SmallIcon;
    // The delay is left unset here, since it depends on when the application is paused;
    // ApplicationPauseAction works it out from this time.
    data.PushTime = time;
    data.TypeData = type;
    // Must come before the two writes below: it erases each entry of the kind and deletes its key,
    // so run after them it would undo this registration.
    TargetReleaseAndroidPush(type);
    androidNotificationParamList.push_back(std::move(data));
    Prefs::SetDateTime(PrefsKeyOf(type), time);
}

void LocalNotificationController::TargetReleasePush(LocalNotificationType type) {
    NotificationService().Cancel(static_cast<int>(type));
    std::erase_if(androidNotificationParamList, [type](const auto& entry) { return entry.TypeData == type; });
    Prefs::DeleteKey(PrefsKeyOf(type));
}

void LocalNotificationController::AllReleasePush() {
    NotificationService().CancelAll();
    if (androidNotificationParamList.empty()) return;
    const engine::DateTime now = RealTime::Now();
    // An entry due exactly now goes too. At 12:00, entries for 11:50 and 12:00 are dropped and one
    // for 12:30 stays.
    std::erase_if(androidNotificationParamList, [&now](const auto& entry) { return !(entry.PushTime > now); });
}

void LocalNotificationController::ApplicationPauseAction() {
    for (AndroidLocalNotificationData& entry : androidNotificationParamList) {
        // An entry for 12:30 gets a delay of 20 minutes when the pause comes at 12:10. The delay
        // is computed afresh at each pause, so a value from an earlier one is overwritten.
        const engine::TimeSpan delay = entry.PushTime - RealTime::Now();
        // A zero or negative delay is skipped, but the entry stays in the list until the next
        // AllReleasePush drops it.
        if (!(delay > engine::TimeSpan())) continue;
        entry.Params.delay = delay;
        NotificationService().Schedule(entry.Params);
    }
}

void LocalNotificationController::ApplicationResumeAction() {
    AllReleaseAndroidPush();
    // One entry still pending is enough to skip the restore; the keys of the other kinds are then
    // not looked at on this resume.
    if (!androidNotificationParamList.empty()) return;
    ResumeAndroidNotificationPrefsCheck(PrefsKeys::AndroidNotificationStaminaFullTime.Name, LocalNotificationType::StaminaFull);
    ResumeAndroidNotificationPrefsCheck(PrefsKeys::AndroidNotificationHyakkiTime.Name, LocalNotificationType::Hyakki);
    ResumeAndroidNotificationPrefsCheck(PrefsKeys::AndroidNotificationEventTime.Name, LocalNotificationType::Event);
}

void LocalNotificationController::ResumeAndroidNotificationPrefsCheck(const std::string& key, LocalNotificationType type) {
    if (!Prefs::HasKey(key)) return;
    // Taken into a local before registering, because RegisterPush deletes this key and then writes
    // the same time back.
    const engine::DateTime time = StoredTime(key);
    if (time - RealTime::Now() > engine::TimeSpan()) {
        if (auto dispData = GetNotificationDispData(static_cast<int>(type))) RegisterPush(time, *dispData);
    } else {
        Prefs::DeleteKey(key);
    }
}

std::optional<LocalNotificationController::LocalNotificationDispData> LocalNotificationController::GetNotificationDispData(
    int type) {
    switch (type) {
        case static_cast<int>(LocalNotificationType::StaminaFull):
            return LocalNotificationDispData{LocalNotificationType::StaminaFull, StaminaFullTitle, StaminaFullMessage};
        case static_cast<int>(LocalNotificationType::Hyakki): return LocalNotificationDispData{LocalNotificationType::Hyakki, "", ""};
        case static_cast<int>(LocalNotificationType::Event): return LocalNotificationDispData{LocalNotificationType::Event, "", ""};
    }
    return std::nullopt;
}

void LocalNotificationController::UpdateStaminaPush() {
    if (!Prefs::Get(PrefsKeys::IsStaminaFullPushSetting)) return;
    if (!DatabaseAccess::IsOpen()) return;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    if (!status) return;
    // Equality counts as full: 50 of 50 releases the notification, 49 of 50 goes on to register
    // one.
    if (status->CalculatedStamina() >= status->max_stamina) {
        ReleaseStaminaPush();
        return;
    }
    // Without a clock anchored on the server the refill time is not known; an earlier one stays.
    const auto& synced = UserDataServices::Installed().IsSyncServerTime;
    // An uninstalled hook and a hook that answers false both end here, before the pending entry is
    // touched.
    if (!synced || !synced()) return;
    // At 10:00 with 90 minutes of recovery the push time is 11:30. Registering replaces the
    // earlier entry, so repeated stamina changes move the time and do not add up.
    if (auto dispData = GetNotificationDispData(static_cast<int>(LocalNotificationType::StaminaFull)))
        RegisterPush(RealTime::Now() + status->StaminaRecoverTotalTime(), *dispData);
}

void LocalNotificationController::ReleaseStaminaPush() { TargetReleasePush(LocalNotificationType::StaminaFull); }

void LocalNotificationController::Install() {
    MainSceneServices& services = MainSceneServices::Installed();
    // The hooks capture nothing, as all the state is static, so they stay valid however long the
    // services keep them.
    services.ApplicationPauseAction = [] { ApplicationPauseAction(); };
    services.ApplicationResumeAction = [] { ApplicationResumeAction(); };
    UserDataServices::Installed().UpdateStaminaPush = [] { UpdateStaminaPush(); };
}

}  // namespace game
