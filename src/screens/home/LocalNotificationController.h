#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/LocalNotifications.h"

namespace game {

// The kinds of local notification; the number is also the notification's id at the platform, so
// there is at most one of each kind.
enum class LocalNotificationType { StaminaFull = 1, Hyakki = 2, Event = 3 };

// The application's local notifications. Pending notifications are kept in memory, each with its push
// time on the game clock, and mirrored in the settings so that a fresh process can restore them. They
// are handed to the platform's notification service only while the application is in the background:
// the pause action schedules them with the delay left, the resume action cancels them all again.
class LocalNotificationController {
public:
    struct AndroidLocalNotificationData {
        engine::LocalNotificationParams Params;
        engine::DateTime PushTime;
        LocalNotificationType TypeData = LocalNotificationType::StaminaFull;
    };
    struct LocalNotificationDispData {
        LocalNotificationType TypeData = LocalNotificationType::StaminaFull;
        std::string Title;
        std::string Message;
    };

    static constexpr const char* StaminaFullTitle = "ポルカノ";
    static constexpr const char* StaminaFullMessage = "統率力がMAXになりました。\nふわりん世界を救いに行きましょう！";
    static constexpr const char* LargeIcon = "app_icon";
    static constexpr const char* SmallIcon = "notification_icon";

    // The settings key that mirrors the push time of a kind.
    static std::string PrefsKeyOf(LocalNotificationType type);

    static void RegisterPush(const engine::DateTime& time, const LocalNotificationDispData& dispData);
    // Replaces the pending notification of the kind with one at that time, mirrored in the settings.
    static void RegisterAndroidPush(const engine::DateTime& time, LocalNotificationType type, const std::string& title,
                                    const std::string& message);
    // Cancels the kind at the platform and forgets it, its setting included.
    static void TargetReleasePush(LocalNotificationType type);
    static void TargetReleaseAndroidPush(LocalNotificationType type) { TargetReleasePush(type); }
    // Cancels everything at the platform and forgets the pending entries whose time has come; later
    // ones and all the settings stay.
    static void AllReleasePush();
    static void AllReleaseAndroidPush() { AllReleasePush(); }

    // The application goes to the background: each pending entry still ahead of the game clock is
    // scheduled with the delay left; the others are skipped.
    static void ApplicationPauseAction();
    // The application comes back: AllReleasePush; then, when nothing is pending any more, the entries are
    // restored from the settings, stamina-full, Hyakki and event in that order.
    static void ApplicationResumeAction();
    // A stored time still ahead registers its kind again; a past or unreadable one deletes the key.
    static void ResumeAndroidNotificationPrefsCheck(const std::string& key, LocalNotificationType type);

    // The texts of a kind: only the stamina-full notification has any; none for an unknown number.
    static std::optional<LocalNotificationDispData> GetNotificationDispData(int type);

    // After a change of stamina: nothing while the player's option "IsStaminaFullPushSetting" is off;
    // at full stamina the pending notification is released; below it, once the game clock is anchored
    // on the server, the notification is registered for the moment stamina is full again.
    static void UpdateStaminaPush();
    static void ReleaseStaminaPush();

    static const std::vector<AndroidLocalNotificationData>& PendingList() { return androidNotificationParamList; }
    // Forgets the pending entries (a fresh process).
    static void ResetPendingList() { androidNotificationParamList.clear(); }

    // Makes the pause and resume actions the full screens' hand-over (MainSceneServices::Installed()) and
    // UpdateStaminaPush the player records' (UserDataServices::UpdateStaminaPush).
    static void Install();

private:
    static inline std::vector<AndroidLocalNotificationData> androidNotificationParamList;
};

}  // namespace game
