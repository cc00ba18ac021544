#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"

namespace game::Debugging {

// The kinds of message of the log stream. The engine's sink writes Error, Warning and Log (its
// information lines); Assert and Exception are kept apart for messages given with those kinds.
enum class LogType { Error, Assert, Warning, Log, Exception };

// Keeps the last maxCount messages of the chosen kinds, oldest first, for the menu's user page.
// Every text is masked as it arrives (APIRequestTrace::MaskLogText): no access token, secret,
// signature or cookie is held, shown or copied.
class DebugLogReceiver {
public:
    struct DebugLogData {
        engine::DateTime Timestamp;
        std::string Text;
        std::string StackTrace;
        LogType Type = LogType::Log;
    };

    DebugLogReceiver() = default;
    ~DebugLogReceiver();
    DebugLogReceiver(const DebugLogReceiver&) = delete;
    DebugLogReceiver& operator=(const DebugLogReceiver&) = delete;

    std::vector<LogType> AvailableLogTypes;
    std::deque<DebugLogData> logDataQueue;
    int maxCount = 0;

    // Listens to the engine's log stream from now on.
    void StartReceiving(std::vector<LogType> availableLogTypes, int maxCount);
    void LogMessageReceived(std::string_view condition, std::string_view stackTrace, LogType type);
    // For each entry, oldest first: "[E] yyyy/MM/dd HH:mm:ss.ffff", the text and the stack trace, one
    // line each. Empty without entries.
    std::string GetString() const;

    static LogType FromLevel(engine::LogLevel level);

private:
    int listener = 0;
};

}  // namespace game::Debugging
