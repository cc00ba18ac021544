#pragma once
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Engine.h"

namespace engine {

// What a local notification shows and when: handed to LocalNotifications::Schedule.
struct LocalNotificationParams {
    int id = 0;
    std::string title;
    std::string message;
    TimeSpan delay;  // from the moment it is scheduled
    bool sound = true;
    bool vibrate = true;
    bool multiLine = false;
    bool light = false;
    std::string largeIcon;
    std::string smallIcon;
};

// A scheduled notification: its parameters and the moment it fires (engine wall clock).
struct LocalNotification {
    LocalNotificationParams params;
    DateTime scheduledAt;
    DateTime fireTime;
};

// The device's local notifications, as the platform's notification service keeps them: scheduled by
// id (one per id; a new one replaces it), cancelled by id or all at once, and shown by the device at
// their time whether or not the game runs. This stand-in shows nothing: it keeps the schedule in the
// file "local_notifications.json" of the data folder (written atomically at each change, read by a
// later run) and records every call in order.
class LocalNotifications : public Service {
public:
    static constexpr const char* FileName = "local_notifications.json";

    explicit LocalNotifications(Engine& engine) : engine_(engine) {}

    void Schedule(const LocalNotificationParams& params);
    void Cancel(int id);
    void CancelAll();

    // Every scheduled notification, in the order scheduled, those whose time has passed included.
    const std::vector<LocalNotification>& Scheduled();
    // Those still ahead of the engine's wall clock.
    std::vector<LocalNotification> Pending();
    const LocalNotification* Find(int id);

    // The calls in order: "Schedule <id>", "Cancel <id>", "CancelAll".
    const std::vector<std::string>& calls() const { return calls_; }
    std::string FilePath();

private:
    void EnsureLoaded();
    void Save();

    Engine& engine_;
    bool loaded_ = false;
    std::vector<LocalNotification> scheduled_;
    std::vector<std::string> calls_;
};

}  // namespace engine
