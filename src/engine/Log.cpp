#include "engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct LogState {
    bool enabled = false;
    bool echo = false;
    std::deque<LogLine> lines;
    std::size_t bytes = 0;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListener = 1;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    for (const auto& [id, listener] : s.listeners) listener(level, text);
    if (!s.enabled) return;
    if (s.echo) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (text.size() > MaxBytes) text = text.substr(0, MaxBytes);
    while (!s.lines.empty() && (s.lines.size() >= MaxLines || s.bytes + text.size() > MaxBytes)) {
        s.bytes -= s.lines.front().text.size();
        s.lines.pop_front();
    }
    s.lines.push_back({level, std::string(text)});
    s.bytes += text.size();
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextListener, std::move(listener));
    return s.nextListener++;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }
const std::deque<LogLine>& Log::Lines() { return State().lines; }
std::size_t Log::KeptBytes() { return State().bytes; }
void Log::Clear() {
    State().lines.clear();
    State().bytes = 0;
}
bool Log::Contains(std::string_view text) {
    for (const auto& l : State().lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
