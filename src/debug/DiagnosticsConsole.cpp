/*
 * Keeps one process-wide record of the requests made: an open before Initialize logs a warning and
 * changes nothing, and Reset restores the starting values, so Initialize is needed again after it.
 */
#include "debug/DiagnosticsConsole.h"

#include "engine/Log.h"

namespace game::Debugging {

namespace {
struct ConsoleState {
    bool initialized = false;
    int openCount = 0;
    bool entryCode = false;
};
ConsoleState& State() {
    static ConsoleState state;
    return state;
}
}  // namespace

void DiagnosticsConsole::Initialize() { State().initialized = true; }
bool DiagnosticsConsole::IsInitialized() { return State().initialized; }

void DiagnosticsConsole::OpenPanel(bool requireEntryCode) {
    ConsoleState& state = State();
    if (!state.initialized) {
        engine::Log::Warning("The diagnostics console is not started");
        return;
    }
    ++state.openCount;
    // Each accepted open overwrites this, so it describes the latest one.
    state.entryCode = requireEntryCode;
}

int DiagnosticsConsole::OpenCount() { return State().openCount; }
bool DiagnosticsConsole::LastOpenRequiredEntryCode() { return State().entryCode; }
void DiagnosticsConsole::Reset() { State() = {}; }

}  // namespace game::Debugging
