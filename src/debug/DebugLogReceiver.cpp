/*
 * Turns the engine's log stream into a short, bounded history that can be printed. StartReceiving
 * sets the filter and the limit and registers a listener, which passes lines to
 * LogMessageReceived; that method filters, trims, masks and stores them. GetString then formats
 * whatever the queue holds at that moment.
 */
#include "debug/DebugLogReceiver.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "framework/ReferenceTimeZone.h"
#include "net/APIRequestTrace.h"

namespace game::Debugging {

namespace {

char Letter(LogType type) {
    switch (type) {
        case LogType::Error: return 'E';
        case LogType::Assert: return 'A';
        case LogType::Warning: return 'W';
        case LogType::Log: return 'L';
        case LogType::Exception: return 'E';
    }
    return '?';
}

// The fraction has four digits: Ticks() / 1000 counts tenths of a millisecond and the remainder
// drops whole seconds, so 1234567 ticks past a second print as ".1234".
std::string Stamp(const engine::DateTime& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%04d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), static_cast<int>((time.Ticks() / 1000) % 10000));
    return text;
}

}  // namespace

DebugLogReceiver::~DebugLogReceiver() {
    // The listener captures this object's address, so it must go before the object does.
    if (listener) engine::Log::RemoveListener(listener);
}

LogType DebugLogReceiver::FromLevel(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error: return LogType::Error;
        case engine::LogLevel::Warning: return LogType::Warning;
        case engine::LogLevel::Info: return LogType::Log;
    }
    return LogType::Log;
}

void DebugLogReceiver::StartReceiving(std::vector<LogType> availableLogTypes, int count) {
    AvailableLogTypes = std::move(availableLogTypes);
    maxCount = count;
    // A later call changes just the filter and the limit; a second listener would store a message
    // twice.
    if (listener) return;
    listener = engine::Log::AddListener(
        [this](engine::LogLevel level, std::string_view text) { LogMessageReceived(text, {}, FromLevel(level)); });
}

void DebugLogReceiver::LogMessageReceived(std::string_view condition, std::string_view stackTrace, LogType type) {
    // Filtering comes before trimming, so an unwanted kind cannot push out a stored message. With
    // a limit of 10 and 10 entries held, one is dropped before the new one is added.
    if (std::find(AvailableLogTypes.begin(), AvailableLogTypes.end(), type) == AvailableLogTypes.end()) return;
    while (!logDataQueue.empty() && static_cast<int>(logDataQueue.size()) >= maxCount) logDataQueue.pop_front();
    // With a limit of 0 the loop above has already emptied the queue, and nothing is stored.
    if (maxCount <= 0) return;
    // The device's own clock and zone, as a developer reads the time beside the device.
    const engine::DateTime now = TimeZoneInfo::Local().ConvertTime(engine::Engine::Current().Now());
    logDataQueue.push_back({now, APIRequestTrace::MaskLogText(condition),
                            APIRequestTrace::MaskLogText(stackTrace), type});
}

std::string DebugLogReceiver::GetString() const {
    std::string text;
    for (const DebugLogData& data : logDataQueue) {
        text += "[";
        text += Letter(data.Type);
        // Messages from the engine's stream come with an empty stack trace, which prints as a
        // blank line.
        text += "] " + Stamp(data.Timestamp) + "\n" + data.Text + "\n" + data.StackTrace + "\n";
    }
    return text;
}

}  // namespace game::Debugging
