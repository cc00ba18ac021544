#pragma once
#include <functional>

namespace game {

// What the battle HUD needs of the web-view overlay, which lives beside it: filled at start-up by the
// executable's wiring. Left empty, help does nothing and no web dialog counts as shown.
struct BattleHudServices {
    // Shows the local help page in the web-view overlay when that overlay is loaded.
    std::function<void()> ShowHelpPage;
    // Whether the web-view overlay shows a dialog of its own now.
    std::function<bool()> IsWebViewDialogShown;

    static BattleHudServices& Installed() {
        static BattleHudServices services;
        return services;
    }
};

}  // namespace game
