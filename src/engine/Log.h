#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one log sink of the process. Switched on by default; the game switches it off at start-up.
// Lines written while it is on are kept (tests read them) and echoed to stderr when echo is on.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetEcho(bool echo);

    static const std::vector<LogLine>& Lines();
    static void Clear();
    // True when some kept line contains the text.
    static bool Contains(std::string_view text);
};

}  // namespace engine
