#include "engine/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

std::string LocalNotifications::FilePath() { return engine_.Get<DataFolder>().FilePath(FileName); }

void LocalNotifications::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    auto text = AtomicFile::Read(FilePath());
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("notifications") || !j["notifications"].is_array()) {
        Log::Warning("local notifications: the schedule file cannot be read; starting empty");
        return;
    }
    for (auto& n : j["notifications"]) {
        if (!n.is_object()) continue;
        LocalNotification entry;
        auto& p = entry.params;
        p.id = n.value("id", 0);
        p.title = n.value("title", "");
        p.message = n.value("message", "");
        p.delay = TimeSpan(n.value("delay_ticks", int64_t{0}));
        p.sound = n.value("sound", true);
        p.vibrate = n.value("vibrate", true);
        p.multiLine = n.value("multi_line", false);
        p.light = n.value("light", false);
        p.largeIcon = n.value("large_icon", "");
        p.smallIcon = n.value("small_icon", "");
        auto scheduled = DateTime::ParseIso(n.value("scheduled_at", ""));
        auto fire = DateTime::ParseIso(n.value("fire_time", ""));
        if (!fire) continue;
        entry.scheduledAt = scheduled.value_or(*fire);
        entry.fireTime = *fire;
        scheduled_.push_back(std::move(entry));
    }
}

void LocalNotifications::Save() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& e : scheduled_) {
        auto& p = e.params;
        list.push_back({{"id", p.id},
                        {"title", p.title},
                        {"message", p.message},
                        {"fire_time", e.fireTime.ToIsoString()},
                        {"scheduled_at", e.scheduledAt.ToIsoString()},
                        {"delay_ticks", p.delay.Ticks()},
                        {"sound", p.sound},
                        {"vibrate", p.vibrate},
                        {"multi_line", p.multiLine},
                        {"light", p.light},
                        {"large_icon", p.largeIcon},
                        {"small_icon", p.smallIcon}});
    }
    nlohmann::ordered_json doc = {{"notifications", list}};
    std::string error;
    if (!AtomicFile::Write(FilePath(), doc.dump(2), 0600, &error))
        Log::Warning("local notifications: the schedule cannot be written: " + error);
}

void LocalNotifications::Schedule(const LocalNotificationParams& params) {
    EnsureLoaded();
    calls_.push_back("Schedule " + std::to_string(params.id));
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.params.id == params.id; });
    LocalNotification entry;
    entry.params = params;
    entry.scheduledAt = engine_.Now();
    entry.fireTime = entry.scheduledAt + params.delay;
    scheduled_.push_back(std::move(entry));
    Save();
}

void LocalNotifications::Cancel(int id) {
    EnsureLoaded();
    calls_.push_back("Cancel " + std::to_string(id));
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.params.id == id; });
    Save();
}

void LocalNotifications::CancelAll() {
    EnsureLoaded();
    calls_.push_back("CancelAll");
    scheduled_.clear();
    Save();
}

const std::vector<LocalNotification>& LocalNotifications::Scheduled() {
    EnsureLoaded();
    return scheduled_;
}

std::vector<LocalNotification> LocalNotifications::Pending() {
    EnsureLoaded();
    DateTime now = engine_.Now();
    std::vector<LocalNotification> out;
    for (auto& n : scheduled_)
        if (n.fireTime > now) out.push_back(n);
    return out;
}

const LocalNotification* LocalNotifications::Find(int id) {
    EnsureLoaded();
    for (auto& n : scheduled_)
        if (n.params.id == id) return &n;
    return nullptr;
}

}  // namespace engine
