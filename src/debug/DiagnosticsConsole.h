#pragma once
#include <string>

namespace game::Debugging {

// The on-device diagnostics console of developer builds: started with the debug menu, its panel
// opened from the menu behind the console's own entry-code prompt. The panel itself belongs to the
// platform; here it is a record of what was asked of it.
class DiagnosticsConsole {
public:
    static constexpr const char* Name = "DiagnosticsConsole";

    static void Initialize();
    static bool IsInitialized();
    // Opens the panel; with the entry-code prompt when `requireEntryCode`.
    static void OpenPanel(bool requireEntryCode);
    static int OpenCount();
    static bool LastOpenRequiredEntryCode();
    static void Reset();
};

}  // namespace game::Debugging
