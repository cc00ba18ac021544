#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one log sink of the process. Off until something switches it on: a normal run keeps no log
// (the game also switches it off at start-up); tests and debugging switch it on. Lines written
// while it is on are kept (tests read them) and echoed to stderr when echo is on. What is kept is
// bounded: at most MaxLines lines of MaxBytes of text in all, the oldest lines dropped first; a
// single line longer than MaxBytes is cut to that length.
class Log {
public:
    static constexpr std::size_t MaxLines = 4096;
    static constexpr std::size_t MaxBytes = 1 << 20;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Listeners of the log stream: each line written reaches every listener, in the order they were
    // added, whether or not the sink keeps lines. A listener must not add or remove listeners.
    using Listener = std::function<void(LogLevel level, std::string_view text)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetEcho(bool echo);

    // The kept lines, oldest first.
    static const std::deque<LogLine>& Lines();
    // The bytes of text the kept lines hold.
    static std::size_t KeptBytes();
    static void Clear();
    // True when some kept line contains the text.
    static bool Contains(std::string_view text);
};

}  // namespace engine
