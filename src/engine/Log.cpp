#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = false;
    std::vector<LogLine> lines;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (!s.enabled) return;
    s.lines.push_back({level, std::string(text)});
    if (s.echo) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }
bool Log::Contains(std::string_view text) {
    for (const auto& l : State().lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
